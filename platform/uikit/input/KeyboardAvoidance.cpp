/*
 * Makes room for the focused input by shifting the bounds of its root view, or by changing the
 * inset and offset of the nearest scroll view around it. The first adjustment of a view saves its
 * original value, later ones start again from that value, and keyboardDidHide puts it back.
 * Switching to another view first undoes the earlier change, so at most one view is adjusted at a
 * time. Settings for single inputs, forms and screens are stored on those objects as associated
 * values.
 */
#include "platform/uikit/input/KeyboardAvoidance.h"

#include <algorithm>

#include "platform/core/RunLoop.h"
#include "platform/uikit/input/Keyboard.h"
#include "platform/uikit/input/TextFieldOrder.h"
#include "platform/uikit/lists/UIScrollView.h"
#include "platform/uikit/text/UITextField.h"
#include "platform/uikit/views/UIScreen.h"

namespace uikit {
namespace {

// The addresses of these constants serve as the keys for associated values; what they hold is
// never read.
const char distanceKey = 0;
const char toolbarKey = 0;
const char keptInSightKey = 0;
const char followsItselfKey = 0;

std::shared_ptr<UIScrollView> enclosingScrollView(const UIView& view) {
    for (auto ancestor = view.superview(); ancestor; ancestor = ancestor->superview())
        if (auto scrollView = std::dynamic_pointer_cast<UIScrollView>(ancestor)) return scrollView;
    return nullptr;
}

std::shared_ptr<UIView> rootOf(UIView& view) {
    std::shared_ptr<UIView> root = view.sharedAs<UIView>();
    while (auto parent = root->superview()) root = parent;
    return root;
}

// The search starts at the superview, so a mark on the input itself does not count.
bool insideScreenFollowingKeyboard(const UIView& input) {
    for (auto ancestor = input.superview(); ancestor; ancestor = ancestor->superview())
        if (ancestor->associatedValue(&followsItselfKey)) return true;
    return false;
}

// What the nearest form around `input` keeps in sight with it: none, or a view that shows.
std::shared_ptr<UIView> keptInSightWith(const UIView& input) {
    for (auto ancestor = input.superview(); ancestor; ancestor = ancestor->superview()) {
        const auto* value = ancestor->associatedValue(&keptInSightKey);
        if (!value) continue;
        auto kept = std::any_cast<std::weak_ptr<UIView>>(*value).lock();
        // The nearest form that names a view decides. If that view is gone or hidden, forms
        // further out are not asked.
        return kept && !kept->isHidden() ? kept : nullptr;
    }
    return nullptr;
}

// `input`'s extent in `space`, grown to take in `kept` as well when both fit into `room` with `distance` to spare.
CGRect extentInSight(UIView& input, const std::shared_ptr<UIView>& kept, const UIView& space, CGFloat room,
                     CGFloat distance) {
    const CGRect own = input.convert(input.bounds(), &space);
    if (!kept) return own;
    const CGRect both = own.unionWith(kept->convert(kept->bounds(), &space));
    // An input and button spanning 120 points together, with a distance of 10, need a room of 130;
    // with 129 only the input's own extent is used.
    return both.height() + distance <= room ? both : own;
}

// Where the view's bottom edge is on the screen.
CGFloat bottomOnScreen(UIView& view) {
    const auto root = rootOf(view);
    // Subtracting the bounds origin accounts for a root whose content is already shifted: with the
    // frame at 0 and a bounds origin of 50, a bottom edge at 400 in root coordinates is at 350 on
    // the screen.
    return root->frame().origin.y + view.convert(view.bounds(), root.get()).maxY() - root->bounds().origin.y;
}

}  // namespace

KeyboardToolbar::KeyboardToolbar(const std::shared_ptr<UIResponder>& input) {
    // The input keeps its toolbar as an associated value, so a strong reference back would form a
    // cycle and neither would be freed.
    std::weak_ptr<UIResponder> weakInput = input;
    // The item's own action is what the app sets; ending editing comes after it.
    class DoneItem final : public UIBarButtonItem {
    public:
        static std::shared_ptr<DoneItem> create(std::weak_ptr<UIResponder> input) {
            return std::shared_ptr<DoneItem>(new DoneItem(std::move(input)));
        }

        void sendAction() override {
            UIBarButtonItem::sendAction();
            // The app's action may have released the input, so it is locked only now.
            if (auto strong = input_.lock()) strong->resignFirstResponder();
        }

    private:
        explicit DoneItem(std::weak_ptr<UIResponder> input)
            : UIBarButtonItem(SystemItem::done), input_(std::move(input)) {}
        std::weak_ptr<UIResponder> input_;
    };
    done_ = DoneItem::create(weakInput);
    setItems({UIBarButtonItem::create(UIBarButtonItem::SystemItem::flexibleSpace), done_});
}

bool KeyboardToolbar::accessibilityPerformEscape() {
    // Goes through the item rather than resigning directly, so the app's action runs for Escape as
    // well.
    done_->sendAction();
    return true;
}

KeyboardAvoidance& KeyboardAvoidance::shared() {
    // Never destroyed, like every shared object of the platform: whatever still refers to it at exit finds it.
    static KeyboardAvoidance& avoidance = *new KeyboardAvoidance;
    return avoidance;
}

CGFloat KeyboardAvoidance::keyboardDistance(const UIResponder& input) {
    if (const auto* value = input.associatedValue(&distanceKey)) return std::any_cast<CGFloat>(*value);
    return shared().defaultDistance_;
}

void KeyboardAvoidance::setKeyboardDistance(UIResponder& input, CGFloat distance) {
    input.setAssociatedValue(&distanceKey, distance);
}

std::shared_ptr<KeyboardToolbar> KeyboardAvoidance::keyboardToolbar(UIResponder& input) {
    // The toolbar is created on the first request and stored with the input, so later calls return
    // the same one. The input must be owned by a shared_ptr for shared_from_this to work.
    return input.associatedValue<std::shared_ptr<KeyboardToolbar>>(
        &toolbarKey, [&input] { return KeyboardToolbar::create(input.shared_from_this()); });
}

void KeyboardAvoidance::setKeptInSight(UIView& form, const std::shared_ptr<UIView>& view) {
    form.setAssociatedValue(&keptInSightKey, std::weak_ptr<UIView>(view));
}

void KeyboardAvoidance::setFollowsKeyboardItself(UIView& screen) {
    screen.setAssociatedValue(&followsItselfKey, true);
}

std::shared_ptr<UIView> KeyboardAvoidance::accessoryViewFor(UIResponder& responder) const {
    // A responder's own accessory view is used even while avoidance is off.
    if (auto own = responder.inputAccessoryView()) return own;
    if (enabled_ && toolbarEnabled_ && responder.acceptsKeyInput()) return keyboardToolbar(responder);
    return nullptr;
}

void KeyboardAvoidance::keyboardDidShow(UIResponder& responder, CGFloat keyboardHeight) {
    auto* input = dynamic_cast<UIView*>(&responder);
    if (!enabled_ || !input) return;
    if (insideScreenFollowingKeyboard(*input)) {
        // What was moved for an input elsewhere goes back.
        keyboardDidHide();
        return;
    }
    // What the keyboard's coming changed in the layout (a button that rides above it) is in place before measuring.
    rootOf(*input)->layoutIfNeeded();
    if (const auto scrollView = enclosingScrollView(*input))
        scrollIntoView(*input, scrollView, keyboardHeight, keyboardDistance(responder));
    else
        lift(*input, keyboardHeight, keyboardDistance(responder));
}

void KeyboardAvoidance::lift(UIView& input, CGFloat keyboardHeight, CGFloat distance) {
    const auto root = rootOf(input);
    // An input without a superview is its own root, so there is nothing around it to shift.
    if (root.get() == &input) return;
    // The origin is saved only when a new root is taken on. Saving it again while lifted would
    // make the lifted position the one to return to.
    if (movedView_.lock() != root) {
        keyboardDidHide();
        movedView_ = root;
        movedViewOrigin_ = root->bounds().origin;
    }
    const CGFloat keyboardTop = UIScreen::main().bounds().height() - keyboardHeight;
    const CGFloat room = keyboardTop - root->safeAreaInsets().top;
    const CGRect shown = extentInSight(input, keptInSightWith(input), *root, room, distance);
    // Measured as if the root were not lifted, so moving from one input to the next gives the full
    // lift and not an addition to the last one.
    const CGFloat shownBottom = root->frame().origin.y + shown.maxY() - movedViewOrigin_.y;
    // On an 800 point screen with a 300 point keyboard the keyboard's top is at 500. An input
    // ending at 560 with a distance of 10 is lifted by 70; one ending at 400 gives a negative
    // value and stays put.
    const CGFloat lift = std::max(0.0, shownBottom + distance - keyboardTop);
    // The content moves up inside the root (a window stays where the screen is).
    CGRect bounds = root->bounds();
    bounds.origin.y = movedViewOrigin_.y + lift;
    root->setBounds(bounds);
}

void KeyboardAvoidance::scrollIntoView(UIView& input, const std::shared_ptr<UIScrollView>& scrollView,
                                       CGFloat keyboardHeight, CGFloat distance) {
    // As in lift, the inset is saved once per scroll view, before it is first enlarged.
    if (scrolledView_.lock() != scrollView) {
        keyboardDidHide();
        scrolledView_ = scrollView;
        scrolledViewInset_ = scrollView->contentInset();
    }
    const CGFloat keyboardTop = UIScreen::main().bounds().height() - keyboardHeight;
    // Only the overlap counts: with the keyboard's top at 500, a scroll view ending at 800 has 300
    // points covered, and one ending at 450 has none.
    const CGFloat covered = std::max(0.0, bottomOnScreen(*scrollView) - keyboardTop);
    UIEdgeInsets inset = scrolledViewInset_;
    // Added to the saved inset, not the current one, so repeated calls while typing do not pile
    // up.
    inset.bottom += covered;
    scrollView->setContentInset(inset);

    const CGFloat visibleHeight = scrollView->bounds().height() - covered;
    // What the form keeps in sight scrolls with the input only when it scrolls too.
    auto kept = keptInSightWith(input);
    if (kept && !kept->isDescendant(*scrollView)) kept.reset();
    const CGRect shown = extentInSight(input, kept, *scrollView, visibleHeight, distance);
    CGPoint offset = scrollView->contentOffset();
    // With 400 points visible from offset 0, an extent from 450 to 490 and a distance of 10 give
    // an offset of 100.
    if (shown.maxY() + distance > offset.y + visibleHeight) offset.y = shown.maxY() + distance - visibleHeight;
    // Comes second so that the top wins when the extent is taller than the visible part.
    if (shown.minY() < offset.y) offset.y = shown.minY();
    // The limits are read after the new inset is set, since the larger bottom inset is what allows
    // the last inputs to scroll clear of the keyboard.
    offset.y = std::clamp(offset.y, scrollView->minimumContentOffset().y, scrollView->maximumContentOffset().y);
    scrollView->setContentOffset(offset, true);
}

void KeyboardAvoidance::textFieldDidReturn(UITextField& field) {
    if (!enabled_) return;
    if (field.returnKeyType() == UIReturnKeyType::next) {
        if (const auto next = nextTextField(field)) {
            next->becomeFirstResponder();
            return;
        }
    }
    // Also reached when the key reads "next" but no further field can take the focus.
    field.resignFirstResponder();
}

void KeyboardAvoidance::textFieldDidChange(UITextField& field) {
    // Only inputs in a scroll view are followed while typing; a lifted root keeps its position.
    if (!enabled_ || !enclosingScrollView(field) || insideScreenFollowingKeyboard(field)) return;
    platform::RunLoop::main().post([weak = field.weakAs<UITextField>()] {
        const auto field = weak.lock();
        auto& avoidance = shared();
        const auto& keyboard = Keyboard::shared();
        // The task runs later, when the field may be gone, the focus elsewhere or the keyboard
        // down, so the conditions are tested afresh.
        if (!field || !field->isFirstResponder() || !avoidance.enabled_ || !keyboard.isVisible()) return;
        const auto scrollView = enclosingScrollView(*field);
        if (!scrollView) return;
        rootOf(*field)->layoutIfNeeded();
        avoidance.scrollIntoView(*field, scrollView, keyboard.visibleHeight(), keyboardDistance(*field));
    });
}

// Restores whatever is adjusted and does nothing when nothing is, so the other methods can call it
// before taking on a new view.
void KeyboardAvoidance::keyboardDidHide() {
    if (const auto scrollView = scrolledView_.lock()) {
        // Forgotten before the setters run, so a nested call would not restore it twice.
        scrolledView_.reset();
        scrollView->setContentInset(scrolledViewInset_);
        const CGPoint offset = scrollView->contentOffset();
        // The scroll position from before the keyboard is not brought back; the offset is only
        // pulled within the limits of the restored inset.
        scrollView->setContentOffset({offset.x, std::clamp(offset.y, scrollView->minimumContentOffset().y,
                                                           scrollView->maximumContentOffset().y)});
    }
    const auto root = movedView_.lock();
    movedView_.reset();
    if (!root) return;
    CGRect bounds = root->bounds();
    bounds.origin = movedViewOrigin_;
    root->setBounds(bounds);
}

}  // namespace uikit
