#pragma once

namespace uikit {
class TestDriver;
}

namespace render::testing {

// How often the window painted by its damage alone is compared with a fresh paint of all of it; each comparison
// costs a paint of the whole window.
enum class RepaintComparison {
    everyStep,
    // Only after steps that leave the clock where it was (touches, keys, running what is due): what a step
    // that moved time on left stale shows at the next such step, unless painted over before.
    whenTimeStands,
};

// After each step of `driver`, checks the key window as a person would see it: painted by its damage alone it
// equals a fresh paint of all of it (see IncrementalDisplay; not for a window that another display shows), and
// nothing covers a button of the screen shown (see uikit::coveredButtons). Steps that end while an animation
// runs are not checked. A window is painted whole when it is first checked; a failure names what differs.
void checkScreenAfterEachStep(uikit::TestDriver& driver, RepaintComparison comparison);

}  // namespace render::testing
