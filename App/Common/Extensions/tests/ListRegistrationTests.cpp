/*
 * Checks that table and collection views register a cell class the first time it is dequeued,
 * under an identifier built from the class name and an optional suffix. The small classes below
 * serve only as distinct types to register. Each test makes its own list views, since the
 * registered identifiers are kept per view. The last test covers two classes that arrive at one
 * identifier.
 */
#include <gtest/gtest.h>

#include "App/Common/Extensions/ListRegistration.h"
#include "platform/uikit/lists/UICollectionViewCell.h"
#include "platform/uikit/lists/UICollectionViewFlowLayout.h"
#include "platform/uikit/lists/UITableViewCell.h"

namespace {

// The inherited constructors keep their protected access, so the factory calls `new` from inside
// the class; `std::make_shared` could not reach them. The other classes here follow the same
// pattern.
class PriceCell final : public uikit::UITableViewCell {
public:
    template <class... Args>
    static std::shared_ptr<PriceCell> create(Args&&... args) {
        return std::shared_ptr<PriceCell>(new PriceCell(std::forward<Args>(args)...));
    }

protected:
    using UITableViewCell::UITableViewCell;
};
// The name matters: followed by the suffix "Cell" it spells the name of the class above, which the
// death test relies on.
class Price final : public uikit::UITableViewCell {
public:
    template <class... Args>
    static std::shared_ptr<Price> create(Args&&... args) {
        return std::shared_ptr<Price>(new Price(std::forward<Args>(args)...));
    }

protected:
    using UITableViewCell::UITableViewCell;
};
class SectionHeader final : public uikit::UITableViewHeaderFooterView {
public:
    template <class... Args>
    static std::shared_ptr<SectionHeader> create(Args&&... args) {
        return std::shared_ptr<SectionHeader>(new SectionHeader(std::forward<Args>(args)...));
    }

protected:
    using UITableViewHeaderFooterView::UITableViewHeaderFooterView;
};
class TileCell final : public uikit::UICollectionViewCell {
public:
    template <class... Args>
    static std::shared_ptr<TileCell> create(Args&&... args) {
        return std::shared_ptr<TileCell>(new TileCell(std::forward<Args>(args)...));
    }

protected:
    using UICollectionViewCell::UICollectionViewCell;
};
class TileHeader final : public uikit::UICollectionReusableView {
public:
    template <class... Args>
    static std::shared_ptr<TileHeader> create(Args&&... args) {
        return std::shared_ptr<TileHeader>(new TileHeader(std::forward<Args>(args)...));
    }

protected:
    using UICollectionReusableView::UICollectionReusableView;
};

TEST(ListRegistrationTest, TableCellsRegisterOncePerIdentifierAndView) {
    auto firstView = uikit::UITableView::create();
    auto secondView = uikit::UITableView::create();
    auto& first = *firstView;
    auto& second = *secondView;
    // Rows 0 and 1 ask for the same class without a suffix and so share one identifier; row 2 adds
    // "Large" and needs a second one.
    const auto plain = dequeueCell<PriceCell>(first, uikit::IndexPath::forRow(0, 0));
    const auto again = dequeueCell<PriceCell>(first, uikit::IndexPath::forRow(1, 0));
    const auto large = dequeueCell<PriceCell>(first, uikit::IndexPath::forRow(2, 0), "Large");
    // Stops the test on a null cell, because `large` is dereferenced below.
    ASSERT_TRUE(plain && again && large);
    // The expected name is taken from the same type information as the identifiers, so the test
    // does not depend on how a compiler spells a class in an unnamed namespace.
    const std::string name = runtimeTypeName(typeid(PriceCell));
    EXPECT_EQ(registeredIdentifiers(first), (std::set<std::string>{name, name + "Large"}));
    EXPECT_EQ(large->reuseIdentifier(), name + "Large");

    // The second view has a set of its own.
    EXPECT_TRUE(registeredIdentifiers(second).empty());
    EXPECT_TRUE(dequeueCell<PriceCell>(second, uikit::IndexPath::forRow(0, 0)));
    EXPECT_EQ(registeredIdentifiers(second).size(), 1u);

    EXPECT_TRUE(dequeueHeaderFooter<SectionHeader>(first));
    // The prefix keeps headers and footers apart from cells in the one set of identifiers.
    EXPECT_TRUE(registeredIdentifiers(first).count("HeaderFooter:" + runtimeTypeName(typeid(SectionHeader))));
}

TEST(ListRegistrationTest, CollectionSupplementaryViewsRegisterPerKind) {
    auto collectionView =
        uikit::UICollectionView::create(uikit::CGRect{0, 0, 320, 480}, uikit::UICollectionViewFlowLayout::create());
    auto& collection = *collectionView;
    EXPECT_TRUE(dequeueCell<TileCell>(collection, uikit::IndexPath::forItem(0, 0)));
    EXPECT_TRUE(dequeueSupplementaryView<TileHeader>(collection, "header", uikit::IndexPath::forItem(0, 0)));
    EXPECT_TRUE(dequeueSupplementaryView<TileHeader>(collection, "footer", uikit::IndexPath::forItem(0, 0)));
    // One cell class plus one header class under two kinds makes three: the kind is part of what
    // is registered.
    EXPECT_EQ(registeredIdentifiers(collection).size(), 3u);
}

// "Price" with the suffix "Cell" names the same identifier as "PriceCell": the second class must not be handed out
// as the first.
TEST(ListRegistrationDeathTest, AnotherClassUnderTheSameIdentifierStops) {
    auto tableView = uikit::UITableView::create();
    // Registers the identifier for the first class, so that the next request meets a name already
    // taken.
    ASSERT_TRUE(dequeueCell<PriceCell>(*tableView, uikit::IndexPath::forRow(0, 0)));
    // The statement runs in a child process, which must end with "is not a" in its error output;
    // this process carries on.
    EXPECT_DEATH(dequeueCell<Price>(*tableView, uikit::IndexPath::forRow(1, 0), "Cell"), "is not a");
}

}  // namespace
