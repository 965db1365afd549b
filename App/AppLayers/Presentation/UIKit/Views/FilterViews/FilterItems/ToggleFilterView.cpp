/*
 * Builds a vertical list of switch rows and reports which row was tapped. Configuring the list
 * replaces its rows: each item becomes a new row, whose model sets the switch, the title and the
 * colours. A clear button over the switch catches the tap, and its row's index goes out through
 * the list's relay. Nothing here flips a switch in answer; the picture changes when new items or a
 * new model are set.
 */
#include "App/AppLayers/Presentation/UIKit/Views/FilterViews/FilterItems/ToggleFilterView.h"

#include "App/Common/Extensions/ViewHelpers.h"
#include "App/Shell/Config/UIConfig.h"
#include "platform/uikit/controls/Streams.h"
#include "platform/uikit/layout/ConstraintMaker.h"

using uikit::ConstraintMaker;

// The protected constructor is out of reach for std::make_shared, hence the plain new. Subviews
// are added once the shared_ptr owns the row, and title and colours wait for setModel.
std::shared_ptr<ToggleFilterItemView> ToggleFilterItemView::create(uikit::CGRect frame) {
    auto view = std::shared_ptr<ToggleFilterItemView>(new ToggleFilterItemView(frame));
    view->setupViews();
    return view;
}

void ToggleFilterItemView::setupViews() {
    const auto& look = UIConfig::shared();
    addSubview(stvContainer_);
    stvContainer_->setAxis(uikit::UILayoutAxis::horizontal);
    stvContainer_->setDistribution(uikit::UIStackView::Distribution::fill);
    stvContainer_->setAlignment(uikit::UIStackView::Alignment::fill);
    stvContainer_->setSpacing(16);
    stvContainer_->makeConstraints([](ConstraintMaker& make) { make.edges().equalToSuperview(); });

    // The wrapper lets switch and button share one place in the stack. The button is added second,
    // so it lies on top of the switch.
    const auto switchWrap = uikit::UIView::create();
    switchWrap->addSubview(swToggle_);
    switchWrap->addSubview(btnToggle_);
    stvContainer_->addArrangedSubview(switchWrap);
    stvContainer_->addArrangedSubview(wrapTitleView_);
    wrapTitleView_->addSubview(lblTitle_);
    // The phone's switch size; the title takes the spare width.
    swToggle_->makeConstraints([](ConstraintMaker& make) {
        make.edges().equalToSuperview();
        make.size().equalTo(uikit::CGSize{51, 31});
    });
    const auto toggle = swToggle_;
    btnToggle_->makeConstraints([toggle](ConstraintMaker& make) { make.edges().equalTo(toggle); });
    // The title is centred, and the two inequalities keep it inside its wrapper, so a title of
    // several lines makes the row taller instead of running out of it.
    lblTitle_->makeConstraints([](ConstraintMaker& make) {
        make.centerY().equalToSuperview();
        make.left().right().equalToSuperview();
        make.top().greaterThanOrEqualToSuperview();
        make.bottom().lessThanOrEqualToSuperview();
    });

    btnToggle_->setBackgroundColor(uikit::UIColor::clear());
    // Without this the switch could flip by itself under a finger, before the owner has agreed to
    // the change.
    swToggle_->setUserInteractionEnabled(false);
    lblTitle_->setFont(look.fonts.font(AppFonts::Family::myriadPro(AppFonts::Weight::regular), 16));
    lblTitle_->setTextColor(look.colors.grayscale.black_444444);
    lblTitle_->setNumberOfLines(0);
}

// An empty model is stored too, so model() then returns none while the row keeps its last look.
void ToggleFilterItemView::setModel(std::optional<Model> model) {
    model_ = std::move(model);
    if (!model_) return;
    swToggle_->setOn(model_->isOn, false);
    lblTitle_->setText(model_->title);
    // Switching off the whole row also covers the button inside it, so a disabled row reports no
    // tap.
    setUserInteractionEnabled(!model_->isDisabled);
    if (model_->isDisabled) {
        applyDisabledStyle(model_->isOn);
    } else {
        applyEnabledStyle(model_->isOn);
    }
}

// When on, the track is the thumb's red at 40 percent opacity, so the thumb stands out from it.
void ToggleFilterItemView::applyEnabledStyle(bool isOn) {
    const auto& colors = UIConfig::shared().colors;
    if (isOn) {
        applyStyle(colors.red.red_E91E42.withAlphaComponent(0.4), colors.red.red_E91E42);
    } else {
        applyStyle(colors.grayscale.gray_B4B4B4, colors.grayscale.white);
    }
}

// The track is the same pale gray in both states, so the thumb alone tells them apart: faded red
// for on, white for off.
void ToggleFilterItemView::applyDisabledStyle(bool isOn) {
    const auto& colors = UIConfig::shared().colors;
    applyStyle(colors.grayscale.gray_F0F0F0,
               isOn ? colors.red.red_E91E42.withAlphaComponent(0.7) : colors.grayscale.white);
}

// The track colour goes to the on tint, the background and the tint, so that it shows whether the
// switch is on or off.
void ToggleFilterItemView::applyStyle(uikit::UIColor track, uikit::UIColor thumb) {
    swToggle_->setOnTintColor(track);
    swToggle_->setBackgroundColor(track);
    swToggle_->setTintColor(track);
    swToggle_->setThumbTintColor(thumb);
    // configure() styles a row before adding it to the stack, when the bounds may still be empty.
    // A radius taken from a height of 0 would leave square corners, so the intrinsic height steps
    // in; 31 points give a radius of 15.5.
    const auto height = swToggle_->bounds().height() > 0 ? swToggle_->bounds().height()
                                                         : swToggle_->intrinsicContentSize().height;
    roundCorners(*swToggle_, height / 2);
}

std::shared_ptr<ToggleFilterView> ToggleFilterView::create(uikit::CGRect frame) {
    auto view = std::shared_ptr<ToggleFilterView>(new ToggleFilterView(frame));
    view->setupViews();
    return view;
}

// Pinned to all edges, the stack lets its rows determine the height of the list.
void ToggleFilterView::setupViews() {
    addSubview(stvContainer_);
    stvContainer_->makeConstraints([](ConstraintMaker& make) { make.edges().equalToSuperview(); });
    stvContainer_->setAxis(uikit::UILayoutAxis::vertical);
    stvContainer_->setDistribution(uikit::UIStackView::Distribution::fill);
    stvContainer_->setAlignment(uikit::UIStackView::Alignment::fill);
    stvContainer_->setSpacing(24);
}

void ToggleFilterView::configure(std::vector<Item> items) {
    items_ = std::move(items);
    // The old rows must go first, or the new ones would be added below them.
    removeAllSubviews(*stvContainer_);
    bag_ = rx::DisposeBag();
    for (std::size_t i = 0; i < items_.size(); ++i) {
        const auto row = ToggleFilterItemView::create();
        row->setModel(items_[i].model);
        // The index is copied into the closure, because the loop variable changes and is gone by
        // the time of a tap. It is the position in items_, so the owner can look up the item's id
        // with it.
        uikit::tap(row->btnToggle()).map([index = int(i)](const rx::Unit&) { return index; }).bind(onSwitchRelay_).disposed(bag_);
        stvContainer_->addArrangedSubview(row);
    }
}
