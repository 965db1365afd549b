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
#include "platform/uikit/views/UIImageView.h"

// One line of the cart: an optional group heading, a separator, the product's description with the delete icon,
// and the price (or why the product cannot be ordered) beside the quantity. Taps are only reported.
class CartItemView : public uikit::UIView {
public:
    struct Model {
        std::string description{};
        // The quantity button's title: the quantity and its unit.
        std::string itemsInBascket{};
        std::optional<uikit::NSAttributedString> price{};
        // Set when the product cannot be ordered: shown in place of the price.
        std::optional<std::string> blockReason{};
        bool displaySeparator = false;
        std::optional<std::string> groupTitle{};
    };
    struct Output {
        // Anywhere on the card outside the delete icon's area.
        rx::PublishRelay<rx::Unit> tap;
        rx::PublishRelay<rx::Unit> tapDelete;
    };

    static std::shared_ptr<CartItemView> create(uikit::CGRect frame = {});

    const std::optional<Model>& model() const { return model_; }
    // Renders every field again, so a reused cell keeps nothing of its previous line.
    void setModel(std::optional<Model> model);
    const std::optional<Output>& output() const { return output_; }
    // Drops the earlier tap subscriptions; none leaves the card silent.
    void setOutput(std::optional<Output> output);

    const std::shared_ptr<uikit::UILabel>& lblGroupTitle() const { return lblGroupTitle_; }
    const std::shared_ptr<uikit::UILabel>& lblDescription() const { return lblDescription_; }
    const std::shared_ptr<uikit::UILabel>& lblPrice() const { return lblPrice_; }
    const std::shared_ptr<uikit::UIImageView>& imgDelete() const { return imgDelete_; }
    const std::shared_ptr<CommonButton>& btnChangeItems() const { return btnChangeItems_; }
    const std::shared_ptr<uikit::UIView>& separatorView() const { return separatorView_; }
    const std::shared_ptr<uikit::UIView>& separatorWrap() const { return separatorWrap_; }
    const std::shared_ptr<uikit::UIView>& deleteWrap() const { return deleteWrap_; }

protected:
    explicit CartItemView(uikit::CGRect frame) : UIView(frame) {}
    virtual void bindOutput();
    virtual void setupViews();
    virtual void setupConstraints();
    virtual void setupStyles();
    virtual void render();

private:
    std::shared_ptr<uikit::UIStackView> stvContainer_ = uikit::UIStackView::create();
    std::shared_ptr<uikit::UIStackView> stvDesctiptionContainer_ = uikit::UIStackView::create();
    std::shared_ptr<uikit::UILabel> lblGroupTitle_ = uikit::UILabel::create();
    std::shared_ptr<uikit::UILabel> lblDescription_ = uikit::UILabel::create();
    std::shared_ptr<uikit::UIImageView> imgDelete_ = uikit::UIImageView::create();
    std::shared_ptr<uikit::UIStackView> stvBottomContainer_ = uikit::UIStackView::create();
    std::shared_ptr<uikit::UILabel> lblPrice_ = uikit::UILabel::create();
    std::shared_ptr<CommonButton> btnChangeItems_ = CommonButton::create(CommonButton::Style::solidBlue);
    std::shared_ptr<uikit::UIView> separatorView_ = uikit::UIView::create();
    std::shared_ptr<uikit::UIView> separatorWrap_;
    std::shared_ptr<uikit::UIView> deleteWrap_;
    uikit::CGFloat heightSeparator_ = 1;
    std::optional<Model> model_;
    std::optional<Output> output_;
    rx::DisposeBag bag_;
};
