/*
 * Separates the two directions between the root's controller and its view model: commands bring
 * button taps in, while bindings take network activity and errors out. Both are handed out as
 * const references, so the controller cannot swap a relay for another one.
 */
#pragma once

#include "platform/rx/Error.h"
#include "platform/rx/PublishRelay.h"
#include "platform/rx/Unit.h"

// What the showcase root's controller sees of its view model: one command per button.
class UIKitViewModelProtocol {
public:
    struct Commands {
        rx::PublishRelay<rx::Unit> inputFields;
        rx::PublishRelay<rx::Unit> buttons;
        rx::PublishRelay<rx::Unit> listElements;
        rx::PublishRelay<rx::Unit> ProductsList;
        rx::PublishRelay<rx::Unit> otherElements;
        rx::PublishRelay<rx::Unit> preorderFlow;
        rx::PublishRelay<rx::Unit> promotionList;
        rx::PublishRelay<rx::Unit> filterElements;
        rx::PublishRelay<rx::Unit> userFilters;
    };
    struct Bindings {
        rx::PublishRelay<bool> networkActivity;
        rx::PublishRelay<rx::Error> error;
    };

    // Virtual so that an implementation can be destroyed through a pointer to this interface.
    virtual ~UIKitViewModelProtocol() = default;
    virtual const Commands& commands() const = 0;
    virtual const Bindings& bindings() const = 0;
};
