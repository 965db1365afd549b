/*
 * Builds the menu's view tree and lays it out around one movable constraint. create() styles the
 * subviews, adds them and only then constrains them, because the constraints refer to superviews
 * and siblings that must already be in the tree. The panel's left constraint is kept, and
 * setPanelLeft() changes nothing but its offset, which is how the controller slides the panel in
 * and out.
 */
#include "App/AppLayers/Presentation/Modules/Main/SideMenu/SideMenu/SideMenuView.h"

#include "App/Resources/R.h"
#include "App/Shell/Config/UIConfig.h"
#include "platform/uikit/layout/ConstraintMaker.h"

using namespace uikit;

SideMenuView::SideMenuView(CGRect frame)
    : UIView(frame),
      tvMenu_(UITableView::create()),
      btnClose_(UIButton::create()),
      contentView_(UIView::create()),
      btnOverlay_(UIButton::create()),
      imgLogo_(UIImageView::create()) {}

std::shared_ptr<SideMenuView> SideMenuView::create(CGRect frame) {
    std::shared_ptr<SideMenuView> view(new SideMenuView(frame));
    view->setupViews();
    view->addSubviews();
    view->setupConstraints();
    return view;
}

void SideMenuView::setupViews() {
    const auto& colors = UIConfig::shared().colors;
    btnOverlay_->setBackgroundColor(colors.grayscale.black_231F20);
    // Starts fully transparent; the controller raises it to 0.6 inside the slide-in animation.
    btnOverlay_->setAlpha(0);
    contentView_->setBackgroundColor(colors.grayscale.white);
    imgLogo_->setImage(R::image::img_logo().image());
    imgLogo_->setContentMode(UIViewContentMode::scaleAspectFit);
    btnClose_->setImage(R::image::icn_close().image(), UIControl::State::normal);
    tvMenu_->setSeparatorStyle(UITableView::SeparatorStyle::none);
    tvMenu_->setRowHeight(UITableView::automaticDimension);
}

void SideMenuView::addSubviews() {
    // Added before the panel so that it lies beneath it: only the strip the panel leaves free can
    // be tapped as overlay.
    addSubview(btnOverlay_);
    addSubview(contentView_);
    contentView_->addSubview(imgLogo_);
    contentView_->addSubview(tvMenu_);
    contentView_->addSubview(btnClose_);
}

void SideMenuView::setupConstraints() {
    btnOverlay_->makeConstraints([](ConstraintMaker& make) { make.edges().equalToSuperview(); });
    // Placed by its left edge and width rather than flush right, so that it slides whole instead of narrowing.
    contentView_->makeConstraints([this](ConstraintMaker& make) {
        make.top().bottom().equalToSuperview();
        // In a view 390 wide the panel is 390 - 57 = 333 wide, so with its left edge at 57 it ends
        // exactly at the right edge.
        make.width().equalToSuperview().offset(-panelLeft);
        // Kept so that setPanelLeft() can move this one constraint instead of building the layout
        // again.
        panelLeft_ = make.left().equalToSuperview().offset(panelLeft).constraint();
    });
    imgLogo_->makeConstraints([this](ConstraintMaker& make) {
        make.top().equalTo(safeAreaLayoutGuide().topAnchor()).offset(30);
        make.left().equalTo(contentView_->leftAnchor()).offset(20);
        make.width().equalTo(120);
        make.height().equalTo(40);
    });
    btnClose_->makeConstraints([this](ConstraintMaker& make) {
        make.width().height().equalTo(50);
        make.top().equalTo(safeAreaLayoutGuide().topAnchor()).offset(15);
        make.right().equalTo(safeAreaLayoutGuide().rightAnchor()).offset(-15);
    });
    tvMenu_->makeConstraints([this](ConstraintMaker& make) {
        make.top().equalTo(imgLogo_->bottomAnchor()).offset(70);
        make.left().right().bottom().equalToSuperview();
    });
}

void SideMenuView::setPanelLeft(CGFloat left) {
    panelLeft_.updateOffset(left);
    // Marks the layout as stale, so that the layoutIfNeeded() the controller calls inside its
    // animation has a pass to run.
    setNeedsLayout();
}
