/*
 * Checks the contacts view model without a screen, by sending commands and reading the current
 * values of its bindings. Most tests first put contacts into the settings relay, as if held from
 * earlier, and then open the view model. The network's answer arrives only when the driver
 * advances the clock, so what is checked before that comes from the held list alone.
 */
#include <gtest/gtest.h>

#include <chrono>

#include "App/AppLayers/Domain/Services/GlobalSettings/GlobalSettingsService.h"
#include "App/AppLayers/Presentation/Modules/Main/SideMenu/Contacts/ContactsConfigurator.h"
#include "App/AppLayers/Presentation/Modules/Main/SideMenu/tests/SideMenuFixture.h"
#include "platform/rx/Rx.h"

namespace {

using namespace std::chrono_literals;
using OfficeMapVO = ContactsViewModelProtocol::OfficeMapVO;

class ContactsViewModelTest : public SideMenuTest {
protected:
    // The dependencies come from the same container as the settings below, so the view model reads
    // the relay that the tests fill.
    std::shared_ptr<ContactsViewModel> open() { return ContactsViewModel::create(ContactsConfigurator::resolveDependencies()); }

    static std::vector<std::string> rowIds(const ContactsViewModel& viewModel) {
        std::vector<std::string> ids;
        // Contacts that are not set yet count as no rows.
        for (const auto& row : viewModel.bindings().contacts.value().value_or(std::vector<std::shared_ptr<ContactCellModel>>{}))
            ids.push_back(row->model.id);
        return ids;
    }

    std::shared_ptr<GlobalSettingsService> settings = resolve<GlobalSettingsService>();
};

TEST_F(ContactsViewModelTest, HeldContactsShowAtOnceAndTheServersAnswerChoosesTheFirstCityAgain) {
    settings->contactsRelay.accept(twoCities);
    // The server will know only the second city, so the answer visibly replaces the held list of
    // two.
    network->answer(halden::Operation::getContacts, json({twoCities[1]}));
    const auto viewModel = open();
    const auto& bindings = viewModel->bindings();

    EXPECT_EQ(bindings.cities.value(), (std::vector<std::string>{"Москва", "Санкт-Петербург"}));
    EXPECT_EQ(bindings.currentCity.value(), 0);
    EXPECT_EQ(rowIds(*viewModel), (std::vector<std::string>{"1", "2"}));
    EXPECT_TRUE(bindings.networkActivity.value());

    // Moves off the first city, so that the return to index 0 after the answer is a real change.
    // Row "3" stays on show, because its city has moved from index 1 to index 0.
    viewModel->commands().selectedCity.accept(1);
    EXPECT_EQ(rowIds(*viewModel), std::vector<std::string>{"3"});

    driver.advance(1s);
    EXPECT_FALSE(bindings.networkActivity.value());
    EXPECT_EQ(bindings.cities.value(), std::vector<std::string>{"Санкт-Петербург"});
    EXPECT_EQ(bindings.currentCity.value(), 0);
    EXPECT_EQ(rowIds(*viewModel), std::vector<std::string>{"3"});
}

TEST_F(ContactsViewModelTest, RowsShowAddressContactLinesAndHoursAndOnlyOfficesWithBothCoordinatesAreOnTheMap) {
    settings->contactsRelay.accept(twoCities);
    const auto viewModel = open();
    const auto& rows = *viewModel->bindings().contacts.value();

    ASSERT_EQ(rows.size(), 2u);
    const auto& card = rows[0]->model.model.addressInfo;
    EXPECT_EQ(card.title, "ул. Строителей, 1");
    EXPECT_EQ(card.descriptionText, "office1@vedra.example\n+7 (495) 123-45-67");
    EXPECT_EQ(card.additionalInfo, "Пн–Пт 9:00–18:00");
    // Without a phone the text is the mail line alone, with no line break left at its end.
    EXPECT_EQ(rows[1]->model.model.addressInfo.descriptionText, "office2@vedra.example");
    // Office 2 has a row but no point, since it lacks a coordinate.
    EXPECT_EQ(viewModel->bindings().points.value(),
              (std::vector<OfficeMapVO>{{.id = "1", .point = kits::YMKPoint::pointWithLatitude(55.75, 37.61)}}));
}

TEST_F(ContactsViewModelTest, ACallButtonDialsItsOwnOfficesDigits) {
    settings->contactsRelay.accept(twoCities);
    const auto viewModel = open();
    // Going to the other city and back makes the list anew; the row must then dial its own office,
    // and exactly once, as the single recorded link shows.
    viewModel->commands().selectedCity.accept(1);
    viewModel->commands().selectedCity.accept(0);

    (*viewModel->bindings().contacts.value())[0]->selected.accept({});

    EXPECT_EQ(opener->opened, std::vector<std::string>{"tel://+74951234567"});
}

TEST_F(ContactsViewModelTest, APlacemarkTapFillsTheCardFromAnyCityAndUnknownIdsAreIgnored) {
    auto contacts = twoCities;
    contacts[1].offices[0].address.reset();
    settings->contactsRelay.accept(contacts);
    const auto viewModel = open();
    const auto& bindings = viewModel->bindings();

    // Office 3 belongs to the second city while the first is selected: the lookup covers all held
    // cities, not just the one on show.
    viewModel->commands().selectPoint.accept("3");
    ASSERT_TRUE(bindings.currentCityInfo.value());
    EXPECT_EQ(bindings.currentCityInfo.value()->addressInfo.title, "Офис 3") << "the title stands in for a missing address";
    EXPECT_EQ(bindings.currentPhone.value(), "8 812 765 43 21");

    viewModel->commands().selectPoint.accept("2");
    // Office 2 has no phone, so the number of the office chosen before it must be cleared and not
    // linger.
    EXPECT_EQ(bindings.currentPhone.value(), std::nullopt);

    viewModel->commands().selectPoint.accept("nowhere");
    // The unknown id leaves the card of office 2 as it was.
    EXPECT_EQ(bindings.currentCityInfo.value()->addressInfo.title, "ул. Строителей, 2");
}

TEST_F(ContactsViewModelTest, AFailedRequestKeepsTheHeldListAndReportsOnce) {
    settings->contactsRelay.accept(twoCities);
    network->answer(halden::Operation::getContacts, halden::NetworkServiceError::noInternetConnection("Нет соединения"));
    const auto viewModel = open();
    int errors = 0;
    rx::DisposeBag bag;
    // Subscribing after open() is early enough, because the failure arrives only when the clock is
    // advanced.
    viewModel->bindings().error.asObservable().subscribe([&](const rx::Error&) { ++errors; }).disposed(bag);

    driver.advance(1s);

    EXPECT_EQ(errors, 1);
    EXPECT_FALSE(viewModel->bindings().networkActivity.value());
    EXPECT_EQ(rowIds(*viewModel), (std::vector<std::string>{"1", "2"}));
}

TEST_F(ContactsViewModelTest, PickingACityOutsideTheListChangesNothing) {
    settings->contactsRelay.accept(twoCities);
    const auto viewModel = open();

    // With two cities the valid indices are 0 and 1, so these are the nearest ones on either side.
    for (int index : {-1, 2}) viewModel->commands().selectedCity.accept(index);

    EXPECT_EQ(rowIds(*viewModel), (std::vector<std::string>{"1", "2"}));
}

TEST_F(ContactsViewModelTest, ClosingTheScreenCancelsItsRequest) {
    network->answer(halden::Operation::getContacts, json(twoCities));
    // The only shared pointer is the temporary that open() returns, so the view model is gone at
    // the end of this statement, with its request still unanswered. The assertion below also shows
    // that the pending request does not keep it alive.
    std::weak_ptr<ContactsViewModel> released = open();
    ASSERT_TRUE(released.expired());

    driver.advance(1s);

    // The relay was never filled in this test, so a value in it could only have come from the
    // answer.
    EXPECT_FALSE(settings->contactsRelay.value()) << "closing the screen cancels its request";
}

}  // namespace
