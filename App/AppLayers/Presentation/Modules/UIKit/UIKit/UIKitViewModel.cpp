/*
 * Carries button taps from the commands, which the controller feeds, to the module outputs, which
 * the coordinator follows. It also loads the bundled texts, once for each view model created.
 */
#include "App/AppLayers/Presentation/Modules/UIKit/UIKit/UIKitViewModel.h"

#include "App/AppLayers/Domain/Services/Localization/LocalizationService.h"
#include "App/Common/Extensions/ReleaseLog.h"
#include "platform/kits/Bundle.h"
#include "platform/kits/StringsTable.h"

std::shared_ptr<UIKitViewModel> UIKitViewModel::create(Dependencies dependencies) {
    std::shared_ptr<UIKitViewModel> viewModel(new UIKitViewModel(std::move(dependencies)));
    // Connected before the view model is handed out, so the commands already lead to the outputs
    // when the controller binds its buttons.
    viewModel->bind(viewModel->commands_);
    viewModel->reloadLocalizations();
    return viewModel;
}

UIKitViewModel::~UIKitViewModel() {
    logRelease("UIKitViewModel");
}

// Forwards each command unchanged. Two pairs differ in name: `ProductsList` feeds
// `showProductsList`, and `preorderFlow` feeds `preorder`.
void UIKitViewModel::bind(const Commands& commands) {
    const auto& out = moduleOutput_;
    commands.inputFields.asObservable().bind(out.inputFields).disposed(bag_);
    commands.buttons.asObservable().bind(out.buttons).disposed(bag_);
    commands.listElements.asObservable().bind(out.listElements).disposed(bag_);
    commands.ProductsList.asObservable().bind(out.showProductsList).disposed(bag_);
    commands.otherElements.asObservable().bind(out.otherElements).disposed(bag_);
    commands.preorderFlow.asObservable().bind(out.preorder).disposed(bag_);
    commands.promotionList.asObservable().bind(out.promotionList).disposed(bag_);
    commands.filterElements.asObservable().bind(out.filterElements).disposed(bag_);
    commands.userFilters.asObservable().bind(out.userFilters).disposed(bag_);
}

// Runs inside `create`, so the file is read and the texts are replaced before the configurator has
// a view model to attach. Both lookups must succeed before the service is touched.
void UIKitViewModel::reloadLocalizations() {
    const auto path = kits::Bundle::main().path("Localizable", "strings");
    if (!path) return;
    const auto table = kits::readStringsTable(*path);
    if (!table) return;
    // Swaps the table whole (server keys the file lacks are gone) and fires `updated_` once.
    dp.localization->replaceStrings(*table);
}
