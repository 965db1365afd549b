/*
 * Declares the collection view together with the data source and delegate interfaces that feed and
 * observe it. Cell and view classes are registered under an identifier first, and the data source
 * then obtains instances through the dequeue methods when asked for a view. Positions come from a
 * separate layout object, which the view shares ownership of, while data source and delegate are
 * held weakly and must be kept alive elsewhere. The protected overrides are the points where
 * ListView calls back into this class.
 */
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/uikit/lists/ListView.h"
#include "platform/uikit/lists/UICollectionViewCell.h"
#include "platform/uikit/lists/UICollectionViewLayout.h"

namespace uikit {

class UICollectionView;

class UICollectionViewDataSource {
public:
    virtual ~UICollectionViewDataSource() = default;
    // A source that does not override this has one section, whereas a view with no source at all
    // has none.
    virtual int numberOfSections(UICollectionView& /*collectionView*/) { return 1; }
    virtual int numberOfItems(UICollectionView& collectionView, int section) = 0;
    virtual std::shared_ptr<UICollectionViewCell> cellForItem(UICollectionView& collectionView, IndexPath indexPath) = 0;
    // Must be overridden if the layout yields headers or footers, as the default supplies no view.
    virtual std::shared_ptr<UICollectionReusableView> viewForSupplementaryElement(UICollectionView& /*collectionView*/,
                                                                                  const std::string& /*kind*/,
                                                                                  IndexPath /*indexPath*/) {
        return nullptr;
    }
};

// Extends the scroll view delegate so that one object can receive both kinds of callback. The
// callbacks added here do nothing by default, so an implementer overrides only those it needs.
class UICollectionViewDelegate : public UIScrollViewDelegate {
public:
    virtual void willDisplay(UICollectionView& /*collectionView*/, UICollectionViewCell& /*cell*/, IndexPath /*indexPath*/) {}
    virtual void didEndDisplaying(UICollectionView& /*collectionView*/, UICollectionViewCell& /*cell*/,
                                  IndexPath /*indexPath*/) {}
    virtual void didSelectItem(UICollectionView& /*collectionView*/, IndexPath /*indexPath*/) {}
    virtual void didDeselectItem(UICollectionView& /*collectionView*/, IndexPath /*indexPath*/) {}
};

// Items in sections, placed by a layout object.
class UICollectionView : public ListView {
public:
    // Each value sets one axis only: top, centeredVertically and bottom move the content
    // vertically, the other three horizontally.
    enum class ScrollPosition { top, centeredVertically, bottom, left, centeredHorizontally, right };
    // The flow layout labels its headers and footers with these strings and compares kinds by
    // value, so registration and dequeuing for them must use the same constants.
    static inline const std::string elementKindSectionHeader = "UICollectionElementKindSectionHeader";
    static inline const std::string elementKindSectionFooter = "UICollectionElementKindSectionFooter";

    // The constructor is protected so that callers get an instance owned by a shared pointer,
    // which the weak back reference given to the layout relies on.
    static std::shared_ptr<UICollectionView> create(CGRect frame, std::shared_ptr<UICollectionViewLayout> layout) {
        return std::shared_ptr<UICollectionView>(new UICollectionView(frame, std::move(layout)));
    }
    ~UICollectionView() override;

    // The reference is to the member itself, so after setCollectionViewLayout it shows the new
    // layout; copy the pointer to hold on to the old one.
    const std::shared_ptr<UICollectionViewLayout>& collectionViewLayout() const { return layout_; }
    void setCollectionViewLayout(std::shared_ptr<UICollectionViewLayout> layout);
    // Makes the next layout pass prepare the layout again.
    void invalidateLayout() { setNeedsPrepareLayout(); }
    // Null once the source has been destroyed or when none was set, so check the result before
    // use.
    std::shared_ptr<UICollectionViewDataSource> dataSource() const { return dataSource_.lock(); }
    void setDataSource(const std::shared_ptr<UICollectionViewDataSource>& dataSource);
    std::shared_ptr<UICollectionViewDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(const std::shared_ptr<UICollectionViewDelegate>& delegate);

    // Cell must offer a static create taking a frame. A subclass that does not declare its own
    // inherits the one from UICollectionViewCell, and plain base cells would then be made. The
    // empty frame is a placeholder until layout gives the cell its place.
    template <class Cell>
    void registerCell(const std::string& identifier) {
        registerFactory({}, identifier, [] { return Cell::create(CGRect{}); });
    }
    // The kind is part of the registration, so one identifier can be used for both a header and a
    // footer class.
    template <class View>
    void registerSupplementaryView(const std::string& kind, const std::string& identifier) {
        registerFactory(kind, identifier, [] { return View::create(CGRect{}); });
    }
    // Stop the program when no class is registered for `identifier`.
    std::shared_ptr<UICollectionViewCell> dequeueReusableCell(const std::string& identifier, IndexPath indexPath);
    std::shared_ptr<UICollectionReusableView> dequeueReusableSupplementaryView(const std::string& kind,
                                                                               const std::string& identifier,
                                                                               IndexPath indexPath);

    void insertItems(const std::vector<IndexPath>& indexPaths);
    void deleteItems(const std::vector<IndexPath>& indexPaths);
    void reloadItems(const std::vector<IndexPath>& indexPaths);
    void moveItem(IndexPath from, IndexPath to);
    void insertSections(const std::vector<int>& sections);
    void deleteSections(const std::vector<int>& sections);
    void reloadSections(const std::vector<int>& sections);
    void moveSection(int from, int to);

    std::vector<std::shared_ptr<UICollectionViewCell>> visibleCells();
    std::vector<IndexPath> indexPathsForVisibleItems() { return visibleItems(); }
    // Looks only among the views currently visible, so be ready for a null result for an item
    // scrolled out of sight.
    std::shared_ptr<UICollectionViewCell> cellForItem(IndexPath indexPath);
    std::optional<IndexPath> indexPathFor(const UICollectionViewCell& cell) const { return indexPathOf(cell); }
    std::shared_ptr<UICollectionReusableView> supplementaryView(const std::string& kind, IndexPath indexPath);
    // The size the item's cell takes for its content, remembered until the item is reloaded. A cell wider than
    // `limit` (higher, when the content scrolls horizontally) is measured again at the limit, so that its
    // content wraps there.
    CGSize fittingSizeForItem(IndexPath indexPath, CGSize limit, bool scrollsHorizontally);
    void scrollToItem(IndexPath indexPath, ScrollPosition position, bool animated);

    // Returns a reference to the list's own selection; copy it before selecting or deselecting
    // while iterating.
    const std::vector<IndexPath>& indexPathsForSelectedItems() const { return selection(); }
    void selectItem(IndexPath indexPath, bool animated);
    void deselectItem(IndexPath indexPath, bool animated);

protected:
    UICollectionView(CGRect frame, std::shared_ptr<UICollectionViewLayout> layout);

    int dataSourceSections() override;
    int dataSourceItems(int section) override;
    std::shared_ptr<UIView> makeView(const std::string& kind, IndexPath indexPath) override;
    void prepareLayout() override;
    std::vector<ListElement> elementsIn(CGRect rect) override;
    void willDisplay(UIView& view, const ListElement& element) override;
    void didEndDisplaying(UIView& view, const std::string& kind, IndexPath indexPath) override;
    void setCellSelected(UIView& cell, bool selected) override;
    void didSelect(IndexPath indexPath) override;
    void didDeselect(IndexPath indexPath) override;
    // Layouts may place items by the width of the bounds: the flow layout breaks its lines there
    // when scrolling vertically, so its frames are out of date once the width changes.
    bool layoutDependsOnWidth() const override { return true; }

private:
    // Non-null from construction on, as both the constructor and the setter stop the program on
    // null; the methods use it without checking.
    std::shared_ptr<UICollectionViewLayout> layout_;
    std::weak_ptr<UICollectionViewDataSource> dataSource_;
    std::weak_ptr<UICollectionViewDelegate> delegate_;
};

}  // namespace uikit
