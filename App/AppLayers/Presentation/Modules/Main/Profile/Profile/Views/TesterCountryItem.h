#pragma once

#include <string>

// A country the tester block offers: the country code sent with the account request and its display name.
struct TesterCountryItem {
    std::string id;
    std::string value;

    friend bool operator==(const TesterCountryItem&, const TesterCountryItem&) = default;
};
