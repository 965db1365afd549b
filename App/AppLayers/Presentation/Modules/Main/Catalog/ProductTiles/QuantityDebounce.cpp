#include "App/AppLayers/Presentation/Modules/Main/Catalog/ProductTiles/QuantityDebounce.h"

#include <utility>

QuantityDebounce::~QuantityDebounce() {
    timer_.cancel();
    sendWaiting();
}

void QuantityDebounce::schedule(const corvel::Decimal& quantity) {
    timer_.cancel();
    waiting_ = quantity;
    // Cancelled before this object goes away, so the timer never outlives it.
    timer_ = platform::RunLoop::main().postAfter(delay_, [this] { sendWaiting(); });
}

void QuantityDebounce::cancel() {
    timer_.cancel();
    waiting_.reset();
}

void QuantityDebounce::sendWaiting() {
    if (const auto quantity = std::exchange(waiting_, std::nullopt)) send_(*quantity);
}
