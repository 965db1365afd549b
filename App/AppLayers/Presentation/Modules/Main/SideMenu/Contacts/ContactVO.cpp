/*
 * Flattens an office into display texts and a phone to dial, then builds its table row from them.
 */
#include "App/AppLayers/Presentation/Modules/Main/SideMenu/Contacts/ContactVO.h"

#include <utility>

ContactVO ContactVO::make(const corvel::Office& office) {
    return {.id = office.id,
            .phoneNumber = office.phone.value_or(""),
            .addressInfo = {.title = office.address.value_or(""),
                            .description = contactLines(office),
                            .additionalInfo = office.workingHours.value_or("")}};
}

std::string ContactVO::contactLines(const corvel::Office& office) {
    std::string lines;
    bool first = true;
    // The order here is the order shown: email above phone.
    for (const auto& line : {office.email, office.phone}) {
        if (!line) continue;
        // exchange returns the old flag, so the break precedes every line but the first: email and
        // phone give two lines, a phone alone gives one with no leading break.
        if (!std::exchange(first, false)) lines += '\n';
        lines += *line;
    }
    return lines;
}

std::shared_ptr<ContactCellModel> ContactVO::makeCell(rx::PublishRelay<rx::Unit> selected,
                                                     std::optional<uikit::UIEdgeInsets> customInset) const {
    return std::make_shared<ContactCellModel>(
        ContactCellModel::Model{.id = id,
                                .model = {.addressInfo = {.title = addressInfo.title,
                                                          .descriptionText = addressInfo.description,
                                                          .additionalInfo = addressInfo.additionalInfo}},
                                .phoneNumber = phoneNumber},
        std::move(selected), customInset);
}
