#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "App/AppLayers/Presentation/Modules/Main/SideMenu/Contacts/ContactCellModel.h"
#include "App/AppLayers/Presentation/UIKit/RadioGroup/RadioGroupView.h"
#include "platform/rx/BehaviorRelay.h"
#include "platform/rx/Error.h"
#include "platform/rx/PublishRelay.h"
#include "platform/rx/Unit.h"

// What the feedback form's screen sees of its view model.
class FeedbackViewModelProtocol {
public:
    // The reply channel; a radio index is its value.
    enum class TypeCommunication { email = 0, phone = 1 };

    struct Commands {
        // The message after each edit.
        rx::PublishRelay<std::string> changeComment;
        // The reply address after each edit.
        rx::PublishRelay<std::string> changeEmail;
        rx::PublishRelay<rx::Unit> send;
        // The index of the chosen radio item.
        rx::PublishRelay<int> changeTypeCommunication;
        // The reply address when its editing ends.
        rx::PublishRelay<std::string> endChangeEmail;
        rx::PublishRelay<std::string> callNumber;
    };
    struct Bindings {
        rx::PublishRelay<bool> networkActivity;
        rx::PublishRelay<rx::Error> error;
        rx::BehaviorRelay<std::optional<std::vector<RadioGroupView::Item>>> radioGroupItems{std::nullopt};
        rx::BehaviorRelay<std::optional<std::string>> email{std::nullopt};
        rx::BehaviorRelay<std::optional<std::string>> comment{std::nullopt};
        rx::BehaviorRelay<std::optional<TypeCommunication>> typeCommunication{std::nullopt};
        rx::BehaviorRelay<bool> isEnableSendButton{false};
        // The text of an information alert.
        rx::PublishRelay<std::string> showAlert;
        // The offices of the customer's region, to call.
        rx::BehaviorRelay<std::optional<std::vector<std::shared_ptr<ContactCellModel>>>> contacts{std::nullopt};
    };

    virtual ~FeedbackViewModelProtocol() = default;
    virtual const Commands& commands() const = 0;
    virtual const Bindings& bindings() const = 0;
};
