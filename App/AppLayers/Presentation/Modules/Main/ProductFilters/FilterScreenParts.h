#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "App/AppLayers/Domain/Services/CellModels/RxSectionModel.h"
#include "App/AppLayers/Presentation/Modules/Main/ProductFilters/FilterTagCellModel.h"
#include "App/AppLayers/Presentation/UIKit/Views/FilterViews/FilterContainerModel.h"
#include "platform/core/Clock.h"
#include "platform/rx/DisposeBag.h"
#include "platform/rx/Observable.h"
#include "platform/rx/PublishRelay.h"
#include "platform/uikit/layout/ConstraintMaker.h"

namespace uikit {
class UICollectionView;
class UIStackView;
class UIView;
}  // namespace uikit
class AlignedCollectionViewFlowLayout;
class CommonButton;
class FilterContainerView;
class FilterNameEditView;
class HeaderButtonWithTitle;
class HeaderView;

// What the filter screen and the saved set editor build alike: the chip row, the header's reset button, the
// bottom bar with two buttons, and the naming pop-up's wiring.

// Chips align left and top, never wider than the screen less 50 points, and size themselves.
void setupChipList(uikit::UICollectionView& chips, AlignedCollectionViewFlowLayout& layout);
// The chip row's height constraint, 1 point until chips arrive.
uikit::Constraint chipListHeight(uikit::UICollectionView& chips);
// The chip row's height for content `contentHeight`: 14 points more, at least 1, at most `cap` when given.
uikit::CGFloat chipListHeightFor(uikit::CGFloat contentHeight, std::optional<uikit::CGFloat> cap);
// Sets `height` to fit the chips of `chips`. Chips size themselves as they come into view, so the row is laid out
// again until its height stays.
void fitChipListHeight(uikit::UICollectionView& chips, const AlignedCollectionViewFlowLayout& layout,
                       const std::optional<uikit::Constraint>& height, std::optional<uikit::CGFloat> cap);
// The localised "filter_requestFilter_reset" as the header's one right button.
void setupResetButton(HeaderView& header, const std::shared_ptr<HeaderButtonWithTitle>& reset);
// A white bar casting its shadow upwards, its buttons at equal widths 10 points apart.
void setupBottomBar(uikit::UIView& bar, uikit::UIStackView& buttons);
void pinBottomBar(uikit::UIView& bar, uikit::UIStackView& buttons, CommonButton& left, CommonButton& right);
// The header at the safe-area top, the content stack under it down to the safe-area bottom.
void pinUnderHeader(uikit::UIView& root, HeaderView& header, uikit::UIStackView& content);

// The one section of a chip list.
std::vector<RxSectionModel> chipSections(const std::vector<FilterTagCellModel>& cells);

// The chips and the controls of a filter screen, and what their bindings need.
struct FilterContentBinding {
    std::shared_ptr<uikit::UICollectionView> chips;
    std::shared_ptr<RxCollectionViewDataSource> chipsDataSource;
    std::shared_ptr<FilterContainerView> filters;
    // How long after a new chip list its row is fitted; none fits it at once.
    std::optional<platform::Duration> fitDelay;
    // Fits the chip row; runs for each chip list that differs from the one before.
    std::function<void()> fitChips;
};
// Chip lists into the chip row (hidden while there are none), item lists into the controls.
void bindFilterContent(const rx::Observable<std::optional<std::vector<FilterTagCellModel>>>& cells,
                       const rx::Observable<std::optional<std::vector<FilterContainerModel::ModelItem>>>& items,
                       const FilterContentBinding& binding, rx::DisposeBag& bag);

// The relays a naming pop-up feeds and follows.
struct NameEditorWiring {
    // The name confirmed with the current set's tab, and with the new set's tab.
    rx::PublishRelay<std::string> changeName;
    rx::PublishRelay<std::string> newName;
    // Shown over the pop-up while a request runs.
    rx::Observable<bool> networkActivity;
    // When the pop-up has gone, confirmed or not, unless a later pop-up has replaced it.
    std::function<void()> onDismiss;
};
// Shows a naming pop-up for `name` in `mode` (see FilterNameEditView); its confirmations, activity and dismissal
// live in `editNameBag`, which the next pop-up replaces.
std::shared_ptr<FilterNameEditView> showNameEditor(const std::string& name, std::optional<bool> mode,
                                                   const NameEditorWiring& wiring, rx::DisposeBag& editNameBag);
