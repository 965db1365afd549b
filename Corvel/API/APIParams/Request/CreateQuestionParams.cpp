/*
 * Encodes a question from the feedback form as JSON through a declaration that lists its three
 * keys.
 */
#include "Corvel/API/APIParams/Request/CreateQuestionParams.h"

#include "Corvel/Common/Mapping.h"

namespace corvel {

namespace {

// The keys are bound to members by pointer, so renaming a member does not change the JSON.
const auto& createQuestionEncoding() {
    static const auto declaration = encoding<CreateQuestionParams>(  //
        encoded(&CreateQuestionParams::orderId, "orderId"),          //
        encoded(&CreateQuestionParams::question, "question"),        //
        encoded(&CreateQuestionParams::email, "email"));
    return declaration;
}

}  // namespace

Json CreateQuestionParams::encode() const {
    return createQuestionEncoding().encode(*this);
}

}  // namespace corvel
