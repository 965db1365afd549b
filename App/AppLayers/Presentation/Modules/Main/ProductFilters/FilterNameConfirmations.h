#pragma once

#include <memory>
#include <string>

#include "platform/rx/Observable.h"

class FilterNameEditView;

// The names the naming pop-up confirms, by the tab selected at OK's tap: the current set's tab (update it) or the
// new set's tab (save a new one). Without tabs shown, the tab selected by the pop-up's mode still decides.
rx::Observable<std::string> confirmedCurrentSetName(const std::shared_ptr<FilterNameEditView>& popUp);
rx::Observable<std::string> confirmedNewSetName(const std::shared_ptr<FilterNameEditView>& popUp);
