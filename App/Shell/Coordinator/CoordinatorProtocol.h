#pragma once

#include <memory>

// What child lists hold: any coordinator, whatever its container type.
class CoordinatorProtocol : public std::enable_shared_from_this<CoordinatorProtocol> {
public:
    virtual ~CoordinatorProtocol() = default;
    // Whether `other` is this same coordinator (same container type and identity).
    virtual bool isEqual(const CoordinatorProtocol& other) const = 0;
};
