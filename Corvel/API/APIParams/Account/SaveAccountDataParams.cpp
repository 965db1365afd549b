/*
 * Encodes new account data through a table of member and key pairs, built once. A member missing
 * from that table would never reach the JSON, so a new field needs an entry there as well.
 */
#include "Corvel/API/APIParams/Account/SaveAccountDataParams.h"

#include "Corvel/Common/Mapping.h"

namespace corvel {

namespace {

const auto& saveAccountDataEncoding() {
    static const auto declaration = encoding<SaveAccountDataParams>(  //
        encoded(&SaveAccountDataParams::firstName, "firstName"),      //
        encoded(&SaveAccountDataParams::lastName, "lastName"),        //
        encoded(&SaveAccountDataParams::patronymic, "patronymic"),    //
        encoded(&SaveAccountDataParams::regionId, "regionId"));
    return declaration;
}

}  // namespace

Json SaveAccountDataParams::encode() const {
    return saveAccountDataEncoding().encode(*this);
}

}  // namespace corvel
