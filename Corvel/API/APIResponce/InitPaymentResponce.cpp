/*
 * Reads and writes the server's answer to the start of a payment through one mapping.
 */
#include "Corvel/API/APIResponce/InitPaymentResponce.h"

#include "Corvel/Common/Mapping.h"

namespace corvel {

namespace {

// The address is required and has no default, since without it there is no payment page to open.
const auto& initPaymentResponceMapping() {
    static const auto declaration =
        mapping<InitPaymentResponce>(field(&InitPaymentResponce::formUrl, "formUrl", required));
    return declaration;
}

}  // namespace

MappingResult<InitPaymentResponce> InitPaymentResponce::fromJson(const Json& object) {
    return initPaymentResponceMapping().read(object);
}

Json InitPaymentResponce::toJson(const WriteOptions& options) const {
    return initPaymentResponceMapping().write(*this, options);
}

}  // namespace corvel
