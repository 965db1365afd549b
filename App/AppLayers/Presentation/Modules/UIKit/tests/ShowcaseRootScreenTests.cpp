/*
 * Checks the showcase root without its coordinator: the fixed titles, the output behind each
 * button, and what building the screen does to the app's texts. The fixture points the
 * process-wide main bundle at a temporary folder and loads the shared localization service with
 * known texts. A test therefore writes its strings file first and calls show() after, as building
 * the screen is what reads the file. The updates counter tells whether the table was swapped. The
 * destructor restores the bundle and empties the table, since both outlive a test.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "App/AppLayers/Domain/Services/Localization/LocalizationService.h"
#include "App/AppLayers/Presentation/Modules/UIKit/UIKit/UIKitConfigurator.h"
#include "App/AppLayers/Presentation/Modules/UIKit/tests/ShowcaseScreenTestCase.h"
#include "platform/core/TemporaryDirectory.h"
#include "platform/kits/Bundle.h"
#include "platform/rx/DisposeBag.h"

namespace {

// The root on a navigation stack of its own, over a main bundle whose resource folder the test fills.
class ShowcaseRootScreenTest : public ShowcaseScreenTestCase {
protected:
    ShowcaseRootScreenTest() {
        // A changed copy of the current bundle goes in, so whatever is not set here stays as it
        // was.
        kits::Bundle bundle = previousBundle_;
        bundle.resourceDirectory = resources_.path();
        bundle.preferredLocalizations = {"ru"};
        kits::Bundle::setMain(std::move(bundle));
        LocalizationService::shared()->replaceStrings(serverTexts);
        // Subscribed after the server's texts are in, so that load is not counted and a single
        // swap by show() reads as 1.
        LocalizationService::shared()->updated_.asObservable().subscribe([this](rx::Unit) { ++updates; }).disposed(bag);
    }
    ~ShowcaseRootScreenTest() override {
        kits::Bundle::setMain(previousBundle_);
        LocalizationService::shared()->replaceStrings({});
    }

    // Missing folders such as ru.lproj are made on the way, and a second write to the same path
    // replaces the first. The stream is a temporary, so the file is closed and complete when the
    // call returns.
    void writeStrings(const std::string& relativePath, const std::string& contents) {
        const auto path = resources_.path() / relativePath;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << contents;
    }
    // Replaces the whole stack, so the placeholder root of the base class goes, and a repeated
    // call drops the screen before it. The module is kept in rootModule because its outputs are
    // read from there.
    std::shared_ptr<UIKitViewController> show() {
        auto module = UIKitConfigurator::configure();
        rootModule = module.module;
        navigation->setViewControllers({module.controller}, false);
        settle();
        return module.controller;
    }

    // One key that the tests' files also define and one that they lack, so a swapped table and a
    // merged one give different results.
    const std::map<std::string, std::string> serverTexts = {{"common_error", "Ошибка"},
                                                             {"cart_title", "Корзина"}};
    int updates = 0;
    std::shared_ptr<UIKitModuleProtocol> rootModule;
    rx::DisposeBag bag;

private:
    // Taken by the initialiser, before the constructor's body puts the changed bundle in place.
    kits::Bundle previousBundle_ = kits::Bundle::main();
    platform::TemporaryDirectory resources_;
};

// The order matters: the tests match titles, stacked views and outputs to these buttons by index.
std::vector<std::shared_ptr<uikit::UIButton>> buttonsOf(const UIKitView& view) {
    return {view.btnInputs(),        view.btnButtons(),       view.btnListElements(),
            view.btnProductsList(),  view.btnOtherElements(), view.btnPreorderFlow(),
            view.btnPromotionFlow(), view.btnFilterElements(), view.btnUserFilters()};
}

TEST_F(ShowcaseRootScreenTest, NineFixedTitlesTopToBottomUnderTheTitleUIKit) {
    const auto controller = show();
    const auto view = controller->customView();
    EXPECT_EQ(controller->title(), "UIKit");
    const std::vector<std::string> titles = {"Input fields",   "Buttons",   "List elements",
                                             "Products list",  "Other elements", "Preoreder",
                                             "Promotion list", "Filter elements", "Select user filters"};
    const auto buttons = buttonsOf(*view);
    // Fatal, because the loop below indexes the arranged views by the button's number.
    ASSERT_EQ(view->stackView()->arrangedSubviews().size(), titles.size());
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        SCOPED_TRACE(titles[i]);
        EXPECT_EQ(view->stackView()->arrangedSubviews()[i], buttons[i]);
        EXPECT_EQ(buttons[i]->currentTitle(), titles[i]);
        EXPECT_EQ(buttons[i]->buttonType(), uikit::UIButton::ButtonType::system);
    }
    // 390 wide less 50 leaves 340.
    EXPECT_DOUBLE_EQ(view->stackView()->frame().size.width, screenWidth - 50);
    // The top safe area of 47 set by the base class plus a gap of 20 puts the stack at 67.
    EXPECT_DOUBLE_EQ(view->testUIElementsSV()->frame().origin.y, 47 + 20);
    EXPECT_SCREENSHOT(*window, "showcase-root");
}

TEST_F(ShowcaseRootScreenTest, EachTapEmitsExactlyItsOwnOutput) {
    const auto view = show()->customView();
    const auto& out = rootModule->moduleOutput();
    // References to the module's own relays in the order of buttonsOf(), so index i means a button
    // and its output alike.
    const std::vector<std::reference_wrapper<const rx::PublishRelay<rx::Unit>>> outputs = {
        out.inputFields, out.buttons,       out.listElements,   out.showProductsList, out.otherElements,
        out.preorder,    out.promotionList, out.filterElements, out.userFilters};
    std::vector<int> counts(outputs.size(), 0);
    for (std::size_t i = 0; i < outputs.size(); ++i)
        outputs[i].get().asObservable().subscribe([&counts, i](rx::Unit) { ++counts[i]; }).disposed(bag);

    const auto buttons = buttonsOf(*view);
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        SCOPED_TRACE(*buttons[i]->currentTitle());
        driver.tap(buttons[i]);
        settle();
        // The counts add up over the loop: after the third tap, with i at 2, outputs 0 to 2 read 1
        // and the other six read 0. A double event or one on a wrong output breaks the match.
        std::vector<int> expected(outputs.size(), 0);
        for (std::size_t j = 0; j <= i; ++j) expected[j] = 1;
        EXPECT_EQ(counts, expected);
    }
}

TEST_F(ShowcaseRootScreenTest, BuildingTheRootSwapsInTheBundleTableWhole) {
    writeStrings("Localizable.strings",
                 "/* the showcase's own texts */\n"
                 "\"common_error\" = \"Ошибка из приложения\";\n"
                 "\"cart_count\" = \"В корзине %s из %d\";\n");
    show();
    EXPECT_EQ(updates, 1);
    // The table is replaced, not merged, so cart_title is gone. In the new texts %s has become %@,
    // while %d stays.
    EXPECT_EQ(LocalizationService::shared()->strings(),
              (LocalizationService::Strings{{"common_error", "Ошибка из приложения"},
                                            {"cart_count", "В корзине %@ из %d"}}));
    // A key only the server's table had now reads as the key itself.
    EXPECT_EQ(LocalizationService::localized("cart_title"), "cart_title");
}

TEST_F(ShowcaseRootScreenTest, ALocalisedFileOfThePreferredLanguageIsRead) {
    // Found through the bundle's preferred localizations, which the fixture sets to "ru"; there is
    // no file at the top of the folder.
    writeStrings("ru.lproj/Localizable.strings", "\"common_error\" = \"Ошибка (ru)\";\n");
    show();
    EXPECT_EQ(updates, 1);
    EXPECT_EQ(LocalizationService::localized("common_error"), "Ошибка (ru)");
}

TEST_F(ShowcaseRootScreenTest, WithoutAReadableTableTheServerTextsStayAndNothingFires) {
    // The order of the cases counts: nothing deletes a written file, so the case without one has
    // to come first.
    const struct {
        const char* name;
        std::optional<std::string> contents;
    } cases[] = {
        {"no file", std::nullopt},
        {"not a table", "this is not a strings file"},
        {"a value that is not a text", "\"common_error\" = (\"a\", \"b\");\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.contents) writeStrings("Localizable.strings", *c.contents);
        // The counter belongs to the fixture and would otherwise carry over from one case to the
        // next.
        updates = 0;
        const auto controller = show();
        EXPECT_EQ(updates, 0);
        // The service keeps its texts with converted specifiers, so the expected table goes
        // through the same conversion.
        EXPECT_EQ(LocalizationService::shared()->strings(), LocalizationService::convertFormatSpecifiers(serverTexts));
        EXPECT_EQ(controller->customView()->btnInputs()->currentTitle(), "Input fields");
    }
}

TEST_F(ShowcaseRootScreenTest, TheTitlesStayFixedWhateverTheTableHolds) {
    // The keys are the very titles on the screen, so a title that was looked up in the table would
    // show up translated.
    writeStrings("Localizable.strings", "\"Buttons\" = \"Кнопки\";\n\"UIKit\" = \"Витрина\";\n");
    const auto controller = show();
    EXPECT_EQ(controller->customView()->btnButtons()->currentTitle(), "Buttons");
    EXPECT_EQ(controller->title(), "UIKit");
}

}  // namespace
