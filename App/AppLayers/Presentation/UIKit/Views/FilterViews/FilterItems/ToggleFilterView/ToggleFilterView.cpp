/*
 * Shows a column of titled switches and passes on the index of a tapped one. Data comes in through
 * configure, which makes a fresh row for each item and hands it its model; the row then sets its
 * switch, title and colours from that. Taps go the other way: a clear button above the switch
 * receives them, and a subscription held in the list's bag sends the index to the relay. The tap
 * changes neither the switch nor the stored items, so a new state has to come in as new items.
 */
#include "App/AppLayers/Presentation/UIKit/Views/FilterViews/FilterItems/ToggleFilterView/ToggleFilterView.h"

#include "App/Common/Extensions/ViewHelpers.h"
#include "App/Shell/Config/UIConfig.h"
#include "platform/uikit/controls/Streams.h"
#include "platform/uikit/layout/ConstraintMaker.h"

using uikit::ConstraintMaker;

// The row is returned with its subviews and constraints in place but without a model; it gets its
// title and colours in setModel.
std::shared_ptr<ToggleFilterItemView> ToggleFilterItemView::create(uikit::CGRect frame) {
    auto view = std::shared_ptr<ToggleFilterItemView>(new ToggleFilterItemView(frame));
    view->setupViews();
    return view;
}

void ToggleFilterItemView::setupViews() {
    const auto& look = UIConfig::shared();
    addSubview(stvContainer_);
    stvContainer_->makeConstraints([](ConstraintMaker& make) { make.edges().equalToSuperview(); });
    stvContainer_->setAxis(uikit::UILayoutAxis::horizontal);
    stvContainer_->setDistribution(uikit::UIStackView::Distribution::fill);
    stvContainer_->setAlignment(uikit::UIStackView::Alignment::fill);
    stvContainer_->setSpacing(16);

    // A stack gives each arranged view its own place, so switch and button need a common container
    // to overlap. The later subview is in front, which puts the button over the switch.
    const auto switchContainer = uikit::UIView::create();
    switchContainer->addSubview(swToggle_);
    switchContainer->addSubview(btnToggle_);
    // Read before the constraints are set, so this is the size the switch has from its creation.
    // The closure takes a copy, and a later layout cannot alter the value.
    const auto size = swToggle_->frame().size;
    swToggle_->makeConstraints([size](ConstraintMaker& make) {
        make.edges().equalToSuperview();
        // The switch keeps its fixed size.
        make.size().equalTo(size);
    });
    btnToggle_->makeConstraints([this](ConstraintMaker& make) { make.edges().equalTo(swToggle_); });
    stvContainer_->addArrangedSubview(switchContainer);
    stvContainer_->addArrangedSubview(wrapTitleView_);
    wrapTitleView_->addSubview(lblTitle_);
    // Centring alone would let a tall title stick out of its wrapper. The limits at top and bottom
    // make the wrapper, and so the row, at least as tall as the text.
    lblTitle_->makeConstraints([](ConstraintMaker& make) {
        make.centerY().equalToSuperview();
        make.left().right().equalToSuperview();
        make.top().greaterThanOrEqualToSuperview();
        make.bottom().lessThanOrEqualToSuperview();
    });
    btnToggle_->setBackgroundColor(uikit::UIColor::clear());
    // The button is what takes the tap; a switch that took touches could change its state ahead of
    // the model.
    swToggle_->setUserInteractionEnabled(false);
    lblTitle_->setFont(look.fonts.font(AppFonts::Family::myriadPro(AppFonts::Weight::regular), 16));
    lblTitle_->setTextColor(look.colors.grayscale.black_444444);
    // Zero means no limit on the number of lines.
    lblTitle_->setNumberOfLines(0);
}

// Passing none clears the stored model but leaves switch, title, colours and touch handling as
// they were.
void ToggleFilterItemView::setModel(std::optional<Model> model) {
    model_ = std::move(model);
    if (!model_) return;
    // Set without animation, so that a rebuilt row appears in its state at once instead of sliding
    // into it.
    swToggle_->setOn(model_->isOn, false);
    lblTitle_->setText(model_->title);
    // Set in both directions, so a row that was disabled takes taps again with its next enabled
    // model. It covers the button too, as that lies inside the row.
    setUserInteractionEnabled(!model_->isDisabled);
    if (model_->isDisabled)
        applyDisabledStyle(model_->isOn);
    else
        applyEnabledStyle(model_->isOn);
}

// The on state uses one red twice, at 40 percent opacity for the track and in full for the thumb;
// the off state is a white thumb on gray.
void ToggleFilterItemView::applyEnabledStyle(bool isOn) {
    const auto& colors = UIConfig::shared().colors;
    if (isOn)
        style(colors.red.red_E91E42.withAlphaComponent(0.4), colors.red.red_E91E42);
    else
        style(colors.grayscale.gray_B4B4B4, colors.grayscale.white);
}

// Only the thumb depends on the state here, so a disabled row still shows whether it is on.
void ToggleFilterItemView::applyDisabledStyle(bool isOn) {
    const auto& colors = UIConfig::shared().colors;
    style(colors.grayscale.gray_F0F0F0, isOn ? colors.red.red_E91E42.withAlphaComponent(0.7) : colors.grayscale.white);
}

void ToggleFilterItemView::style(const uikit::UIColor& track, const uikit::UIColor& thumb) {
    swToggle_->setOnTintColor(track);
    swToggle_->setBackgroundColor(track);
    swToggle_->setTintColor(track);
    // Half the height makes the ends round: a height of 30 gives a radius of 15. configure() comes
    // here before the row is in the stack, so the height must already be known from the switch's
    // own frame.
    swToggle_->layer().setCornerRadius(swToggle_->frame().height() / 2);
    // Cuts the background colour to the rounded shape; otherwise its square corners could show
    // around the track.
    swToggle_->setClipsToBounds(true);
    swToggle_->setThumbTintColor(thumb);
}

std::shared_ptr<ToggleFilterView> ToggleFilterView::create(uikit::CGRect frame) {
    auto view = std::shared_ptr<ToggleFilterView>(new ToggleFilterView(frame));
    view->setupViews();
    return view;
}

// The list starts as an empty stack that fills the view; configure() adds the rows.
void ToggleFilterView::setupViews() {
    addSubview(stvContainer_);
    stvContainer_->makeConstraints([](ConstraintMaker& make) { make.edges().equalToSuperview(); });
    stvContainer_->setAxis(uikit::UILayoutAxis::vertical);
    stvContainer_->setDistribution(uikit::UIStackView::Distribution::fill);
    stvContainer_->setAlignment(uikit::UIStackView::Alignment::fill);
    stvContainer_->setSpacing(24);
}

// Rebuilds the list from nothing, even if a single item changed. An empty vector leaves no rows
// and no subscriptions.
void ToggleFilterView::configure(std::vector<Item> items) {
    items_ = std::move(items);
    removeAllSubviews(*stvContainer_);
    // A fresh bag per rebuild: the replaced rows' taps end with them.
    bag_ = rx::DisposeBag();
    for (std::size_t i = 0; i < items_.size(); ++i) {
        const auto row = ToggleFilterItemView::create();
        row->setModel(items_[i].model);
        // The closure holds its own copies of relay and index and no pointer to the list. The
        // index must be copied, as the loop has long ended when a tap arrives; the third row
        // reports 2.
        uikit::tap(row->btnToggle())
            .subscribe([relay = onSwitchRelay_, index = int(i)](const rx::Unit&) { relay.accept(index); })
            .disposed(bag_);
        // The row is a local variable, and from here on its place in the stack keeps it alive.
        stvContainer_->addArrangedSubview(row);
    }
}
