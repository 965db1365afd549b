#pragma once

#include <memory>

#include "App/AppLayers/Presentation/Modules/Profile/Views/ChoiceListView.h"

// The contract choice's root view: the header, the list of contracts and the apply button.
class ProfileContractView final : public ChoiceListView {
public:
    static std::shared_ptr<ProfileContractView> create(uikit::CGRect frame = {});

protected:
    using ChoiceListView::ChoiceListView;
};
