/*
 * Lays out the launch artwork. The constructor only makes the three image views; `create` then
 * adds them to the view and ties them with constraints, the slogan to the logo and the rest to the
 * edges of the view.
 */
#include "App/AppLayers/Presentation/Modules/Launch/LaunchView.h"

#include "App/Resources/R.h"
#include "App/Shell/Config/UIConfig.h"
#include "platform/uikit/layout/ConstraintMaker.h"

using uikit::ConstraintMaker;
using uikit::UIImageView;

LaunchView::LaunchView(uikit::CGRect frame)
    : UIView(frame),
      ivLogo_(UIImageView::create(R::image::img_logo().image())),
      ivText_(UIImageView::create(R::image::img_launch_text().image())),
      ivCity_(UIImageView::create(R::image::img_launch().image())) {}

std::shared_ptr<LaunchView> LaunchView::create(uikit::CGRect frame) {
    std::shared_ptr<LaunchView> view(new LaunchView(frame));
    view->setupViews();
    return view;
}

void LaunchView::setupViews() {
    setBackgroundColor(UIConfig::shared().colors.grayscale.white);
    // The city lies behind the logo and the slogan.
    addSubview(ivCity_);
    addSubview(ivText_);
    addSubview(ivLogo_);
    // Constraints come after all three addSubview calls, because they refer to the superview and,
    // for the slogan, to the logo beside it.
    ivLogo_->makeConstraints([this](ConstraintMaker& make) {
        make.left().equalToSuperview().offset(20);
        make.top().equalTo(safeAreaLayoutGuide().topAnchor()).offset(24);
    });
    ivText_->makeConstraints([this](ConstraintMaker& make) {
        make.left().equalToSuperview().offset(20);
        // Only an upper bound: the slogan keeps its own width until it reaches the margin. In a
        // view 320 wide it spans at most 20 to 300.
        make.right().lessThanOrEqualToSuperview().offset(-20);
        make.top().equalTo(ivLogo_->bottomAnchor()).offset(54);
    });
    ivCity_->makeConstraints([](ConstraintMaker& make) {
        make.left().equalToSuperview();
        make.bottom().equalToSuperview();
    });
}
