#pragma once

#include <memory>

#include "App/AppLayers/Presentation/Modules/Main/Profile/Profile/ProfileViewModelProtocol.h"
#include "platform/rx/DisposeBag.h"
#include "platform/uikit/controllers/UIViewController.h"

class ProfileView;

// The profile tab's root screen. Logout and the account's deletion are asked for confirmation first; the list and
// the save button stay above the keyboard, and the edited field within the part of the list that shows.
class ProfileViewController final : public uikit::UIViewController {
public:
    static std::shared_ptr<ProfileViewController> create();
    ~ProfileViewController() override;

    const std::shared_ptr<ProfileViewModelProtocol>& viewModel() const { return viewModel_; }
    void setViewModel(std::shared_ptr<ProfileViewModelProtocol> viewModel) { viewModel_ = std::move(viewModel); }
    // Made on first use.
    const std::shared_ptr<ProfileView>& customView();

    void loadView() override;
    // Without a view model by now the program stops.
    void viewDidLoad() override;

protected:
    ProfileViewController() = default;

private:
    void setupUI();
    void bindViewModel(const ProfileViewModelProtocol::Bindings& bindings);
    void bindCommands(const ProfileViewModelProtocol::Commands& commands);
    void bindKeyboard();
    void applyKeyboardHeight(uikit::CGFloat height);
    // Scrolls the list just enough to show the edited field between the header and the list's bottom.
    void keepEditedFieldInSight();
    void confirmDeleteAccount();
    void confirmLogout();
    // Asks `question` with yes and cancel; only yes sends `command`.
    void confirm(const char* questionKey, const rx::PublishRelay<rx::Unit>& command);

    std::shared_ptr<ProfileViewModelProtocol> viewModel_;
    rx::DisposeBag bag_;
    std::shared_ptr<ProfileView> customView_;
};
