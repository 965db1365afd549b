/*
 * Declares the root view of the search screen, which creates both of its parts itself and hands
 * them out for the controller to bind.
 */
#pragma once

#include <memory>

#include "App/AppLayers/Presentation/UIKit/HeaderView/HeaderView.h"
#include "App/AppLayers/Presentation/UIKit/Views/SearchView/SearchContentView.h"

// The search screen: the header with its back button over the search body.
class SearchView : public uikit::UIView {
public:
    static std::shared_ptr<SearchView> create(uikit::CGRect frame = {0, 0, 320, 480});

    const std::shared_ptr<HeaderView>& headerView() const { return headerView_; }
    const std::shared_ptr<SearchContentView>& contentView() const { return contentView_; }

protected:
    // Not public, so that views come from `create()`, which also runs `setup()`.
    explicit SearchView(uikit::CGRect frame) : UIView(frame) {}
    void setup();

private:
    std::shared_ptr<HeaderView> headerView_ = HeaderView::create();
    std::shared_ptr<SearchContentView> contentView_ = SearchContentView::create();
};
