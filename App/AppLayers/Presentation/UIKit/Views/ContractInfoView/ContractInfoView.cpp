/*
 * Lays out a one-line strip and switches it between two states, with a contract and without one.
 * Both setContract and the binder end in updateContract, which sets the texts and hidden flags
 * from contract_, so the strip can go back and forth between the states. The state without a
 * contract also reads the settings and passes their logo path to loadLogo, which shows a
 * downloaded logo or the built-in image. The settings are read at that moment and not observed, so
 * a logo that arrives later appears at the next update without a contract.
 */
#include "App/AppLayers/Presentation/UIKit/Views/ContractInfoView/ContractInfoView.h"

#include "App/AppLayers/Domain/Services/GlobalSettings/GlobalSettingsService.h"
#include "App/AppLayers/Domain/Services/Localization/LocalizationService.h"
#include "App/Common/Extensions/ServerAddress.h"
#include "App/Resources/R.h"
#include "App/Shell/Config/UIConfig.h"
#include "platform/di/Resolver.h"
#include "platform/kits/URL.h"
#include "platform/kits/images/WebImage.h"
#include "platform/uikit/layout/ConstraintMaker.h"

using uikit::ConstraintMaker;

// The constructor is protected, out of make_shared's reach, hence the plain new. setupViews runs
// after construction because it is virtual: called from the constructor, it would not reach an
// override.
std::shared_ptr<ContractInfoView> ContractInfoView::create(di::Resolver& resolver, uikit::CGRect frame) {
    auto service = resolver.require<GlobalSettingsService>();
    auto view = std::shared_ptr<ContractInfoView>(new ContractInfoView(frame, std::move(service)));
    view->setupViews();
    return view;
}

void ContractInfoView::setupViews() {
    const auto& look = UIConfig::shared();
    // Later subviews lie above earlier ones, so btnAction_ has to stay last to get the taps over
    // the labels and images.
    for (const auto& subview : std::initializer_list<std::shared_ptr<uikit::UIView>>{imgLogo_, lblTitle_, lblSubTitle_, imgVedraLogo_, btnAction_})
        addSubview(subview);
    const auto semibold = look.fonts.font(AppFonts::Family::myriadPro(AppFonts::Weight::heavy), 14);
    imgLogo_->setImage(R::image::icn_contract().image());
    imgLogo_->setContentMode(uikit::UIViewContentMode::scaleAspectFit);
    lblTitle_->setFont(semibold);
    lblTitle_->setTextColor(look.colors.grayscale.black_231F20);
    lblTitle_->setNumberOfLines(1);
    lblSubTitle_->setFont(semibold);
    lblSubTitle_->setTextColor(look.colors.grayscale.gray_B4B4B4);
    lblSubTitle_->setNumberOfLines(1);
    lblSubTitle_->setTextAlignment(uikit::NSTextAlignment::right);
    imgVedraLogo_->setContentMode(uikit::UIViewContentMode::scaleAspectFit);

    imgLogo_->makeConstraints([](ConstraintMaker& make) {
        make.left().equalToSuperview().offset(18);
        make.top().equalToSuperview().offset(10);
    });
    lblTitle_->makeConstraints([](ConstraintMaker& make) {
        make.left().equalToSuperview().offset(48);
        make.top().bottom().equalToSuperview().inset(12);
    });
    const auto title = lblTitle_;
    lblSubTitle_->makeConstraints([title](ConstraintMaker& make) {
        make.top().equalTo(title->topAnchor());
        make.bottom().equalTo(title->bottomAnchor());
        make.left().equalTo(title->rightAnchor()).offset(10);
        make.right().equalToSuperview().inset(20);
    });
    // The brand logo takes the same place at the right as the subtitle, which works because
    // updateContract hides one whenever it shows the other. The gap to the title is a minimum
    // here, as the width is fixed at 68.
    imgVedraLogo_->makeConstraints([title](ConstraintMaker& make) {
        make.top().equalTo(title->topAnchor());
        make.bottom().equalTo(title->bottomAnchor());
        make.left().greaterThanOrEqualTo(title->rightAnchor()).offset(10);
        make.right().equalToSuperview().inset(20);
        make.width().equalTo(68);
    });
    btnAction_->makeConstraints([](ConstraintMaker& make) { make.edges().equalToSuperview(); });
    makeConstraints([](ConstraintMaker& make) { make.height().equalTo(height); });
    // contract_ is still empty here, so a new strip starts with the prompt and the logo.
    updateContract();
}

void ContractInfoView::setContract(std::optional<corvel::Contract> contract) {
    contract_ = std::move(contract);
    updateContract();
}

// The binder holds the strip weakly: it does not keep the strip alive, and values that come after
// the strip is gone are dropped.
rx::Binder<std::optional<corvel::Contract>> ContractInfoView::contractBinder() {
    return rx::Binder<std::optional<corvel::Contract>>(
        weakAs<ContractInfoView>(),
        [](ContractInfoView& view, const std::optional<corvel::Contract>& contract) { view.setContract(contract); });
}

void ContractInfoView::updateContract() {
    if (contract_) {
        lblTitle_->setText("№" + contract_->number);
        lblSubTitle_->setText(contract_->title);
        lblSubTitle_->setHidden(false);
        imgVedraLogo_->setHidden(true);
        return;
    }
    lblTitle_->setText(LocalizationService::localized("products_list_no_contract"));
    lblSubTitle_->setText("");
    lblSubTitle_->setHidden(true);
    imgVedraLogo_->setHidden(false);
    const auto& settings = settingService_->settingsRelay.value();
    // Missing settings and settings without a logo both reach loadLogo as no path, which leads to
    // the built-in image.
    loadLogo(settings ? settings->logo : std::nullopt);
}

void ContractInfoView::loadLogo(const std::optional<std::string>& path) {
    kits::WebImage::setIndicatorType(imgVedraLogo_, kits::ImageIndicatorType::activity);
    // A download left from an earlier call is cancelled before the image changes, so that its late
    // result does not replace what this call shows.
    kits::WebImage::cancelDownload(imgVedraLogo_);
    imgVedraLogo_->setImage(std::nullopt);
    // The logo's path follows the files address as it stands, doubled slashes and all.
    if (path) {
        const auto address = serverFilesAddress() + *path;
        // An address that does not parse, such as one ending in "/clients/my logo.png" with its
        // space, falls through to the built-in logo below.
        if (kits::URL::fromString(address)) {
            // The built-in logo is also the placeholder, so it is what shows until the server's
            // image is there, or if it cannot be loaded.
            kits::WebImage::setImage(imgVedraLogo_, address, R::image::icn_vedra_logo().image(),
                                     kits::WebImageOptions{.fadeDuration = 0.25});
            return;
        }
    }
    imgVedraLogo_->setImage(R::image::icn_vedra_logo().image());
}
