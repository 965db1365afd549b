/*
 * Encodes the country code as a one-key JSON body, using a table shared by all calls.
 */
#include "Corvel/API/APIParams/Account/GetAccountDataParams.h"

#include "Corvel/Common/Mapping.h"

namespace corvel {

namespace {

const auto& getAccountDataEncoding() {
    // The static local delays building the table until it is first needed.
    static const auto declaration =
        encoding<GetAccountDataParams>(encoded(&GetAccountDataParams::countryCode, "countryCode"));
    return declaration;
}

}  // namespace

Json GetAccountDataParams::encode() const {
    return getAccountDataEncoding().encode(*this);
}

}  // namespace corvel
