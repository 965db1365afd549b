#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/rx/BehaviorRelay.h"
#include "platform/rx/DisposeBag.h"
#include "platform/rx/PublishRelay.h"
#include "platform/rx/Unit.h"
#include "platform/uikit/layout/UIStackView.h"
#include "platform/uikit/text/UITextField.h"
#include "platform/uikit/views/UIImageView.h"

// The catalogue's one-line search bar: a grey strip 50 points high with a magnifier, the field and a clear
// image, a hairline under it. It knows nothing of searching: owners drive it through its relays.
class SearchInputView : public uikit::UIView {
public:
    struct Input {
        // Replaces the field's text without reporting it.
        rx::PublishRelay<std::string> text;
    };
    struct Output {
        rx::PublishRelay<rx::Unit> startEditing;
        rx::PublishRelay<rx::Unit> endEditing;
        // The field's text after each change by the user, "" after a clear tap.
        rx::BehaviorRelay<std::optional<std::string>> text{std::nullopt};
    };
    struct Configuration {
        // The placeholder.
        rx::BehaviorRelay<std::string> hint;
        // Whether the field takes touches.
        rx::BehaviorRelay<bool> enabled{true};
    };
    static constexpr uikit::CGFloat height = 50;

    static std::shared_ptr<SearchInputView> create(uikit::CGRect frame = {});

    const Input input;
    const Output output{};
    const Configuration configuration;

    const std::shared_ptr<uikit::UITextField>& tfInput() const { return tfInput_; }
    const std::shared_ptr<uikit::UIImageView>& imgSearchIcon() const { return imgSearchIcon_; }
    const std::shared_ptr<uikit::UIImageView>& imgRemoveText() const { return imgRemoveText_; }
    // The clear image's container, which takes the clear taps.
    const std::shared_ptr<uikit::UIView>& removeTextContainer() const { return removeTextContainer_; }
    const std::shared_ptr<uikit::UIStackView>& stvContent() const { return stvContent_; }
    const std::shared_ptr<uikit::UIView>& bgView() const { return bgView_; }
    const std::shared_ptr<uikit::UIView>& separator() const { return separator_; }
    uikit::CGFloat separatorHeight() const { return separatorHeight_; }

protected:
    explicit SearchInputView(uikit::CGRect frame);
    virtual void setupViews();
    virtual void setupStyle();
    virtual void setupBindings();
    virtual void setupConstraints();

private:
    void textDidChange(const std::string& text);
    void clearText();

    std::shared_ptr<uikit::UITextField> tfInput_ = uikit::UITextField::create();
    std::shared_ptr<uikit::UIImageView> imgSearchIcon_ = uikit::UIImageView::create();
    std::shared_ptr<uikit::UIImageView> imgRemoveText_ = uikit::UIImageView::create();
    std::shared_ptr<uikit::UIStackView> stvContent_ = uikit::UIStackView::create();
    std::shared_ptr<uikit::UIView> bgView_ = uikit::UIView::create();
    std::shared_ptr<uikit::UIView> separator_ = uikit::UIView::create();
    std::shared_ptr<uikit::UIView> removeTextContainer_;
    uikit::CGFloat separatorHeight_;
    rx::DisposeBag bag_;
};
