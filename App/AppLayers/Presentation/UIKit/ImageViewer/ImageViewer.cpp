/*
 * Builds a paging scroll view over a row of pages and keeps it in step with the dots in both
 * directions. `create` runs `setup` once the view is owned by a shared pointer, and `reloadPages`
 * then rebuilds the row from the stored addresses, placeholder and options. A change of the dots
 * scrolls the pictures through `changePage`, while the end of a swipe sets the dots from the
 * offset. Taps from the pages are merged into one relay.
 */
#include "App/AppLayers/Presentation/UIKit/ImageViewer/ImageViewer.h"

#include <cmath>

#include "App/Shell/Config/UIConfig.h"
#include "platform/uikit/layout/ConstraintMaker.h"

using uikit::ConstraintMaker;

namespace {

// The size of the picture area until options replace it; the dots take their height in addition.
constexpr uikit::CGFloat defaultWidth = 360;
constexpr uikit::CGFloat defaultHeight = 160;

}  // namespace

std::shared_ptr<ImageViewer> ImageViewer::create(uikit::CGRect frame) {
    auto view = std::shared_ptr<ImageViewer>(new ImageViewer(frame));
    view->setup();
    return view;
}

void ImageViewer::setup() {
    const auto& colors = UIConfig::shared().colors;
    scrollView_->setPagingEnabled(true);
    scrollView_->setShowsHorizontalScrollIndicator(false);
    scrollView_->setDelegate(std::static_pointer_cast<ImageViewer>(shared_from_this()));

    pageControl_->setPageIndicatorTintColor(colors.grayscale.gray_E6E6E6);
    pageControl_->setCurrentPageIndicatorTintColor(colors.blue.blue_004391);
    // The control belongs to the viewer, so a strong capture here would form a cycle and keep both
    // alive.
    pageControl_->addAction(uikit::UIControl::Event::valueChanged, [weak = weakAs<ImageViewer>()] {
        if (const auto viewer = weak.lock()) viewer->changePage();
    });

    mainStack_->setAxis(uikit::UILayoutAxis::vertical);
    mainStack_->setDistribution(uikit::UIStackView::Distribution::fill);
    mainStack_->setAlignment(uikit::UIStackView::Alignment::fill);
    itemsStack_->setAxis(uikit::UILayoutAxis::horizontal);
    itemsStack_->setDistribution(uikit::UIStackView::Distribution::fill);
    itemsStack_->setAlignment(uikit::UIStackView::Alignment::fill);

    addSubview(mainStack_);
    mainStack_->addArrangedSubview(scrollView_);
    mainStack_->addArrangedSubview(pageControl_);
    scrollView_->addSubview(itemsStack_);

    mainStack_->makeConstraints([](ConstraintMaker& make) { make.edges().equalToSuperview(); });
    // The pictures' size is the viewer's own unless its screen sizes it: a fixed width conflicted with the screen's.
    scrollView_->makeConstraints([](ConstraintMaker& make) {
        make.height().equalTo(defaultHeight);
        // Just below the required priority of 1000, so a width required by the screen wins without
        // a conflict.
        make.width().equalTo(defaultWidth).priority(999);
    });
    itemsStack_->makeConstraints([this](ConstraintMaker& make) {
        make.edges().equalToSuperview();
        // Content exactly as high as the scroll view leaves nothing to scroll vertically; its
        // width grows with the pages.
        make.height().equalTo(scrollView_->heightAnchor());
    });
    reloadPages();
}

void ImageViewer::reloadPages() {
    pageControl_->setHidden(items_.size() < 2);
    pageControl_->setNumberOfPages(int(items_.size()));
    pageControl_->setCurrentPage(0);
    scrollView_->setContentOffset({0, 0});

    // A copy of the list, so removing pages from the stack does not disturb the loop.
    const auto pages = itemsStack_->subviews();
    for (const auto& page : pages) page->removeFromSuperview();
    for (const auto& item : items_) addPage(item);
    // With no addresses the placeholder gets a page of its own, which the dots do not count: their
    // number stays 0.
    if (items_.empty() && placeholder_) addPage("");

    if (option_) {
        scrollView_->updateConstraints([this](ConstraintMaker& make) {
            make.height().equalTo(option_->heightImage);
            make.width().equalTo(option_->widthImage).priority(999);
        });
    }
}

void ImageViewer::addPage(const std::string& urlString) {
    const auto page = ItemView::create();
    page->setImage(urlString, placeholder_, option_);
    // Taps on a page without a picture carry no value, and compactMap drops them before they reach
    // the viewer's relay.
    page->tapRelay()
        .asObservable()
        .compactMap()
        .bind(tapImageRelay_)
        .disposed(bag_);
    itemsStack_->addArrangedSubview(page);
    page->makeConstraints([this](ConstraintMaker& make) {
        make.width().equalTo(scrollView_->widthAnchor());
        make.height().equalTo(scrollView_->heightAnchor());
    });
}

void ImageViewer::changePage() {
    // Page n starts n widths from the left: with a width of 360, page 1 is at 360 and page 2 at
    // 720.
    scrollView_->setContentOffset({scrollView_->frame().width() * uikit::CGFloat(pageControl_->currentPage()), 0}, true);
}

void ImageViewer::scrollViewDidEndDecelerating(uikit::UIScrollView& scrollView) {
    const auto width = scrollView.frame().width();
    // Before layout the width can be 0, and the division below would have no usable result.
    if (width == 0) return;
    // Rounds to the nearest page: an offset of 719 at a width of 360 gives 1.997 and so page 2,
    // where truncation would give page 1.
    pageControl_->setCurrentPage(int(std::lround(scrollView.contentOffset().x / width)));
}
