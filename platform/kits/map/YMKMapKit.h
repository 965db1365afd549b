#pragma once

#include <string>

namespace kits {

// The map kit's process-wide settings. Without tiles to fetch, the API key and the locale are only kept.
class YMKMapKit {
public:
    static void setApiKey(std::string key);
    static void setLocale(std::string locale);
    static const std::string& apiKey();
    static const std::string& locale();
};

}  // namespace kits
