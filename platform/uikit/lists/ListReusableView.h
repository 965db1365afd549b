#pragma once

#include <string>

#include "platform/uikit/views/UIView.h"

namespace uikit {

class ListView;

// A view that a table or collection view makes from a registered class and reuses once it scrolls away:
// cells, section headers and footers, supplementary views.
class ListReusableView : public UIView {
public:
    static std::shared_ptr<ListReusableView> create(CGRect frame = {}) {
        return std::shared_ptr<ListReusableView>(new ListReusableView(frame));
    }

    const std::string& reuseIdentifier() const { return reuseIdentifier_; }
    // Called before the list hands the view out again; the view resets what the previous use left behind.
    virtual void prepareForReuse() {}

protected:
    explicit ListReusableView(CGRect frame = {}) : UIView(frame) {}

    void setReuseIdentifier(std::string identifier) { reuseIdentifier_ = std::move(identifier); }

private:
    friend class ListView;
    std::string reuseIdentifier_;
    // The kind the view was registered under (empty for cells), which its pool is kept by.
    std::string reuseKind_;
};

}  // namespace uikit
