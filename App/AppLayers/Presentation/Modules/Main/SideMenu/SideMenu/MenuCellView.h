#pragma once

#include <memory>
#include <string>

#include "platform/rx/DisposeBag.h"
#include "platform/uikit/text/UILabel.h"
#include "platform/uikit/views/UIView.h"

// One entry of the side menu: its title over a hairline, flashing grey when tapped.
class MenuCellView final : public uikit::UIView {
public:
    static std::shared_ptr<MenuCellView> create(uikit::CGRect frame = {});

    const std::string& title() const { return title_; }
    void setTitle(std::string title);
    const std::shared_ptr<uikit::UILabel>& lblTitle() const { return lblTitle_; }
    const std::shared_ptr<uikit::UIView>& highlightView() const { return highlightView_; }

protected:
    explicit MenuCellView(uikit::CGRect frame);

private:
    void setupViews();
    // Fades the highlight in on a tap, without taking the tap from the table.
    void setupTapGesture();
    void scheduleHighlightReset();

    std::string title_;
    std::shared_ptr<uikit::UILabel> lblTitle_;
    std::shared_ptr<uikit::UIView> separator_;
    std::shared_ptr<uikit::UIView> highlightView_;
    rx::DisposeBag bag_;
};
