#include "App/Common/Extensions/LabelLineSpacing.h"

#include "platform/uikit/text/UILabel.h"

void setLineSpacing(uikit::UILabel& label, uikit::CGFloat lineSpacing, uikit::CGFloat lineHeightMultiple) {
    const auto current = label.attributedText();
    if (!label.text() || !current) return;
    uikit::NSMutableAttributedString text(*current);
    // Each run keeps its own alignment and line breaking; only the two spacings change.
    for (const auto& run : current->runs()) {
        auto style = run.attributes.paragraphStyle.value_or(uikit::NSParagraphStyle{});
        style.lineSpacing = lineSpacing;
        style.lineHeightMultiple = lineHeightMultiple;
        text.addAttributes({.paragraphStyle = style}, run.range);
    }
    label.setAttributedText(text);
}
