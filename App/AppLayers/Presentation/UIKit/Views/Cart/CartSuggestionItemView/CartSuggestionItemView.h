#pragma once

#include <memory>
#include <optional>
#include <string>

#include "App/AppLayers/Presentation/UIKit/Buttons/CommonButton.h"
#include "platform/rx/DisposeBag.h"
#include "platform/rx/PublishRelay.h"
#include "platform/rx/Unit.h"
#include "platform/uikit/layout/UIStackView.h"
#include "platform/uikit/text/NSAttributedString.h"
#include "platform/uikit/text/UILabel.h"

// One suggested product under the cart: an optional group title with a hairline under it, the description, the
// price and an add button. The add button asks to put the product into the cart; a tap anywhere else on the row
// asks to open it.
class CartSuggestionItemView : public uikit::UIView {
public:
    struct Model {
        std::string description{};
        std::optional<uikit::NSAttributedString> price{};
        bool displaySeparator = false;
        // None or empty: no title.
        std::optional<std::string> groupTitle{};
    };
    struct Output {
        rx::PublishRelay<rx::Unit> tapOnView;
        rx::PublishRelay<rx::Unit> action;
    };

    static std::shared_ptr<CartSuggestionItemView> create(uikit::CGRect frame = {});

    const std::optional<Model>& model() const { return model_; }
    // None leaves the row as it is.
    void setModel(std::optional<Model> model);
    const std::optional<Output>& output() const { return output_; }
    void setOutput(std::optional<Output> output);

    const std::shared_ptr<uikit::UIStackView>& stvContainer() const { return stvContainer_; }
    const std::shared_ptr<uikit::UIStackView>& stvDesctiptionContainer() const { return stvDesctiptionContainer_; }
    const std::shared_ptr<uikit::UILabel>& lblGroupTitle() const { return lblGroupTitle_; }
    const std::shared_ptr<uikit::UILabel>& lblDescription() const { return lblDescription_; }
    const std::shared_ptr<uikit::UIStackView>& stvBottomContainer() const { return stvBottomContainer_; }
    const std::shared_ptr<uikit::UILabel>& lblPrice() const { return lblPrice_; }
    const std::shared_ptr<CommonButton>& btnAddItems() const { return btnAddItems_; }
    const std::shared_ptr<uikit::UIView>& separatorView() const { return separatorView_; }
    // The hairline with its 16 points of space under it.
    const std::shared_ptr<uikit::UIView>& separatorContainer() const { return separatorContainer_; }
    uikit::CGFloat heightSeparator() const { return heightSeparator_; }

protected:
    explicit CartSuggestionItemView(uikit::CGRect frame);
    virtual void bindOutput();
    virtual void setupViews();
    virtual void setupConstraints();
    virtual void setupAppearance();
    virtual void render(const Model& model);

private:
    std::shared_ptr<uikit::UIStackView> stvContainer_ = uikit::UIStackView::create();
    std::shared_ptr<uikit::UIStackView> stvDesctiptionContainer_ = uikit::UIStackView::create();
    std::shared_ptr<uikit::UILabel> lblGroupTitle_ = uikit::UILabel::create();
    std::shared_ptr<uikit::UILabel> lblDescription_ = uikit::UILabel::create();
    std::shared_ptr<uikit::UIStackView> stvBottomContainer_ = uikit::UIStackView::create();
    std::shared_ptr<uikit::UILabel> lblPrice_ = uikit::UILabel::create();
    std::shared_ptr<CommonButton> btnAddItems_ = CommonButton::create(CommonButton::Style::solidBlue);
    std::shared_ptr<uikit::UIView> separatorView_ = uikit::UIView::create();
    std::shared_ptr<uikit::UIView> separatorContainer_;
    uikit::CGFloat heightSeparator_;
    std::optional<Model> model_;
    std::optional<Output> output_;
    rx::DisposeBag bag_;
};
