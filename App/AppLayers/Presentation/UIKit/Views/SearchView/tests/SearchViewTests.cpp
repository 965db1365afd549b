#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "App/AppLayers/Presentation/UIKit/Views/SearchView/SearchContentView.h"
#include "App/AppLayers/Presentation/UIKit/Views/SearchView/SearchInputView.h"
#include "App/AppLayers/Presentation/UIKit/tests/KitTestCase.h"
#include "platform/rx/DisposeBag.h"
#include "platform/uikit/layout/ConstraintMaker.h"

namespace {

class SearchInputViewTest : public KitTestCase {
protected:
    void SetUp() override {
        KitTestCase::SetUp();
        window->addSubview(bar);
        bar->makeConstraints([](uikit::ConstraintMaker& make) { make.top().left().right().equalToSuperview(); });
        bar->output.text.asObservable().skip(1).subscribe([this](const std::optional<std::string>& text) {
            texts.push_back(text.value_or("<none>"));
        }).disposed(bag);
        layout();
    }

    std::shared_ptr<SearchInputView> bar = SearchInputView::create();
    std::vector<std::string> texts;
    rx::DisposeBag bag;
};

TEST_F(SearchInputViewTest, TypingClearingAndProgrammaticText) {
    EXPECT_EQ(bar->frame().height(), 50);
    EXPECT_TRUE(bar->imgRemoveText()->isHidden());
    driver.type(bar->tfInput(), "к");
    EXPECT_FALSE(bar->imgRemoveText()->isHidden());
    driver.deleteBackward();
    EXPECT_TRUE(bar->imgRemoveText()->isHidden());
    driver.type("клей");
    driver.dismissKeyboard();
    EXPECT_EQ(texts, (std::vector<std::string>{"к", "", "к", "кл", "кле", "клей"})) << "no repeat when editing ends";

    texts.clear();
    driver.tap(bar->removeTextWrap());
    driver.tap(bar->removeTextWrap());
    EXPECT_EQ(bar->tfInput()->text(), "");
    EXPECT_EQ(texts, (std::vector<std::string>{"", ""})) << "each clear tap reports";

    texts.clear();
    bar->input.text.accept("цемент");
    EXPECT_EQ(bar->tfInput()->text(), "цемент");
    EXPECT_TRUE(texts.empty()) << "programmatic text is not reported";
    EXPECT_TRUE(bar->imgRemoveText()->isHidden());
}

TEST_F(SearchInputViewTest, HintAndEnabledState) {
    bar->configuration.hint.accept("Найти товар");
    EXPECT_EQ(bar->tfInput()->placeholder(), "Найти товар");
    bar->configuration.enabled.accept(false);
    EXPECT_FALSE(driver.type(bar->tfInput(), "x"));
    EXPECT_TRUE(texts.empty());
}

class SearchContentViewTest : public KitTestCase {
protected:
    void SetUp() override {
        KitTestCase::SetUp();
        LocalizationService::shared()->replaceStrings(
            {{"search_searchScreen_buttonFind_title", "Найти"}, {"search_searchScreen_input_hint", "Поиск по каталогу"}});
        content = SearchContentView::create();
        window->addSubview(content);
        content->makeConstraints([](uikit::ConstraintMaker& make) { make.edges().equalToSuperview(); });
        content->output.findProduct.asObservable().subscribe([this](const std::string& text) { found.push_back(text); }).disposed(bag);
        content->output.tapOnView.asObservable().subscribe([this](const rx::Unit&) { ++tapsOnView; }).disposed(bag);
        layout();
    }
    uikit::CGFloat buttonGap() {
        layout();
        return content->bounds().height() - content->btnSearch()->frame().maxY();
    }

    std::shared_ptr<SearchContentView> content;
    std::vector<std::string> found;
    int tapsOnView = 0;
    rx::DisposeBag bag;
};

TEST_F(SearchContentViewTest, FindButtonFollowsTheTextAndSendsItUnchanged) {
    EXPECT_TRUE(content->btnSearch()->isHidden());
    driver.type(content->rivSearch()->tfInput(), "   ");
    driver.runUntilIdle();
    EXPECT_FALSE(content->btnSearch()->isHidden()) << "spaces are text too";
    layout();
    driver.tap(content->btnSearch());
    EXPECT_EQ(found, std::vector<std::string>{"   "});
    driver.focus(content->rivSearch()->tfInput());
    driver.deleteBackward(3);
    driver.runUntilIdle();
    EXPECT_TRUE(content->btnSearch()->isHidden());
}

TEST_F(SearchContentViewTest, ScreenFeedsTheField) {
    content->input.name.accept("плитка");
    EXPECT_EQ(content->rivSearch()->tfInput()->text(), "плитка");
    content->input.name.accept(std::nullopt);
    EXPECT_EQ(content->rivSearch()->tfInput()->text(), "плитка");
    content->input.name.accept("");
    EXPECT_EQ(content->rivSearch()->tfInput()->text(), "");
}

TEST_F(SearchContentViewTest, TapsOutsideTheFieldAndButtonOnly) {
    driver.type(content->rivSearch()->tfInput(), "клей");
    driver.dismissKeyboard();
    driver.runUntilIdle();
    layout();
    driver.tap(content->imgLogoItems());
    driver.tap(content, {10, 700});
    EXPECT_EQ(tapsOnView, 2);
    driver.tap(content->rivSearch()->tfInput());
    driver.dismissKeyboard();
    driver.tap(content->btnSearch());
    EXPECT_EQ(tapsOnView, 2);
    EXPECT_EQ(found, std::vector<std::string>{"клей"});
}

TEST_F(SearchContentViewTest, FindButtonRisesAboveTheKeyboard) {
    struct Case {
        const char* name;
        uikit::CGFloat keyboard;
        uikit::CGFloat gap;
    };
    const Case cases[] = {{"no keyboard", 0, 24}, {"300-point keyboard", 300, 256}, {"60 points visible", 60, 24}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        driver.setKeyboardHeight(c.keyboard);
        if (c.keyboard > 0) {
            driver.focus(content->rivSearch()->tfInput());
        } else {
            driver.dismissKeyboard();
        }
        driver.runUntilIdle();
        EXPECT_NEAR(buttonGap(), c.gap, 0.34);
    }
}

TEST_F(SearchContentViewTest, Screenshot) {
    driver.type(content->rivSearch()->tfInput(), "Клей для плитки");
    driver.dismissKeyboard();
    driver.runUntilIdle();
    EXPECT_SCREENSHOT(*window, "search-content", 2);
}

}  // namespace
