/*
 * Declares a row that keeps its title and buttons as optionals and mirrors each into a label or a
 * stack when it is set. Instances come from create(), since the constructor alone leaves the row
 * without its subviews.
 */
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "App/AppLayers/Presentation/UIKit/HeaderView/HeaderButtons.h"
#include "platform/uikit/layout/UIStackView.h"
#include "platform/uikit/text/UILabel.h"

// A simpler header row: a large title with header buttons on its right.
class HeaderViewTitleWithButtons : public uikit::UIView {
public:
    // The least room between the title and the buttons.
    static constexpr uikit::CGFloat titleSpacing = 10;

    static std::shared_ptr<HeaderViewTitleWithButtons> create(uikit::CGRect frame = {});

    const std::optional<std::string>& title() const { return title_; }
    void setTitle(std::optional<std::string> title);
    const std::optional<std::vector<std::shared_ptr<HeaderButton>>>& buttons() const { return buttons_; }
    void setButtons(std::optional<std::vector<std::shared_ptr<HeaderButton>>> buttons);

    const std::shared_ptr<uikit::UILabel>& lblTitle() const { return lblTitle_; }
    const std::shared_ptr<uikit::UIStackView>& rightContainer() const { return rightContainer_; }

    void layoutSubviews() override;

protected:
    explicit HeaderViewTitleWithButtons(uikit::CGRect frame) : UIView(frame) {}
    // An override has to call this version too, or the label and the stack never enter the row.
    virtual void setupViews();

private:
    // Kept beside the stack's own list, so no value and an empty list stay distinct although both
    // show no buttons.
    std::optional<std::vector<std::shared_ptr<HeaderButton>>> buttons_;
    std::optional<std::string> title_;
    std::shared_ptr<uikit::UILabel> lblTitle_ = uikit::UILabel::create();
    std::shared_ptr<uikit::UIStackView> rightContainer_ = uikit::UIStackView::create();
};
