/*
 * Sets up a pop-up sheet from views the caller has made, and keeps no state of its own. The
 * background goes into the panel before the column, so the rows are drawn over it.
 */
#include "App/AppLayers/Presentation/UIKit/BottomPanel/BottomPanel.h"

#include "App/Shell/Config/UIConfig.h"
#include "platform/uikit/layout/ConstraintMaker.h"
#include "platform/uikit/layout/UIStackView.h"
#include "platform/uikit/text/UILabel.h"

using uikit::ConstraintMaker;

// The background and the column must already be held by shared pointers, because sharedAs() hands
// that ownership to addSubview().
void setupBottomPanel(uikit::UIView& panel, uikit::UIView& background, uikit::UIStackView& column, uikit::UILabel& title,
                      const std::string& text) {
    const auto& look = UIConfig::shared();
    panel.setClipsToBounds(true);
    // Only the upper corners show rounded: the sheet runs 12 points below the clipped bottom.
    background.setBackgroundColor(look.colors.grayscale.white);
    background.layer().setCornerRadius(12);
    panel.addSubview(background.sharedAs<uikit::UIView>());
    // The overhang equals the corner radius. In a panel 200 points high the background is 212
    // high, so its lower curves begin at 200, just where the panel clips.
    background.makeConstraints([](ConstraintMaker& make) {
        make.left().right().top().equalToSuperview();
        make.bottom().equalToSuperview().offset(12);
    });
    column.setAxis(uikit::UILayoutAxis::vertical);
    column.setDistribution(uikit::UIStackView::Distribution::fill);
    column.setAlignment(uikit::UIStackView::Alignment::fill);
    panel.addSubview(column.sharedAs<uikit::UIView>());
    column.makeConstraints([](ConstraintMaker& make) { make.edges().equalToSuperview(); });

    title.setText(text);
    title.setFont(look.fonts.font(AppFonts::Family::myriadPro(AppFonts::Weight::regular), 16));
    title.setTextColor(look.colors.grayscale.black_231F20);
    title.setTextAlignment(uikit::NSTextAlignment::center);
}
