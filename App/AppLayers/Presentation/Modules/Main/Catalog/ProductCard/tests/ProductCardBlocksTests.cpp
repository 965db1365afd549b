/*
 * Checks the building blocks of the product card on a real window: the header with its price and
 * notices, the folding block, and the property list. Each test creates a block, places it in the
 * fixture's window, feeds it data or touches, and then compares texts, callback order and laid-out
 * sizes. Frames are current only after a layout pass, so layout is forced before sizes are read.
 * The localized strings are shared by the whole process, which is why the fixture installs them
 * before a test and empties them after it.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "App/AppLayers/Presentation/Modules/Main/Catalog/ProductCard/Blocks/ProductInfoView.h"
#include "App/AppLayers/Presentation/Modules/Main/Catalog/ProductCard/Blocks/ProductPropertiesContainer.h"
#include "App/AppLayers/Presentation/Modules/Main/Catalog/ProductCard/Blocks/ProductPropertiesView.h"
#include "App/AppLayers/Presentation/Modules/Main/Catalog/ProductCard/Blocks/ProductRestrictionView.h"
#include "App/AppLayers/Presentation/Modules/Main/Catalog/ProductCard/tests/ProductCardTestSupport.h"
#include "App/TestSupport/DrawingWithAppFonts.h"
#include "platform/render/testing/ScreenChecks.h"
#include "platform/rx/DisposeBag.h"
#include "platform/uikit/layout/ConstraintMaker.h"
#include "platform/uikit/testing/TestDriver.h"
#include "platform/uikit/views/UIWindow.h"

namespace {

using uikit::ConstraintMaker;

class ProductCardBlocksTest : public ::testing::Test {
protected:
    // Runs once before the first test, because text heights, and so the measured frames, depend on
    // the fonts.
    static void SetUpTestSuite() { startDrawingWithAppFonts(); }
    ProductCardBlocksTest() {
        LocalizationService::shared()->replaceStrings(product_card_testing::russianTexts());
        window->makeKeyAndVisible();
        render::testing::checkScreenAfterEachStep(driver);
    }
    // Runs after the test body has returned but before the fixture's members are destroyed, so the
    // window still exists during the final check.
    void TearDown() override { driver.checkEndOfTest(); }
    ~ProductCardBlocksTest() override { LocalizationService::shared()->replaceStrings({}); }

    // Puts `view` at the top of the window, as wide as it.
    void place(const std::shared_ptr<uikit::UIView>& view) {
        window->addSubview(view);
        // No bottom edge is pinned, so the height comes from the view's own content, which is what
        // the size checks measure.
        view->makeConstraints([](ConstraintMaker& make) { make.top().left().right().equalToSuperview(); });
        window->layoutIfNeeded();
    }

    // Declared before the window, so it is constructed first and destroyed last.
    uikit::TestDriver driver;
    std::shared_ptr<uikit::UIWindow> window = uikit::UIWindow::create({0, 0, 390, 844});
};

// The expiry line's text comes from the server's table: its placeholder is filled as plain text, and any other
// format sequence in it stays text instead of reading memory.
TEST_F(ProductCardBlocksTest, TheExpiryLineFillsTheServersTextAsPlainText) {
    struct Case {
        const char* format;
        const char* expected;
    };
    // The fourth case mixes both kinds: %@ and each %s become the date, three times in all, while
    // %n, %d and %x stay as written. The last has no placeholder, so the date does not appear at
    // all.
    const Case cases[] = {
        {"Цена действует до %@", "Цена действует до 31.12.2025"},
        {"до %s", "до 31.12.2025"},
        {"Действует до %1$@", "Действует до 31.12.2025"},
        {"%n%d %@%x%s%s", "%n%d 31.12.2025%x31.12.202531.12.2025"},
        {"100% скидка", "100% скидка"},
    };
    const auto info = ProductInfoView::create();
    place(info);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.format);
        // Each case starts from a fresh table, so only the one text differs. The table has to be
        // replaced before setModel, which is where the line takes its text.
        auto texts = product_card_testing::russianTexts();
        texts["products_card_priceExpireDate"] = c.format;
        LocalizationService::shared()->replaceStrings({texts.begin(), texts.end()});
        info->setModel(ProductInfoView::Model{.name = "Профлист",
                                              .price = uikit::NSAttributedString("1 ₽"),
                                              .priceExpireDate = "31.12.2025"});
        EXPECT_EQ(info->lblPriceExpireDate()->text(), c.expected);
    }
}

TEST_F(ProductCardBlocksTest, ABlockOpensOnTouchDownAndTellsItsOwner) {
    const auto block = ProductPropertiesContainer::create();
    const auto list = ProductPropertiesView::create();
    list->setItems({{"Бренд", "Металл Профиль"}, {"Толщина", "0.45 мм"}});
    block->setTitle("Характеристики");
    block->setContentView(list);
    std::vector<std::string> calls;
    block->setAnimate([&calls] { calls.push_back("animate"); });
    block->setOnExpanded([&calls] { calls.push_back("expanded"); });
    rx::DisposeBag bag;
    block->actionRelay().subscribe([&calls](bool open) { calls.push_back(open ? "open" : "closed"); }).disposed(bag);
    place(block);
    // The content is already set, yet a closed block is only as high as its title row.
    EXPECT_DOUBLE_EQ(block->frame().height(), ProductPropertiesContainer::titleRowHeight);

    // Touch down alone, with no release, must be enough to open the block.
    block->btnSelect()->sendActions(uikit::UIControl::Event::touchDown);
    window->layoutIfNeeded();
    EXPECT_TRUE(block->expanded());
    // The order matters too: the relay reports the new state first, then the animation hook runs,
    // then the expanded hook.
    EXPECT_EQ(calls, (std::vector<std::string>{"open", "animate", "expanded"}));
    EXPECT_DOUBLE_EQ(block->frame().height(), ProductPropertiesContainer::titleRowHeight + list->frame().height());
    // An empty list is exactly 20 high, so this proves that the rows were laid out and the sum
    // above was not met by an empty list.
    EXPECT_GT(list->frame().height(), 20);

    calls.clear();
    // A whole tap must toggle just once. If the release toggled as well, the block would end up
    // open again.
    driver.tap(block->btnSelect());
    window->layoutIfNeeded();
    EXPECT_FALSE(block->expanded());
    // Closing calls no expanded hook.
    EXPECT_EQ(calls, (std::vector<std::string>{"closed", "animate"}));
    EXPECT_DOUBLE_EQ(block->frame().height(), ProductPropertiesContainer::titleRowHeight);
}

TEST_F(ProductCardBlocksTest, RowsAreReplacedWholeTwentyPointsApart) {
    const auto list = ProductPropertiesView::create();
    place(list);
    list->setItems({{"Бренд", "Металл Профиль"}, {"Толщина", "0.45 мм"}});
    window->layoutIfNeeded();
    const auto& rows = list->itemsStack()->arrangedSubviews();
    // Stops the test here on a wrong count, since the lines below index both rows.
    ASSERT_EQ(rows.size(), 2u);
    // Measured from the bottom of the first row to the top of the second, so row height plays no
    // part.
    EXPECT_DOUBLE_EQ(rows[1]->frame().minY() - rows[0]->frame().maxY(), 20);
    const auto first = std::dynamic_pointer_cast<ProductPropertiesView::ItemView>(rows[0]);
    EXPECT_EQ(first->lblTitle()->text(), "Бренд");
    EXPECT_DOUBLE_EQ(first->lblValue()->frame().minY() - first->lblTitle()->frame().maxY(), 6);

    list->setItems({{"Цвет", "Серый"}});
    // One row after two shows that the old rows are removed, not added to.
    EXPECT_EQ(list->itemsStack()->arrangedSubviews().size(), 1u);
    list->setItems({});
    window->layoutIfNeeded();
    // With no rows left the list keeps a height of 20 and does not collapse to zero.
    EXPECT_DOUBLE_EQ(list->frame().height(), 20);
}

TEST_F(ProductCardBlocksTest, TheHeaderBlockRebuildsItsNoticesAtEachModel) {
    const auto info = ProductInfoView::create();
    place(info);
    // The measure restriction is an empty string on purpose: it still yields a notice, while an
    // absent value yields none. Notices come in the order region, measure, preorder.
    ProductInfoView::Model model{.name = "Профлист С8",
                                 .regionRestrictions = "Недоступен в регионе",
                                 .measureRestrictions = "",
                                 .preorderOnly = true,
                                 .price = uikit::NSAttributedString("1 234.50 ₽/м²"),
                                 .oldPrice = uikit::NSAttributedString("1 500 ₽/м²"),
                                 .priceExpireDate = "31.12.2025"};
    info->setModel(model);
    const auto notices = [&info] {
        std::vector<std::string> texts;
        for (const auto& view : info->restrictionsStack()->arrangedSubviews())
            texts.push_back(std::dynamic_pointer_cast<ProductRestrictionView>(view)->lblText()->text().value_or("-"));
        return texts;
    };
    EXPECT_EQ(notices(), (std::vector<std::string>{"Недоступен в регионе", "", "Только под заказ"}));
    // The gap after the notices is 32 while there are any, and 0 once there are none, so an empty
    // stack leaves no hole.
    EXPECT_DOUBLE_EQ(info->contentStack()->customSpacing(*info->restrictionsStack()), 32);
    EXPECT_EQ(info->lblPriceExpireDate()->text(), "Цена действует до 31.12.2025");

    // The same view gets a second model without the optional parts, so anything left over from the
    // first would show up.
    model.regionRestrictions.reset();
    model.measureRestrictions.reset();
    model.preorderOnly = false;
    model.oldPrice.reset();
    model.priceExpireDate.reset();
    info->setModel(model);
    EXPECT_TRUE(notices().empty());
    EXPECT_DOUBLE_EQ(info->contentStack()->customSpacing(*info->restrictionsStack()), 0);
    EXPECT_FALSE(info->lblOldPrice()->attributedText());
    EXPECT_FALSE(info->lblPriceExpireDate()->text());

    // A missing model leaves the header as it was: the earlier name is still there.
    info->setModel(std::nullopt);
    EXPECT_EQ(info->lblProductName()->text(), "Профлист С8");
}

}  // namespace
