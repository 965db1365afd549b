/*
 * Turns each loaded office into a card and a map entry at the same index, so one position names
 * the office in both lists. fetchOffices puts the answer into officesRelay_, whose subscription
 * calls applyOffices to publish the lists and make the opening choice. That choice and the
 * commands from the screen both end in selectAddress, which publishes the cards anew. The
 * callbacks hold the view model weakly, so an answer that comes after its release does nothing.
 */
#include "App/AppLayers/Presentation/Modules/Main/Cart/DeliveryAddressList/DeliveryAddressListViewModel.h"

#include "App/AppLayers/Domain/Services/Request/RequestService.h"
#include "App/Common/Extensions/ReleaseLog.h"
#include "platform/rx/Binder.h"
#include "platform/rx/Observable.h"

using corvel::Office;

// The wiring is done here and not in the constructor because weak_from_this is empty until a
// shared_ptr owns the object.
std::shared_ptr<DeliveryAddressListViewModel> DeliveryAddressListViewModel::create(Dependencies dependencies,
                                                                                   ModuleInput moduleInput) {
    std::shared_ptr<DeliveryAddressListViewModel> viewModel(
        new DeliveryAddressListViewModel(std::move(dependencies), std::move(moduleInput)));
    const auto weakSelf = viewModel->weak_from_this();
    viewModel->commands_.selectAddress.asObservable()
        .bind(rx::Binder<int>(weakSelf, [](DeliveryAddressListViewModel& self, int position) {
            self.selectAddress(position);
        }))
        .disposed(viewModel->bag_);
    viewModel->officesRelay_.asObservable()
        .compactMap()
        .subscribe([weakSelf](const std::vector<Office>& offices) {
            if (const auto self = weakSelf.lock()) self->applyOffices(offices);
        })
        .disposed(viewModel->bag_);
    viewModel->fetchOffices();
    return viewModel;
}

DeliveryAddressListViewModel::~DeliveryAddressListViewModel() {
    logRelease("DeliveryAddressListViewModel");
}

void DeliveryAddressListViewModel::fetchOffices() {
    // Raised before subscribing, so that an answer delivered at once still leaves the flag false.
    bindings_.networkActivity.accept(true);
    const auto weakSelf = weak_from_this();
    dp.requestService->getOffices()
        .subscribe(
            [weakSelf](const corvel::GetObjectListResponse<Office>& page) {
                const auto self = weakSelf.lock();
                if (!self) return;
                self->bindings_.networkActivity.accept(false);
                self->officesRelay_.accept(page.items);
            },
            [weakSelf](const rx::Error& error) {
                const auto self = weakSelf.lock();
                if (!self) return;
                self->bindings_.networkActivity.accept(false);
                self->bindings_.error.accept(error);
            })
        .disposed(bag_);
}

void DeliveryAddressListViewModel::applyOffices(const std::vector<Office>& offices) {
    Cards cards;
    std::vector<MapObject> points;
    for (const Office& office : offices) appendOffice(office, cards, points);
    // Both lists have to be out before selectAddress runs, because it reads them back from the
    // relays.
    bindings_.points.accept(points);
    bindings_.addressItems.accept(cards);
    if (offices.empty()) return;
    // Opening the screen again must not replace the customer's choice: it is only marked.
    const auto& chosen = moduleInput_.chosenOfficeId;
    for (std::size_t i = 0; chosen && i < cards.size(); ++i) {
        if (cards[i]->model().id == *chosen) {
            selectAddress(int(i), false);
            return;
        }
    }
    // Reached when no office was chosen before or the chosen one is no longer listed. The cards
    // follow the order of the offices, so the match is at index 0.
    for (std::size_t i = 0; i < cards.size(); ++i) {
        if (cards[i]->model().id == offices.front().id) {
            selectAddress(int(i));
            return;
        }
    }
}

void DeliveryAddressListViewModel::appendOffice(const Office& office, Cards& cards, std::vector<MapObject>& points) {
    cards.push_back(std::make_shared<SelectionAddressCardCell>(SelectionAddressCardCell::Model{
        .id = office.id,
        .model = {.isSelected = false,
                  .model = {.title = office.title,
                            .descriptionText = office.address.value_or(""),
                            .additionalInfo = office.workingHours.value_or("")}}}));
    // An office without both coordinates would otherwise stand at 0, 0, in the Gulf of Guinea.
    std::optional<MapPoint> point;
    if (office.lat && office.lon) point = MapPoint{.longitude = *office.lon, .latitude = *office.lat};
    // Pushed even without a point: if B of A, B, C has no coordinates, C still sits at 2 in both
    // lists.
    points.push_back(MapObject{.id = office.id, .mapPoint = point});
}

void DeliveryAddressListViewModel::selectAddress(int position, bool report) {
    const auto current = bindings_.addressItems.value();
    // Before the offices arrive there are no cards, and a position outside the list is dropped:
    // with three cards 0 to 2 pass, -1 and 3 don't.
    if (!current || position < 0 || std::size_t(position) >= current->size()) return;
    const std::string chosenId = (*current)[std::size_t(position)]->model().id;
    Cards rebuilt;
    rebuilt.reserve(current->size());
    // The published cards are const, so each one is copied and rebuilt with its mark. Marking goes
    // by id, so two offices with one id are both marked and each sends its card to the panel, the
    // later one last.
    for (const auto& card : *current) {
        auto model = card->model();
        model.model.isSelected = model.id == chosenId;
        if (model.model.isSelected) bindings_.mapAddressInfo.accept(model.model.model);
        rebuilt.push_back(std::make_shared<SelectionAddressCardCell>(std::move(model)));
    }
    if (const auto& offices = officesRelay_.value(); offices && report) {
        for (const Office& office : *offices) {
            if (office.id == chosenId) {
                moduleOutput_.office.accept(office);
                break;
            }
        }
    }
    bindings_.addressItems.accept(rebuilt);
    const auto& points = bindings_.points.value();
    // An office without a point leaves the camera alone and moveToPoint at its former value.
    if (points && std::size_t(position) < points->size()) {
        if (const auto& point = (*points)[std::size_t(position)].mapPoint) bindings_.moveToPoint.accept(*point);
    }
}
