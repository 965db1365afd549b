#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/uikit/text/UILabel.h"

// A recommended category as a chip: one title inside a white box with a pale blue border.
class RecommendationView : public uikit::UIView {
public:
    static std::shared_ptr<RecommendationView> create(uikit::CGRect frame = {});

    const std::optional<std::string>& title() const { return title_; }
    // None empties the label; the chip keeps its border and insets.
    void setTitle(std::optional<std::string> title);

    const std::shared_ptr<uikit::UILabel>& lblTitle() const { return lblTitle_; }

protected:
    explicit RecommendationView(uikit::CGRect frame) : UIView(frame) {}
    virtual void setupViews();

private:
    std::optional<std::string> title_;
    std::shared_ptr<uikit::UILabel> lblTitle_ = uikit::UILabel::create();
};
