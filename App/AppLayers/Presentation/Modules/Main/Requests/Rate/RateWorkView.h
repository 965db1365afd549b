/*
 * Declares the rating screen's view, which holds the controls and their layout but no rating
 * logic. The controller reaches the controls through the accessors and does the binding itself.
 * Instances come from create(), because the constructor alone leaves the view without subviews or
 * constraints.
 */
#pragma once

#include <memory>

#include "App/AppLayers/Presentation/UIKit/Buttons/CommonButton.h"
#include "App/AppLayers/Presentation/UIKit/HeaderView/HeaderView.h"
#include "App/AppLayers/Presentation/UIKit/Keyboard/KeyboardBottomInset.h"
#include "App/AppLayers/Presentation/UIKit/TextInput/TextInputView.h"
#include "platform/kits/controls/StarRatingView.h"
#include "platform/uikit/layout/UIStackView.h"
#include "platform/uikit/text/UILabel.h"
#include "platform/uikit/views/UIView.h"

// The rating screen: a title, the stars at the left, the comment field, and the send button at the bottom, riding
// above the keyboard while the comment is typed.
class RateWorkView : public uikit::UIView {
public:
    static std::shared_ptr<RateWorkView> create(uikit::CGRect frame = {});

    const std::shared_ptr<HeaderView>& headerView() const { return headerView_; }
    const std::shared_ptr<kits::StarRatingView>& rateView() const { return rateView_; }
    const std::shared_ptr<uikit::UILabel>& lblTitle() const { return lblTitle_; }
    const std::shared_ptr<TextInputView>& tvComment() const { return tvComment_; }
    const std::shared_ptr<CommonButton>& btnSend() const { return btnSend_; }

protected:
    explicit RateWorkView(uikit::CGRect frame);
    void setupStyles();
    void setupViews();
    void setupConstraints();

private:
    // These initialisers run before the constructor body, so the setup steps can rely on each
    // control being there.
    std::shared_ptr<HeaderView> headerView_ = HeaderView::create();
    std::shared_ptr<uikit::UIView> wrapContentView_ = uikit::UIView::create();
    std::shared_ptr<uikit::UIStackView> stvContent_ = uikit::UIStackView::create();
    std::shared_ptr<kits::StarRatingView> rateView_ = kits::StarRatingView::create();
    std::shared_ptr<uikit::UILabel> lblTitle_ = uikit::UILabel::create();
    std::shared_ptr<TextInputView> tvComment_ = TextInputView::create();
    // Has no initialiser here because it needs a style, which the constructor passes.
    std::shared_ptr<CommonButton> btnSend_;
    // Null until setupConstraints() makes it. Declared last, it is destroyed first, while the
    // button and the other views still exist.
    std::unique_ptr<KeyboardBottomInset> btnSendAboveKeyboard_;
};
