#pragma once

#include <memory>

#include "platform/uikit/controls/UIButton.h"
#include "platform/uikit/layout/ConstraintMaker.h"
#include "platform/uikit/lists/UITableView.h"
#include "platform/uikit/views/UIImageView.h"

// The side menu: a white panel from the right with the logo, the close button and the entries, over a strip that
// dims the screen beneath and closes the menu when tapped.
class SideMenuView final : public uikit::UIView {
public:
    // The dimmed strip's width: where the panel's left edge stands when it is open.
    static constexpr uikit::CGFloat panelLeft = 57;

    static std::shared_ptr<SideMenuView> create(uikit::CGRect frame = {});

    const std::shared_ptr<uikit::UITableView>& tvMenu() const { return tvMenu_; }
    const std::shared_ptr<uikit::UIButton>& btnClose() const { return btnClose_; }
    const std::shared_ptr<uikit::UIView>& contentView() const { return contentView_; }
    const std::shared_ptr<uikit::UIButton>& btnOverlay() const { return btnOverlay_; }
    const std::shared_ptr<uikit::UIImageView>& imgLogo() const { return imgLogo_; }

    // Where the panel's left edge stands, from the view's left edge; its width stays that of the open panel. The
    // next layout pass moves it there.
    void setPanelLeft(uikit::CGFloat left);

    // Escape is the close button.
    bool accessibilityPerformEscape() override {
        btnClose_->sendActions(uikit::UIControl::Event::touchUpInside);
        return true;
    }

protected:
    explicit SideMenuView(uikit::CGRect frame);

private:
    void setupViews();
    void addSubviews();
    void setupConstraints();

    std::shared_ptr<uikit::UITableView> tvMenu_;
    std::shared_ptr<uikit::UIButton> btnClose_;
    std::shared_ptr<uikit::UIView> contentView_;
    std::shared_ptr<uikit::UIButton> btnOverlay_;
    std::shared_ptr<uikit::UIImageView> imgLogo_;
    uikit::Constraint panelLeft_;
};
