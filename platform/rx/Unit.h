#pragma once

namespace rx {

// The value of a stream whose events carry no data: a tap, a "reload" request.
struct Unit {
    friend bool operator==(Unit, Unit) = default;
};

}  // namespace rx
