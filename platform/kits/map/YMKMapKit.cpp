/*
 * Keeps the map kit's key and locale in process-wide strings and gives each map window its user
 * location layer when first asked.
 */
#include "platform/kits/map/YMKMapKit.h"

#include "platform/kits/map/YMKMapWindow.h"
#include "platform/kits/map/YMKUserLocation.h"

namespace kits {
namespace {

// A static inside the function is built on first use, so other static initialisers can call the
// setters too.
std::string& storedKey() {
    static std::string key;
    return key;
}

std::string& storedLocale() {
    static std::string locale;
    return locale;
}

}  // namespace

void YMKMapKit::setApiKey(std::string key) { storedKey() = std::move(key); }
void YMKMapKit::setLocale(std::string locale) { storedLocale() = std::move(locale); }
const std::string& YMKMapKit::apiKey() { return storedKey(); }
const std::string& YMKMapKit::locale() { return storedLocale(); }

std::shared_ptr<YMKUserLocationLayer> YMKMapKit::createUserLocationLayer(YMKMapWindow& window) {
    // A repeated call returns the layer the window already has, with its state intact.
    if (!window.userLocationLayer()) window.setUserLocationLayer(std::make_shared<YMKUserLocationLayer>());
    return window.userLocationLayer();
}

}  // namespace kits
