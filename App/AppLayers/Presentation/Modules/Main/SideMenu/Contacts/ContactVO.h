#pragma once

#include <memory>
#include <optional>
#include <string>

#include "App/AppLayers/Presentation/Modules/Main/SideMenu/Contacts/ContactCellModel.h"
#include "Corvel/Contact/Office.h"

// One office that can be called, as the contacts list and the feedback form show it.
struct ContactVO {
    struct AddressInfo {
        std::string title;
        std::string description;
        std::string additionalInfo;
    };

    // The office's id.
    std::string id;
    // "" when the office has none.
    std::string phoneNumber;
    AddressInfo addressInfo;

    // The address (or ""), the e-mail and phone lines that the office has (e-mail first), the working hours (or "").
    static ContactVO make(const corvel::Office& office);
    // The office's e-mail and phone, those present, one per line.
    static std::string contactLines(const corvel::Office& office);
    // The office's row; taps on its call button go into `selected`.
    std::shared_ptr<ContactCellModel> makeCell(rx::PublishRelay<rx::Unit> selected,
                                               std::optional<uikit::UIEdgeInsets> customInset = std::nullopt) const;
};
