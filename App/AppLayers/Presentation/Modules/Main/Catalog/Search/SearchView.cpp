/*
 * Stacks the search screen inside the safe area, with the header at the top and the search body
 * filling what is left.
 */
#include "App/AppLayers/Presentation/Modules/Main/Catalog/Search/SearchView.h"

#include "App/Shell/Config/UIConfig.h"
#include "platform/uikit/layout/ConstraintMaker.h"

using uikit::ConstraintMaker;

std::shared_ptr<SearchView> SearchView::create(uikit::CGRect frame) {
    std::shared_ptr<SearchView> view(new SearchView(frame));
    view->setup();
    return view;
}

void SearchView::setup() {
    setBackgroundColor(UIConfig::shared().colors.grayscale.white);
    addSubview(headerView_);
    addSubview(contentView_);
    // Both views are already in the hierarchy here, which constraints between them and this view's
    // guide need.
    headerView_->makeConstraints([this](ConstraintMaker& make) { make.top().left().right().equalTo(safeAreaLayoutGuide()); });
    contentView_->makeConstraints([this](ConstraintMaker& make) {
        make.top().equalTo(headerView_->bottomAnchor());
        make.left().bottom().right().equalTo(safeAreaLayoutGuide());
    });
}
