/*
 * Lays out a scrolling column of components. A subclass hands its components to setupPage(), which
 * styles the views, builds the tree and only then adds constraints, since those refer to
 * superviews.
 */
#include "App/AppLayers/Presentation/Modules/UIKit/Common/ShowcasePageView.h"

#include "App/Shell/Config/UIConfig.h"
#include "platform/uikit/layout/ConstraintMaker.h"

using namespace uikit;

ShowcasePageView::ShowcasePageView(CGRect frame) : UIView(frame) {}

void ShowcasePageView::setupPage(const std::vector<std::shared_ptr<UIView>>& components) {
    setBackgroundColor(UIConfig::shared().colors.grayscale.white);
    // Otherwise constraints derived from the frames would compete with the ones made below.
    testUIElementsSV_->setTranslatesAutoresizingMaskIntoConstraints(false);
    stackView_->setTranslatesAutoresizingMaskIntoConstraints(false);
    stackView_->setAxis(UILayoutAxis::vertical);
    stackView_->setSpacing(stackSpacing);

    addSubview(testUIElementsSV_);
    testUIElementsSV_->addSubview(stackView_);
    for (const auto& component : components) {
        component->setTranslatesAutoresizingMaskIntoConstraints(false);
        stackView_->addArrangedSubview(component);
    }

    testUIElementsSV_->makeConstraints([this](ConstraintMaker& make) {
        make.top().equalTo(safeAreaLayoutGuide()).offset(20);
        make.bottom().equalTo(safeAreaLayoutGuide());
        make.leading().trailing().equalToSuperview();
    });
    stackView_->makeConstraints([this](ConstraintMaker& make) {
        make.centerX().equalTo(testUIElementsSV_->centerXAnchor());
        // Pinning both ends makes the stack's height the scrollable content height.
        make.top().bottom().equalToSuperview();
        // Centred and 50 points narrower: a 390-point page gives a 340-point stack with 25 points
        // on each side.
        make.width().equalTo(testUIElementsSV_->widthAnchor()).offset(-50);
    });
}
