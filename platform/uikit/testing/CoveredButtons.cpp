#include "platform/uikit/testing/CoveredButtons.h"

#include <algorithm>
#include <array>
#include <memory>
#include <optional>

#include "platform/uikit/controllers/UIApplication.h"
#include "platform/uikit/controls/UIButton.h"
#include "platform/uikit/input/Keyboard.h"
#include "platform/uikit/lists/UIScrollView.h"
#include "platform/uikit/testing/ViewTypeName.h"
#include "platform/uikit/views/UIWindow.h"

namespace uikit {
namespace {

// Below this a view shows nothing and takes no touch.
constexpr CGFloat invisibleAlpha = 0.01;
// How far inside an edge a touch is tried.
constexpr CGFloat edgeInset = 1;

// Where a touch on `area` is tried: its centre, then just inside the middle of each edge.
std::array<CGPoint, 5> probes(const CGRect& area) {
    return {{{area.midX(), area.midY()},
             {area.midX(), area.minY() + edgeInset},
             {area.midX(), area.maxY() - edgeInset},
             {area.minX() + edgeInset, area.midY()},
             {area.maxX() - edgeInset, area.midY()}}};
}

bool contains(const CGRect& outer, const CGRect& inner) {
    return inner.minX() >= outer.minX() && inner.minY() >= outer.minY() && inner.maxX() <= outer.maxX() &&
           inner.maxY() <= outer.maxY();
}

bool isWithin(const UIView* view, const UIView& ancestor) {
    for (; view; view = view->superview().get())
        if (view == &ancestor) return true;
    return false;
}

std::string describe(UIButton& button, const CGRect& frame) {
    if (const auto title = button.currentTitle(); title && !title->empty()) return "\"" + *title + "\"";
    return "the button at " + toString(frame);
}

CGRect shifted(const CGRect& rect, CGPoint by) { return {rect.minX() - by.x, rect.minY() - by.y, rect.width(), rect.height()}; }

// The least move of the content (as a change of offset, along one axis) that brings [low, high] within
// [from, to]; what is longer than the room is aligned with its start.
CGFloat leastMove(CGFloat low, CGFloat high, CGFloat from, CGFloat to) {
    if (high - low > to - from || low < from) return low - from;
    return high > to ? high - to : 0;
}

// A scroll view around a button: what its ancestors let show of it, and what the views between it and the
// button let show of its content (in window coordinates at the current offset, moving with the content).
struct List {
    UIScrollView* view;
    CGRect outerClip;
    CGRect contentClip;
};

class Walk {
public:
    Walk(UIWindow& window, std::vector<std::string>& found) : window_(window), found_(found) {
        const CGRect screen = window.bounds();
        visibleArea_ = {screen.origin, {screen.width(), screen.height() - Keyboard::shared().visibleHeight()}};
    }

    // `clip` is what the ancestors let show, in window coordinates; `list` the nearest scroll view around.
    void visit(UIView& view, CGRect clip, std::optional<List> list) {
        if (view.isHidden() || view.alpha() < invisibleAlpha || !view.isUserInteractionEnabled()) return;
        const CGRect frame = view.convert(view.bounds(), &window_);
        // A button that shows neither a title nor an image is a tap area (a row's, a dimmed backdrop's).
        if (auto* button = dynamic_cast<UIButton*>(&view);
            button && button->isEnabled() && (!button->currentTitle().value_or("").empty() || button->currentImage()))
            check(*button, frame, clip, list);
        // A scroll view that a person cannot scroll (a table as tall as its rows) is part of the content around it.
        if (auto* scrollView = dynamic_cast<UIScrollView*>(&view); scrollView && scrollView->isScrollEnabled()) {
            list = List{scrollView, clip, {-1e9, -1e9, 2e9, 2e9}};
        } else if (list && view.clipsToBounds()) {
            list->contentClip = list->contentClip.intersection(frame);
        }
        if (view.clipsToBounds()) clip = clip.intersection(frame);
        if (list ? list->contentClip.isEmpty() : clip.isEmpty()) return;
        for (const auto& subview : view.subviews()) visit(*subview, clip, list);
    }

private:
    void check(UIButton& button, CGRect frame, const CGRect& clip, const std::optional<List>& list) {
        if (frame.isEmpty()) return;
        if (!list) {
            // Off the screen or clipped away by what holds it (a folded panel, a header that slid away) it is
            // not meant to be seen; what the bottom's bars or the keyboard hide is a fault.
            const CGRect onScreen = clip.intersection(frame).intersection(window_.bounds());
            if (onScreen.isEmpty()) return;
            // Behind a modal layer (a pop-up with its keyboard) nobody needs it until the layer goes.
            if (coveredByModalLayer(button, {onScreen.midX(), onScreen.midY()})) return;
            if (frame.maxY() > visibleArea_.maxY() && frame.minY() < window_.bounds().maxY()) {
                found_.push_back(describe(button, frame) + " lies partly below the screen or under the keyboard");
                return;
            }
            if (const auto covered = coverOf(button, frame, onScreen, std::nullopt)) found_.push_back(*covered);
            return;
        }
        // In a list it is in sight when it can be scrolled into sight, clear of what lies over the list; what
        // a folded panel in the list clips away is not meant to be seen.
        UIScrollView* const scrollView = list->view;
        frame = frame.intersection(list->contentClip);
        if (frame.isEmpty()) return;
        const CGRect shown = clip.intersection(frame).intersection(visibleArea_);
        if (contains(shown, frame) && !coverOf(button, frame, frame, std::nullopt)) return;
        if (!shown.isEmpty() && coveredByModalLayer(button, {shown.midX(), shown.midY()})) return;
        const UIEdgeInsets inset = scrollView->contentInset();
        const CGRect listFrame = scrollView->convert(scrollView->bounds(), &window_);
        const CGRect room = CGRect{listFrame.minX() + inset.left, listFrame.minY() + inset.top,
                                   listFrame.width() - inset.left - inset.right, listFrame.height() - inset.top - inset.bottom}
                                .intersection(list->outerClip)
                                .intersection(visibleArea_);
        // A list that a modal layer covers wherever it shows cannot be scrolled by a person: nothing in it is in reach.
        if (room.isEmpty() || coveredByModalLayer(button, room)) return;
        const CGPoint offset = scrollView->contentOffset();
        const CGPoint least = scrollView->minimumContentOffset(), most = scrollView->maximumContentOffset();
        const auto reachable = [&](CGPoint move) -> std::optional<std::string> {
            const CGPoint to{std::clamp(offset.x + move.x, least.x, std::max(least.x, most.x)),
                             std::clamp(offset.y + move.y, least.y, std::max(least.y, most.y))};
            const CGRect there = shifted(frame, {to.x - offset.x, to.y - offset.y});
            const CGRect fits{room.minX() - 0.5, room.minY() - 0.5, room.width() + 1, room.height() + 1};
            if (!contains(fits, there) && (there.height() <= room.height() && there.width() <= room.width()))
                return describe(button, frame) + " cannot be scrolled into sight: its list's offsets end at " +
                       toString(most) + ", where it is at " + toString(there) + " (window points)";
            return coverOf(button, there, there.intersection(room), ListMove{scrollView, {to.x - offset.x, to.y - offset.y}, room});
        };
        // The least scroll, or the one that brings it to the top of the list: a bar over the list's bottom may
        // hide it at the one and not at the other.
        const CGPoint shortest{leastMove(frame.minX(), frame.maxX(), room.minX(), room.maxX()),
                               leastMove(frame.minY(), frame.maxY(), room.minY(), room.maxY())};
        const auto fault = reachable(shortest);
        if (!fault || !reachable({shortest.x, frame.minY() - room.minY()})) return;
        found_.push_back(*fault);
    }

    // Whether what lies at `point` (window points) over `button` belongs to a modal layer over the screen.
    bool coveredByModalLayer(UIButton& button, CGPoint point) {
        const auto hit = window_.hitTest(point);
        for (UIView* view = hit.get(); view && !isWithin(&button, *view); view = view->superview().get())
            if (view->accessibilityViewIsModal()) return true;
        return false;
    }

    // Whether a modal layer lies over all of `area` (window points): at its centre and just inside the middle of each edge.
    bool coveredByModalLayer(UIButton& button, const CGRect& area) {
        const auto points = probes(area);
        return std::all_of(points.begin(), points.end(), [&](CGPoint point) { return coveredByModalLayer(button, point); });
    }

    // A scroll of a list that would bring a button where a person could press it.
    struct ListMove {
        UIScrollView* view;
        CGPoint offsetChange;  // the content moves the other way, by as many window points
        CGRect room;           // where the list shows its content now
    };

    // What keeps a person from pressing `button` whole at `frame` (window points) where `shown` of it shows:
    // a touch at its centre or just inside the middle of an edge lands elsewhere. With `move`, the button is where
    // the scroll would bring it: a touch there must land on the list, and on the button where what would come there
    // shows now, as the list's content moves together.
    std::optional<std::string> coverOf(UIButton& button, const CGRect& frame, const CGRect& shown,
                                       const std::optional<ListMove>& move) {
        std::optional<std::string> covered;
        bool reached = false;
        const auto coveredBy = [&](CGPoint point, const std::shared_ptr<UIView>& hit) {
            if (!covered)
                covered = describe(button, frame) + " is covered at " + toString(point) + " (window points) by " +
                          (hit ? typeName(*hit) + " " + toString(hit->convert(hit->bounds(), &window_)) : std::string("nothing"));
        };
        for (const CGPoint& point : probes(shown)) {
            const auto hit = window_.hitTest(point);
            if (!isWithin(hit.get(), move ? static_cast<UIView&>(*move->view) : button)) {
                coveredBy(point, hit);
                continue;
            }
            reached = true;
            if (!move) continue;
            const CGPoint now{point.x + move->offsetChange.x, point.y + move->offsetChange.y};
            if (!move->room.contains(now)) continue;
            const auto content = window_.hitTest(now);
            if (content.get() != move->view && isWithin(content.get(), *move->view) && !isWithin(content.get(), button))
                coveredBy(now, content);
        }
        // Only a modal layer over the screen (a busy overlay, a pop-up's dimmer) may hide all of it.
        if (covered && !reached && coveredByModalLayer(button, {shown.midX(), shown.midY()})) return std::nullopt;
        return covered;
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
    if (shown) Walk(window, found).visit(*shown, window.bounds(), std::nullopt);
    return found;
}

}  // namespace uikit
