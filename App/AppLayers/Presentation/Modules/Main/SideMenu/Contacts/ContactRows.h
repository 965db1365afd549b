#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "App/AppLayers/Domain/Services/CellModels/RowOutputs.h"
#include "App/AppLayers/Presentation/Modules/Main/SideMenu/Contacts/ContactCellModel.h"
#include "Corvel/Contact/Office.h"
#include "platform/rx/PublishRelay.h"

// The rows of offices that can be called, in the contacts list and the feedback form's phone list. A row's call
// button dials the phone its office has now, however often the list is rebuilt while the row stays on screen.
class ContactRows {
public:
    // Each tap on a call button sends the office's phone ("" without one) to `callNumber`.
    explicit ContactRows(rx::PublishRelay<std::string> callNumber,
                         std::optional<uikit::UIEdgeInsets> customInset = std::nullopt);

    // One row per office, in order.
    std::vector<std::shared_ptr<ContactCellModel>> make(const std::vector<corvel::Office>& offices);

private:
    std::optional<uikit::UIEdgeInsets> customInset_;
    RowOutputs<rx::PublishRelay<rx::Unit>, std::string> calls_;
};
