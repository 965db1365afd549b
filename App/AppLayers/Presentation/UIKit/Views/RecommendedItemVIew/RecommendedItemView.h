/*
 * Declares a view that takes its data through setModel() and reports button taps through the relay
 * in its output. The subviews are made by the field initializers and put in place by create(), so
 * a view is ready for use only after create() has returned it. The current model and output are
 * kept, so an owner can read back what it last set.
 */
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "App/AppLayers/Presentation/UIKit/Buttons/CommonButton.h"
#include "App/AppLayers/Presentation/UIKit/Views/PriceItemView/PriceItemView.h"
#include "platform/rx/DisposeBag.h"
#include "platform/rx/PublishRelay.h"
#include "platform/rx/Unit.h"
#include "platform/uikit/layout/UIStackView.h"
#include "platform/uikit/text/UILabel.h"

// A recommended product: its price and an add button in one row, the description under them.
class RecommendedItemView : public uikit::UIView {
public:
    struct Model {
        std::string description{};
        // None: the product has no price here.
        std::optional<std::string> price{};
    };
    // Copies of a relay share their subscribers, so the owner can subscribe to its own and pass a
    // copy to setOutput().
    struct Output {
        rx::PublishRelay<rx::Unit> tapAddedItem;
    };

    static std::shared_ptr<RecommendedItemView> create(uikit::CGRect frame = {});

    const std::optional<Model>& model() const { return model_; }
    // None leaves the view as it is.
    void setModel(std::optional<Model> model);
    const std::optional<Output>& output() const { return output_; }
    // The add button feeds the new relay only.
    void setOutput(std::optional<Output> output);

    const std::shared_ptr<uikit::UIStackView>& stvContainer() const { return stvContainer_; }
    const std::shared_ptr<uikit::UILabel>& lblDescription() const { return lblDescription_; }
    const std::shared_ptr<uikit::UIStackView>& stvBottomContainer() const { return stvBottomContainer_; }
    const std::shared_ptr<PriceItemView>& lblPrice() const { return lblPrice_; }
    const std::shared_ptr<CommonButton>& btnAddToCart() const { return btnAddToCart_; }

protected:
    // Protected because a view made this way has no subviews in place until setupViews() has run.
    explicit RecommendedItemView(uikit::CGRect frame) : UIView(frame) {}
    virtual void setupViews();

private:
    std::shared_ptr<uikit::UIStackView> stvContainer_ = uikit::UIStackView::create();
    std::shared_ptr<uikit::UILabel> lblDescription_ = uikit::UILabel::create();
    std::shared_ptr<uikit::UIStackView> stvBottomContainer_ = uikit::UIStackView::create();
    std::shared_ptr<PriceItemView> lblPrice_ = PriceItemView::create();
    std::shared_ptr<CommonButton> btnAddToCart_ = CommonButton::create(CommonButton::Style::solidBlue);
    std::optional<Model> model_;
    std::optional<Output> output_;
    // Owns the tap subscription made for output_. It is replaced on each setOutput(), and the
    // subscription ends with the view.
    rx::DisposeBag bag_;
};
