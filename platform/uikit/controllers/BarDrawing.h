#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "platform/uikit/views/CGContext.h"
#include "platform/uikit/controllers/UIBarButtonItem.h"

namespace uikit {

class UINavigationController;

// What navigation bars, toolbars and tab bars draw alike.
namespace bars {

// The light bar colour of the phone and the hairline that parts a bar from the content.
inline UIColor background() { return {249.0 / 255, 249.0 / 255, 249.0 / 255}; }
inline UIColor hairline() { return {0, 0, 0, 0.3}; }

// Fills `bounds` and draws the hairline along the edge that faces the content.
void drawBackground(CGContext& context, CGRect bounds, const std::optional<UIColor>& fill,
                    const std::optional<UIColor>& line, bool lineAtTop);

// The title an item shows (system items their own words), in `tint`; semibold for done items, faded while
// disabled. None for spaces.
std::optional<NSAttributedString> itemTitle(const UIBarButtonItem& item, const UIColor& tint);

// Where each item stands when items lie in a row within `area`, vertically centred, 8 points apart; flexible
// spaces share what is left over. A space gets none.
std::vector<std::optional<CGRect>> itemFrames(const std::vector<std::shared_ptr<UIBarButtonItem>>& items, CGRect area);

// Draws items where `itemFrames` puts them. `tint` is the bar's; an item's own tint wins.
void drawItems(CGContext& context, const std::vector<std::shared_ptr<UIBarButtonItem>>& items, CGRect area,
               const UIColor& tint);

// Where a navigation bar of `bounds` shows the back button (the chevron and the back title) for the stack of
// `navigation`; none while its top controller has no way back.
std::optional<CGRect> backButtonArea(const UINavigationController& navigation, CGRect bounds);

}  // namespace bars
}  // namespace uikit
