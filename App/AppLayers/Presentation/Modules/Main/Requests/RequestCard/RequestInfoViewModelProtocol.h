/*
 * Sets the contract between the request screen and its view model: commands carry the user's
 * actions in, bindings carry display state out. State sits in behavior relays, which replay the
 * latest value to a late subscriber, while actions and one-off events use publish relays, which do
 * not.
 */
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "App/AppLayers/Presentation/Modules/Main/Requests/RequestCard/RequestInfoCell.h"
#include "App/AppLayers/Presentation/Modules/Main/Catalog/ProductCard/Blocks/ProductPropertiesView.h"
#include "App/AppLayers/Presentation/UIKit/Badges/StatusView.h"
#include "platform/kits/URL.h"
#include "platform/rx/BehaviorRelay.h"
#include "platform/rx/Error.h"
#include "platform/rx/PublishRelay.h"
#include "platform/rx/Unit.h"

// What the request card's controller sees of its view model.
class RequestInfoViewModelProtocol {
public:
    // A document of the request's orders: the file id to download and the name shown.
    struct File {
        // Sent back through downloadDocument to pick this file, so it must match an entry the view
        // model published.
        std::string id;
        std::string title;

        bool operator==(const File&) const = default;
    };
    // Title and colours travel as one value, so a badge is never updated with only half of them.
    struct StatusModel {
        std::string title;
        StatusView::Style style;
    };
    using Rows = std::vector<std::shared_ptr<const RequestInfoCell>>;

    struct Commands {
        rx::PublishRelay<std::string> downloadDocument;
        rx::PublishRelay<rx::Unit> repeatRequest;
        rx::PublishRelay<rx::Unit> rateRequest;
        rx::PublishRelay<rx::Unit> history;
    };
    // An empty optional means nothing has been published yet, which differs from a published empty
    // list.
    struct Bindings {
        rx::BehaviorRelay<bool> networkActivity{false};
        // Not replayed, so a new subscriber does not see an old failure again.
        rx::PublishRelay<rx::Error> error;
        rx::BehaviorRelay<std::optional<Rows>> productItems{std::nullopt};
        rx::BehaviorRelay<std::optional<std::vector<ProductPropertiesView::Item>>> details{std::nullopt};
        rx::BehaviorRelay<std::optional<std::vector<File>>> files{std::nullopt};
        rx::BehaviorRelay<bool> isShowCertificate{false};
        rx::BehaviorRelay<std::optional<std::string>> title{std::nullopt};
        rx::BehaviorRelay<std::optional<std::string>> countItems{std::nullopt};
        rx::BehaviorRelay<std::optional<StatusModel>> statusColor{std::nullopt};
        rx::BehaviorRelay<std::optional<Rows>> orders{std::nullopt};
        rx::BehaviorRelay<bool> isShowBtnRateRequest{false};
        rx::BehaviorRelay<bool> isShowRepeatRequest{false};
        rx::BehaviorRelay<bool> isShowButtonHistoryOrder{false};
        rx::BehaviorRelay<std::optional<std::int64_t>> rating{std::nullopt};
        // A downloaded document, for the share sheet.
        rx::PublishRelay<kits::URL> openDocument;
    };

    virtual ~RequestInfoViewModelProtocol() = default;
    virtual const Commands& commands() const = 0;
    virtual const Bindings& bindings() const = 0;
};
