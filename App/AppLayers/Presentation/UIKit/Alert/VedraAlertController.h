#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "App/AppLayers/Presentation/UIKit/Alert/VedraAlertView.h"
#include "platform/rx/DisposeBag.h"
#include "platform/rx/Observable.h"
#include "platform/uikit/controls/UIButton.h"
#include "platform/uikit/controllers/UIViewController.h"

// Presents one alert card over a dimmed full-screen background that fades in and out.
class VedraAlertController final : public uikit::UIViewController,
                                   public uikit::UIViewControllerTransitioningDelegate {
public:
    enum class ResultAction { ok, cancel };
    // The card's distance from the screen's sides (fill) and from its top and bottom (at least).
    static constexpr uikit::CGFloat screenMargin = 20;

    static std::shared_ptr<VedraAlertController> create(VedraAlertView::Configuration configuration);

    // An alert that is presented when the returned stream is subscribed to, so that no answer can come before
    // someone hears it. Each subscription presents its own alert, animated, from the top-most controller that the
    // key window's root presents, and hears every button tap for as long as it lasts (the stream never
    // completes; disposing it leaves the alert on screen). A controller on its way out (another alert fading
    // away) never holds it, since the alert would leave with it: the alert comes once that one has gone. Without
    // a root controller, or when the presentation is refused, nothing is shown and the answer is one `cancel`,
    // then the end.
    static rx::Observable<ResultAction> show(VedraAlertView::Configuration configuration);
    static rx::Observable<ResultAction> show(std::optional<std::string> title, std::optional<std::string> subTitle,
                                             std::optional<VedraAlertView::OkButtonType> buttonOk,
                                             std::optional<VedraAlertView::CancelButtonType> buttonCancel,
                                             bool dismissByTapAtBackground, bool dismissOnButtonTap);
    // Presents an alert as show() does, for a caller that needs no answer; nothing when it cannot be shown.
    static void showIgnoringResult(VedraAlertView::Configuration configuration);

    const std::shared_ptr<VedraAlertView>& alert() const { return alert_; }
    const std::shared_ptr<uikit::UIButton>& btnCloseBg() const { return btnCloseBg_; }

    std::shared_ptr<uikit::UIViewControllerAnimatedTransitioning> animationControllerForPresented(
        uikit::UIViewController& presented, uikit::UIViewController& presenting,
        uikit::UIViewController& source) override;
    std::shared_ptr<uikit::UIViewControllerAnimatedTransitioning> animationControllerForDismissed(
        uikit::UIViewController& dismissed) override;

protected:
    explicit VedraAlertController(VedraAlertView::Configuration configuration);

private:
    // Presents `alert`, animated, from the top-most controller that the key window's root presents, once no
    // controller of that chain is leaving; `refused` runs when it cannot be shown.
    static void presentOnTop(const std::shared_ptr<VedraAlertController>& alert, std::function<void()> refused);
    void setupViews();

    std::shared_ptr<VedraAlertView> alert_;
    rx::DisposeBag bag_;
    std::shared_ptr<uikit::UIButton> btnCloseBg_ = uikit::UIButton::create();
};
