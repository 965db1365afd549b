/*
 * Runs a card in a test window and checks its texts, the vertical places of its rows and where its
 * taps go. SetUp() makes a new card for each test, after the localized button title is in place,
 * because the button reads it while being built. The tests alter a copy of request() and set it
 * again on the same card, so they also cover refilling. Frames are read only after layout(), and
 * positions are compared with a tolerance of about one pixel.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "App/AppLayers/Presentation/UIKit/Views/RequestView/RequestView.h"
#include "App/AppLayers/Presentation/UIKit/tests/KitTestCase.h"
#include "App/Shell/Config/UIConfig.h"
#include "platform/rx/DisposeBag.h"
#include "platform/uikit/layout/ConstraintMaker.h"

namespace {

using RequestModel = RequestView::Model;
using Style = StatusView::Style;

// A full model in the author form, as isShowPaymentButton keeps its default of false. Designated
// initializers must follow the order of the fields in the struct.
RequestModel request() {
    return RequestModel{.numberRequest = "№ 100234",
                        .status = {.title = "Согласование",
                                   .style = Style::custom(uikit::UIColor::black(), uikit::UIColor(0.95, 0.79, 0.3))},
                        .price = "Сумма: 12 500,5 ₽",
                        .date = "Создана 05 марта 2024, 14:30",
                        .author = "Иванов Иван",
                        .rating = 4};
}

class RequestViewTest : public KitTestCase {
protected:
    void SetUp() override {
        KitTestCase::SetUp();
        LocalizationService::shared()->replaceStrings({{"request_requestCard_paymentButton_title", "Оплатить"}});
        card = RequestView::create();
        window->addSubview(card);
        // No bottom constraint is set, so the card finds its own height, which the column test
        // adds up.
        card->makeConstraints([](uikit::ConstraintMaker& make) {
            make.top().equalToSuperview();
            make.left().right().equalToSuperview().inset(20);
        });
    }
    // The top of `view` in the card.
    // Frames stand on whole pixels.
    static constexpr double pixel = 0.34;
    // Rows sit at different depths, the number inside the title container and the date directly in
    // the stack, so their frames cannot be compared until converted to the card's coordinates.
    uikit::CGFloat top(const std::shared_ptr<uikit::UIView>& view) {
        return view->convert(view->bounds(), card.get()).minY();
    }

    std::shared_ptr<RequestView> card;
    rx::DisposeBag bag;
};

TEST_F(RequestViewTest, ShowsTheGivenTexts) {
    card->setModel(request());
    EXPECT_EQ(card->lblNumberRequest()->text(), "№ 100234");
    EXPECT_EQ(card->lblPrice()->text(), "Сумма: 12 500,5 ₽");
    EXPECT_EQ(card->lblDate()->text(), "Создана 05 марта 2024, 14:30");
    EXPECT_EQ(card->lblAuthor()->text(), "Иванов Иван");
    EXPECT_EQ(card->statusRequest()->lblTitle()->text(), "Согласование");
    EXPECT_EQ(card->statusRequest()->backgroundColor(), uikit::UIColor(0.95, 0.79, 0.3));
    EXPECT_EQ(card->statusRequest()->lblTitle()->textColor(), uikit::UIColor::black());
    EXPECT_EQ(card->lblRate()->text(), "4/5");
    EXPECT_TRUE(card->btnPayment()->isHidden());
    EXPECT_EQ(card->btnPayment()->title(uikit::UIControl::State::normal), "Оплатить");

    struct Case {
        const char* name;
        std::optional<int> rating;
        bool rowShown;
        std::string text;
    };
    // Zero must be told apart from none. The "none" case stands between two ratings, so "five"
    // also checks that a hidden row comes back.
    const Case cases[] = {{"zero", 0, true, "0/5"}, {"none", std::nullopt, false, ""}, {"five", 5, true, "5/5"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RequestModel model = request();
        model.rating = c.rating;
        card->setModel(model);
        EXPECT_EQ(card->stvRateContainer()->isHidden(), !c.rowShown);
        // The text is checked only for a shown row, because a hidden one keeps its old text: in
        // the "none" case the label still reads "0/5" from the case before.
        if (c.rowShown) {
            EXPECT_EQ(card->lblRate()->text(), c.text);
        }
    }

    // The badge goes from a custom style to a preset one, so both of its colours must be replaced.
    RequestModel ready = request();
    ready.status = {.title = "Готова", .style = Style::ready()};
    card->setModel(ready);
    EXPECT_EQ(card->statusRequest()->backgroundColor(), UIConfig::shared().colors.blue.blue_2F80ED);
    EXPECT_EQ(card->statusRequest()->lblTitle()->textColor(), UIConfig::shared().colors.grayscale.white);
}

TEST_F(RequestViewTest, ColumnWithAuthorOrPaymentButton) {
    RequestModel model = request();
    model.author.reset();
    card->setModel(model);
    layout();
    EXPECT_FALSE(card->lblAuthor()->isHidden()) << "an empty author line keeps its place";
    // The 4 is the spacing set after the author row, which counts here although the label has no
    // text.
    EXPECT_NEAR(top(card->lblDate()), top(card->lblAuthor()) + card->lblAuthor()->frame().height() + 4, pixel);

    model.isShowPaymentButton = true;
    // An author is given as well: the flag must hide the row even when it has a text.
    model.author = "Иванов Иван";
    card->setModel(model);
    layout();
    EXPECT_TRUE(card->lblAuthor()->isHidden());
    EXPECT_FALSE(card->btnPayment()->isHidden());
    EXPECT_EQ(card->btnPayment()->frame().height(), 48);
    const auto titleBottom = top(card->lblNumberRequest()) + card->lblNumberRequest()->frame().height();
    EXPECT_NEAR(top(card->lblPrice()), titleBottom + 12.5, pixel);
    EXPECT_NEAR(top(card->btnPayment()), top(card->lblPrice()) + card->lblPrice()->frame().height() + 16, pixel);
    // 48 is the button's fixed height and 16 the spacing after it. The hidden author row adds
    // neither its height nor its 4.
    EXPECT_NEAR(top(card->lblDate()), top(card->btnPayment()) + 48 + 16, pixel);
    const auto dateBottom = top(card->lblDate()) + card->lblDate()->frame().height();
    // Below the date come 16 points, the separator and the wrapper's 16: at scale 3 the card ends
    // about 16 + 0.33 + 16 = 32.33 under the date.
    EXPECT_NEAR(card->frame().height(), dateBottom + 16 + card->separatorView()->frame().height() + 16, pixel);
}

TEST_F(RequestViewTest, TapsReachTheCurrentOutputOnly) {
    RequestModel model = request();
    model.isShowPaymentButton = true;
    card->setModel(model);
    layout();
    int payments = 0;
    int opened = 0;
    RequestView::Output output;
    output.tapPayment.asObservable().subscribe([&](const rx::Unit&) { ++payments; }).disposed(bag);
    output.tapMoreInfo.asObservable().subscribe([&](const rx::Unit&) { ++opened; }).disposed(bag);
    // The relay already has a subscriber, so a count of 0 shows that the card itself is not bound
    // yet.
    driver.tap(card->lblPrice());
    EXPECT_EQ(opened, 0) << "no output yet";
    card->setOutput(output);
    driver.tap(card->lblPrice());
    driver.tap(card->btnPayment());
    EXPECT_EQ(payments, 1);
    // The tap on the price counts once, and the tap on the button may reach the card's gesture
    // too, so the exact number is left open.
    EXPECT_GE(opened, 1);
    card->setOutput(std::nullopt);
    driver.tap(card->btnPayment());
    EXPECT_EQ(payments, 1);
}

TEST_F(RequestViewTest, Screenshot) {
    window->setFrame({0, 0, screenWidth, 330});
    card->setModel(request());
    const auto paying = RequestView::create();
    RequestModel model = request();
    model.numberRequest = "№ 100235";
    model.status = {.title = "Ожидает оплаты", .style = Style::awaiting()};
    model.isShowPaymentButton = true;
    model.rating.reset();
    paying->setModel(model);
    window->addSubview(paying);
    const auto first = card;
    // The second card, in the payment form and without a rating, starts right at the first one's
    // bottom; the space seen between them is the 16 points under the first card's separator.
    paying->makeConstraints([first](uikit::ConstraintMaker& make) {
        make.top().equalTo(first->bottomAnchor());
        make.left().right().equalToSuperview().inset(20);
    });
    EXPECT_SCREENSHOT(*window, "request-cards", 2);
}

}  // namespace
