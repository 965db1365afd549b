#include "platform/uikit/testing/CoveredButtons.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <optional>
#include <typeinfo>

#include "platform/uikit/controllers/UIApplication.h"
#include "platform/uikit/controls/UIButton.h"
#include "platform/uikit/input/Keyboard.h"
#include "platform/uikit/lists/UIScrollView.h"
#include "platform/uikit/views/UIWindow.h"

namespace uikit {
namespace {

// Below this a view shows nothing and takes no touch.
constexpr CGFloat invisibleAlpha = 0.01;
// How far inside an edge a touch is tried.
constexpr CGFloat edgeInset = 1;

bool contains(const CGRect& outer, const CGRect& inner) {
    return inner.minX() >= outer.minX() && inner.minY() >= outer.minY() && inner.maxX() <= outer.maxX() &&
           inner.maxY() <= outer.maxY();
}

bool isWithin(const UIView* view, const UIView& ancestor) {
    for (; view; view = view->superview().get())
        if (view == &ancestor) return true;
    return false;
}

std::string typeName(const UIView& view) {
    int status = 0;
    const std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(typeid(view).name(), nullptr, nullptr, &status),
                                                      std::free);
    return status == 0 && name ? name.get() : typeid(view).name();
}

std::string describe(UIButton& button, const CGRect& frame) {
    if (const auto title = button.currentTitle(); title && !title->empty()) return "\"" + *title + "\"";
    return "the button at " + toString(frame);
}

class Walk {
public:
    Walk(UIWindow& window, std::vector<std::string>& found) : window_(window), found_(found) {
        const CGRect screen = window.bounds();
        visibleArea_ = {screen.origin, {screen.width(), screen.height() - Keyboard::shared().visibleHeight()}};
    }

    // `clip` is what the ancestors let show, in window coordinates.
    void visit(UIView& view, CGRect clip, bool inScrollView) {
        if (view.isHidden() || view.alpha() < invisibleAlpha || !view.isUserInteractionEnabled()) return;
        const CGRect frame = view.convert(view.bounds(), &window_);
        // A button that shows neither a title nor an image is a tap area (a row's, a dimmed backdrop's).
        if (auto* button = dynamic_cast<UIButton*>(&view);
            button && button->isEnabled() && (!button->currentTitle().value_or("").empty() || button->currentImage()))
            check(*button, frame, clip, inScrollView);
        if (view.clipsToBounds()) clip = clip.intersection(frame);
        if (clip.isEmpty()) return;
        inScrollView = inScrollView || dynamic_cast<UIScrollView*>(&view);
        for (const auto& subview : view.subviews()) visit(*subview, clip, inScrollView);
    }

private:
    void check(UIButton& button, const CGRect& frame, const CGRect& clip, bool inScrollView) {
        // What lies wholly out of sight (off the screen, under the keyboard, scrolled away) is not seen.
        if (frame.isEmpty() || clip.intersection(frame).intersection(visibleArea_).isEmpty()) return;
        if (inScrollView && !contains(clip, frame)) return;
        // A header that slides away goes off the top; what the bottom's bars or the keyboard hide is a fault.
        if (!inScrollView && frame.maxY() > visibleArea_.maxY()) {
            found_.push_back(describe(button, frame) + " lies partly below the screen or under the keyboard");
            return;
        }
        // Touches land on what shows of it.
        const CGRect shown = frame.intersection(clip).intersection(visibleArea_);
        const CGFloat left = shown.minX() + edgeInset, right = shown.maxX() - edgeInset;
        const CGFloat top = shown.minY() + edgeInset, bottom = shown.maxY() - edgeInset;
        const CGPoint points[] = {{shown.midX(), shown.midY()}, {shown.midX(), top}, {shown.midX(), bottom},
                                  {left, shown.midY()}, {right, shown.midY()}};
        std::optional<std::string> covered;
        bool reached = false;
        for (const CGPoint& point : points) {
            const auto hit = window_.hitTest(point);
            if (isWithin(hit.get(), button)) {
                reached = true;
                continue;
            }
            if (!covered)
                covered = describe(button, frame) + " is covered at " + toString(point) + " (window points) by " +
                          (hit ? typeName(*hit) + " " + toString(hit->convert(hit->bounds(), &window_)) : std::string("nothing"));
        }
        // Under what covers all of it (a busy overlay, a pop-up with its dimmer) it is out of sight.
        if (covered && reached) found_.push_back(*covered);
    }

    UIWindow& window_;
    std::vector<std::string>& found_;
    CGRect visibleArea_;
};

}  // namespace

std::vector<std::string> coveredButtons(UIWindow& window) {
    std::vector<std::string> found;
    if (UIApplication::shared().isIgnoringInteractionEvents() || !UIView::runningAnimations().empty()) return found;
    if (window.isHidden() || window.subviews().empty()) return found;
    std::shared_ptr<UIView> shown;
    for (const auto& subview : window.subviews())
        if (!subview->isHidden() && subview->alpha() >= invisibleAlpha) shown = subview;
    if (shown) Walk(window, found).visit(*shown, window.bounds(), false);
    return found;
}

}  // namespace uikit
