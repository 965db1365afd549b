/*
 * Declares a plain list view that is filled through a single setter and keeps the built rows, not
 * the items, as its state.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/uikit/layout/UIStackView.h"
#include "platform/uikit/views/UIView.h"

// The request's details as title and value rows, one under another.
class RequestInfoPropertiesView : public uikit::UIView {
public:
    struct Item {
        std::string title;
        std::string value;

        bool operator==(const Item&) const = default;
    };

    static std::shared_ptr<RequestInfoPropertiesView> create(uikit::CGRect frame = {});

    // Rebuilds the rows.
    void setItems(const std::vector<Item>& items);

    const std::shared_ptr<uikit::UIStackView>& stvContent() const { return stvContent_; }

protected:
    // Leaves the view without its stack in place, so instances come from `create`, which also runs
    // setupViews.
    explicit RequestInfoPropertiesView(uikit::CGRect frame) : UIView(frame) {}
    void setupViews();

private:
    std::shared_ptr<uikit::UIStackView> stvContent_ = uikit::UIStackView::create();
};
