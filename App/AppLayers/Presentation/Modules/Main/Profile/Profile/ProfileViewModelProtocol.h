#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "App/AppLayers/Presentation/Modules/Main/Profile/Profile/Views/TesterCountryItem.h"
#include "Corvel/Account/Contract.h"
#include "platform/rx/BehaviorRelay.h"
#include "platform/rx/Error.h"
#include "platform/rx/PublishRelay.h"
#include "platform/rx/Unit.h"

// What the profile screen's controller sees of its view model.
class ProfileViewModelProtocol {
public:
    enum class EditableField { firstName, lastName, patronomycName };

    // The three names; an absent one is not given (in the edits: not edited).
    struct UserData {
        std::optional<std::string> firstName;
        std::optional<std::string> lastName;
        std::optional<std::string> patronomycName;

        // A copy with `field` set to `text`; an empty text stays an empty text.
        UserData replacing(EditableField field, std::string text) const;
        // Whether an edit given here is new to `shown`: absent there or not equal; fields not given are ignored.
        bool differs(const UserData& shown) const;
        // Newly loaded names with these edits laid over them: a field edited away from `before` (the names
        // loaded until now, none before the first) keeps its edit, every other field takes the loaded name.
        UserData laidOver(const UserData& loaded, const std::optional<UserData>& before) const;
        friend bool operator==(const UserData&, const UserData&) = default;
    };

    struct Commands {
        rx::PublishRelay<rx::Unit> logout;
        rx::PublishRelay<rx::Unit> selectContract;
        rx::PublishRelay<rx::Unit> selectRegion;
        rx::PublishRelay<rx::Unit> saveChanges;
        rx::PublishRelay<std::pair<EditableField, std::string>> fieldChange;
        rx::PublishRelay<rx::Unit> changeEmail;
        rx::PublishRelay<rx::Unit> changePassword;
        rx::PublishRelay<rx::Unit> blockAccount;
        // The tester switch's value; only switching off acts.
        rx::PublishRelay<bool> customChangeTesterMode;
        rx::PublishRelay<TesterCountryItem> selectRegionTesterMode;
    };

    struct Bindings {
        rx::BehaviorRelay<bool> networkActivity{false};
        // A save or a deletion runs.
        rx::PublishRelay<bool> isSaving;
        rx::PublishRelay<rx::Error> error;
        rx::BehaviorRelay<bool> hasChanges{false};
        rx::BehaviorRelay<std::optional<corvel::Contract>> contract{std::nullopt};
        rx::BehaviorRelay<std::string> region{std::string()};
        rx::BehaviorRelay<std::string> phone{std::string()};
        rx::BehaviorRelay<std::string> email{std::string()};
        rx::BehaviorRelay<std::optional<UserData>> userDataChanges{std::nullopt};
        rx::BehaviorRelay<bool> editable{false};
        rx::BehaviorRelay<bool> isTesterMode{false};
        rx::BehaviorRelay<bool> isCustomSettingTesterMode{false};
        rx::BehaviorRelay<std::optional<TesterCountryItem>> currentCountryTesterMode{std::nullopt};
        rx::BehaviorRelay<std::optional<std::vector<TesterCountryItem>>> countries{std::nullopt};
        rx::BehaviorRelay<bool> isHiddenChangePassword{false};
    };

    virtual ~ProfileViewModelProtocol() = default;
    virtual const Commands& commands() const = 0;
    virtual const Bindings& bindings() const = 0;
};
