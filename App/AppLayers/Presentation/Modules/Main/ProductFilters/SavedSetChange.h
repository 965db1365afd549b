#pragma once

#include <optional>
#include <string>

#include "Corvel/Filter/UserProductFilter.h"

// A stored set that the saved set editor changed: the set stored as `name` in `categoryId` is now `set` (updated,
// perhaps renamed), or no longer exists when `set` is none. Screens that name the set follow it.
struct SavedSetChange {
    std::string name;
    std::string categoryId;
    std::optional<corvel::UserProductFilter> set;
};
