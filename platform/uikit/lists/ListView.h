#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/uikit/lists/IndexPath.h"
#include "platform/uikit/lists/ListReusableView.h"
#include "platform/uikit/lists/ListUpdate.h"
#include "platform/uikit/lists/UIScrollView.h"

namespace uikit {

// What a list shows at one place: a cell (empty kind) or a supplementary view of a kind.
struct ListElement {
    std::string kind;
    IndexPath indexPath;
    CGRect frame;
};

// What tables and collections share: reading counts from their data source, making the views that are
// within the bounds (and no others) from registered classes, reusing the ones that scroll away, batch
// updates that keep the views of the items that stay, and selection by tap.
class ListView : public UIScrollView {
public:
    using Factory = std::function<std::shared_ptr<ListReusableView>()>;

    ~ListView() override;

    // Forgets the counts and every view; they are read again at the next layout pass.
    virtual void reloadData();
    // Applies the changes recorded in `updates` together. The data source must already answer the counts
    // after them; counts that do not follow stop the program, as on the platform. `completion` runs on the
    // main run loop after the animations, with true.
    void performBatchUpdates(const std::function<void()>& updates, std::function<void(bool)> completion = {});
    // The changes of the last batch update, in the order they were made; empty after a reload.
    const std::vector<ListUpdate>& lastUpdates() const { return lastUpdates_; }

    int numberOfSections();
    int numberOfItems(int section);

    bool allowsSelection() const { return allowsSelection_; }
    void setAllowsSelection(bool allows) { allowsSelection_ = allows; }
    bool allowsMultipleSelection() const { return allowsMultipleSelection_; }
    void setAllowsMultipleSelection(bool allows) { allowsMultipleSelection_ = allows; }

    void layoutSubviews() override;
    void touchesBegan(const UITouches& touches) override;
    void touchesMoved(const UITouches& touches) override;
    void touchesEnded(const UITouches& touches) override;
    void touchesCancelled(const UITouches& touches) override;

protected:
    ListView(CGRect frame);

    void registerFactory(const std::string& kind, const std::string& identifier, Factory factory);
    // A view of the pool for `identifier` (made ready with prepareForReuse), or a new one from its class.
    std::shared_ptr<ListReusableView> dequeue(const std::string& kind, const std::string& identifier);
    // Makes the next layout pass work out the places of everything again.
    void setNeedsPrepareLayout();
    // Adds one change to the batch being recorded, or applies it alone.
    void record(ListUpdate update);

    // Selection, in the order they were selected.
    const std::vector<IndexPath>& selection() const { return selected_; }
    void selectItem(IndexPath indexPath);
    void deselectItem(IndexPath indexPath);
    // The views on screen, made now if the list has not laid itself out yet.
    std::vector<IndexPath> visibleItems();
    std::vector<std::shared_ptr<UIView>> visibleCells();
    std::shared_ptr<UIView> visibleView(const std::string& kind, IndexPath indexPath);
    std::optional<IndexPath> indexPathOf(const UIView& cell) const;
    // Items per section as last read from the data source.
    const std::vector<int>& counts();
    // The size `measure` finds for the cell at `indexPath`, remembered until the item is reloaded, the list is
    // reloaded or its width changes; batch updates carry it along with the item. A cell that is not on screen
    // is made for the measure and then goes to the pool.
    CGSize measuredSize(IndexPath indexPath, const std::function<CGSize(UIView&)>& measure);
    // The size remembered for the item; none when it has not been measured at the current width.
    std::optional<CGSize> knownSize(IndexPath indexPath);
    // Forgets every measured size and prepares the layout again.
    void invalidateMeasuredSizes();

    virtual int dataSourceSections() = 0;
    virtual int dataSourceItems(int section) = 0;
    virtual std::shared_ptr<UIView> makeView(const std::string& kind, IndexPath indexPath) = 0;
    // Works out the places of everything from counts(); sets the content size.
    virtual void prepareLayout() = 0;
    virtual std::vector<ListElement> elementsIn(CGRect rect) = 0;
    virtual void willDisplay(UIView& /*view*/, const ListElement& /*element*/) {}
    virtual void didEndDisplaying(UIView& /*view*/, const std::string& /*kind*/, IndexPath /*indexPath*/) {}
    virtual void setCellSelected(UIView& cell, bool selected) = 0;
    virtual void didSelect(IndexPath /*indexPath*/) {}
    virtual void didDeselect(IndexPath /*indexPath*/) {}
    // Whether the layout changes with the bounds width (tables) and must be prepared again then.
    virtual bool layoutDependsOnWidth() const { return false; }

    void didChangeContentOffset() override;

private:
    using Key = std::pair<std::string, IndexPath>;
    void loadIfNeeded();
    void updateVisibleViews();
    void recycle(const Key& key, const std::shared_ptr<UIView>& view);
    void applyBatch(std::vector<ListUpdate> updates, std::function<void(bool)> completion);
    void tapped(const UITouches& touches);

    std::map<std::pair<std::string, std::string>, Factory> factories_;
    std::map<std::pair<std::string, std::string>, std::vector<std::shared_ptr<ListReusableView>>> pool_;
    std::map<Key, std::shared_ptr<UIView>> visible_;
    std::vector<int> counts_;
    std::map<IndexPath, CGSize> measured_;
    CGFloat measuredWidth_ = -1;
    bool loaded_ = false;
    CGFloat preparedWidth_ = -1;
    int batchDepth_ = 0;
    std::vector<ListUpdate> recording_;
    std::vector<ListUpdate> lastUpdates_;
    std::vector<IndexPath> selected_;
    bool allowsSelection_ = true;
    bool allowsMultipleSelection_ = false;
};

}  // namespace uikit
