#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "App/AppLayers/Presentation/UIKit/ImageViewer/ImageViewerItemView.h"
#include "platform/uikit/controls/UIPageControl.h"
#include "platform/uikit/layout/UIStackView.h"
#include "platform/uikit/lists/UIScrollView.h"

// A page-by-page carousel of pictures given by address, with page dots under it. The screen sets the
// addresses, the placeholder and the options, then calls reloadPages.
class ImageViewer : public uikit::UIView, public uikit::UIScrollViewDelegate {
public:
    using ItemView = ImageViewerItemView;
    using Options = ImageViewerOptions;

    static std::shared_ptr<ImageViewer> create(uikit::CGRect frame = {});

    const std::vector<std::string>& items() const { return items_; }
    void setItems(std::vector<std::string> items) { items_ = std::move(items); }
    const std::optional<uikit::UIImage>& placeholder() const { return placeholder_; }
    void setPlaceholder(std::optional<uikit::UIImage> placeholder) { placeholder_ = std::move(placeholder); }
    const std::optional<Options>& option() const { return option_; }
    void setOption(std::optional<Options> option) { option_ = option; }

    // Replaces every page and shows the first one: the dots and the picture start together at page 0.
    void reloadPages();
    // The picture of each tapped page that shows one.
    rx::Observable<uikit::UIImage> tapImage() const { return tapImageRelay_.asObservable(); }

    void changePage();
    void scrollViewDidEndDecelerating(uikit::UIScrollView& scrollView) override;

    const std::shared_ptr<uikit::UIStackView>& mainStack() const { return mainStack_; }
    const std::shared_ptr<uikit::UIScrollView>& scrollView() const { return scrollView_; }
    const std::shared_ptr<uikit::UIPageControl>& pageControl() const { return pageControl_; }
    const std::shared_ptr<uikit::UIStackView>& itemsStack() const { return itemsStack_; }

protected:
    explicit ImageViewer(uikit::CGRect frame) : UIView(frame) {}
    void setup();

private:
    void addPage(const std::string& urlString);

    std::vector<std::string> items_;
    std::optional<uikit::UIImage> placeholder_;
    std::optional<Options> option_;
    std::shared_ptr<uikit::UIStackView> mainStack_ = uikit::UIStackView::create();
    std::shared_ptr<uikit::UIScrollView> scrollView_ = uikit::UIScrollView::create();
    std::shared_ptr<uikit::UIPageControl> pageControl_ = uikit::UIPageControl::create();
    std::shared_ptr<uikit::UIStackView> itemsStack_ = uikit::UIStackView::create();
    rx::PublishRelay<uikit::UIImage> tapImageRelay_;
    rx::DisposeBag bag_;
};
