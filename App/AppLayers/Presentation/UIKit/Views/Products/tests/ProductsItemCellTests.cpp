/*
 * Checks two promises of the product cell: which model changes count as new row content, and that
 * a recycled cell drops its earlier product. The first test changes one field at a time and
 * compares the identity strings and the equality of wrapped rows against an unchanged model. The
 * second puts two models through one cell with a reuse step between them, then taps the counter to
 * see whose relay answers.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "App/AppLayers/Domain/Services/CellModels/RxCellModel.h"
#include "App/AppLayers/Presentation/UIKit/Views/Products/ProductsItemCell.h"
#include "App/AppLayers/Presentation/UIKit/tests/KitTestCase.h"
#include "platform/rx/DisposeBag.h"

namespace {

using corvel::Decimal;

// Shared starting point with index 3 and count 2. Both numbers appear in the expected identity
// prefix and the count in the tap result, so changing them here breaks those expectations.
ProductsItemCell::Model cellModel() {
    return ProductsItemCell::Model{
        .id = "p1",
        .model = ProductsItemView::Model{.title = "Гипсокартон", .price = uikit::NSAttributedString("459.90 ₽"),
                                         .count = 2, .measureUnit = "м²",
                                         .imageUrl = "https://127.0.0.1:1/api/files/web/p1.png", .index = 3},
    };
}

using ProductsItemCellTest = KitTestCase;

TEST_F(ProductsItemCellTest, OnlyWhatMustReloadTheRowChangesItsContentIdentity) {
    const ProductsItemCell base(cellModel());
    EXPECT_EQ(base.identity(), "p1");
    // Searching backwards from position 0 makes this a starts-with test. What follows the prefix
    // is left open, so later parts may change form without failing here.
    EXPECT_EQ(base.contentIdentity().rfind("p1_3_Гипсокартон_false_2_true_", 0), 0u);
    struct Case {
        const char* name;
        std::function<void(ProductsItemCell::Model&)> change;
        bool reloads;
    };
    const Case cases[] = {
        {"another image", [](auto& m) { m.model.imageUrl = "https://127.0.0.1:1/api/files/web/other.png"; }, false},
        {"the sale chip", [](auto& m) { m.model.promotional = true; }, false},
        {"the badge's text and colour",
         [](auto& m) { m.model.label = ProductsItemView::Label{.title = "Хит"}; }, true},
        {"the title", [](auto& m) { m.model.title = "Гипсокартон влагостойкий"; }, true},
        {"the position", [](auto& m) { m.model.index = 4; }, true},
        {"the favourite mark", [](auto& m) { m.model.isInFavorite = true; }, true},
        {"a decimal quantity", [](auto& m) { m.model.count = *Decimal::parse("2.5"); }, true},
        {"a promotion", [](auto& m) { m.model.promotion = ProductsItemView::Promotion{}; }, true},
        {"the price's look",
         [](auto& m) {
             m.model.price = uikit::NSAttributedString("459.90 ₽", {.foregroundColor = uikit::UIColor(1, 0, 0)});
         },
         true},
        {"the unit", [](auto& m) { m.model.measureUnit = "шт"; }, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh model for each case keeps the changes from adding up, so a difference can come
        // from the named field alone.
        auto model = cellModel();
        c.change(model);
        const ProductsItemCell changed(model);
        EXPECT_EQ(changed.identity(), base.identity());
        EXPECT_EQ(changed.contentIdentity() != base.contentIdentity(), c.reloads);
        // Row equality must agree with the content identity: two wrapped rows are equal exactly
        // when the case needs no reload.
        EXPECT_EQ(RxCellModel{std::make_shared<ProductsItemCell>(model)} ==
                      RxCellModel{std::make_shared<ProductsItemCell>(cellModel())},
                  !c.reloads);
    }
    // The badge counts only by being there: its text and colour alone do not reload the row.
    auto first = cellModel(), second = cellModel();
    first.model.label = ProductsItemView::Label{.title = "Хит"};
    second.model.label = ProductsItemView::Label{.title = "Новинка", .backgroundColor = uikit::UIColor(0, 1, 0)};
    EXPECT_EQ(ProductsItemCell(first).contentIdentity(), ProductsItemCell(second).contentIdentity());
}

TEST_F(ProductsItemCellTest, AReusedCellShowsTheNewProductAndFeedsOnlyItsRelays) {
    const auto cell = ProductsItemCell::Cell::create(uikit::CGRect{0, 0, 175, 330});
    window->addSubview(cell);
    // Insets other than zero are set first so that the later check for empty insets proves they
    // were reset.
    cell->setContainerInsets(uikit::UIEdgeInsets{5, 5, 5, 5});
    std::vector<std::string> events;
    rx::DisposeBag bag;
    auto first = cellModel();
    first.output.changeCartValue.asObservable()
        .subscribe([&](const Decimal& count) { events.push_back("first " + count.toString()); })
        .disposed(bag);
    auto second = cellModel();
    second.id = "p2";
    second.model.title = "Профиль";
    second.output.changeCartValue.asObservable()
        .subscribe([&](const Decimal& count) { events.push_back("second " + count.toString()); })
        .disposed(bag);

    // The const reference keeps the temporary alive to the end of the test, and configuring
    // through it exercises the call by way of the base type.
    const BaseCellModel& firstRow = ProductsItemCell(first);
    firstRow.configure(*cell);
    cell->prepareForReuse();
    ProductsItemCell(second).configure(*cell);
    layout();
    EXPECT_EQ(cell->containerInsets(), uikit::UIEdgeInsets{});
    EXPECT_EQ(cell->cargoView()->frame(), cell->contentView()->bounds());
    EXPECT_EQ(cell->cargoView()->lblDescription()->text(), "Профиль");
    // The second model holds 2, so plus must send 3 to its relay. A subscription left over from
    // the first row would add "first 3" to the events.
    driver.tap(cell->cargoView()->counter()->btnIncrement());
    EXPECT_EQ(events, std::vector<std::string>{"second 3"});
}

}  // namespace
