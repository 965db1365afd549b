#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/uikit/text/UILabel.h"

// The status badge of a request: a pill 21 points high, coloured by its style.
class StatusView : public uikit::UIView {
public:
    // Five fixed looks, or the colours the server sends for a status.
    class Style {
    public:
        static Style custom(uikit::UIColor textColor, uikit::UIColor backgroundColor) {
            return Style(Kind::custom, textColor, backgroundColor);
        }
        static Style promotion() { return Style(Kind::promotion); }
        static Style execute() { return Style(Kind::execute); }
        static Style cancel() { return Style(Kind::cancel); }
        static Style ready() { return Style(Kind::ready); }
        static Style awaiting() { return Style(Kind::awaiting); }

        uikit::UIColor backgroundColor() const;
        uikit::UIColor textColor() const;
        // Built-in looks are equal by kind; custom ones by their two colours.
        bool operator==(const Style& other) const;

    private:
        enum class Kind { custom, promotion, execute, cancel, ready, awaiting };
        explicit Style(Kind kind, uikit::UIColor textColor = {}, uikit::UIColor backgroundColor = {})
            : kind_(kind), textColor_(textColor), backgroundColor_(backgroundColor) {}

        Kind kind_;
        uikit::UIColor textColor_;
        uikit::UIColor backgroundColor_;
    };

    static constexpr uikit::CGFloat height = 21;

    static std::shared_ptr<StatusView> create(uikit::CGRect frame = {});

    const std::optional<Style>& style() const { return style_; }
    // None keeps the colours shown.
    void setStyle(std::optional<Style> style);
    const std::string& title() const { return title_; }
    void setTitle(std::string title);
    uikit::CGFloat cornerRadius() const { return cornerRadius_; }
    const std::shared_ptr<uikit::UILabel>& lblTitle() const { return lblTitle_; }

protected:
    explicit StatusView(uikit::CGRect frame) : UIView(frame) {}
    virtual void setupViews();

private:
    std::optional<Style> style_;
    std::string title_;
    uikit::CGFloat cornerRadius_ = 10;
    std::shared_ptr<uikit::UILabel> lblTitle_ = uikit::UILabel::create();
};
