#pragma once

#include <memory>
#include <string>

#include "App/AppLayers/Presentation/Modules/Main/ProductFilters/ProductFilter/ProductFilterModuleProtocol.h"
#include "platform/rx/DisposeBag.h"

namespace uikit {
class UINavigationController;
}

// What the opener of a filter screen does with its saved sets, in one call: when the screen asks for them, the
// saved set list of `categoryId` is pushed with the set shown there marked; the set applied on the list goes into
// the filter screen and the list is popped; a set opened for editing pushes its editor, whose stored changes
// reload the list and whose deletion pops it. The opener still routes the screen's other outputs. Lives as long
// as `bag`; holds the navigation container and the screens weakly.
class SavedFilterSetsFlow {
public:
    SavedFilterSetsFlow() = delete;

    static void follow(const std::shared_ptr<uikit::UINavigationController>& navigation,
                       const std::shared_ptr<ProductFilterModuleProtocol>& filterScreen, std::string categoryId,
                       rx::DisposeBag& bag, bool animated = true);
};
