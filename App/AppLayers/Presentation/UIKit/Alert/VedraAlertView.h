#pragma once

#include <memory>
#include <optional>
#include <string>
#include <variant>

#include "platform/rx/DisposeBag.h"
#include "platform/rx/PublishRelay.h"
#include "platform/rx/Unit.h"
#include "platform/uikit/controls/UIButton.h"
#include "platform/uikit/text/UILabel.h"
#include "platform/uikit/layout/UIStackView.h"
#include "platform/uikit/views/UIView.h"

// The card of every alert: an optional title and subtitle, an optional content view, and a right-aligned row
// of up to two text buttons (cancel, then ok).
class VedraAlertView : public uikit::UIView {
public:
    enum class TitleAlignment { left, center };
    // The ok button's title: the custom text unchanged, or the localised "common_ok" / "common_yes" in capitals.
    struct OkButtonType {
        struct Custom {
            std::string text;
        };
        struct Ok {};
        struct Yes {};
        std::variant<Custom, Ok, Yes> kind;

        static OkButtonType custom(std::string text) { return {Custom{std::move(text)}}; }
        static OkButtonType ok() { return {Ok{}}; }
        static OkButtonType yes() { return {Yes{}}; }
        std::string title() const;
    };
    // The cancel button's title: the custom text unchanged, or the localised "common_cancel" in capitals.
    struct CancelButtonType {
        struct Custom {
            std::string text;
        };
        struct Cancel {};
        std::variant<Custom, Cancel> kind;

        static CancelButtonType custom(std::string text) { return {Custom{std::move(text)}}; }
        static CancelButtonType cancel() { return {Cancel{}}; }
        std::string title() const;
    };
    // fill: the card spans the screen less 20 points on each side; fit: as wide as its content needs.
    enum class ContentWidthMode { fill, fit };

    struct Configuration {
        std::optional<std::string> title = std::nullopt;
        std::optional<std::string> subTitle = std::nullopt;
        TitleAlignment titleAlignment = TitleAlignment::left;
        std::optional<OkButtonType> buttonOk = std::nullopt;
        std::optional<CancelButtonType> buttonCancel = std::nullopt;
        std::shared_ptr<uikit::UIView> contentView = nullptr;
        bool dismissByTapAtBackground = true;
        bool dismissOnButtonTap = true;
        ContentWidthMode contentWidthMode = ContentWidthMode::fill;
    };
    struct Input {
        rx::PublishRelay<bool> enableOkButton;
        rx::PublishRelay<bool> enableCancelButton;
    };
    struct Output {
        rx::PublishRelay<rx::Unit> didCancel;
        rx::PublishRelay<rx::Unit> didOk;
    };
    static constexpr uikit::CGFloat buttonHeight = 50;
    static constexpr uikit::CGFloat buttonSpacing = 16;

    static std::shared_ptr<VedraAlertView> create(Configuration configuration);

    const Input input;
    const Output output{};
    const Configuration& configuration() const { return configuration_; }

    const std::shared_ptr<uikit::UIStackView>& mainStack() const { return mainStack_; }
    const std::shared_ptr<uikit::UIStackView>& buttonStack() const { return buttonStack_; }
    const std::shared_ptr<uikit::UILabel>& lblTitle() const { return lblTitle_; }
    const std::shared_ptr<uikit::UILabel>& lblSubTitle() const { return lblSubTitle_; }
    const std::shared_ptr<uikit::UIButton>& btnOk() const { return btnOk_; }
    const std::shared_ptr<uikit::UIButton>& btnCancel() const { return btnCancel_; }

protected:
    explicit VedraAlertView(Configuration configuration);

private:
    void setupViews();
    void setupBindings();

    Configuration configuration_;
    rx::DisposeBag bag_;
    std::shared_ptr<uikit::UIStackView> mainStack_ = uikit::UIStackView::create();
    std::shared_ptr<uikit::UIStackView> buttonStack_ = uikit::UIStackView::create();
    std::shared_ptr<uikit::UILabel> lblTitle_ = uikit::UILabel::create();
    std::shared_ptr<uikit::UILabel> lblSubTitle_ = uikit::UILabel::create();
    std::shared_ptr<uikit::UIButton> btnOk_ = uikit::UIButton::create();
    std::shared_ptr<uikit::UIButton> btnCancel_ = uikit::UIButton::create();
};
