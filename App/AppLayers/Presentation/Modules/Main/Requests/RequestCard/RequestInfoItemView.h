#pragma once

#include <memory>
#include <optional>
#include <string>

#include "App/AppLayers/Presentation/Modules/Main/Requests/RequestCard/RequestInfoItemBottomView.h"
#include "platform/rx/DisposeBag.h"
#include "platform/rx/PublishRelay.h"
#include "platform/rx/Unit.h"
#include "platform/uikit/layout/UIStackView.h"
#include "platform/uikit/text/UILabel.h"
#include "platform/uikit/views/UIImageView.h"
#include "platform/uikit/views/UIView.h"

// One row of the request card: a product line of the request, or a line of an order. An order's first row
// carries its position marker, number and payment state; its last row the bottom bar with the buttons.
class RequestInfoItemView : public uikit::UIView {
public:
    // The payment state of an order, with the text shown beside its icon.
    struct OrderStatus {
        enum class Kind { payed, waitingForPayment, processing, expired };
        Kind kind;
        std::string text;

        bool operator==(const OrderStatus&) const = default;
    };
    // The shipping state of a line, with its text.
    struct ShippStatus {
        enum class Kind { shipping, shipped };
        Kind kind;
        std::string text;

        bool operator==(const ShippStatus&) const = default;
    };
    struct Model {
        std::string description;
        std::string countProducts;
        bool isShowSeparate = false;
        std::optional<std::string> number{};
        std::optional<std::string> itemNumber{};
        std::optional<OrderStatus> stateOrder{};
        std::optional<ShippStatus> shippStatus{};
        std::optional<std::string> price{};
        std::optional<RequestInfoItemBottomView::Model> modelBottomInfo{};

        bool operator==(const Model&) const = default;
        // Every field in order, so that any visible change gives another text.
        std::string printed() const;
    };
    // Owned by the row's cell model; the view only feeds them.
    struct Output {
        rx::PublishRelay<rx::Unit> tapQuestion;
        rx::PublishRelay<rx::Unit> tapPayment;
    };

    static std::shared_ptr<RequestInfoItemView> create(uikit::CGRect frame = {});

    const std::optional<Model>& model() const { return model_; }
    void setModel(std::optional<Model> model) { model_ = std::move(model); }
    const std::optional<Output>& output() const { return output_; }
    void setOutput(std::optional<Output> output) { output_ = std::move(output); }

    // Shows every part of the current model, each shown or hidden explicitly; nothing without a model.
    void update();
    // Ends the bindings of the previous row, then binds the bar's buttons to the current output.
    void bind();

    const std::shared_ptr<uikit::UIStackView>& stvContent() const { return stvContent_; }
    const std::shared_ptr<uikit::UILabel>& lblDescription() const { return lblDescription_; }
    const std::shared_ptr<uikit::UILabel>& lblPrice() const { return lblPrice_; }
    const std::shared_ptr<uikit::UILabel>& lblCountItems() const { return lblCountItems_; }
    const std::shared_ptr<uikit::UILabel>& lblNumber() const { return lblNumber_; }
    const std::shared_ptr<uikit::UIView>& wrapBottomView() const { return wrapBottomView_; }
    const std::shared_ptr<RequestInfoItemBottomView>& bottomView() const { return bottomView_; }
    const std::shared_ptr<uikit::UIView>& wrapSeparateView() const { return wrapSeparateView_; }
    const std::shared_ptr<uikit::UIView>& containerStateSeparateView() const { return containerStateSeparateView_; }
    const std::shared_ptr<uikit::UILabel>& lblNumberItem() const { return lblNumberItem_; }
    const std::shared_ptr<uikit::UIStackView>& stvStatusContainer() const { return stvStatusContainer_; }
    const std::shared_ptr<uikit::UIImageView>& imgStatusLogo() const { return imgStatusLogo_; }
    const std::shared_ptr<uikit::UILabel>& lblTitleStatus() const { return lblTitleStatus_; }
    const std::shared_ptr<uikit::UIStackView>& stvShippContainer() const { return stvShippContainer_; }
    const std::shared_ptr<uikit::UIImageView>& imgShippStatus() const { return imgShippStatus_; }
    const std::shared_ptr<uikit::UILabel>& lblTitleShipp() const { return lblTitleShipp_; }

protected:
    explicit RequestInfoItemView(uikit::CGRect frame) : UIView(frame) {}
    void setupStyles();
    void setupViews();
    void setupConstraints();

private:
    std::optional<Model> model_;
    std::optional<Output> output_;
    std::shared_ptr<uikit::UIStackView> stvContent_ = uikit::UIStackView::create();
    std::shared_ptr<uikit::UILabel> lblDescription_ = uikit::UILabel::create();
    std::shared_ptr<uikit::UIStackView> stvPriceAndCountInfo_ = uikit::UIStackView::create();
    std::shared_ptr<uikit::UILabel> lblPrice_ = uikit::UILabel::create();
    std::shared_ptr<uikit::UIView> wrapView_ = uikit::UIView::create();
    std::shared_ptr<uikit::UILabel> lblCountItems_ = uikit::UILabel::create();
    std::shared_ptr<uikit::UILabel> lblNumber_ = uikit::UILabel::create();
    std::shared_ptr<uikit::UIView> wrapBottomView_ = uikit::UIView::create();
    std::shared_ptr<RequestInfoItemBottomView> bottomView_ = RequestInfoItemBottomView::create();
    std::shared_ptr<uikit::UIView> wrapSeparateView_ = uikit::UIView::create();
    std::shared_ptr<uikit::UIView> separateView_ = uikit::UIView::create();
    std::shared_ptr<uikit::UIView> containerStateSeparateView_ = uikit::UIView::create();
    std::shared_ptr<uikit::UIView> separateStateView_ = uikit::UIView::create();
    std::shared_ptr<uikit::UIView> numberContainerView_ = uikit::UIView::create();
    std::shared_ptr<uikit::UILabel> lblNumberItem_ = uikit::UILabel::create();
    std::shared_ptr<uikit::UIView> backgroundNumberItem_ = uikit::UIView::create();
    std::shared_ptr<uikit::UIStackView> stvStatusContainer_ = uikit::UIStackView::create();
    std::shared_ptr<uikit::UIImageView> imgStatusLogo_ = uikit::UIImageView::create();
    std::shared_ptr<uikit::UILabel> lblTitleStatus_ = uikit::UILabel::create();
    std::shared_ptr<uikit::UIStackView> stvShippContainer_ = uikit::UIStackView::create();
    std::shared_ptr<uikit::UIImageView> imgShippStatus_ = uikit::UIImageView::create();
    std::shared_ptr<uikit::UILabel> lblTitleShipp_ = uikit::UILabel::create();
    rx::DisposeBag bag_;
    uikit::CGFloat heightSeparator_ = 1;
};
