/*
 * Defines the two bundles of relays through which the request list's screen and its view model
 * talk: the screen sends into Commands and listens to Bindings. Both are handed out by const
 * reference, which fixes the set of relays but still lets values be sent through them.
 */
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "App/AppLayers/Presentation/Modules/Main/Requests/RequestsList/RequestCellModel.h"
#include "Corvel/Account/Contract.h"
#include "platform/rx/BehaviorRelay.h"
#include "platform/rx/Error.h"
#include "platform/rx/PublishRelay.h"
#include "platform/rx/Unit.h"

// What the request list's controller sees of its view model.
class RequestsListViewModelProtocol {
public:
    struct Commands {
        rx::PublishRelay<std::string> showMoreInfoOfRequest;
        rx::PublishRelay<std::string> paymentRequest;
        rx::PublishRelay<rx::Unit> paymentHistory;
        rx::PublishRelay<rx::Unit> changeContract;
        // A sort choice confirmed in the picker.
        rx::PublishRelay<int> selectedSortIndex;
        rx::PublishRelay<rx::Unit> changeFilter;
        rx::PublishRelay<rx::Unit> fetchFirstPage;
        rx::PublishRelay<rx::Unit> fetchNextPage;
    };
    // State sits in behavior relays, so a late subscriber gets the current value at once; an error
    // is an event and is not replayed.
    struct Bindings {
        rx::BehaviorRelay<bool> networkActivity{false};
        rx::BehaviorRelay<bool> startPageActivity{false};
        rx::BehaviorRelay<bool> morePageActivity{false};
        rx::PublishRelay<rx::Error> error;
        // An empty vector does not prove that there are no requests: choosing a sort clears the
        // rows before its load ends. isEmpty answers that question.
        rx::BehaviorRelay<std::optional<std::vector<std::shared_ptr<const RequestCellModel>>>> requestCells{
            std::nullopt};
        rx::BehaviorRelay<std::optional<corvel::Contract>> contract{std::nullopt};
        rx::BehaviorRelay<std::vector<std::string>> sortTypes{{}};
        rx::BehaviorRelay<int> selectedSortIndex{0};
        rx::BehaviorRelay<bool> isSelectedFilter{false};
        // The transactions button shows only without a contract.
        rx::BehaviorRelay<bool> displayTransactions{false};
        rx::BehaviorRelay<bool> isEmpty{false};
    };

    virtual ~RequestsListViewModelProtocol() = default;
    virtual const Commands& commands() const = 0;
    virtual const Bindings& bindings() const = 0;
};
