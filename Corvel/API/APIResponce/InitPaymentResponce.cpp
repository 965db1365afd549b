#include "Corvel/API/APIResponce/InitPaymentResponce.h"

#include "Corvel/Common/Mapping.h"

namespace corvel {

namespace {

const auto initPaymentResponceMapping =
    mapping<InitPaymentResponce>(field(&InitPaymentResponce::formUrl, "formUrl", required));

}  // namespace

MappingResult<InitPaymentResponce> InitPaymentResponce::fromJson(const Json& object) {
    return initPaymentResponceMapping.read(object);
}

Json InitPaymentResponce::toJson(const WriteOptions& options) const {
    return initPaymentResponceMapping.write(*this, options);
}

}  // namespace corvel
