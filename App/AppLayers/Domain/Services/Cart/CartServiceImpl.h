#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <utility>

#include "App/AppLayers/Domain/Services/CallToItsEnd.h"
#include "App/AppLayers/Domain/Services/Cart/CartService.h"
#include "App/AppLayers/Domain/Services/ChangesInTurn.h"
#include "platform/rx/DisposeBag.h"
#include "platform/rx/Single.h"

namespace halden {
class CartAPIGateway;
}

class CartServiceImpl final : public CartService, public std::enable_shared_from_this<CartServiceImpl> {
public:
    struct Dependencies {
        std::shared_ptr<halden::CartAPIGateway> cartAPI;
        // Held for each product with a change on its way, so that the app's end waits for it; none in tests.
        BeginBackgroundTask beginBackgroundTask{};
    };

    static std::shared_ptr<CartServiceImpl> create(Dependencies dp) {
        return std::shared_ptr<CartServiceImpl>(new CartServiceImpl(std::move(dp)));
    }

    rx::Completable getCart() override;
    rx::Completable addCartItem(const std::string& productId, const corvel::Decimal& quantity) override;
    rx::Completable removeCartItem(const std::string& productId) override;
    void cartOrdered(std::uint64_t askedInSession) override;
    void endSession() override;
    std::uint64_t session() const override { return session_; }

    const Dependencies dp;
    // The calls on their way: they belong to the service, not to the screens that asked.
    rx::DisposeBag bag;

protected:
    explicit CartServiceImpl(Dependencies dp) : dp(std::move(dp)) {}

private:
    enum class Kind { fetch, change };
    // Where an answer stands among the others, compared as a pair. A change's answer holds every call made before
    // it, unless the server applied changes on their way together in another order: answers that come back out of
    // the order sent show that it may have, and the cart is asked for again after them. A fetch may have been served before the changes still on their way when it was sent, so it ranks below
    // them, and above everything else made before it.
    using Rank = std::pair<std::uint64_t, std::uint64_t>;

    rx::Completable send(const rx::Single<std::optional<corvel::Cart>>& request, Kind kind);
    rx::Completable answered(std::uint64_t call, const Rank& rank, std::uint64_t session, Kind kind,
                             const std::optional<corvel::Cart>& cart);
    // Ends once the cart asked for after the changes on their way have ended has answered.
    rx::Completable fetchAfterChanges();
    void fetchOnceChangesHaveEnded();
    // Its listeners hear that it completed, and it is not sent.
    void dropFetchAfterChanges();

    // Numbers the calls in the order they are made.
    std::uint64_t callsMade_ = 0;
    // The rank of the answer the shared cart holds.
    Rank newestShown_{0, 0};
    // The changes sent and not yet answered, by call number.
    std::set<std::uint64_t> changesInFlight_;
    // The fetch asked for once answers of changes came back out of the order they were sent in; sent when no
    // change is on its way any more.
    std::optional<CallEnding<rx::Unit>> fetchAfterChanges_;
    // Counts the ended sessions; an answer counts only in the session that asked.
    std::uint64_t session_ = 0;
    // A product's changes go one at a time; a call is numbered when it goes, not when it is asked for.
    const std::shared_ptr<ChangesInTurn> changes_ = ChangesInTurn::create(dp.beginBackgroundTask);
};
