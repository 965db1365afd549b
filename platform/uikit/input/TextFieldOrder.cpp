/*
 * Orders text fields by where they lie on the screen rather than by their place in the view tree.
 * Both entry points gather the focusable fields, sort them by position in one shared coordinate
 * space and compare with the current position. nextTextField stops after the last field and leaves
 * the focusing to its caller, while tabToTextField wraps round, stays within one layer of the
 * window and moves the focus itself.
 */
#include "platform/uikit/input/TextFieldOrder.h"

#include <algorithm>
#include <tuple>
#include <vector>

#include "platform/uikit/text/UITextField.h"
#include "platform/uikit/views/UIView.h"

namespace uikit {
namespace {

// Whether a person could put the focus into `field` now: shown and touchable, with all its ancestors.
bool focusable(const UITextField& field) {
    if (!field.canBecomeFirstResponder()) return false;
    for (const UIView* view = &field; view; view = view->superview().get())
        if (view->isHidden() || !view->isUserInteractionEnabled() || view->alpha() <= 0.01) return false;
    return true;
}

void collectTextFields(const std::shared_ptr<UIView>& view, std::vector<std::shared_ptr<UITextField>>& fields) {
    if (auto field = std::dynamic_pointer_cast<UITextField>(view); field && focusable(*field)) fields.push_back(std::move(field));
    // Hidden branches are walked too, but their fields drop out because focusable checks the
    // ancestors.
    for (const auto& subview : view->subviews()) collectTextFields(subview, fields);
}

// Where `view` starts in reading order within `root`'s coordinates.
std::tuple<CGFloat, CGFloat> place(const UIView& view, const UIView& root) {
    const CGPoint origin = view.convert(view.bounds().origin, &root);
    // The vertical position is compared first: a field at y 20, x 200 comes before one at y 21, x
    // 10, and x decides only at equal y.
    return {origin.y, origin.x};
}

// The fields of `tree` a person could focus, in reading order within `root`.
std::vector<std::shared_ptr<UITextField>> readingOrder(const std::shared_ptr<UIView>& tree, const UIView& root) {
    std::vector<std::shared_ptr<UITextField>> fields;
    collectTextFields(tree, fields);
    // A stable sort keeps fields that start at the same point in tree order.
    std::stable_sort(fields.begin(), fields.end(),
                     [&root](const auto& a, const auto& b) { return place(*a, root) < place(*b, root); });
    return fields;
}

}  // namespace

std::shared_ptr<UITextField> nextTextField(UITextField& field) {
    std::shared_ptr<UIView> root = field.sharedAs<UIView>();
    while (auto parent = root->superview()) root = parent;
    const auto here = place(field, *root);
    // The comparison is strict, so the field itself is never its own successor. It also works when
    // the field is not in the list, since only its place is used.
    for (const auto& candidate : readingOrder(root, *root))
        if (place(*candidate, *root) > here) return candidate;
    return nullptr;
}

bool tabToTextField(UIView& window, bool forward) {
    // A layer is a subview of the window (a screen, what is presented over it); fields put straight into the
    // window are one layer with it.
    const auto layerOf = [&window](const std::shared_ptr<UIView>& view) -> const UIView* {
        // Climbs until the parent is the window, which leaves the direct subview that contains the
        // view.
        auto layer = view;
        while (layer->superview().get() != &window) layer = layer->superview();
        return std::dynamic_pointer_cast<UITextField>(layer) ? &window : layer.get();
    };
    auto focus = std::dynamic_pointer_cast<UIView>(UIResponder::currentFirstResponder());
    // A focus in another window counts as none, and the search then starts from the front layer.
    if (focus && !focus->isDescendant(window)) focus.reset();
    const UIView* layer = nullptr;
    if (focus) {
        layer = layerOf(focus);
    } else {
        const auto& layers = window.subviews();
        // The last subview is in front, so the reverse search finds the top-most layer that is not
        // hidden.
        const auto shown = std::find_if(layers.rbegin(), layers.rend(), [](const auto& view) { return !view->isHidden(); });
        if (shown == layers.rend()) return false;
        layer = layerOf(*shown);
    }
    auto fields = readingOrder(window.sharedAs<UIView>(), window);
    // Without this, Tab could reach fields on a screen covered by a presented one.
    std::erase_if(fields, [&](const auto& field) { return layerOf(field) != layer; });
    if (fields.empty()) return false;
    // Starts as the wrap-round result: with the focus on the last of three fields, Tab finds none
    // after it and keeps the first.
    std::shared_ptr<UITextField> target = forward ? fields.front() : fields.back();
    if (focus) {
        // The focus may be on a view that is no text field; its position still tells which field
        // comes next.
        const auto here = place(*focus, window);
        if (forward) {
            const auto after = std::find_if(fields.begin(), fields.end(), [&](const auto& f) { return place(*f, window) > here; });
            if (after != fields.end()) target = *after;
        } else {
            // Searched from the back, so the nearest field before the focus is found and not the
            // first one in the list.
            const auto before = std::find_if(fields.rbegin(), fields.rend(), [&](const auto& f) { return place(*f, window) < here; });
            if (before != fields.rend()) target = *before;
        }
    }
    return target->becomeFirstResponder();
}

}  // namespace uikit
