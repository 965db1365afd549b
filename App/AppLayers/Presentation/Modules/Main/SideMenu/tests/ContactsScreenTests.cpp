/*
 * Drives the contacts screen as a user would, by taps on a pushed controller, and reads the
 * results from its views, its map and the links handed to the opener. open() stores contacts as
 * already held, makes the network answer with the same list, pushes the screen and lets a second
 * pass, so a test begins with a settled list of the first city. Tests about the map then call
 * showMap() before they touch a placemark.
 */
#include <gtest/gtest.h>

#include <chrono>

#include "App/AppLayers/Domain/Services/GlobalSettings/GlobalSettingsService.h"
#include "App/AppLayers/Presentation/Modules/Main/SideMenu/Contacts/ContactCellModel.h"
#include "App/AppLayers/Presentation/Modules/Main/SideMenu/Contacts/ContactsConfigurator.h"
#include "App/AppLayers/Presentation/Modules/Main/SideMenu/Contacts/ContactsView.h"
#include "App/AppLayers/Presentation/Modules/Main/SideMenu/tests/SideMenuScreenTest.h"
#include "platform/kits/map/YMKMap.h"
#include "platform/kits/map/YMKMapWindow.h"
#include "platform/uikit/lists/UITableViewCell.h"

namespace {

using namespace std::chrono_literals;

class ContactsScreenTest : public SideMenuScreenTest {
protected:
    void open(const std::vector<corvel::Contact>& held) {
        resolve<GlobalSettingsService>()->contactsRelay.accept(held);
        // The answer equals the held list, so its arrival does not change what the tests see.
        network->answer(halden::Operation::getContacts, json(held));
        auto module = ContactsConfigurator::configure();
        controller = module.controller;
        view = controller->customView();
        push(controller);
        settle(1s);
    }
    kits::YMKMap& map() const { return *view->mapView()->mapWindow()->map(); }
    void showMap() {
        // Three quarters across and half way down lies in the middle of the control's right half,
        // the side that brings up the map.
        driver.tap(view->tabSegment(), {view->tabSegment()->bounds().width() * 0.75, view->tabSegment()->bounds().height() / 2});
        settle(1s);
    }
    void tapPlacemark(std::size_t index) {
        // at() throws on an index with no placemark, so a wrong count fails the test instead of
        // reading past the end.
        const auto frame = view->mapView()->frameOf(*map().mapObjects().placemarks().at(index));
        driver.tap(view->mapView(), {frame.midX(), frame.midY()});
        settle(1s);
    }

    std::shared_ptr<ContactsViewController> controller;
    std::shared_ptr<ContactsView> view;
};

TEST_F(ContactsScreenTest, TheListShowsTheFirstCityAndACallButtonDialsItsOfficesDigits) {
    open(twoCities);

    EXPECT_EQ(view->piCity()->tfInput()->tfInput()->text(), "Москва");
    ASSERT_EQ(view->tvListContacts()->numberOfRows(0), 2);
    EXPECT_SCREENSHOT(*window, "contacts-list");

    const auto cell = std::dynamic_pointer_cast<ContactCellModel::Cell>(view->tvListContacts()->cellForRow({0, 0}));
    ASSERT_TRUE(cell);
    driver.tap(cell->cargoView()->btnCall());
    // "+7 (495) 123-45-67" becomes "+74951234567": the plus sign and the digits stay, while
    // spaces, brackets and hyphens go.
    EXPECT_EQ(opener->opened, std::vector<std::string>{"tel://+74951234567"});
}

// The list shows the contacts held since launch at once, and the server's fresh list when it arrives: an office
// whose phone changed is drawn again and its call button dials the new number; the others keep their rows.
TEST_F(ContactsScreenTest, AnOfficeWhosePhoneTheServerChangedDialsItsNewNumber) {
    auto fresh = twoCities;
    fresh[0].offices[0].phone = "+7 (495) 765-43-21";
    resolve<GlobalSettingsService>()->contactsRelay.accept(twoCities);
    network->answer(halden::Operation::getContacts, json(fresh));
    // The answer comes after 500 ms: the check at 100 ms sees only the held list, and the one a
    // second later sees the fresh one.
    network->delay = 500ms;
    controller = ContactsConfigurator::configure().controller;
    view = controller->customView();
    push(controller);
    settle(100ms);
    // The cell object itself is kept, so that the later comparison tells a row left in place from
    // one drawn again with equal content.
    const auto kept = view->tvListContacts()->cellForRow({0, 1});
    ASSERT_EQ(view->tvListContacts()->numberOfRows(0), 2) << "the held list shows before the answer";

    settle(1s);
    EXPECT_EQ(view->tvListContacts()->cellForRow({0, 1}), kept) << "an unchanged office keeps its row";
    const auto changed = std::dynamic_pointer_cast<ContactCellModel::Cell>(view->tvListContacts()->cellForRow({0, 0}));
    ASSERT_TRUE(changed);
    EXPECT_NE(changed->cargoView()->addressView()->lblDescription()->text().value_or("").find("765-43-21"),
              std::string::npos);
    driver.tap(changed->cargoView()->btnCall());
    EXPECT_EQ(opener->opened, std::vector<std::string>{"tel://+74957654321"});
}

TEST_F(ContactsScreenTest, TheMapShowsTheCitysOfficesAndATappedPlacemarkShowsItsCard) {
    auto contacts = twoCities;
    // A second office with both coordinates joins the first city; of its three offices, 1 and 4
    // get placemarks and 2 does not, which makes office 4 the placemark at index 1.
    contacts[0].offices.push_back(office("4", "+7 495 000-00-04", 55.70, 37.50));
    open(contacts);
    showMap();

    ASSERT_EQ(map().mapObjects().placemarks().size(), 2u) << "an office without a longitude is not on the map";
    EXPECT_TRUE(view->bottomInfo()->isHidden());
    tapPlacemark(1);
    EXPECT_FALSE(view->bottomInfo()->isHidden());
    EXPECT_EQ(view->contactView()->model()->addressInfo.title, "ул. Строителей, 4");
    EXPECT_SCREENSHOT(*window, "contacts-map");

    driver.tap(view->contactView()->btnCall());
    EXPECT_EQ(opener->opened, std::vector<std::string>{"tel://+74950000004"});
}

// A call button that could call nothing is not shown: neither on the office's row nor on its card.
TEST_F(ContactsScreenTest, AnOfficeWithoutAPhoneHasNoCallButtonOnItsRowOrItsCard) {
    open({{.id = "msk", .title = "Москва", .offices = {office("1", "+7 (495) 123-45-67"), office("6", std::nullopt, 55.72, 37.55)}}});
    const auto callButton = [&](int row) {
        const auto cell = std::dynamic_pointer_cast<ContactCellModel::Cell>(view->tvListContacts()->cellForRow({0, row}));
        // Null when the row has no cell of this type; the assertion on both rows stops the test
        // before a null button is used.
        return cell ? cell->cargoView()->btnCall() : nullptr;
    };
    ASSERT_TRUE(callButton(0) && callButton(1));
    EXPECT_FALSE(callButton(0)->isHidden());
    EXPECT_TRUE(callButton(1)->isHidden());

    showMap();
    tapPlacemark(1);
    EXPECT_EQ(view->contactView()->model()->addressInfo.title, "ул. Строителей, 6");
    EXPECT_TRUE(view->contactView()->btnCall()->isHidden());
    // Goes back to an office with a phone, because the card is the same view and its button must
    // come back after being hidden.
    tapPlacemark(0);
    EXPECT_FALSE(view->contactView()->btnCall()->isHidden());
}

TEST_F(ContactsScreenTest, TheCameraFitsTheOfficesButNeverComesCloserThanStreetLevel) {
    auto contacts = twoCities;
    contacts[0].offices.push_back(office("4", "+7 495 000-00-04", 55.70, 37.50));
    open(contacts);
    showMap();
    // Taken with two offices in view, as the zoom that returning to this city must give again.
    const float fittedToMany = map().cameraPosition().zoom;

    view->piCity()->input().selectedIndex.accept(1);
    // The picker's output is what makes the screen change city; the switch back below emits it
    // alone.
    view->piCity()->output().index.accept(1);
    settle();
    // A single office has no extent to fit, so the zoom stands exactly at the limit, with the
    // office in the centre.
    EXPECT_FLOAT_EQ(map().cameraPosition().zoom, 14.25f) << "one office";
    EXPECT_DOUBLE_EQ(map().cameraPosition().target.latitude, 59.93);

    view->piCity()->output().index.accept(0);
    settle();
    // The same zoom as before shows that it follows from the city's offices and not from where the
    // camera last was.
    EXPECT_FLOAT_EQ(map().cameraPosition().zoom, fittedToMany);
    EXPECT_LT(fittedToMany, 14.25f);
}

TEST_F(ContactsScreenTest, ACityWithoutOfficesShowsNoRowsAndLeavesTheCameraWhereItWas) {
    auto contacts = twoCities;
    contacts.push_back({.id = "nsk", .title = "Новосибирск", .offices = {}});
    open(contacts);
    showMap();
    // A copy taken before the switch; with no offices there is nothing to fit, and the camera must
    // still equal it afterwards.
    const auto camera = map().cameraPosition();

    // Index 2 is the city added above, after the two that were there.
    view->piCity()->output().index.accept(2);
    settle(1s);

    EXPECT_EQ(view->tvListContacts()->numberOfRows(0), 0);
    EXPECT_TRUE(map().mapObjects().placemarks().empty());
    EXPECT_EQ(map().cameraPosition(), camera);
}

TEST_F(ContactsScreenTest, GoingBackReleasesTheScreen) {
    open(twoCities);
    std::weak_ptr<ContactsViewController> released = controller;
    // The fixture's own pointers go first, or they would keep the screen alive and the check could
    // not pass. After the pop, only a reference cycle or a forgotten holder could still do so.
    controller.reset();
    view.reset();

    navigation->popViewController(false);
    settle(1s);

    EXPECT_TRUE(released.expired());
}

}  // namespace
