#pragma once

#include <string>

namespace corvel {

enum class MappingFailureReason {
    missing,            // the key is missing or holds null
    anotherType,        // the value is not of the field's type (for a nested record: it did not read)
    listElementFailed,  // one element of a list did not read
    transformGaveNone,  // the field's transform gave no value
};

// Why a record did not read: the key that failed, the value found there and the reason.
struct MappingFailure {
    std::string key;
    std::string found;  // describeJson() of the value, or "none"
    MappingFailureReason reason = MappingFailureReason::missing;
    std::string cause;  // the failure inside a nested record or list element, or empty

    std::string description() const;
};

}  // namespace corvel
