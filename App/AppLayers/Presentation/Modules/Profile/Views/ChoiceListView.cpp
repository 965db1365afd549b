/*
 * Builds a screen body in which a list scrolls under a header and above a fixed button. create()
 * constructs the view and then runs build(), which sets up the looks, the tree and the constraints
 * in that order. setupFor() comes after that, because it ties the header to the list through the
 * top constraint made there.
 */
#include "App/AppLayers/Presentation/Modules/Profile/Views/ChoiceListView.h"

#include "App/Shell/Config/UIConfig.h"
#include "platform/core/Fatal.h"

using uikit::ConstraintMaker;

ChoiceListView::ChoiceListView(uikit::CGRect frame)
    : UIView(frame), btnApply_(CommonButton::create(CommonButton::Style::solidRed)) {}

std::shared_ptr<ChoiceListView> ChoiceListView::create(uikit::CGRect frame) {
    std::shared_ptr<ChoiceListView> view(new ChoiceListView(frame));
    // build() calls virtual methods, which would not reach a subclass's overrides from inside the
    // constructor.
    view->build();
    return view;
}

void ChoiceListView::build() {
    btnApply_->setHeight(buttonHeight);
    setupViews();
    // The list goes in before the header and the button, so both are drawn over it.
    addSubview(scrollView_);
    addSubview(headerView_);
    scrollView_->addSubview(selectionView_);
    addSubview(btnApply_);
    setupConstraints();
}

void ChoiceListView::setupViews() {
    setBackgroundColor(UIConfig::shared().colors.grayscale.white);
    scrollView_->setContentInset({0, 0, listBottomInset, 0});
}

void ChoiceListView::setupConstraints() {
    headerView_->makeConstraints([this](ConstraintMaker& make) {
        headerTop_ = make.top().equalToSuperview().constraint();
        make.left().right().equalTo(safeAreaLayoutGuide());
    });
    scrollView_->makeConstraints([this](ConstraintMaker& make) {
        make.top().left().right().equalTo(safeAreaLayoutGuide());
        // The button takes 48 points and sits 20 above the safe area's bottom, so the list ends 20
        // + 48 + 20 = 88 points above it.
        make.bottom().equalTo(btnApply_->topAnchor()).offset(-inset);
    });
    selectionView_->makeConstraints([this](ConstraintMaker& make) {
        make.edges().equalToSuperview();
        // The edges give the scroll view its content size; the equal width leaves only vertical
        // scrolling.
        make.width().equalTo(scrollView_);
    });
    btnApply_->makeConstraints(
        [this](ConstraintMaker& make) { make.left().right().bottom().equalTo(safeAreaLayoutGuide()).inset(inset); });
}

void ChoiceListView::setupFor(const std::shared_ptr<uikit::UIViewController>& controller) {
    headerView_->setupBackButton(controller);
    // headerTop_ is private and set only by setupConstraints() here, so an override has to call
    // this one too.
    if (!headerTop_) platform::fatal("ChoiceListView has no header top constraint");
    headerView_->observeScroll(scrollView_, *headerTop_);
    btnApply_->setInternalView(scrollView_);
}

rx::Binder<std::string> ChoiceListView::titleBinder() {
    return rx::Binder<std::string>(
        headerView_, [](HeaderView& header, const std::string& title) { header.setTitle(HeaderViewTitle{title}); });
}

rx::Binder<std::string> ChoiceListView::applyTitleBinder() {
    return rx::Binder<std::string>(btnApply_, [](CommonButton& button, const std::string& title) {
        button.setTitle(title, uikit::UIControl::State::normal);
    });
}
