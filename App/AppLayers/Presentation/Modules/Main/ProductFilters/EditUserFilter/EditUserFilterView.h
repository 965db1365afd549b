/*
 * Declares a passive view whose parts are reached through read-only accessors: the controller sets
 * their content and listens to their taps. Instances come from create, which runs the setup steps
 * that the constructor leaves out.
 */
#pragma once

#include <memory>
#include <optional>

#include "platform/uikit/layout/ConstraintMaker.h"
#include "platform/uikit/views/UIView.h"

namespace uikit {
// Forward declarations are enough for shared_ptr fields and keep this header light; code that uses
// the parts includes their own headers.
class UIButton;
class UICollectionView;
class UILabel;
class UIStackView;
}  // namespace uikit
class AlignedCollectionViewFlowLayout;
class CommonButton;
class FilterContainerView;
class HeaderButtonWithTitle;
class HeaderView;

// The saved set editor: the header with the set's name, the pencil beside it and the reset button; the chips
// of the chosen values; the filter controls; and the bottom bar with delete and save.
class EditUserFilterView final : public uikit::UIView {
public:
    static std::shared_ptr<EditUserFilterView> create(uikit::CGRect frame);

    // The accessors return references to the pointers held here: a caller can change a part but
    // cannot replace it. Copy the pointer to keep a part longer than this view.
    const std::shared_ptr<HeaderView>& headerView() const { return headerView_; }
    const std::shared_ptr<HeaderButtonWithTitle>& btnHeaderReset() const { return btnHeaderReset_; }
    const std::shared_ptr<uikit::UIStackView>& stvTitleContainer() const { return stvTitleContainer_; }
    const std::shared_ptr<uikit::UILabel>& lblTitleHeaderView() const { return lblTitleHeaderView_; }
    const std::shared_ptr<uikit::UIButton>& imgEditName() const { return imgEditName_; }
    const std::shared_ptr<uikit::UIStackView>& stvButtonContainer() const { return stvButtonContainer_; }
    const std::shared_ptr<CommonButton>& btnDelete() const { return btnDelete_; }
    const std::shared_ptr<CommonButton>& btnSave() const { return btnSave_; }
    const std::shared_ptr<uikit::UIStackView>& mainContentStack() const { return mainContentStack_; }
    const std::shared_ptr<FilterContainerView>& filterView() const { return filterView_; }
    const std::shared_ptr<uikit::UICollectionView>& cvSelectedFilterTags() const { return cvSelectedFilterTags_; }
    // Empty until setupConstraints has run.
    const std::optional<uikit::Constraint>& cvSelectedFilterTagsHeight() const { return cvSelectedFilterTagsHeight_; }
    const std::shared_ptr<AlignedCollectionViewFlowLayout>& itemsLayout() const { return itemsLayout_; }
    const std::shared_ptr<uikit::UIView>& bottomContainer() const { return bottomContainer_; }

protected:
    // Makes the parts only; without the setup steps that create runs, nothing is in the view tree.
    explicit EditUserFilterView(uikit::CGRect frame);

private:
    // The three steps depend on each other and run once, in this order.
    void setupAppearance();
    void setupSubviews();
    void setupConstraints();

    std::shared_ptr<HeaderView> headerView_;
    std::shared_ptr<HeaderButtonWithTitle> btnHeaderReset_;
    std::shared_ptr<uikit::UIStackView> stvTitleContainer_;
    std::shared_ptr<uikit::UILabel> lblTitleHeaderView_;
    std::shared_ptr<uikit::UIButton> imgEditName_;
    std::shared_ptr<uikit::UIStackView> stvButtonContainer_;
    std::shared_ptr<CommonButton> btnDelete_;
    std::shared_ptr<CommonButton> btnSave_;
    std::shared_ptr<uikit::UIStackView> mainContentStack_;
    std::shared_ptr<FilterContainerView> filterView_;
    // Has to stay declared before cvSelectedFilterTags_, which is constructed from it; fields are
    // initialised in order of declaration.
    std::shared_ptr<AlignedCollectionViewFlowLayout> itemsLayout_;
    std::shared_ptr<uikit::UICollectionView> cvSelectedFilterTags_;
    std::optional<uikit::Constraint> cvSelectedFilterTagsHeight_;
    std::shared_ptr<uikit::UIView> bottomContainer_;
};
