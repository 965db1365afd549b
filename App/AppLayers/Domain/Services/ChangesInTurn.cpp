#include "App/AppLayers/Domain/Services/ChangesInTurn.h"

#include <utility>
#include <vector>

std::shared_ptr<ChangesInTurn> ChangesInTurn::create(BeginBackgroundTask beginBackgroundTask) {
    return std::shared_ptr<ChangesInTurn>(new ChangesInTurn(std::move(beginBackgroundTask)));
}

rx::Completable ChangesInTurn::change(const std::string& subject, std::string state, Send send) {
    if (const auto turn = turns_.find(subject); turn != turns_.end()) {
        auto& waiting = turn->second.waiting;
        if (waiting) {
            waiting->state = std::move(state);
            waiting->send = std::move(send);
        } else {
            waiting = Waiting{.state = std::move(state), .send = std::move(send), .ending = {}};
        }
        return waiting->ending.listen().asCompletable();
    }
    turns_.emplace(subject, Turn{.state = std::move(state),
                                 .waiting = std::nullopt,
                                 .backgroundTask = beginBackgroundTask_ ? beginBackgroundTask_() : nullptr});
    return sendNow(subject, send);
}

void ChangesInTurn::dropWaiting() {
    std::vector<CallEnding<rx::Unit>> dropped;
    for (auto& [subject, turn] : turns_) {
        if (const auto waiting = std::exchange(turn.waiting, std::nullopt)) dropped.push_back(waiting->ending);
    }
    // Told once the turns are settled: a listener may ask for a change at once.
    for (const auto& ending : dropped) ending.succeed(rx::Unit{});
}

rx::Completable ChangesInTurn::sendNow(const std::string& subject, const Send& send) {
    const rx::Completable call = send();
    // Subscribed before anyone else listens, so the next change is on its way before the callers hear of this end.
    const auto ended = [weakSelf = weak_from_this(), subject](bool succeeded) {
        if (const auto self = weakSelf.lock()) self->answered(subject, succeeded);
    };
    call.subscribe([ended] { ended(true); }, [ended](const rx::Error&) { ended(false); }).disposed(bag_);
    return call;
}

void ChangesInTurn::answered(const std::string& subject, bool succeeded) {
    const auto turn = turns_.find(subject);
    if (turn == turns_.end()) return;
    if (!turn->second.waiting) {
        turns_.erase(turn);
        return;
    }
    const Waiting next = std::move(*turn->second.waiting);
    turn->second.waiting.reset();
    if (succeeded && next.state == turn->second.state) {
        turns_.erase(turn);
        // Told once the turn is over: a listener may ask for a change at once.
        next.ending.succeed(rx::Unit{});
        return;
    }
    turn->second.state = next.state;
    // The call may end at once, which ends this subject's turn: nothing here touches `turn` after it.
    sendNow(subject, next.send)
        .subscribe([ending = next.ending] { ending.succeed(rx::Unit{}); },
                   [ending = next.ending](const rx::Error& error) { ending.fail(error); })
        .disposed(bag_);
}
