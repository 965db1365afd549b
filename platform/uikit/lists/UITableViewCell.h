#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/uikit/lists/ListReusableView.h"

namespace uikit {

// A row of a table. What it shows goes into its content view, which fills the cell.
class UITableViewCell : public ListReusableView {
public:
    enum class CellStyle { standard = 0, value1 = 1, value2 = 2, subtitle = 3 };
    enum class SelectionStyle { none = 0, blue = 1, gray = 2, standard = 3 };

    static std::shared_ptr<UITableViewCell> create(CellStyle style, const std::optional<std::string>& reuseIdentifier) {
        return std::shared_ptr<UITableViewCell>(new UITableViewCell(style, reuseIdentifier));
    }

    CellStyle style() const { return style_; }
    // Joins the cell as its subview once the cell is owned by a std::shared_ptr.
    const std::shared_ptr<UIView>& contentView();
    SelectionStyle selectionStyle() const { return selectionStyle_; }
    void setSelectionStyle(SelectionStyle style) { selectionStyle_ = style; }
    bool isSelected() const { return selected_; }
    virtual void setSelected(bool selected, bool animated = false);

    void layoutSubviews() override;
    // The content view's fitting size: what the cell shows decides its size.
    using UIView::systemLayoutSizeFitting;
    CGSize systemLayoutSizeFitting(CGSize target, UILayoutPriority horizontal, UILayoutPriority vertical) override;

protected:
    UITableViewCell(CellStyle style, const std::optional<std::string>& reuseIdentifier);

    void didMoveToSuperview() override { contentView(); }

private:
    CellStyle style_;
    std::shared_ptr<UIView> contentView_;
    SelectionStyle selectionStyle_ = SelectionStyle::standard;
    bool selected_ = false;
};

// A reusable section header or footer of a table, with its own content view.
class UITableViewHeaderFooterView : public ListReusableView {
public:
    static std::shared_ptr<UITableViewHeaderFooterView> create(const std::optional<std::string>& reuseIdentifier) {
        return std::shared_ptr<UITableViewHeaderFooterView>(new UITableViewHeaderFooterView(reuseIdentifier));
    }

    // Joins the view as its subview once the view is owned by a std::shared_ptr.
    const std::shared_ptr<UIView>& contentView();
    void layoutSubviews() override;
    using UIView::systemLayoutSizeFitting;
    CGSize systemLayoutSizeFitting(CGSize target, UILayoutPriority horizontal, UILayoutPriority vertical) override;

protected:
    explicit UITableViewHeaderFooterView(const std::optional<std::string>& reuseIdentifier);

    void didMoveToSuperview() override { contentView(); }

private:
    std::shared_ptr<UIView> contentView_;
};

}  // namespace uikit
