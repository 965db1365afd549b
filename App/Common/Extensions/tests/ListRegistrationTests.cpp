#include <gtest/gtest.h>

#include "App/Common/Extensions/ListRegistration.h"
#include "platform/uikit/lists/UICollectionViewCell.h"
#include "platform/uikit/lists/UICollectionViewFlowLayout.h"
#include "platform/uikit/lists/UITableViewCell.h"

namespace {

class PriceCell final : public uikit::UITableViewCell {
public:
    using UITableViewCell::UITableViewCell;
};
class Price final : public uikit::UITableViewCell {
public:
    using UITableViewCell::UITableViewCell;
};
class SectionHeader final : public uikit::UITableViewHeaderFooterView {
public:
    using UITableViewHeaderFooterView::UITableViewHeaderFooterView;
};
class TileCell final : public uikit::UICollectionViewCell {
public:
    using UICollectionViewCell::UICollectionViewCell;
};
class TileHeader final : public uikit::UICollectionReusableView {
public:
    using UICollectionReusableView::UICollectionReusableView;
};

TEST(ListRegistrationTest, TableCellsRegisterOncePerIdentifierAndView) {
    auto firstView = std::make_shared<uikit::UITableView>();
    auto secondView = std::make_shared<uikit::UITableView>();
    auto& first = *firstView;
    auto& second = *secondView;
    const auto plain = dequeueCell<PriceCell>(first, uikit::IndexPath::forRow(0, 0));
    const auto again = dequeueCell<PriceCell>(first, uikit::IndexPath::forRow(1, 0));
    const auto large = dequeueCell<PriceCell>(first, uikit::IndexPath::forRow(2, 0), "Large");
    ASSERT_TRUE(plain && again && large);
    const std::string name = runtimeTypeName(typeid(PriceCell));
    EXPECT_EQ(registeredIdentifiers(first), (std::set<std::string>{name, name + "Large"}));
    EXPECT_EQ(large->reuseIdentifier(), name + "Large");

    // The second view has a set of its own.
    EXPECT_TRUE(registeredIdentifiers(second).empty());
    EXPECT_TRUE(dequeueCell<PriceCell>(second, uikit::IndexPath::forRow(0, 0)));
    EXPECT_EQ(registeredIdentifiers(second).size(), 1u);

    EXPECT_TRUE(dequeueHeaderFooter<SectionHeader>(first));
    EXPECT_TRUE(registeredIdentifiers(first).count("HeaderFooter:" + runtimeTypeName(typeid(SectionHeader))));
}

TEST(ListRegistrationTest, CollectionSupplementaryViewsRegisterPerKind) {
    auto collectionView = std::make_shared<uikit::UICollectionView>(
        uikit::CGRect{0, 0, 320, 480}, std::make_shared<uikit::UICollectionViewFlowLayout>());
    auto& collection = *collectionView;
    EXPECT_TRUE(dequeueCell<TileCell>(collection, uikit::IndexPath::forItem(0, 0)));
    EXPECT_TRUE(dequeueSupplementaryView<TileHeader>(collection, "header", uikit::IndexPath::forItem(0, 0)));
    EXPECT_TRUE(dequeueSupplementaryView<TileHeader>(collection, "footer", uikit::IndexPath::forItem(0, 0)));
    EXPECT_EQ(registeredIdentifiers(collection).size(), 3u);
}

// "Price" with the suffix "Cell" names the same identifier as "PriceCell": the second class must not be handed out
// as the first.
TEST(ListRegistrationDeathTest, AnotherClassUnderTheSameIdentifierStops) {
    auto tableView = std::make_shared<uikit::UITableView>();
    ASSERT_TRUE(dequeueCell<PriceCell>(*tableView, uikit::IndexPath::forRow(0, 0)));
    EXPECT_DEATH(dequeueCell<Price>(*tableView, uikit::IndexPath::forRow(1, 0), "Cell"), "is not a");
}

}  // namespace
