/*
 * Turns a tap on the pop-up's OK button into the text held at that moment, passed on only when the
 * selected tab is the one asked for.
 */
#include "App/AppLayers/Presentation/Modules/Main/ProductFilters/FilterNameConfirmations.h"

#include "App/AppLayers/Presentation/UIKit/Views/FilterNameEditView/FilterNameEditView.h"
#include "platform/uikit/controls/Streams.h"

namespace {

rx::Observable<std::string> confirmedName(const std::shared_ptr<FilterNameEditView>& popUp, int tab) {
    // Only the tap triggers; tab and text are merely sampled, so switching tabs or typing emits
    // nothing.
    return uikit::tap(popUp->tfInput()->btnOk())
        .withLatestFrom(popUp->saveTypeMenu()->selectedIndexRelay().asObservable())
        .filter([tab](int selected) { return selected == tab; })
        .withLatestFrom(popUp->textRelay().asObservable());
}

}  // namespace

rx::Observable<std::string> confirmedCurrentSetName(const std::shared_ptr<FilterNameEditView>& popUp) {
    return confirmedName(popUp, FilterNameEditView::currentSetTab);
}

rx::Observable<std::string> confirmedNewSetName(const std::shared_ptr<FilterNameEditView>& popUp) {
    return confirmedName(popUp, FilterNameEditView::newSetTab);
}
