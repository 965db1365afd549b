#pragma once

#include <memory>

#include "App/AppLayers/Presentation/Modules/Profile/Views/ChoiceListView.h"

// The region choice's root view: the header, the list of regions and the apply button.
class ProfileRegionView final : public ChoiceListView {
public:
    static std::shared_ptr<ProfileRegionView> create(uikit::CGRect frame = {});

protected:
    using ChoiceListView::ChoiceListView;
};
