#pragma once

#include <memory>
#include <string>

namespace kits {

class YMKMapWindow;
class YMKUserLocationLayer;

// The map kit's process-wide settings. Without tiles to fetch, the API key and the locale are only kept.
class YMKMapKit {
public:
    static void setApiKey(std::string key);
    static void setLocale(std::string locale);
    static const std::string& apiKey();
    static const std::string& locale();
    // The layer that shows the user's position on the map of `window`; one per window.
    static std::shared_ptr<YMKUserLocationLayer> createUserLocationLayer(YMKMapWindow& window);
};

}  // namespace kits
