/*
 * Holds the sections that a table or collection shows and turns each new list into the smallest
 * suitable call on the view. setSections passes the list to update, which compares it with the
 * stored one, stores it, and then either reloads the view or applies the changes as a batch. The
 * view reads its counts and cells back from the stored sections, which is why they are replaced
 * before the view is told. bindItems drives this from a stream, one setSections call per value.
 */
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/rx/Disposable.h"
#include "platform/rx/Observable.h"
#include "platform/uikit/lists/ListDifference.h"
#include "platform/uikit/lists/UICollectionView.h"
#include "platform/uikit/lists/UITableView.h"

namespace uikit {

// The row animations of an animated list, one per kind of change.
struct AnimationConfiguration {
    // Used for inserted sections and inserted rows alike; the delete animation is shared in the
    // same way.
    RowAnimation insertAnimation = RowAnimation::automatic;
    RowAnimation reloadAnimation = RowAnimation::automatic;
    RowAnimation deleteAnimation = RowAnimation::automatic;
};

// A section of an animated list: a value with a string `identity` and a vector `items`, whose items have
// `identity()` (a string) and compare equal when they show the same content.
template <class S>
concept AnimatableSection = requires(const S& section) {
    { section.identity } -> std::convertible_to<std::string>;
    { section.items.front().identity() } -> std::convertible_to<std::string>;
    { section.items.front() == section.items.front() } -> std::convertible_to<bool>;
};

// The sections a list shows, and how each new list of sections is applied: the first one reloads, later ones
// become a batch update of the difference (a full reload when identities repeat).
template <AnimatableSection Section>
class SectionedAnimatedList {
public:
    using Item = typename decltype(Section::items)::value_type;

    // Read each time changes are applied, so a new value takes effect from the next list on.
    AnimationConfiguration animationConfiguration;
    // Off: every new list reloads the view.
    bool animated = true;

    // The reference shows the new sections after the next update; references to single items must
    // not be kept across one.
    const std::vector<Section>& sectionModels() const { return sections_; }
    // Throws std::out_of_range for a path outside the stored sections, a negative index included.
    const Item& operator[](IndexPath indexPath) const { return sections_.at(indexPath.section).items.at(indexPath.row); }

protected:
    explicit SectionedAnimatedList(AnimationConfiguration configuration) : animationConfiguration(configuration) {}

    // Stores `sections`, then tells `view` through `reload` or `applyChanges`.
    void update(std::vector<Section> sections, const std::function<void()>& reload,
                const std::function<void(const ListChangeset&)>& applyChanges) {
        // This path compares nothing, so even an identical list reloads the view and repeated
        // identities do no harm.
        if (!shown_ || !animated) {
            sections_ = std::move(sections);
            shown_ = true;
            reload();
            return;
        }
        // Has to run before the move below, as the content check reads the old items from
        // sections_ and the new ones from sections. The result holds only positions and flags, so
        // the temporary identity lists may go afterwards.
        const auto changes = listDifference(identities(sections_), identities(sections), [&](IndexPath from, IndexPath to) {
            return sections_[from.section].items[from.row] == sections[to.section].items[to.row];
        });
        // Stored even when nothing changed for the view. It must precede both callbacks, because
        // the view asks for the new counts while it applies a batch.
        sections_ = std::move(sections);
        if (changes.needsFullReload)
            reload();
        else if (!changes.empty())
            applyChanges(changes);
    }

private:
    // Copies the identities into plain strings, so the comparison itself needs no template and
    // works for every section type.
    static std::vector<SectionIdentities> identities(const std::vector<Section>& sections) {
        std::vector<SectionIdentities> result;
        result.reserve(sections.size());
        for (const auto& section : sections) {
            SectionIdentities entry{std::string(section.identity), {}};
            entry.items.reserve(section.items.size());
            for (const auto& item : section.items) entry.items.push_back(std::string(item.identity()));
            result.push_back(std::move(entry));
        }
        return result;
    }

    std::vector<Section> sections_;
    // Tells a list that was never shown from one shown empty. After an empty first list, two new
    // sections arrive as a batch inserting sections 0 and 1, not as a reload.
    bool shown_ = false;
};

// Call these only once the data source holds the new sections, since the batch checks its changes
// against the counts answered then.
void applyChangeset(UITableView& tableView, const ListChangeset& changes, const AnimationConfiguration& animations);
void applyChangeset(UICollectionView& collectionView, const ListChangeset& changes);

// Answers a table from the stored sections and leaves the making of cells to the given function.
// The table is passed in with each call and not kept here.
template <AnimatableSection Section>
class TableViewSectionedAnimatedDataSource : public SectionedAnimatedList<Section>, public UITableViewDataSource {
public:
    using Item = typename SectionedAnimatedList<Section>::Item;
    using ConfigureCell = std::function<std::shared_ptr<UITableViewCell>(TableViewSectionedAnimatedDataSource&,
                                                                         UITableView&, IndexPath, const Item&)>;

    TableViewSectionedAnimatedDataSource(AnimationConfiguration configuration, ConfigureCell configureCell)
        : SectionedAnimatedList<Section>(configuration), configureCell_(std::move(configureCell)) {}

    void setSections(UITableView& tableView, std::vector<Section> sections) {
        this->update(std::move(sections), [&] { tableView.reloadData(); },
                     [&](const ListChangeset& changes) { applyChangeset(tableView, changes, this->animationConfiguration); });
    }

    int numberOfSections(UITableView&) override { return int(this->sectionModels().size()); }
    int numberOfRows(UITableView&, int section) override { return int(this->sectionModels().at(section).items.size()); }
    std::shared_ptr<UITableViewCell> cellForRow(UITableView& tableView, IndexPath indexPath) override {
        // The function gets the data source too, so it can look up other items or the section
        // models while it configures a cell.
        return configureCell_(*this, tableView, indexPath, (*this)[indexPath]);
    }

private:
    ConfigureCell configureCell_;
};

// The counterpart for collections, with the same update path; it can also supply supplementary
// views through a second, optional function.
template <AnimatableSection Section>
class CollectionViewSectionedAnimatedDataSource : public SectionedAnimatedList<Section>, public UICollectionViewDataSource {
public:
    using Item = typename SectionedAnimatedList<Section>::Item;
    using ConfigureCell = std::function<std::shared_ptr<UICollectionViewCell>(CollectionViewSectionedAnimatedDataSource&,
                                                                              UICollectionView&, IndexPath, const Item&)>;
    using ConfigureSupplementaryView = std::function<std::shared_ptr<UICollectionReusableView>(
        CollectionViewSectionedAnimatedDataSource&, UICollectionView&, const std::string&, IndexPath)>;

    CollectionViewSectionedAnimatedDataSource(AnimationConfiguration configuration, ConfigureCell configureCell,
                                              ConfigureSupplementaryView configureSupplementaryView = {})
        : SectionedAnimatedList<Section>(configuration),
          configureCell_(std::move(configureCell)),
          configureSupplementaryView_(std::move(configureSupplementaryView)) {}

    void setSections(UICollectionView& collectionView, std::vector<Section> sections) {
        this->update(std::move(sections), [&] { collectionView.reloadData(); },
                     [&](const ListChangeset& changes) { applyChangeset(collectionView, changes); });
    }

    int numberOfSections(UICollectionView&) override { return int(this->sectionModels().size()); }
    // Throws std::out_of_range for a section that isn't stored, so the view must not ask with
    // positions from an older list.
    int numberOfItems(UICollectionView&, int section) override { return int(this->sectionModels().at(section).items.size()); }
    std::shared_ptr<UICollectionViewCell> cellForItem(UICollectionView& collectionView, IndexPath indexPath) override {
        return configureCell_(*this, collectionView, indexPath, (*this)[indexPath]);
    }
    std::shared_ptr<UICollectionReusableView> viewForSupplementaryElement(UICollectionView& collectionView,
                                                                          const std::string& kind,
                                                                          IndexPath indexPath) override {
        // Without the optional function, the answer is nullptr for each kind.
        return configureSupplementaryView_ ? configureSupplementaryView_(*this, collectionView, kind, indexPath) : nullptr;
    }

private:
    ConfigureCell configureCell_;
    ConfigureSupplementaryView configureSupplementaryView_;
};

// Binds a stream of section lists to a list view through `dataSource`, which becomes the view's data source
// and stays alive with the subscription. The view is held weakly.
template <class View, class DataSource, class Section>
rx::Disposable bindItems(const rx::Observable<std::vector<Section>>& sections, const std::shared_ptr<View>& view,
                         const std::shared_ptr<DataSource>& dataSource) {
    // Comes before subscribing, because a stream may deliver its first value during subscribe, and
    // the reload that follows must find this data source in place.
    view->setDataSource(dataSource);
    std::weak_ptr<View> weakView = view;
    // The data source is captured strongly and the view weakly, so the subscription does not keep
    // the view alive. Values that arrive after the view is gone are dropped, and the stored
    // sections stay as they were.
    return sections.subscribe([weakView, dataSource](const std::vector<Section>& next) {
        if (const auto strong = weakView.lock()) dataSource->setSections(*strong, next);
    });
}

}  // namespace uikit
