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

// The one-line search bar: a grey strip 50 points high with a magnifier, the field and a clear image, over a
// hairline. It knows nothing of searching: it reports editing and text, and takes text, hint and enabled state.
class SearchInputView : public uikit::UIView {
public:
    struct Input {
        // Replaces the field's text, as the program does: nothing is reported.
        rx::PublishRelay<std::string> text;
    };
    struct Output {
        rx::PublishRelay<rx::Unit> startEditing;
        rx::PublishRelay<rx::Unit> endEditing;
        // The text after each change by the customer, and "" after a tap on the clear image.
        rx::BehaviorRelay<std::optional<std::string>> text{std::nullopt};
    };
    struct Configuration {
        rx::BehaviorRelay<std::string> hint;
        rx::BehaviorRelay<bool> enabled{true};
    };

    static constexpr uikit::CGFloat height = 50;

    static std::shared_ptr<SearchInputView> create(uikit::CGRect frame = {});

    const Input input;
    const Output output;
    const Configuration configuration;

    const std::shared_ptr<uikit::UITextField>& tfInput() const { return tfInput_; }
    const std::shared_ptr<uikit::UIImageView>& imgSearchIcon() const { return imgSearchIcon_; }
    const std::shared_ptr<uikit::UIImageView>& imgRemoveText() const { return imgRemoveText_; }
    const std::shared_ptr<uikit::UIView>& removeTextWrap() const { return removeTextWrap_; }
    const std::shared_ptr<uikit::UIView>& separator() const { return separator_; }

protected:
    explicit SearchInputView(uikit::CGRect frame);
    virtual void setupViews();
    virtual void setupStyle();
    virtual void setupBindings();
    virtual void setupConstraints();

private:
    void textChanged(const std::string& text);

    std::shared_ptr<uikit::UITextField> tfInput_ = uikit::UITextField::create();
    std::shared_ptr<uikit::UIImageView> imgSearchIcon_ = uikit::UIImageView::create();
    std::shared_ptr<uikit::UIImageView> imgRemoveText_ = uikit::UIImageView::create();
    std::shared_ptr<uikit::UIStackView> stvContent_ = uikit::UIStackView::create();
    std::shared_ptr<uikit::UIView> bgView_ = uikit::UIView::create();
    std::shared_ptr<uikit::UIView> separator_ = uikit::UIView::create();
    std::shared_ptr<uikit::UIView> removeTextWrap_;
    uikit::CGFloat separatorHeight_ = 1;
    rx::DisposeBag bag_;
};
