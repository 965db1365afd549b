/*
 * Checks the contact row's layout with short and tall addresses, the space freed by hiding the
 * separator, and the delivery of call taps. The fixture pins the row to the window's top and sides
 * and leaves its height to the content, so a test sets a model, calls layout() and then reads
 * frames.
 */
#include <gtest/gtest.h>

#include "App/AppLayers/Presentation/UIKit/Views/ContactView/ContactView.h"
#include "App/AppLayers/Presentation/UIKit/tests/KitTestCase.h"
#include "platform/rx/DisposeBag.h"
#include "platform/uikit/controls/Streams.h"
#include "platform/uikit/layout/ConstraintMaker.h"

namespace {

// A complete address shared by the tests; it returns a new value, so a test can alter its copy.
AddressCardView::Model officeAddress() {
    return {.title = "Офис продаж на Строителей",
            .descriptionText = "Москва, ул. Строителей, д. 12",
            .additionalInfo = "Пн–Пт 9:00–18:00"};
}

class ContactViewTest : public KitTestCase {
protected:
    void SetUp() override {
        KitTestCase::SetUp();
        window->addSubview(contact);
        contact->makeConstraints([](uikit::ConstraintMaker& make) {
            make.top().equalToSuperview().offset(8);
            make.left().right().equalToSuperview().inset(20);
        });
    }
    std::shared_ptr<ContactView> contact = ContactView::create();
};

TEST_F(ContactViewTest, AddressWithTheCallButtonAtItsLowerRight) {
    // With so little text the button column, not the address, may decide the height, which must
    // not fall below 40 + 5 points.
    contact->setModel(ContactView::Model{.addressInfo = {.title = "Склад", .descriptionText = "", .additionalInfo = ""}});
    layout();
    EXPECT_GE(contact->stvContent()->frame().height(), 45) << "the button and the 5 points under it";
    EXPECT_EQ(contact->btnCall()->frame().size, (uikit::CGSize{40, 40}));

    AddressCardView::Model tall = officeAddress();
    // Long enough to wrap, so the address outgrows the button and shows whether the button stays
    // at the bottom.
    tall.descriptionText = "Москва, Северо-Восточный административный округ, район Отрадное, ул. Строителей, д. 12, "
                           "корп. 3, вход со двора, второй этаж";
    contact->setModel(ContactView::Model{.addressInfo = tall});
    layout();
    // The button's frame is relative to its wrapper, so it is converted to the content stack's
    // coordinates before its edges are compared.
    const auto button = contact->btnCall()->convert(contact->btnCall()->bounds(), contact->stvContent().get());
    EXPECT_NEAR(button.maxY(), contact->stvContent()->bounds().height() - 5, 0.34);
    EXPECT_NEAR(button.maxX(), contact->stvContent()->bounds().width() - 12, 0.34);
    EXPECT_EQ(contact->addressView()->lblDescription()->text(), tall.descriptionText);
    EXPECT_EQ(contact->addressView()->lblAdditionalInfo()->numberOfLines(), 1);

    // None is stored but not passed on to the card, which keeps the tall address.
    contact->setModel(std::nullopt);
    EXPECT_EQ(contact->addressView()->lblTitle()->text(), tall.title) << "no model leaves the texts";
}

TEST_F(ContactViewTest, SeparatorOffTakesItsSpaceWithIt) {
    contact->setModel(ContactView::Model{.addressInfo = officeAddress()});
    layout();
    const auto withSeparator = contact->frame().height();
    contact->setIsVisibleSeparator(false);
    layout();
    EXPECT_TRUE(contact->wrapSeparator()->isHidden());
    // With the separator hidden, the content stack alone makes up the row's height.
    EXPECT_NEAR(contact->frame().height(), contact->stvContent()->frame().height(), 0.34);
    // The row loses the spacing of 10, the inset of 16 and the hairline itself. At a scale of 2
    // that is 26.5 points, so the strict comparison with 26 holds because of the line's thickness.
    EXPECT_LT(contact->frame().height(), withSeparator - 26);
}

TEST_F(ContactViewTest, CallTapsReachItsObservers) {
    contact->setModel(ContactView::Model{.addressInfo = officeAddress()});
    layout();
    int calls = 0;
    rx::DisposeBag bag;
    // Subscribes to the button directly, as a user of the view does, since the row offers no call
    // event of its own.
    uikit::tap(contact->btnCall()).subscribe([&calls](const rx::Unit&) { ++calls; }).disposed(bag);
    driver.tap(contact->btnCall());
    EXPECT_EQ(calls, 1);
}

TEST_F(ContactViewTest, Screenshot) {
    // Gives the window a fixed height of 160 points, so the picture's size does not depend on the
    // row's.
    window->setFrame({0, 0, screenWidth, 160});
    contact->setModel(ContactView::Model{.addressInfo = officeAddress()});
    EXPECT_SCREENSHOT(*window, "contact", 2);
}

}  // namespace
