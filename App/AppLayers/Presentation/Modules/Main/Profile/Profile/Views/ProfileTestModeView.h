#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "App/AppLayers/Presentation/Modules/Main/Profile/Profile/Views/TesterCountryItem.h"
#include "App/AppLayers/Presentation/UIKit/CustomView/CustomView.h"
#include "App/AppLayers/Presentation/UIKit/RadioGroup/RadioGroupView.h"
#include "platform/rx/DisposeBag.h"
#include "platform/rx/PublishRelay.h"
#include "platform/uikit/controls/UISwitch.h"
#include "platform/uikit/layout/UIStackView.h"
#include "platform/uikit/text/UILabel.h"

// The tester's block at the bottom of the profile: a switch and, while it is on, the list of the countries the
// account can be asked for; while it is off, the current country.
class ProfileTestModeView final : public CustomView {
public:
    using RegionItem = TesterCountryItem;

    static std::shared_ptr<ProfileTestModeView> create(uikit::CGRect frame = {});

    const std::vector<RegionItem>& items() const { return items_; }
    // Rebuilds the list, nothing selected.
    void setItems(std::vector<RegionItem> items);
    bool isActiveMode() const { return isActiveMode_; }
    const std::optional<RegionItem>& currentCountry() const { return currentCountry_; }
    // Shows it and selects its entry in the list, when there is one.
    void setCurrentCountry(std::optional<RegionItem> country);
    // Puts the block into the active (list) or inactive (current country) mode, with the switch to match.
    void applyMode(bool on);

    // The country the tester chose from the list.
    const rx::PublishRelay<RegionItem> selectedCountryItem;

    const std::shared_ptr<uikit::UIStackView>& stvContainer() const { return stvContainer_; }
    const std::shared_ptr<uikit::UILabel>& lblTitle() const { return lblTitle_; }
    const std::shared_ptr<RadioGroupView>& rgCountries() const { return rgCountries_; }
    const std::shared_ptr<uikit::UIStackView>& stvCurrentCountryContainer() const { return stvCurrentCountryContainer_; }
    const std::shared_ptr<uikit::UILabel>& lblCurrentCountryTitle() const { return lblCurrentCountryTitle_; }
    const std::shared_ptr<uikit::UILabel>& lblCurrentCountryValue() const { return lblCurrentCountryValue_; }
    const std::shared_ptr<uikit::UIStackView>& stvModeContainer() const { return stvModeContainer_; }
    const std::shared_ptr<uikit::UISwitch>& swMode() const { return swMode_; }
    const std::shared_ptr<uikit::UILabel>& lblModeTitle() const { return lblModeTitle_; }

protected:
    using CustomView::CustomView;
    void setup() override;

private:
    void setupViews();
    void setupStyles();
    void setupBindings();
    void updateItems();
    void updateCurrentCountry();

    std::vector<RegionItem> items_;
    bool isActiveMode_ = false;
    std::optional<RegionItem> currentCountry_;
    std::shared_ptr<uikit::UIStackView> stvContainer_ = uikit::UIStackView::create();
    std::shared_ptr<uikit::UILabel> lblTitle_ = uikit::UILabel::create();
    std::shared_ptr<RadioGroupView> rgCountries_ = RadioGroupView::create();
    std::shared_ptr<uikit::UIStackView> stvCurrentCountryContainer_ = uikit::UIStackView::create();
    std::shared_ptr<uikit::UILabel> lblCurrentCountryTitle_ = uikit::UILabel::create();
    std::shared_ptr<uikit::UILabel> lblCurrentCountryValue_ = uikit::UILabel::create();
    std::shared_ptr<uikit::UIStackView> stvModeContainer_ = uikit::UIStackView::create();
    std::shared_ptr<uikit::UISwitch> swMode_ = uikit::UISwitch::create();
    std::shared_ptr<uikit::UILabel> lblModeTitle_ = uikit::UILabel::create();
    rx::DisposeBag bag_;
};
