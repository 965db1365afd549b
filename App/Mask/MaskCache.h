#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "App/Mask/CompileResult.h"

// Compiled masks by format string, kept for the rest of the process. No lock: masks are built and looked up on
// the main thread only.
template <class M>
class MaskCache {
public:
    // The mask stored under `key`, or the one `build()` makes, stored only when the format compiled.
    template <class Build>
    CompileResult<std::shared_ptr<const M>> lookUp(std::string_view key, Build build) {
        if (auto found = masks_.find(key); found != masks_.end()) return found->second;
        CompileResult<std::shared_ptr<const M>> built = build();
        if (built) masks_.emplace(std::string(key), built.value());
        return built;
    }

private:
    struct KeyHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
    };

    std::unordered_map<std::string, std::shared_ptr<const M>, KeyHash, std::equal_to<>> masks_;
};
