/*
 * Puts the https scheme, the server host and the shared files path before a picture path whose
 * doubled slashes have been reduced.
 */
#include "App/AppLayers/Presentation/Modules/Main/Promontion/PromotionFileAddress.h"

#include "App/AppLayers/Presentation/UIKit/Views/ContractInfoView/ContractInfoView.h"
#include "App/Shell/DI/DependencyProvider.h"

std::string promotionFileAddress(const std::string& path) {
    std::string joined;
    joined.reserve(path.size());
    for (std::size_t i = 0; i < path.size(); ++i) {
        joined += path[i];
        // The length check keeps a final slash from being compared past the end.
        if (path[i] == '/' && i + 1 < path.size() && path[i + 1] == '/') ++i;
    }
    return "https://" + DependencyProvider::serverHost() + ContractInfoView::filesPath + joined;
}
