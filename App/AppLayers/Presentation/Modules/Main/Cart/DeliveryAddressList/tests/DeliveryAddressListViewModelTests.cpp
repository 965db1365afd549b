/*
 * Runs the office view model against a stubbed network and checks what it emits and in which
 * order. open() builds it through the configurator and turns its outputs into short strings in
 * events, such as "office o1", so one comparison of vectors covers both content and order. The
 * load starts inside open(), but its answer waits until answerAll() advances the driver, so the
 * subscriptions made after construction still catch the opening choice.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "App/AppLayers/Presentation/Modules/Main/Cart/DeliveryAddressList/DeliveryAddressListConfigurator.h"
#include "App/AppLayers/Presentation/Modules/Main/Cart/tests/CartTestCase.h"
#include "Halden/NetworkServiceError.h"
#include "platform/rx/DisposeBag.h"

namespace {

using halden::Operation;
using namespace cart_testing;
using MapPoint = DeliveryAddressListViewModelProtocol::MapPoint;

// The whole list goes into a single page that calls itself the last.
corvel::Json officesPage(const std::vector<corvel::Office>& offices) {
    corvel::Json items = corvel::Json::array();
    for (const auto& entry : offices) items.push_back(entry.toJson());
    return corvel::Json{{"items", items}, {"isLastPage", true}};
}

class DeliveryAddressListViewModelTest : public CartTestCase {
protected:
    std::shared_ptr<DeliveryAddressListViewModel> open(std::optional<std::string> chosenOfficeId = std::nullopt) {
        // Cast to the concrete class, because the tests need the commands and bindings as well as
        // the module output.
        auto viewModel = std::dynamic_pointer_cast<DeliveryAddressListViewModel>(
            DeliveryAddressListConfigurator::configure(std::move(chosenOfficeId)).module);
        viewModel->moduleOutput().office.asObservable()
            .subscribe([this](const corvel::Office& chosen) { events.push_back("office " + chosen.id); })
            .disposed(bag);
        viewModel->bindings().mapAddressInfo.asObservable()
            .subscribe([this](const std::optional<AddressCardView::Model>& card) {
                events.push_back("card " + (card ? card->title : ""));
            })
            .disposed(bag);
        // The relay replays its current value on subscribing, which is none at this point; without
        // skip(1) the events would open with "camera none". The cast to int cuts the fraction off,
        // so latitude 59.9 is written as "camera 59".
        viewModel->bindings().moveToPoint.asObservable()
            .skip(1)
            .subscribe([this](const std::optional<MapPoint>& point) {
                events.push_back(point ? "camera " + std::to_string(int(point->latitude)) : "camera none");
            })
            .disposed(bag);
        viewModel->bindings().error.asObservable().subscribe([this](const rx::Error&) { events.push_back("error"); })
            .disposed(bag);
        return viewModel;
    }
    // "*" marks the selected cards.
    static std::vector<std::string> cards(const DeliveryAddressListViewModel& viewModel) {
        std::vector<std::string> result;
        // A list that never arrived and an empty one both come out empty here, so a test that must
        // tell them apart looks at addressItems itself.
        for (const auto& card : viewModel.bindings().addressItems.value().value_or(
                 std::vector<std::shared_ptr<const SelectionAddressCardCell>>{}))
            result.push_back((card->model().model.isSelected ? "*" : "") + card->model().id);
        return result;
    }
    void answerAll() { driver.advance(network->delay); }

    std::vector<std::string> events;
    // Declared after events and so destroyed before it: the subscriptions end while the vector
    // they write to still exists.
    rx::DisposeBag bag;
};

TEST_F(DeliveryAddressListViewModelTest, TheFirstOfficeIsChosenAsSoonAsTheOfficesArrive) {
    // The third office has a longitude but no latitude, and one coordinate alone must not make a
    // point.
    network->answer(Operation::getRequestOffices,
                    officesPage({office("o1", "Склад Север", 59.9, 30.3), office("o2", "Склад Юг", 45.0, 39.0),
                                 office("o3", "Без координат", std::nullopt, 30.0)}));
    const auto viewModel = open();
    EXPECT_TRUE(viewModel->bindings().networkActivity.value());
    viewModel->commands().selectAddress.accept(0);
    EXPECT_TRUE(events.empty()) << "nothing to choose before the answer";
    answerAll();
    EXPECT_FALSE(viewModel->bindings().networkActivity.value());
    EXPECT_EQ(cards(*viewModel), (std::vector<std::string>{"*o1", "o2", "o3"}));
    // This is the order within selectAddress: the panel's card goes out while the cards are
    // rebuilt, then the office, and the camera moves last.
    EXPECT_EQ(events, (std::vector<std::string>{"card Склад Север", "office o1", "camera 59"}));
    const auto points = viewModel->bindings().points.value().value();
    ASSERT_EQ(points.size(), 3u) << "one per row, so positions match";
    ASSERT_TRUE(points[1].mapPoint);
    EXPECT_DOUBLE_EQ(points[1].mapPoint->longitude, 39.0);
    EXPECT_DOUBLE_EQ(points[1].mapPoint->latitude, 45.0);
    EXPECT_FALSE(points[2].mapPoint) << "no point at 0, 0 for an office without coordinates";

    events.clear();
    viewModel->commands().selectAddress.accept(2);
    EXPECT_EQ(cards(*viewModel), (std::vector<std::string>{"o1", "o2", "*o3"}));
    EXPECT_EQ(events, (std::vector<std::string>{"card Без координат", "office o3"})) << "the camera stays";
    events.clear();
    viewModel->commands().selectAddress.accept(1);
    viewModel->commands().selectAddress.accept(1);
    EXPECT_EQ(events, (std::vector<std::string>{"card Склад Юг", "office o2", "camera 45", "card Склад Юг", "office o2",
                                                "camera 45"}))
        << "choosing the chosen office again repeats everything";
    events.clear();
    // With three offices the valid positions are 0 to 2, so these are the nearest ones outside on
    // either side.
    viewModel->commands().selectAddress.accept(-1);
    viewModel->commands().selectAddress.accept(3);
    EXPECT_TRUE(events.empty());
}

// Opened again, the screen shows the customer's choice and reports nothing until the customer chooses again; an
// office chosen before that the server no longer lists counts as no choice.
TEST_F(DeliveryAddressListViewModelTest, AnOfficeChosenBeforeIsMarkedWithoutBeingReportedAgain) {
    struct Case {
        const char* name;
        std::string chosen;
        std::vector<std::string> cards;
        std::vector<std::string> events;
    };
    // "o2" is found at index 1 and selected without a report, so no "office" event appears. "o9"
    // matches no card, so the first office is chosen and reported as on a first visit.
    const Case cases[] = {
        {"still listed", "o2", {"o1", "*o2"}, {"card Склад Юг", "camera 45"}},
        {"no longer listed", "o9", {"*o1", "o2"}, {"card Склад Север", "office o1", "camera 59"}},
    };
    network->answer(Operation::getRequestOffices,
                    officesPage({office("o1", "Склад Север", 59.9, 30.3), office("o2", "Склад Юг", 45.0, 39.0)}));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        events.clear();
        const auto viewModel = open(c.chosen);
        answerAll();
        EXPECT_EQ(cards(*viewModel), c.cards);
        EXPECT_EQ(events, c.events);

        events.clear();
        // Position 0 is a new choice in the first case and already marked in the second; the
        // office must be reported in both.
        viewModel->commands().selectAddress.accept(0);
        EXPECT_EQ(events, (std::vector<std::string>{"card Склад Север", "office o1", "camera 59"}))
            << "the customer's own choice is reported";
    }
}

// Position 2 is the twin with id "o1". Marking goes by id, so the cards at 1 and 2 are both
// selected and each sends its title. The search for the office to report stops at the first "o1",
// which is position 1, while the camera goes by position to the twin's latitude, 59.0.
TEST_F(DeliveryAddressListViewModelTest, TwoOfficesWithOneIdAreBothMarkedAndTheFirstIsReported) {
    auto twin = office("o1", "Склад Север, второй вход", 59.0, 30.0);
    network->answer(Operation::getRequestOffices,
                    officesPage({office("o2", "Склад Юг", 45.0, 39.0), office("o1", "Склад Север", 59.9, 30.3), twin}));
    const auto viewModel = open();
    answerAll();
    events.clear();
    viewModel->commands().selectAddress.accept(2);
    EXPECT_EQ(cards(*viewModel), (std::vector<std::string>{"o2", "*o1", "*o1"}));
    EXPECT_EQ(events, (std::vector<std::string>{"card Склад Север", "card Склад Север, второй вход", "office o1",
                                                "camera 59"}));
}

// An empty answer publishes empty lists and stops before the opening choice. A failed one never
// reaches officesRelay_, so cards and points stay at none, and the activity flag still has to
// drop.
TEST_F(DeliveryAddressListViewModelTest, AnEmptyOrFailedLoadChoosesNothing) {
    network->answer(Operation::getRequestOffices, officesPage({}));
    const auto empty = open();
    answerAll();
    EXPECT_TRUE(cards(*empty).empty());
    EXPECT_TRUE(events.empty());

    network->answer(Operation::getRequestOffices, halden::NetworkServiceError::message("Сервер недоступен", 500));
    const auto failed = open();
    answerAll();
    EXPECT_EQ(failed->bindings().addressItems.value(), std::nullopt);
    EXPECT_FALSE(failed->bindings().points.value());
    EXPECT_FALSE(failed->bindings().networkActivity.value());
    EXPECT_EQ(events, (std::vector<std::string>{"error"}));
}

}  // namespace
