/*
 * Turns the supplier's contacts into what the contacts screen shows. Lists come from the settings
 * service's relay into contacts_, whose every new value publishes the city names and selects the
 * first city. Choosing a city publishes its rows and map points, and tapping a point looks the
 * office up in contacts_ and publishes its phone and card. The fetch itself reports just its
 * progress and errors.
 */
#include "App/AppLayers/Presentation/Modules/Main/SideMenu/Contacts/ContactsViewModel.h"

#include "App/AppLayers/Domain/Services/GlobalSettings/GlobalSettingsService.h"
#include "App/AppLayers/Domain/Services/Ovro/OvroService.h"
#include "App/AppLayers/Presentation/Modules/Main/SideMenu/Contacts/ContactVO.h"
#include "App/Common/Extensions/ReleaseLog.h"
#include "platform/rx/Rx.h"

// Binding can't be done in the constructor: weak_from_this is empty until a shared_ptr owns the
// object, and every callback would then find its model gone.
std::shared_ptr<ContactsViewModel> ContactsViewModel::create(Dependencies dependencies) {
    std::shared_ptr<ContactsViewModel> viewModel(new ContactsViewModel(std::move(dependencies)));
    viewModel->bindCommands();
    viewModel->setupBindings();
    return viewModel;
}

ContactsViewModel::~ContactsViewModel() {
    logRelease("ContactsViewModel");
}

void ContactsViewModel::bindCommands() {
    const std::weak_ptr<ContactsViewModel> weak = weak_from_this();
    // A pick goes to showCity and not selectCity, so the customer's own choice isn't sent back to
    // the picker through currentCity.
    commands_.selectedCity.asObservable()
        .subscribe([weak](int index) {
            if (const auto self = weak.lock()) self->showCity(index);
        })
        .disposed(bag_);
    commands_.callNumber.asObservable()
        .subscribe([weak](const std::string& phone) {
            if (const auto self = weak.lock()) self->dp.ovroService->call(phone);
        })
        .disposed(bag_);
    commands_.selectPoint.asObservable()
        .subscribe([weak](const std::string& id) {
            if (const auto self = weak.lock()) self->selectPoint(id);
        })
        .disposed(bag_);
}

void ContactsViewModel::setupBindings() {
    // Absent contacts are filtered out, so contacts_ keeps its last list if the service's value
    // becomes empty.
    dp.settingService->contactsRelay.asObservable()
        .filter([](const auto& contacts) { return contacts.has_value(); })
        .bind(contacts_)
        .disposed(bag_);
    const std::weak_ptr<ContactsViewModel> weak = weak_from_this();
    contacts_.asObservable()
        .compactMap()
        .subscribe([weak](const std::vector<corvel::Contact>& contacts) {
            const auto self = weak.lock();
            if (!self) return;
            std::vector<std::string> cities;
            // The titles keep the order of the contacts, because showCity uses the picker's index
            // directly as an index into contacts_.
            for (const auto& contact : contacts) cities.push_back(contact.title);
            // The names go out before selectCity, so the index 0 refers to the new list.
            self->bindings_.cities.accept(std::move(cities));
            self->selectCity(0);
        })
        .disposed(bag_);
    loadContacts();
}

void ContactsViewModel::loadContacts() {
    // Raised before subscribing, so a fetch that finishes at once can't lower the flag first and
    // leave the activity showing.
    bindings_.networkActivity.accept(true);
    const std::weak_ptr<ContactsViewModel> weak = weak_from_this();
    dp.settingService->fetchContacts()
        .subscribe(
            [weak] {
                if (const auto self = weak.lock()) self->bindings_.networkActivity.accept(false);
            },
            [weak](const rx::Error& error) {
                const auto self = weak.lock();
                if (!self) return;
                self->bindings_.networkActivity.accept(false);
                // A failed fetch leaves contacts_ alone, so a list already on screen stays there
                // beside the error.
                self->bindings_.error.accept(error);
            })
        .disposed(bag_);
}

void ContactsViewModel::selectCity(int index) {
    bindings_.currentCity.accept(index);
    showCity(index);
}

void ContactsViewModel::showCity(int index) {
    const auto& contacts = contacts_.value();
    // Without a list, or with an index outside it, the screen stays as it is: for three cities 0
    // to 2 pass, while -1 and 3 are ignored. The negative test must come before the cast, which
    // would turn -1 into a huge number.
    if (!contacts || index < 0 || static_cast<std::size_t>(index) >= contacts->size()) return;
    showOffices((*contacts)[static_cast<std::size_t>(index)].offices);
}

void ContactsViewModel::showOffices(const std::vector<corvel::Office>& offices) {
    std::vector<OfficeMapVO> points;
    for (const auto& office : offices) {
        // An office needs both coordinates to get a point; one lacking either is left off the map
        // but still goes to the list rows.
        if (office.lat && office.lon)
            points.push_back({.id = office.id, .point = kits::YMKPoint::pointWithLatitude(*office.lat, *office.lon)});
    }
    bindings_.contacts.accept(rows_.make(offices));
    bindings_.points.accept(std::move(points));
}

// Searches all cities and takes the first office with this id, so ids have to be unique across
// cities. An unknown id leaves the card unchanged.
void ContactsViewModel::selectPoint(const std::string& id) {
    const auto& contacts = contacts_.value();
    if (!contacts) return;
    for (const auto& contact : *contacts) {
        for (const auto& office : contact.offices) {
            if (office.id != id) continue;
            // The phone goes first, so the call button is already shown or hidden when the card
            // appears. An absent phone is passed on too, replacing the previous office's number.
            bindings_.currentPhone.accept(office.phone);
            // The card is headed by the address, or by the office's title when there is no
            // address.
            bindings_.currentCityInfo.accept(ContactView::Model{
                .addressInfo = {.title = office.address.value_or(office.title),
                                .descriptionText = ContactVO::contactLines(office),
                                .additionalInfo = office.workingHours.value_or("")}});
            return;
        }
    }
}
