/*
 * Builds a tab from one button and fits the title to the space layout gives it. Set-up fixes the
 * font, insets and shadow once; each layout pass then tries the title from full size downwards.
 * Neither setter redraws: `updateAppearance` has to follow `setIsSelected`, and the text measured
 * and shown is the button's own title, which is set apart from `title_`.
 */
#include "App/AppLayers/Presentation/UIKit/TabSegment/TabSegmentItemView.h"

#include <algorithm>
#include <string>
#include <vector>

#include "App/Common/Extensions/ViewHelpers.h"
#include "App/Shell/Config/UIConfig.h"
#include "platform/uikit/controls/Streams.h"
#include "platform/uikit/layout/ConstraintMaker.h"
#include "platform/uikit/text/TextMeasurement.h"

namespace {

uikit::UIFont titleFont() {
    return UIConfig::shared().fonts.font(AppFonts::Family::myriadPro(AppFonts::Weight::heavy),
                                         TabSegmentItemView::titleFontSize);
}

}  // namespace

using uikit::CGFloat;

std::shared_ptr<TabSegmentItemView> TabSegmentItemView::create(uikit::CGRect frame) {
    auto view = std::shared_ptr<TabSegmentItemView>(new TabSegmentItemView(frame));
    view->setupViews();
    return view;
}

void TabSegmentItemView::setupViews() {
    addSubview(btnTab_);
    btnTab_->makeConstraints([](uikit::ConstraintMaker& make) { make.edges().equalToSuperview(); });
    const auto label = btnTab_->titleLabel();
    label->setFont(titleFont());
    label->setNumberOfLines(2);
    label->setTextAlignment(uikit::NSTextAlignment::center);
    btnTab_->setContentEdgeInsets({0, titleInset, 0, titleInset});
    uikit::tap(btnTab_).bind(tap_).disposed(bag_);
    layer().setShadowColor(uikit::UIColor::gray());
    layer().setShadowOffset({0, 2});
    layer().setShadowRadius(3);
    layer().setShadowOpacity(0.2F);
    roundCorners(*btnTab_, 4);
}

void TabSegmentItemView::layoutSubviews() {
    UIView::layoutSubviews();
    fitTitle();
}

void TabSegmentItemView::fitTitle() {
    const auto measurer = uikit::textMeasurer();
    const auto title = btnTab_->currentTitle();
    const auto room = btnTab_->bounds().insetBy(btnTab_->contentEdgeInsets());
    // Without a measurer, a title or any room, as before the first real layout, the font stays as
    // it is.
    if (!measurer || !title || title->empty() || room.width() <= 0 || room.height() <= 0) return;
    std::vector<std::string> words;
    // Splits at spaces and skips empty pieces, so "ab  c" gives "ab" and "c". The last word ends
    // at the string's size, as `find` returns npos there.
    for (std::size_t start = 0; start < title->size();) {
        const auto end = std::min(title->find(' ', start), title->size());
        if (end > start) words.push_back(title->substr(start, end - start));
        start = end + 1;
    }
    // A size is refused if a single word is wider than the room, since that word would be broken
    // in the middle. One line is then accepted whatever the room's height, two only if they fit
    // it: with 34 points of room, two lines of 20 are refused and two of 17 pass.
    const auto fits = [&](const uikit::UIFont& font) {
        for (const auto& word : words)
            if (measurer->measure(uikit::NSAttributedString(word, {.font = font}), {}).width > room.width()) return false;
        const CGFloat line = measurer->lineHeight(font);
        const CGFloat height =
            measurer->measure(uikit::NSAttributedString(*title, {.font = font}), {.maxWidth = room.width()}).height;
        return height <= line || (height <= 2 * line && height <= room.height());
    };
    // Starts from full size on every pass, not from the label's current font, so a shrunken title
    // grows back when the tab gets wider.
    auto font = titleFont();
    // 16 * 0.1 is 1.6, so the half-point steps end at 2, which is then used even if the title
    // still does not fit.
    const CGFloat smallest = titleFontSize * minimumTitleScale;
    while (!fits(font) && font.pointSize() - 0.5 >= smallest) font = font.withSize(font.pointSize() - 0.5);
    const auto label = btnTab_->titleLabel();
    label->setPreferredMaxLayoutWidth(room.width());
    // Set only when the size differs, so a pass that changes nothing leaves the font alone during
    // layout.
    if (label->font().pointSize() != font.pointSize()) label->setFont(font);
}

void TabSegmentItemView::updateAppearance() {
    const auto& colors = UIConfig::shared().colors;
    // The unselected tab is clear, which lets the strip's own background show through.
    btnTab_->setBackgroundColor(isSelected_ ? colors.grayscale.white : uikit::UIColor::clear());
    btnTab_->setTitleColor(isSelected_ ? colors.grayscale.black_231F20 : colors.blue.blue_002E81,
                           uikit::UIButton::State::normal);
}
