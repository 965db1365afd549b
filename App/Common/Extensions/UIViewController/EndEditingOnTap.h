#pragma once

#include <memory>

namespace rx {
class DisposeBag;
}
namespace uikit {
class UIView;
}

// Closes the keyboard when the user taps anywhere in `view`. The tap neither cancels the touches of the view's
// controls nor keeps other recognisers from recognising, so a tap on a field still focuses it. Lasts as long as
// `disposeBag`.
void endEditingOnTap(const std::shared_ptr<uikit::UIView>& view, rx::DisposeBag& disposeBag);
