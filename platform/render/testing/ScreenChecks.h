#pragma once

namespace uikit {
class TestDriver;
}

namespace render::testing {

// After each step of `driver`, and once more when it ends, checks the key window as a person would see it: painted
// by its damage alone it equals a fresh paint of all of it (see IncrementalDisplay; not for a window that another
// display shows), nothing but a modal layer covers a button of the screen shown (see uikit::coveredButtons), and
// every scroll view rests within its range (see uikit::scrollViewsOutOfRange). Steps that end while an animation
// runs are not checked. A window is painted whole when it is first checked; a failure names what differs. The
// key window is held from when the checks are installed or it becomes key until the driver ends, so that the end
// of the test is checked also when the fixture lets go of its window first. A test that ends with no window
// shown fails, unless `noWindow` allows one that never showed any (fixtures shared by tests of screens and of
// what has no view).
enum class NoWindow { fails, allowedWhenNoneWasShown };
void checkScreenAfterEachStep(uikit::TestDriver& driver, NoWindow noWindow = NoWindow::fails);

}  // namespace render::testing
