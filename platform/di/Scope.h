#pragma once

namespace di {

// How long a resolved instance is kept and reused.
enum class Scope {
    graph,      // one instance shared by everything within one top-level resolution
    container,  // one instance for the life of the container
    transient,  // a new instance on every resolution
};

}  // namespace di
