/*
 * Lays a backdrop, a close button and a zoomable picture over the root view of the key window.
 * `show` attaches the overlay, fades it in and starts listening to the close button; the button or
 * the escape gesture leads to `dismiss`, which fades it out, detaches it and then fires the relay.
 * The animations and the subscription hold the overlay weakly, so they do not keep it alive by
 * themselves.
 */
#include "App/AppLayers/Presentation/UIKit/ImageViewer/ScaleImageView.h"

#include "App/Resources/R.h"
#include "App/Shell/Config/UIConfig.h"
#include "platform/uikit/controllers/UIApplication.h"
#include "platform/uikit/controllers/UIViewController.h"
#include "platform/uikit/controls/Streams.h"
#include "platform/uikit/layout/ConstraintMaker.h"
#include "platform/uikit/views/UIWindow.h"

using uikit::ConstraintMaker;

namespace {

// Shared by the fade in and the fade out, in seconds.
constexpr uikit::TimeInterval fadeDuration = 0.3;

}  // namespace

std::shared_ptr<ScaleImageView> ScaleImageView::create(uikit::CGRect frame) {
    return built(new ScaleImageView(frame));
}

void ScaleImageView::setImage(std::optional<uikit::UIImage> image) {
    image_ = std::move(image);
    if (image_) imgContent_->display(image_);
}

void ScaleImageView::setup() {
    const auto& colors = UIConfig::shared().colors;
    // It covers the whole app, which is out of reach until it closes.
    setAccessibilityViewIsModal(true);
    addSubview(backgroundView_);
    backgroundView_->addSubview(btnClose_);
    backgroundView_->addSubview(imgContent_);

    backgroundView_->setBackgroundColor(colors.grayscale.black_231F20);
    // As a template the icon gives only its shape, and the tint set below supplies the white.
    if (const auto close = R::image::icn_close().image())
        btnClose_->setImage(close->withRenderingMode(uikit::UIImage::RenderingMode::alwaysTemplate),
                            uikit::UIControl::State::normal);
    btnClose_->setTintColor(colors.grayscale.white);

    backgroundView_->makeConstraints([](ConstraintMaker& make) { make.edges().equalToSuperview(); });
    btnClose_->makeConstraints([this](ConstraintMaker& make) {
        make.top().equalTo(safeAreaLayoutGuide()).offset(15);
        // Negative because offsets run to the right: the button's right edge lies 15 points inside
        // the safe area.
        make.right().equalTo(safeAreaLayoutGuide()).offset(-15);
        make.size().equalTo(uikit::CGSize{50, 50});
    });
    imgContent_->makeConstraints([this](ConstraintMaker& make) {
        // The picture begins below the button and not under it: 15 + 50 + 10 = 75 points from the
        // top of the safe area.
        make.top().equalTo(btnClose_->bottomAnchor()).offset(10);
        make.bottom().equalTo(safeAreaLayoutGuide());
        make.left().right().equalToSuperview();
    });
    layoutIfNeeded();
}

// Looked up at each call, so `show` and `dismiss` both use the key window of that moment.
std::shared_ptr<uikit::UIView> ScaleImageView::rootView() {
    const auto window = uikit::UIApplication::shared().keyWindow();
    const auto controller = window ? window->rootViewController() : nullptr;
    return controller ? controller->view() : nullptr;
}

void ScaleImageView::show() {
    const auto root = rootView();
    if (!root) return;
    // The overlay needs its superview before the constraints below can refer to it.
    root->addSubview(std::static_pointer_cast<uikit::UIView>(shared_from_this()));
    makeConstraints([](ConstraintMaker& make) { make.edges().equalToSuperview(); });
    // Set outside the animation, as the value from which the fade to 1 starts.
    setAlpha(0);
    const auto weak = weakAs<ScaleImageView>();
    uikit::UIView::animate(fadeDuration, [weak] {
        if (const auto overlay = weak.lock()) overlay->setAlpha(1);
    });
    root->layoutIfNeeded();
    uikit::tap(btnClose_)
        .subscribe([weak](const rx::Unit&) {
            if (const auto overlay = weak.lock()) overlay->dismiss();
        })
        .disposed(bag_);
}

bool ScaleImageView::accessibilityPerformEscape() {
    // Sent through the button, so escape follows the same path as a tap, including the listener
    // that `show` adds.
    btnClose_->sendActions(uikit::UIControl::Event::touchUpInside);
    return true;
}

void ScaleImageView::dismiss() {
    const auto root = rootView();
    if (!root) return;
    // Ends any text editing under the root view before the overlay goes.
    root->endEditing(true);
    const auto weak = weakAs<ScaleImageView>();
    uikit::UIView::animate(
        fadeDuration,
        [weak] {
            const auto overlay = weak.lock();
            if (!overlay) return;
            overlay->setAlpha(0);
            if (const auto parent = overlay->superview()) parent->layoutIfNeeded();
        },
        [weak](bool) {
            // This strong pointer keeps the overlay alive through the block: the superview's
            // reference is given up by the removal, and the relay is still needed after it.
            const auto overlay = weak.lock();
            if (!overlay) return;
            overlay->removeFromSuperview();
            overlay->dismissRelay_.accept(rx::Unit{});
        });
}
