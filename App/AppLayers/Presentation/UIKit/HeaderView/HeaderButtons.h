#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/uikit/controls/UIActivityIndicatorView.h"
#include "platform/uikit/controls/UIButton.h"
#include "platform/uikit/layout/UIStackView.h"
#include "platform/uikit/text/UIFont.h"
#include "platform/uikit/text/UILabel.h"
#include "platform/uikit/views/UIImageView.h"

// The buttons of a screen header. Each has a platform button, `btnAction`, that takes the taps and calls
// `action`; screens set the action or follow the button's taps themselves.
class HeaderButton : public uikit::UIView {
public:
    void setAction(std::function<void()> action) { action_ = std::move(action); }
    const std::shared_ptr<uikit::UIButton>& btnAction() const { return btnAction_; }

protected:
    HeaderButton();
    // Sends the button's touch-up-inside to `action`; each create() runs it once the view is owned.
    void setupAction();

private:
    std::function<void()> action_ = [] {};
    std::shared_ptr<uikit::UIButton> btnAction_;
};

// The back arrow, followed by the previous screen's title when there is one.
class HeaderButtonBack : public HeaderButton {
public:
    static std::shared_ptr<HeaderButtonBack> create();

    const std::optional<std::string>& title() const { return title_; }
    void setTitle(std::optional<std::string> title);
    const std::shared_ptr<uikit::UIStackView>& stackView() const { return stackView_; }
    const std::shared_ptr<uikit::UILabel>& lblTitle() const { return lblTitle_; }

protected:
    HeaderButtonBack() = default;

private:
    void setupViews();
    // The label shows the title, and hides when it is none or blank.
    void updateTitle();

    std::optional<std::string> title_;
    std::shared_ptr<uikit::UIStackView> stackView_ = uikit::UIStackView::create();
    std::shared_ptr<uikit::UILabel> lblTitle_ = uikit::UILabel::create();
};

// The localised "common_cancel" in grey.
class HeaderButtonCancel : public HeaderButton {
public:
    static std::shared_ptr<HeaderButtonCancel> create();

protected:
    HeaderButtonCancel() = default;

private:
    void setupViews();
};

// A text button in the header's blue.
class HeaderButtonWithTitle : public HeaderButton {
public:
    static std::shared_ptr<HeaderButtonWithTitle> create();

    const std::optional<std::string>& title() const { return title_; }
    void setTitle(std::optional<std::string> title);
    // A font or colour given here replaces the header's own.
    void setFont(std::optional<uikit::UIFont> font);
    void setTitleColor(std::optional<uikit::UIColor> color);

protected:
    HeaderButtonWithTitle() = default;

private:
    void setupViews();

    std::optional<std::string> title_;
};

// An icon button, 52 points wide, with a spinner that a screen shows while the button's work runs.
class HeaderButtonWithIcon : public HeaderButton {
public:
    static std::shared_ptr<HeaderButtonWithIcon> create();

    const std::optional<uikit::UIImage>& icon() const { return icon_; }
    void setIcon(std::optional<uikit::UIImage> icon);
    uikit::UIViewContentMode iconContentMode() const { return iconContentMode_; }
    void setIconContentMode(uikit::UIViewContentMode mode);
    uikit::UIActivityIndicatorView::Style activityStyle() const { return activity_->style(); }
    void setActivityStyle(uikit::UIActivityIndicatorView::Style style) { activity_->setStyle(style); }
    const std::shared_ptr<uikit::UIImageView>& ivIcon() const { return ivIcon_; }
    // Hidden at alpha 0 until a screen shows it.
    const std::shared_ptr<uikit::UIActivityIndicatorView>& activity() const { return activity_; }

protected:
    HeaderButtonWithIcon() = default;

private:
    void setupViews();

    std::optional<uikit::UIImage> icon_;
    uikit::UIViewContentMode iconContentMode_ = uikit::UIViewContentMode::center;
    std::shared_ptr<uikit::UIImageView> ivIcon_ = uikit::UIImageView::create();
    std::shared_ptr<uikit::UIActivityIndicatorView> activity_ =
        uikit::UIActivityIndicatorView::create(uikit::UIActivityIndicatorView::Style::gray);
};
