/*
 * Builds bar items from a title or a system item and runs their action on a tap, unless the item
 * is disabled, a space or without an action.
 */
#include "platform/uikit/controllers/UIBarButtonItem.h"

namespace uikit {

UIBarButtonItem::UIBarButtonItem(std::optional<std::string> title, Style style, std::function<void()> action)
    : title_(std::move(title)), style_(style), action_(std::move(action)) {}

// Only `done` takes the done style; no title is set here, so `title()` gives none.
UIBarButtonItem::UIBarButtonItem(SystemItem item, std::function<void()> action)
    : style_(item == SystemItem::done ? Style::done : Style::plain), systemItem_(item), action_(std::move(action)) {}

bool UIBarButtonItem::isSpace() const {
    return systemItem_ == SystemItem::flexibleSpace || systemItem_ == SystemItem::fixedSpace;
}

void UIBarButtonItem::sendAction() {
    if (!enabled_ || isSpace() || !action_) return;
    // A copy: the action may replace itself.
    const auto action = action_;
    action();
}

}  // namespace uikit
