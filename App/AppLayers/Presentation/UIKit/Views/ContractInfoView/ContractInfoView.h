#pragma once

#include <memory>
#include <optional>
#include <string>

#include "Corvel/Account/Contract.h"
#include "platform/rx/Binder.h"
#include "platform/rx/DisposeBag.h"
#include "platform/uikit/controls/UIButton.h"
#include "platform/uikit/text/UILabel.h"
#include "platform/uikit/views/UIImageView.h"

class GlobalSettingsService;

namespace di {
class Resolver;
}

// The 44-point strip under the header that names the contract prices and orders are shown under: "№" and the
// number with the contract's title, or, without a contract, a prompt and the client's brand logo from the server.
// A transparent button over the strip lets the screens open the contract choice.
class ContractInfoView : public uikit::UIView {
public:
    static constexpr uikit::CGFloat height = 44;

    // Takes the global settings service from `resolver`; without one the program stops with "not implemented".
    static std::shared_ptr<ContractInfoView> create(di::Resolver& resolver, uikit::CGRect frame = {});

    const std::optional<corvel::Contract>& contract() const { return contract_; }
    void setContract(std::optional<corvel::Contract> contract);
    // Stores each contract and shows it, on the main thread.
    rx::Binder<std::optional<corvel::Contract>> contractBinder();

    virtual void updateContract();
    // The brand logo at the server's files address followed by `path`, or the built-in one.
    virtual void loadLogo(const std::optional<std::string>& path);

    const std::shared_ptr<uikit::UILabel>& lblTitle() const { return lblTitle_; }
    const std::shared_ptr<uikit::UILabel>& lblSubTitle() const { return lblSubTitle_; }
    const std::shared_ptr<uikit::UIImageView>& imgLogo() const { return imgLogo_; }
    const std::shared_ptr<uikit::UIImageView>& imgVedraLogo() const { return imgVedraLogo_; }
    // The screens observe its taps.
    const std::shared_ptr<uikit::UIButton>& btnAction() const { return btnAction_; }

protected:
    ContractInfoView(uikit::CGRect frame, std::shared_ptr<GlobalSettingsService> settingService)
        : UIView(frame), settingService_(std::move(settingService)) {}
    virtual void setupViews();

private:
    std::optional<corvel::Contract> contract_;
    std::shared_ptr<GlobalSettingsService> settingService_;
    std::shared_ptr<uikit::UILabel> lblTitle_ = uikit::UILabel::create();
    std::shared_ptr<uikit::UILabel> lblSubTitle_ = uikit::UILabel::create();
    std::shared_ptr<uikit::UIImageView> imgLogo_ = uikit::UIImageView::create();
    std::shared_ptr<uikit::UIImageView> imgVedraLogo_ = uikit::UIImageView::create();
    std::shared_ptr<uikit::UIButton> btnAction_ = uikit::UIButton::create();
};
