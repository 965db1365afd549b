/*
 * Declares the root view of the filter screen, which create builds for a given frame and which
 * then hands out its parts for others to bind to. The accessors return const references to shared
 * pointers, so a caller can configure a part but cannot swap it for another. The chip list, its
 * layout and its height constraint belong together: the controller passes all three to one helper
 * when the chips need a new height.
 */
#pragma once

#include <memory>
#include <optional>

#include "platform/uikit/layout/ConstraintMaker.h"
#include "platform/uikit/views/UIView.h"

namespace uikit {
// Forward declarations are enough for the shared pointers below; a source file that calls into one
// of these types has to include its header itself.
class UICollectionView;
class UIStackView;
}  // namespace uikit
class AlignedCollectionViewFlowLayout;
class CommonButton;
class FilterContainerView;
class HeaderButtonWithTitle;
class HeaderView;
class PickerInputView;

// The filter screen: the header with the reset button; the saved set field (hidden until the category has
// sets); the chips of the chosen values; the filter controls; and the bottom bar with save and apply.
class ProductFilterView final : public uikit::UIView {
public:
    static std::shared_ptr<ProductFilterView> create(uikit::CGRect frame);

    const std::shared_ptr<HeaderView>& headerView() const { return headerView_; }
    const std::shared_ptr<HeaderButtonWithTitle>& btnHeaderReset() const { return btnHeaderReset_; }
    const std::shared_ptr<uikit::UIStackView>& mainContentStack() const { return mainContentStack_; }
    const std::shared_ptr<PickerInputView>& tfUserFilter() const { return tfUserFilter_; }
    const std::shared_ptr<uikit::UIStackView>& stvButtonContainer() const { return stvButtonContainer_; }
    const std::shared_ptr<CommonButton>& btnSave() const { return btnSave_; }
    const std::shared_ptr<CommonButton>& btnApply() const { return btnApply_; }
    const std::shared_ptr<FilterContainerView>& filterView() const { return filterView_; }
    const std::shared_ptr<uikit::UICollectionView>& cvSelectedFilterTags() const { return cvSelectedFilterTags_; }
    // Held by value in an optional, so it is empty until a constraint has been stored; check it
    // before use.
    const std::optional<uikit::Constraint>& cvSelectedFilterTagsHeight() const { return cvSelectedFilterTagsHeight_; }
    const std::shared_ptr<AlignedCollectionViewFlowLayout>& itemsLayout() const { return itemsLayout_; }
    const std::shared_ptr<uikit::UIView>& bottomContainer() const { return bottomContainer_; }

protected:
    // Protected, so outside code gets the view from create, already owned by a shared pointer.
    explicit ProductFilterView(uikit::CGRect frame);

private:
    void setupAppearance();
    void setupSubviews();
    void setupConstraints();

    std::shared_ptr<HeaderView> headerView_;
    std::shared_ptr<HeaderButtonWithTitle> btnHeaderReset_;
    std::shared_ptr<uikit::UIStackView> mainContentStack_;
    std::shared_ptr<PickerInputView> tfUserFilter_;
    std::shared_ptr<uikit::UIStackView> stvButtonContainer_;
    std::shared_ptr<CommonButton> btnSave_;
    std::shared_ptr<CommonButton> btnApply_;
    std::shared_ptr<FilterContainerView> filterView_;
    std::shared_ptr<AlignedCollectionViewFlowLayout> itemsLayout_;
    std::shared_ptr<uikit::UICollectionView> cvSelectedFilterTags_;
    std::optional<uikit::Constraint> cvSelectedFilterTagsHeight_;
    std::shared_ptr<uikit::UIView> bottomContainer_;
};
