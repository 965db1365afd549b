/*
 * Builds and wires the pieces that filter screens share, as free functions that keep no state:
 * views, constraints and dispose bags belong to the caller. The layout helpers run once during
 * setup, while the chip row's height constraint is handed out at 1 point and later changed by the
 * fitting pass. Content then flows from two optional streams into the chip list and the filter
 * controls, and each new chip list triggers the caller's fitting callback. The naming pop-up is
 * wired separately, in a bag that is emptied whenever another one is shown.
 */
#include "App/AppLayers/Presentation/Modules/Main/ProductFilters/FilterScreenParts.h"

#include <algorithm>

#include "App/AppLayers/Domain/Services/Localization/LocalizationService.h"
#include "App/AppLayers/Presentation/Modules/Main/ProductFilters/FilterNameConfirmations.h"
#include "App/AppLayers/Presentation/UIKit/Buttons/CommonButton.h"
#include "App/AppLayers/Presentation/UIKit/HeaderView/HeaderButtons.h"
#include "App/AppLayers/Presentation/UIKit/HeaderView/HeaderView.h"
#include "App/AppLayers/Presentation/UIKit/Layouts/AlignedCollectionViewFlowLayout.h"
#include "App/AppLayers/Presentation/UIKit/Views/FilterNameEditView/FilterNameEditView.h"
#include "App/AppLayers/Presentation/UIKit/Views/FilterViews/FilterContainerView.h"
#include "platform/rx/Schedulers.h"
#include "App/Common/Extensions/UIViewController/ActivityOverlay.h"
#include "App/Shell/Config/UIConfig.h"
#include "platform/rx/Binder.h"
#include "platform/uikit/layout/UIStackView.h"
#include "platform/uikit/lists/UICollectionView.h"
#include "platform/uikit/views/UIScreen.h"

using namespace uikit;

void setupChipList(UICollectionView& chips, AlignedCollectionViewFlowLayout& layout) {
    chips.setBackgroundColor(UIColor::clear());
    layout.horizontalAlignment = HorizontalAlignment::left;
    layout.verticalAlignment = VerticalAlignment::top;
    // The limit is worked out once, here: a screen 390 points wide gives 340, and a later change
    // of width does not alter it.
    layout.maxCellWidth = UIScreen::main().bounds().width() - 40 - 10;
    layout.estimatedItemSize = UICollectionViewFlowLayout::automaticSize;
}

Constraint chipListHeight(UICollectionView& chips) {
    Constraint height;
    // The constraint is returned so that fitting can change its constant instead of adding a
    // second, conflicting height.
    chips.makeConstraints([&](ConstraintMaker& make) { height = make.height().equalTo(1).constraint(); });
    return height;
}

CGFloat chipListHeightFor(CGFloat contentHeight, std::optional<CGFloat> cap) {
    // The cap is applied last and so wins over the minimum. Content of 80 gives 94, or 60 with a
    // cap of 60; empty content gives 14.
    const CGFloat height = std::max<CGFloat>(contentHeight + 14, 1);
    return cap ? std::min(height, *cap) : height;
}

void fitChipListHeight(UICollectionView& chips, const AlignedCollectionViewFlowLayout& layout,
                       const std::optional<Constraint>& height, std::optional<CGFloat> cap) {
    if (!height) return;
    // Each pass lays out at the current height, measures, and sets the new one. For example, from
    // 1 point, content of 30 sets 44; if the taller row then reveals content of 66, the next pass
    // sets 80, and the one after finds 80 already set and stops. The limit of four ends the loop
    // even if the heights never settle.
    for (int pass = 0; pass < 4; ++pass) {
        if (const auto superview = chips.superview()) superview->layoutIfNeeded();
        chips.layoutIfNeeded();
        const CGFloat fitting = chipListHeightFor(layout.collectionViewContentSize().height, cap);
        const auto& constraints = height->layoutConstraints();
        if (constraints.empty() || constraints.front()->constant() == fitting) return;
        for (const auto& constraint : constraints) constraint->setConstant(fitting);
    }
}

void setupResetButton(HeaderView& header, const std::shared_ptr<HeaderButtonWithTitle>& reset) {
    const auto title = LocalizationService::localized("filter_requestFilter_reset");
    reset->setTitle(title);
    reset->btnAction()->setTitle(title, UIControl::State::normal);
    header.setRightButtons(std::vector<std::shared_ptr<HeaderButton>>{reset});
}

void setupBottomBar(UIView& bar, UIStackView& buttons) {
    const auto& grayscale = UIConfig::shared().colors.grayscale;
    bar.setBackgroundColor(grayscale.white);
    bar.layer().setShadowOffset(CGSize{0, -4});
    bar.layer().setShadowColor(grayscale.gray_C4C4C4);
    bar.layer().setShadowOpacity(0.25f);
    // The shadow falls outside the bar's bounds, so masking would cut it off.
    bar.layer().setMasksToBounds(false);
    buttons.setAlignment(UIStackView::Alignment::fill);
    buttons.setDistribution(UIStackView::Distribution::fillEqually);
    buttons.setSpacing(10);
}

void pinBottomBar(UIView& bar, UIStackView& buttons, CommonButton& left, CommonButton& right) {
    (void)bar;
    // The stack must already have a superview. With the 40-point buttons inside the stack, the
    // insets make that superview 12 + 40 + 12 = 64 points high.
    buttons.makeConstraints([](ConstraintMaker& make) {
        make.top().equalToSuperview().offset(12);
        make.left().right().equalToSuperview().inset(20);
        make.bottom().equalToSuperview().offset(-12);
    });
    for (CommonButton* button : {&left, &right})
        button->makeConstraints([](ConstraintMaker& make) { make.height().equalTo(40); });
}

void pinUnderHeader(UIView& root, HeaderView& header, UIStackView& content) {
    header.makeConstraints([&](ConstraintMaker& make) { make.top().left().right().equalTo(root.safeAreaLayoutGuide()); });
    content.makeConstraints([&](ConstraintMaker& make) {
        make.top().equalTo(header.bottomAnchor());
        make.left().right().bottom().equalTo(root.safeAreaLayoutGuide());
    });
}

std::vector<RxSectionModel> chipSections(const std::vector<FilterTagCellModel>& cells) {
    std::vector<RxCellModel> items;
    items.reserve(cells.size());
    for (const auto& cell : cells) items.push_back(RxCellModel{std::make_shared<FilterTagCellModel>(cell)});
    return {RxSectionModel{.items = std::move(items), .title = "", .identity = "1"}};
}

void bindFilterContent(const rx::Observable<std::optional<std::vector<FilterTagCellModel>>>& cells,
                       const rx::Observable<std::optional<std::vector<FilterContainerModel::ModelItem>>>& items,
                       const FilterContentBinding& binding, rx::DisposeBag& bag) {
    using Chips = std::vector<FilterTagCellModel>;
    using Items = std::vector<FilterContainerModel::ModelItem>;
    // A missing list is dropped here, so the chips shown before stay in the data source while the
    // binding below hides the row.
    uikit::bindItems(cells.compactMap().map(&chipSections), binding.chips, binding.chipsDataSource).disposed(bag);
    // Bound after the chips themselves, so that the row is fitted to the list it shows.
    auto changed = cells.compactMap().distinctUntilChanged();
    if (binding.fitDelay) changed = changed.delay(*binding.fitDelay);
    // Fitting forces layout, which belongs on the main thread, whichever scheduler the delay
    // delivers on.
    changed.observeOn(rx::Scheduler::main())
        .subscribe([fit = binding.fitChips](const Chips&) {
            if (fit) fit();
        })
        .disposed(bag);
    // Takes the unfiltered stream, because a missing list has to hide the row just as an empty one
    // does.
    cells.bind(rx::Binder<std::optional<Chips>>(binding.chips, [](UICollectionView& chips, const std::optional<Chips>& list) {
             chips.setHidden(!list || list->empty());
         }))
        .disposed(bag);
    // A missing item list leaves the current controls in place; an empty one still goes through
    // and replaces them.
    items.compactMap()
        .bind(rx::Binder<Items>(binding.filters, [](FilterContainerView& filters, const Items& list) {
            filters.setItems(list);
            filters.reloadItems();
        }))
        .disposed(bag);
}

std::shared_ptr<FilterNameEditView> showNameEditor(const std::string& name, std::optional<bool> mode,
                                                   const NameEditorWiring& wiring, rx::DisposeBag& editNameBag) {
    // The pop-up before, still sliding away, confirms and reports nothing more: its dismissal would otherwise
    // end the state of this one.
    editNameBag = rx::DisposeBag();
    const auto popUp = FilterNameEditView::create(name, mode);
    // Dismissal and both confirmations are subscribed before the pop-up is shown, so none of them
    // can be missed.
    popUp->didDismissRelay()
        .asObservable()
        .subscribe([onDismiss = wiring.onDismiss](const rx::Unit&) {
            if (onDismiss) onDismiss();
        })
        .disposed(editNameBag);
    confirmedCurrentSetName(popUp).bind(wiring.changeName).disposed(editNameBag);
    confirmedNewSetName(popUp).bind(wiring.newName).disposed(editNameBag);
    popUp->show();
    wiring.networkActivity
        .bind(rx::Binder<bool>(std::weak_ptr<FilterNameEditView>(popUp),
                               [](FilterNameEditView& view, bool show) { showCustomActivity(view, show); }))
        .disposed(editNameBag);
    return popUp;
}
