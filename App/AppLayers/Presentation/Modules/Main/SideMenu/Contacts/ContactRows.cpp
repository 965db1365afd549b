/*
 * Turns offices into contact rows and sends each tap on a call button, with that office's phone,
 * to one shared relay.
 */
#include "App/AppLayers/Presentation/Modules/Main/SideMenu/Contacts/ContactRows.h"

#include <utility>

#include "App/AppLayers/Presentation/Modules/Main/SideMenu/Contacts/ContactVO.h"
#include "platform/rx/Observable.h"

ContactRows::ContactRows(rx::PublishRelay<std::string> callNumber, std::optional<uikit::UIEdgeInsets> customInset)
    : customInset_(customInset),
      calls_([callNumber = std::move(callNumber)](const rx::PublishRelay<rx::Unit>& selected,
                                                   const rx::BehaviorRelay<std::string>& phone, rx::DisposeBag& bag) {
          // Only a tap emits, taking the phone held at that moment; a changed phone by itself
          // dials nothing.
          selected.asObservable().withLatestFrom(phone.asObservable()).bind(callNumber).disposed(bag);
      }) {}

std::vector<std::shared_ptr<ContactCellModel>> ContactRows::make(const std::vector<corvel::Office>& offices) {
    std::vector<std::shared_ptr<ContactCellModel>> rows;
    rows.reserve(offices.size());
    for (const auto& office : offices) {
        const ContactVO contact = ContactVO::make(office);
        rows.push_back(contact.makeCell(calls_(contact.id, contact.phoneNumber), customInset_));
    }
    // Ends the pass only after every office has asked for its output by id.
    calls_.endRebuild();
    return rows;
}
