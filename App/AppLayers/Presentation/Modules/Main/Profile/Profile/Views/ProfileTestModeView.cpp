/*
 * Lays out the tester block as a vertical stack and moves it between two modes, the country list
 * or the current country. Countries come in through setItems and setCurrentCountry, and a choice
 * leaves through selectedCountryItem as the entry of items_ at the selected row. That lookup holds
 * because updateItems makes one row per item in the same order. Items need to be set before the
 * current country, since selecting its row searches items_ as they are at that moment.
 */
#include "App/AppLayers/Presentation/Modules/Main/Profile/Profile/Views/ProfileTestModeView.h"

#include "App/AppLayers/Domain/Services/Localization/LocalizationService.h"
#include "App/Common/Extensions/ViewHelpers.h"
#include "App/Shell/Config/UIConfig.h"
#include "platform/core/Fatal.h"
#include "platform/uikit/controls/Streams.h"
#include "platform/uikit/layout/ConstraintMaker.h"

using namespace uikit;

std::shared_ptr<ProfileTestModeView> ProfileTestModeView::create(CGRect frame) {
    return built(new ProfileTestModeView(frame));
}

void ProfileTestModeView::setup() {
    setupViews();
    setupStyles();
    // Pinning to the superview needs stvContainer_ to have one already, so this comes after
    // setupViews.
    stvContainer_->makeConstraints([](ConstraintMaker& make) { make.edges().equalToSuperview(); });
    setupBindings();
}

void ProfileTestModeView::setupViews() {
    addSubview(stvContainer_);
    // The order of these calls is the order on screen: title, switch row, country list, current
    // country.
    stvContainer_->addArrangedSubview(wrappedAlignedLeft(*lblTitle_));
    stvModeContainer_->addArrangedSubview(swMode_);
    stvModeContainer_->addArrangedSubview(lblModeTitle_);
    stvContainer_->addArrangedSubview(stvModeContainer_);
    stvContainer_->addArrangedSubview(rgCountries_);
    stvCurrentCountryContainer_->addArrangedSubview(lblCurrentCountryTitle_);
    stvCurrentCountryContainer_->addArrangedSubview(lblCurrentCountryValue_);
    stvContainer_->addArrangedSubview(stvCurrentCountryContainer_);
}

void ProfileTestModeView::setupStyles() {
    const auto& look = UIConfig::shared();
    const auto& colors = look.colors;
    const auto regular = [&](CGFloat size) {
        return look.fonts.font(AppFonts::Family::myriadPro(AppFonts::Weight::regular), size);
    };
    const auto style = [](UIStackView& stack, UILayoutAxis axis, CGFloat spacing) {
        stack.setAxis(axis);
        stack.setAlignment(UIStackView::Alignment::fill);
        stack.setDistribution(UIStackView::Distribution::fill);
        stack.setSpacing(spacing);
    };
    style(*stvContainer_, UILayoutAxis::vertical, 20);
    style(*stvModeContainer_, UILayoutAxis::horizontal, 18);
    style(*stvCurrentCountryContainer_, UILayoutAxis::vertical, 0);
    swMode_->setOnTintColor(colors.red.red_E91E42.withAlphaComponent(0.4));
    swMode_->setThumbTintColor(colors.red.main);
    swMode_->setContentCompressionResistancePriority(250, UILayoutAxis::horizontal);
    lblModeTitle_->setFont(regular(16));
    lblModeTitle_->setTextColor(colors.grayscale.black_444444);
    lblModeTitle_->setText(LocalizationService::localized("testerMode_title"));
    lblCurrentCountryTitle_->setFont(regular(13));
    lblCurrentCountryTitle_->setTextColor(colors.grayscale.gray_828282);
    lblCurrentCountryTitle_->setText(LocalizationService::localized("testerMode_regionList_title"));
    lblCurrentCountryValue_->setFont(regular(17));
    lblCurrentCountryValue_->setTextColor(colors.grayscale.black_231F20);
    lblTitle_->setFont(look.fonts.font(AppFonts::Family::myriadPro(AppFonts::Weight::heavy), 19));
    lblTitle_->setTextColor(colors.grayscale.black_231F20);
    lblTitle_->setText(LocalizationService::localized("testerMode_title"));
    // Matches isActiveMode_ starting as false: the list is hidden and the current country is left
    // visible, as applyMode(false) would set them.
    rgCountries_->setHidden(true);
    rgCountries_->setSpacingItems(16);
    rgCountries_->itemsStack()->setSpacing(16);
}

void ProfileTestModeView::setupBindings() {
    // The subscriptions sit in bag_, which this view owns, so a strong capture would make the view
    // keep itself alive.
    const std::weak_ptr<ProfileTestModeView> weak = weakAs<ProfileTestModeView>();
    rgCountries_->selectedIndex()
        .subscribe([weak](int index) {
            const auto self = weak.lock();
            if (!self) return;
            // The sign is tested before the cast, because -1 as std::size_t would become a huge
            // number. With three items 0 to 2 pass, while -1 and 3 are fatal.
            if (index < 0 || std::size_t(index) >= self->items_.size())
                platform::fatal("ProfileTestModeView has no country at the chosen row");
            self->selectedCountryItem.accept(self->items_[std::size_t(index)]);
        })
        .disposed(bag_);
    uikit::isOn(swMode_)
        .subscribe([weak](bool on) {
            if (const auto self = weak.lock()) self->applyMode(on);
        })
        .disposed(bag_);
}

void ProfileTestModeView::applyMode(bool on) {
    isActiveMode_ = on;
    swMode_->setOn(on, true);
    // The two blocks get opposite values from the same flag, so one of them shows at a time.
    stvCurrentCountryContainer_->setHidden(on);
    rgCountries_->setHidden(!on);
}

void ProfileTestModeView::setItems(std::vector<RegionItem> items) {
    items_ = std::move(items);
    // Rebuilding reads items_, so it follows the move. The row of currentCountry_ is not selected
    // again here; that takes another setCurrentCountry call.
    updateItems();
}

void ProfileTestModeView::setCurrentCountry(std::optional<RegionItem> country) {
    currentCountry_ = std::move(country);
    updateCurrentCountry();
}

void ProfileTestModeView::updateItems() {
    std::vector<RadioGroupView::Item> rows;
    rows.reserve(items_.size());
    for (const auto& item : items_) rows.push_back({.title = item.value, .enabled = true});
    rgCountries_->setItems(std::move(rows));
}

void ProfileTestModeView::updateCurrentCountry() {
    // With no country the label and the selection stay as they were.
    if (!currentCountry_) return;
    lblCurrentCountryValue_->setText(currentCountry_->value);
    for (std::size_t index = 0; index < items_.size(); ++index) {
        // Matches by id alone, so a different display name does not matter, and the first of equal
        // ids wins. For ids RU, KZ, BY and a current KZ, row 1 is selected. Without a match the
        // label still shows the country and the selection is left alone.
        if (items_[index].id != currentCountry_->id) continue;
        rgCountries_->setSelect(int(index));
        return;
    }
}
