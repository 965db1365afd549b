#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "App/AppLayers/Domain/Services/CallToItsEnd.h"
#include "platform/rx/Completable.h"
#include "platform/rx/DisposeBag.h"
#include "platform/rx/Unit.h"

// Begins work that the app's end waits for, such as a change on its way to the server; the work has ended once
// the token answered is gone.
using BeginBackgroundTask = std::function<std::shared_ptr<void>()>;

// Changes of one subject on the server (a product's cart line, its favourite mark) go one at a time, so that the
// server applies them in the order the customer made them, however the network's connections reorder requests
// sent together. A change asked for while another of its subject is on its way waits, and a newer one takes its
// place: once the change on its way has answered, only the newest wanted state is sent. Each change sets its
// subject's state outright, so it is sent whether the one before succeeded or failed: either way the server ends
// with what the customer asked for last. Only a waiting change that asks for the state the change on its way has
// set is not sent once that one has succeeded: the server holds that state already, and some changes (a removal)
// are refused when repeated. Subjects do not wait for each other. Main thread only.
class ChangesInTurn final : public std::enable_shared_from_this<ChangesInTurn> {
public:
    // Makes the change's call when its turn comes, and answers the call's end; subscribing to that only listens.
    using Send = std::function<rx::Completable()>;

    // Each subject with a change on its way or waiting holds one background task, when one can begin.
    static std::shared_ptr<ChangesInTurn> create(BeginBackgroundTask beginBackgroundTask = {});

    // Tells how the change ended. A change that waited and was replaced tells how the change that replaced it
    // ended, which is what became of the state its caller wanted; one not sent as its state was set already tells
    // how the change that set it ended. `state` names the state of the subject the change sets: changes that set
    // the same state name it alike.
    rx::Completable change(const std::string& subject, std::string state, Send send);
    // The changes still waiting are never sent, and their listeners hear that they completed; the changes on
    // their way run to their end. For when the state they were asked for has gone (logout, a cart ordered).
    void dropWaiting();

private:
    struct Waiting {
        std::string state;
        Send send;
        CallEnding<rx::Unit> ending;
    };
    // A subject with a change on its way.
    struct Turn {
        // What the change on its way sets.
        std::string state;
        std::optional<Waiting> waiting;
        std::shared_ptr<void> backgroundTask;
    };

    explicit ChangesInTurn(BeginBackgroundTask beginBackgroundTask)
        : beginBackgroundTask_(std::move(beginBackgroundTask)) {}

    rx::Completable sendNow(const std::string& subject, const Send& send);
    void answered(const std::string& subject, bool succeeded);

    const BeginBackgroundTask beginBackgroundTask_;
    std::map<std::string, Turn> turns_;
    // Hears the ends of the calls on their way.
    rx::DisposeBag bag_;
};
