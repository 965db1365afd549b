/*
 * Declares a card driven by two stored values: a model that render() copies into the subviews, and
 * an output whose relays bindOutput() connects to taps. Each setter replaces its value and at once
 * runs the matching private method, so the caller has no refresh step to remember. The virtual
 * setup steps belong to create() and rely on the subviews that the field initializers have already
 * made.
 */
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "App/AppLayers/Presentation/UIKit/Badges/StatusView.h"
#include "App/AppLayers/Presentation/UIKit/Buttons/CommonButton.h"
#include "platform/rx/DisposeBag.h"
#include "platform/rx/PublishRelay.h"
#include "platform/rx/Unit.h"
#include "platform/uikit/layout/UIStackView.h"
#include "platform/uikit/text/UILabel.h"
#include "platform/uikit/views/UIImageView.h"

// The card of one request in the requests list: number, status badge, rating and arrow; then the price, the
// payment button or the author, the date, and a separator. It shows the texts it is given as they are.
class RequestView : public uikit::UIView {
public:
    struct StatusModel {
        std::string title{};
        // custom() takes the text colour first and the background second, so the default badge is
        // black on white.
        StatusView::Style style = StatusView::Style::custom(uikit::UIColor::black(), uikit::UIColor::white());
    };
    struct Model {
        std::string numberRequest{};
        StatusModel status{};
        std::string price{};
        std::string date{};
        // Shows the payment button in place of the author line.
        bool isShowPaymentButton = false;
        // None leaves an empty author row in its place; the row is hidden by isShowPaymentButton
        // and not by a missing name.
        std::optional<std::string> author{};
        // Out of 5; none hides the rating.
        std::optional<int> rating{};
    };
    struct Output {
        // The payment button lies on the card, whose gesture does not cancel the button's touch,
        // so one tap on it may feed tapMoreInfo as well.
        rx::PublishRelay<rx::Unit> tapPayment;
        // Anywhere on the card.
        rx::PublishRelay<rx::Unit> tapMoreInfo;
    };

    static std::shared_ptr<RequestView> create(uikit::CGRect frame = {});

    const std::optional<Model>& model() const { return model_; }
    // None empties model() but leaves the texts on the card as they were.
    void setModel(std::optional<Model> model);
    const std::optional<Output>& output() const { return output_; }
    // Drops the earlier tap subscriptions; none leaves the card silent.
    void setOutput(std::optional<Output> output);

    const std::shared_ptr<uikit::UIStackView>& stvContent() const { return stvContent_; }
    const std::shared_ptr<uikit::UILabel>& lblNumberRequest() const { return lblNumberRequest_; }
    const std::shared_ptr<StatusView>& statusRequest() const { return statusRequest_; }
    // An image view without a tap handler of its own; the card's gesture covers it.
    const std::shared_ptr<uikit::UIImageView>& btnMoreInfo() const { return btnMoreInfo_; }
    const std::shared_ptr<uikit::UILabel>& lblPrice() const { return lblPrice_; }
    const std::shared_ptr<CommonButton>& btnPayment() const { return btnPayment_; }
    const std::shared_ptr<uikit::UILabel>& lblAuthor() const { return lblAuthor_; }
    const std::shared_ptr<uikit::UILabel>& lblDate() const { return lblDate_; }
    const std::shared_ptr<uikit::UIStackView>& stvRateContainer() const { return stvRateContainer_; }
    const std::shared_ptr<uikit::UILabel>& lblRate() const { return lblRate_; }
    const std::shared_ptr<uikit::UIView>& separatorView() const { return separatorView_; }

protected:
    // Leaves the subviews unplaced and unstyled; create() does the rest.
    explicit RequestView(uikit::CGRect frame) : UIView(frame) {}
    virtual void setupStyles();
    virtual void setupViews();
    virtual void setupConstraints();

private:
    void render();
    // Starts from an empty bag on each call, so repeated calls do not pile up subscriptions.
    void bindOutput();

    std::optional<Model> model_;
    std::optional<Output> output_;
    std::shared_ptr<uikit::UIStackView> stvContent_ = uikit::UIStackView::create();
    // A plain view laid out by constraints and not a stack; its height comes from the number
    // label.
    std::shared_ptr<uikit::UIView> titleContainer_ = uikit::UIView::create();
    std::shared_ptr<uikit::UILabel> lblNumberRequest_ = uikit::UILabel::create();
    std::shared_ptr<StatusView> statusRequest_ = StatusView::create();
    std::shared_ptr<uikit::UIImageView> btnMoreInfo_ = uikit::UIImageView::create();
    std::shared_ptr<uikit::UILabel> lblPrice_ = uikit::UILabel::create();
    std::shared_ptr<CommonButton> btnPayment_ = CommonButton::create(CommonButton::Style::solidRed);
    std::shared_ptr<uikit::UILabel> lblAuthor_ = uikit::UILabel::create();
    std::shared_ptr<uikit::UILabel> lblDate_ = uikit::UILabel::create();
    std::shared_ptr<uikit::UIView> separatorView_ = uikit::UIView::create();
    std::shared_ptr<uikit::UIStackView> stvRateContainer_ = uikit::UIStackView::create();
    std::shared_ptr<uikit::UIImageView> imgStar_ = uikit::UIImageView::create();
    std::shared_ptr<uikit::UILabel> lblRate_ = uikit::UILabel::create();
    // In points. create() replaces the 1 with the height of one pixel before the constraint is
    // made.
    uikit::CGFloat heightSeparator_ = 1;
    // Holds the card's and the button's tap subscriptions, which end with the view or at the next
    // setOutput().
    rx::DisposeBag bag_;
};
