#include "Corvel/API/APIParams/Account/SaveAccountDataParams.h"

#include "Corvel/Common/Mapping.h"

namespace corvel {

namespace {

const auto saveAccountDataEncoding = encoding<SaveAccountDataParams>(  //
    encoded(&SaveAccountDataParams::firstName, "firstName"),           //
    encoded(&SaveAccountDataParams::lastName, "lastName"),             //
    encoded(&SaveAccountDataParams::patronymic, "patronymic"),         //
    encoded(&SaveAccountDataParams::regionId, "regionId"));

}  // namespace

Json SaveAccountDataParams::encode() const {
    return saveAccountDataEncoding.encode(*this);
}

}  // namespace corvel
