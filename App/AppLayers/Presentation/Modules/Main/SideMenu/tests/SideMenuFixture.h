/*
 * Gives the side menu's tests their common ground: a URL opener that records instead of dialling,
 * and contact data with the gaps the screens have to cope with. The fixture installs the opener in
 * the shared application for the length of a test, and tests then read the recorded addresses
 * through it.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "App/TestSupport/AppContainerTest.h"
#include "Corvel/Contact/Contact.h"
#include "platform/uikit/controllers/UIApplication.h"

// Records the addresses the app opens instead of dialling.
class RecordingOpener final : public uikit::UrlOpener {
public:
    bool canOpen(const std::string&) override { return true; }
    // Reports success, so callers go on as if the call had been placed. Addresses are kept in the
    // order they were opened, repeats included.
    bool open(const std::string& url) override {
        opened.push_back(url);
        return true;
    }
    std::vector<std::string> opened;
};

// The app's container with a fake network, an application that records the numbers it is asked to dial, and
// contacts of two cities to answer with.
class SideMenuTest : public AppContainerTest {
protected:
    // Members are initialised before this body runs, so the opener exists although it is declared
    // further down.
    SideMenuTest() { uikit::UIApplication::shared().setUrlOpener(opener); }
    // The application outlives the fixture, so the opener is taken out before the next test.
    ~SideMenuTest() override { uikit::UIApplication::shared().setUrlOpener(nullptr); }

    // Starts from an explicit array, so an empty list of contacts becomes [] and not null.
    static corvel::Json json(const std::vector<corvel::Contact>& contacts) {
        corvel::Json list = corvel::Json::array();
        for (const auto& contact : contacts) list.push_back(contact.toJson());
        return list;
    }

    // Coordinates default to a valid pair; pass std::nullopt for an office that cannot be placed
    // on a map.
    static corvel::Office office(std::string id, std::optional<std::string> phone, std::optional<double> lat = 55.75,
                                 std::optional<double> lon = 37.61) {
        return {.id = id,
                .title = "Офис " + id,
                .workingHours = "Пн–Пт 9:00–18:00",
                .address = "ул. Строителей, " + id,
                .phone = std::move(phone),
                .email = "office" + id + "@vedra.example",
                .lat = lat,
                .lon = lon};
    }

    // Office "1" is complete, "2" has no phone and lacks its longitude, and "3" has a phone
    // written with spaces and a leading 8. Tests rely on these differences and on the order, so
    // change a copy instead.
    const std::vector<corvel::Contact> twoCities{
        {.id = "msk", .title = "Москва", .offices = {office("1", "+7 (495) 123-45-67"), office("2", std::nullopt, 55.8, std::nullopt)}},
        {.id = "spb", .title = "Санкт-Петербург", .offices = {office("3", "8 812 765 43 21", 59.93, 30.33)}}};

    std::shared_ptr<RecordingOpener> opener = std::make_shared<RecordingOpener>();
};
