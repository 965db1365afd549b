/*
 * Declares the order bar and the plain values it is drawn from. The owner builds a Model with
 * ready texts and flags and passes it to setModel, and reaches the buttons through the accessors
 * to connect their taps.
 */
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "App/AppLayers/Presentation/UIKit/Buttons/CommonButton.h"
#include "platform/uikit/layout/UIStackView.h"
#include "platform/uikit/text/UILabel.h"
#include "platform/uikit/views/UIView.h"

// The bar under an order's last row: the amount to pay, the question and pay buttons, and a note.
class RequestInfoItemBottomView : public uikit::UIView {
public:
    struct Model {
        // Shown as given, with no formatting here; an empty string hides the price line.
        std::string totalPrice;
        std::optional<std::string> additionalInfo;
        // The two flags are independent. With both off, the button line disappears.
        bool isShowQuestionButton = false;
        bool isShowPayButton = false;

        // Compares the four fields, so two models are equal exactly when they would draw the same
        // bar.
        bool operator==(const Model&) const = default;
    };

    static constexpr uikit::CGFloat buttonHeight = 48;

    static std::shared_ptr<RequestInfoItemBottomView> create(uikit::CGRect frame = {});

    // The last value passed to setModel, which may be none even while an earlier one is still on
    // screen.
    const std::optional<Model>& model() const { return model_; }
    // Renders the bar; none leaves it as it is.
    void setModel(std::optional<Model> model);

    const std::shared_ptr<uikit::UIStackView>& stvPriceContainer() const { return stvPriceContainer_; }
    const std::shared_ptr<uikit::UILabel>& lblTotalPriceTitle() const { return lblTotalPriceTitle_; }
    const std::shared_ptr<uikit::UILabel>& lblTotalPriceValue() const { return lblTotalPriceValue_; }
    const std::shared_ptr<uikit::UIStackView>& stvButtons() const { return stvButtons_; }
    const std::shared_ptr<CommonButton>& btnLeft() const { return btnLeft_; }
    const std::shared_ptr<CommonButton>& btnRight() const { return btnRight_; }
    const std::shared_ptr<uikit::UILabel>& lblAdditionalInfo() const { return lblAdditionalInfo_; }

protected:
    // Creates the two buttons with their styles but adds nothing to the view; create does the rest
    // through setupViews.
    explicit RequestInfoItemBottomView(uikit::CGRect frame);
    void setupViews();

private:
    std::optional<Model> model_;
    // Holds the price line, the buttons and the note, in that order from top to bottom.
    std::shared_ptr<uikit::UIStackView> stvContent_ = uikit::UIStackView::create();
    std::shared_ptr<uikit::UIStackView> stvPriceContainer_ = uikit::UIStackView::create();
    std::shared_ptr<uikit::UILabel> lblTotalPriceTitle_ = uikit::UILabel::create();
    std::shared_ptr<uikit::UILabel> lblTotalPriceValue_ = uikit::UILabel::create();
    std::shared_ptr<uikit::UIStackView> stvButtons_ = uikit::UIStackView::create();
    std::shared_ptr<CommonButton> btnLeft_;
    std::shared_ptr<CommonButton> btnRight_;
    std::shared_ptr<uikit::UILabel> lblAdditionalInfo_ = uikit::UILabel::create();
};
