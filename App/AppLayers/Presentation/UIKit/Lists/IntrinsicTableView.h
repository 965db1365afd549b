#pragma once

#include <memory>

#include "platform/uikit/lists/UITableView.h"

// A table as tall as its content, for a stack or scroll view that grows with the rows. Scrolling stays on;
// turning it off is the user's choice.
class IntrinsicTableView : public uikit::UITableView {
public:
    static std::shared_ptr<IntrinsicTableView> create(uikit::CGRect frame = {}, Style style = Style::plain) {
        return std::shared_ptr<IntrinsicTableView>(new IntrinsicTableView(frame, style));
    }

    void setContentSize(uikit::CGSize size) override;
    // The height of the rows as last laid out, the insets not added.
    uikit::CGSize intrinsicContentSize() const override;

protected:
    IntrinsicTableView(uikit::CGRect frame, Style style) : UITableView(frame, style) {}
};
