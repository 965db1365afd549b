#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/uikit/views/UIColor.h"

namespace uikit {

// An item of a toolbar: a titled button or a space. Its action is a target (held weakly) and a member of it,
// or a plain handler.
class UIBarButtonItem {
public:
    enum class Style { plain, done };
    enum class SystemItem { flexibleSpace, fixedSpace, done, cancel };

    static std::shared_ptr<UIBarButtonItem> create(std::optional<std::string> title, Style style,
                                                   std::function<void()> action = {}) {
        return std::shared_ptr<UIBarButtonItem>(new UIBarButtonItem(std::move(title), style, std::move(action)));
    }
    static std::shared_ptr<UIBarButtonItem> create(SystemItem item, std::function<void()> action = {}) {
        return std::shared_ptr<UIBarButtonItem>(new UIBarButtonItem(item, std::move(action)));
    }
    virtual ~UIBarButtonItem() = default;

    const std::optional<std::string>& title() const { return title_; }
    void setTitle(std::optional<std::string> title) { title_ = std::move(title); }
    Style style() const { return style_; }
    std::optional<SystemItem> systemItem() const { return systemItem_; }
    bool isEnabled() const { return enabled_; }
    void setEnabled(bool enabled) { enabled_ = enabled; }
    const std::optional<UIColor>& tintColor() const { return tintColor_; }
    void setTintColor(std::optional<UIColor> color) { tintColor_ = color; }
    bool isSpace() const;

    void setAction(std::function<void()> action) { action_ = std::move(action); }
    // Replaces the action by `method` of `target`; nothing happens once the target is gone.
    template <typename T>
    void setTarget(const std::shared_ptr<T>& target, void (T::*method)()) {
        std::weak_ptr<T> weak = target;
        action_ = [weak, method] {
            if (auto strong = weak.lock()) (strong.get()->*method)();
        };
    }
    // What a tap on the item does (nothing while disabled or for a space).
    virtual void sendAction();

protected:
    UIBarButtonItem(std::optional<std::string> title, Style style, std::function<void()> action = {});
    explicit UIBarButtonItem(SystemItem item, std::function<void()> action = {});

private:
    std::optional<std::string> title_;
    Style style_ = Style::plain;
    std::optional<SystemItem> systemItem_;
    bool enabled_ = true;
    std::optional<UIColor> tintColor_;
    std::function<void()> action_;
};

}  // namespace uikit
