#include "platform/uikit/input/KeyboardAvoidance.h"

#include <algorithm>

#include "platform/uikit/views/UIScreen.h"
#include "platform/uikit/lists/UIScrollView.h"

namespace uikit {
namespace {

const char distanceKey = 0;
const char toolbarKey = 0;

std::shared_ptr<UIScrollView> enclosingScrollView(const UIView& view) {
    for (auto ancestor = view.superview(); ancestor; ancestor = ancestor->superview())
        if (auto scrollView = std::dynamic_pointer_cast<UIScrollView>(ancestor)) return scrollView;
    return nullptr;
}

// Where the view's bottom edge is on the screen.
CGFloat bottomOnScreen(UIView& view) {
    std::shared_ptr<UIView> root = view.sharedAs<UIView>();
    while (auto parent = root->superview()) root = parent;
    return root->frame().origin.y + view.convert(view.bounds(), root.get()).maxY() - root->bounds().origin.y;
}

}  // namespace

KeyboardToolbar::KeyboardToolbar(const std::shared_ptr<UIResponder>& input) {
    std::weak_ptr<UIResponder> weakInput = input;
    // The item's own action is what the app sets; ending editing comes after it.
    class DoneItem final : public UIBarButtonItem {
    public:
        static std::shared_ptr<DoneItem> create(std::weak_ptr<UIResponder> input) {
            return std::shared_ptr<DoneItem>(new DoneItem(std::move(input)));
        }

        void sendAction() override {
            UIBarButtonItem::sendAction();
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

KeyboardAvoidance& KeyboardAvoidance::shared() {
    static KeyboardAvoidance avoidance;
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
    return input.associatedValue<std::shared_ptr<KeyboardToolbar>>(
        &toolbarKey, [&input] { return KeyboardToolbar::create(input.shared_from_this()); });
}

std::shared_ptr<UIView> KeyboardAvoidance::accessoryViewFor(UIResponder& responder) const {
    if (auto own = responder.inputAccessoryView()) return own;
    if (enabled_ && toolbarEnabled_ && responder.acceptsKeyInput()) return keyboardToolbar(responder);
    return nullptr;
}

void KeyboardAvoidance::keyboardDidShow(UIResponder& responder, CGFloat keyboardHeight) {
    auto* input = dynamic_cast<UIView*>(&responder);
    if (!enabled_ || !input) return;
    if (const auto scrollView = enclosingScrollView(*input)) {
        scrollIntoView(*input, scrollView, keyboardHeight, keyboardDistance(responder));
        return;
    }
    std::shared_ptr<UIView> root = input->sharedAs<UIView>();
    while (auto parent = root->superview()) root = parent;
    if (root.get() == input) return;
    if (movedView_.lock() != root) {
        keyboardDidHide();
        movedView_ = root;
        movedViewOrigin_ = root->frame().origin;
    }
    const CGRect inRoot = input->convert(input->bounds(), root.get());
    const CGFloat inputBottom = movedViewOrigin_.y + inRoot.maxY() - root->bounds().origin.y;
    const CGFloat keyboardTop = UIScreen::main().bounds().height() - keyboardHeight;
    const CGFloat lift = std::max(0.0, inputBottom + keyboardDistance(responder) - keyboardTop);
    CGRect frame = root->frame();
    frame.origin.y = movedViewOrigin_.y - lift;
    root->setFrame(frame);
}

void KeyboardAvoidance::scrollIntoView(UIView& input, const std::shared_ptr<UIScrollView>& scrollView,
                                       CGFloat keyboardHeight, CGFloat distance) {
    if (scrolledView_.lock() != scrollView) {
        keyboardDidHide();
        scrolledView_ = scrollView;
        scrolledViewInset_ = scrollView->contentInset();
    }
    const CGFloat keyboardTop = UIScreen::main().bounds().height() - keyboardHeight;
    const CGFloat covered = std::max(0.0, bottomOnScreen(*scrollView) - keyboardTop);
    UIEdgeInsets inset = scrolledViewInset_;
    inset.bottom += covered;
    scrollView->setContentInset(inset);

    const CGRect field = input.convert(input.bounds(), scrollView.get());
    const CGFloat visibleHeight = scrollView->bounds().height() - covered;
    CGPoint offset = scrollView->contentOffset();
    if (field.maxY() + distance > offset.y + visibleHeight) offset.y = field.maxY() + distance - visibleHeight;
    if (field.minY() < offset.y) offset.y = field.minY();
    offset.y = std::clamp(offset.y, scrollView->minimumContentOffset().y, scrollView->maximumContentOffset().y);
    scrollView->setContentOffset(offset, true);
}

void KeyboardAvoidance::keyboardDidHide() {
    if (const auto scrollView = scrolledView_.lock()) {
        scrolledView_.reset();
        scrollView->setContentInset(scrolledViewInset_);
        const CGPoint offset = scrollView->contentOffset();
        scrollView->setContentOffset({offset.x, std::clamp(offset.y, scrollView->minimumContentOffset().y,
                                                           scrollView->maximumContentOffset().y)});
    }
    const auto root = movedView_.lock();
    movedView_.reset();
    if (!root) return;
    CGRect frame = root->frame();
    frame.origin = movedViewOrigin_;
    root->setFrame(frame);
}

}  // namespace uikit
