/*
 * Turns taps on the menu's rows into outputs for the flow. create() binds the commands and then
 * publishes rows built from the entries table. A selected index path is looked up in those rows,
 * the row's id is turned back into a Menu value, and openMenuItem() fires the matching output,
 * going through openDocument() for the two entries that need a path from the settings. The close
 * command is forwarded straight to the finish output.
 */
#include "App/AppLayers/Presentation/Modules/Main/SideMenu/SideMenu/SideMenuViewModel.h"

#include <array>
#include <utility>

#include "App/AppLayers/Domain/Services/GlobalSettings/GlobalSettingsService.h"
#include "App/AppLayers/Domain/Services/Localization/LocalizationService.h"
#include "App/Common/Extensions/ReleaseLog.h"
#include "App/Common/Extensions/ServerAddress.h"
#include "platform/rx/Rx.h"

namespace {

struct Entry {
    SideMenuViewModel::Menu menu;
    const char* rawValue;
    const char* titleKey;
};

// The order here is the order of the rows. The raw value serves as the row's id and is the way
// back from a tapped row to its Menu value, so it must be unique; a new Menu value needs a line
// here as well as a case in openMenuItem().
constexpr std::array entries{
    Entry{SideMenuViewModel::Menu::contacts, "contacts", "sideMenu_contacts"},
    Entry{SideMenuViewModel::Menu::rules, "rules", "sideMenu_rules"},
    Entry{SideMenuViewModel::Menu::privacyPolicy, "privacyPolicy", "sideMenu_privacyPolicy"},
    Entry{SideMenuViewModel::Menu::feedback, "feedback", "sideMenu_feedback"},
};

}  // namespace

std::shared_ptr<SideMenuViewModel> SideMenuViewModel::create(Dependencies dependencies) {
    std::shared_ptr<SideMenuViewModel> viewModel(new SideMenuViewModel(std::move(dependencies)));
    // Called here and not from the constructor because weak_from_this() gives an empty pointer
    // until a shared_ptr owns the object, and the commands would then do nothing.
    viewModel->bindCommands();
    viewModel->bindings_.menuItems.accept(viewModel->makeMenuItems());
    return viewModel;
}

SideMenuViewModel::~SideMenuViewModel() {
    logRelease("SideMenuViewModel");
}

std::string SideMenuViewModel::rawValue(Menu menu) {
    for (const auto& entry : entries)
        if (entry.menu == menu) return entry.rawValue;
    // Reached only for a value with no line in the table.
    return {};
}

std::optional<SideMenuViewModel::Menu> SideMenuViewModel::menu(const std::string& rawValue) {
    for (const auto& entry : entries)
        if (rawValue == entry.rawValue) return entry.menu;
    return std::nullopt;
}

std::vector<std::shared_ptr<MenuCellModel>> SideMenuViewModel::makeMenuItems() const {
    std::vector<std::shared_ptr<MenuCellModel>> items;
    for (const auto& entry : entries)
        items.push_back(std::make_shared<MenuCellModel>(
            MenuCellModel::Model{.id = entry.rawValue, .title = LocalizationService::localized(entry.titleKey)}));
    return items;
}

void SideMenuViewModel::bindCommands() {
    // The subscription is held by this object's own bag_, so it must not hold the object strongly
    // in return.
    const std::weak_ptr<SideMenuViewModel> weak = weak_from_this();
    commands_.selectMenuItem.asObservable()
        .subscribe([weak](uikit::IndexPath indexPath) {
            const auto self = weak.lock();
            if (!self) return;
            const auto& items = self->bindings_.menuItems.value();
            // With four rows, rows 0 to 3 pass and -1 or 4 is ignored, as is a tap before the rows
            // exist. The section is not looked at, since there is just one.
            if (!items || indexPath.row < 0 || std::size_t(indexPath.row) >= items->size()) return;
            if (const auto chosen = menu((*items)[std::size_t(indexPath.row)]->model.id)) self->openMenuItem(*chosen);
        })
        .disposed(bag_);
    commands_.close.asObservable().bind(moduleOutput_.finish).disposed(bag_);
}

void SideMenuViewModel::openMenuItem(Menu menu) {
    const auto& settings = dp.globalSettingService->settingsRelay.value();
    switch (menu) {
    case Menu::contacts: return moduleOutput_.contacts.accept({});
    case Menu::rules:
        // Without settings a nullopt goes on to openDocument(), which then opens nothing.
        return openDocument(settings ? settings->infoPartition1 : std::nullopt, "sideMenu_rules", moduleOutput_.rules);
    case Menu::privacyPolicy:
        return openDocument(settings ? settings->infoPartition2 : std::nullopt, "sideMenu_privacyPolicy",
                            moduleOutput_.privacyPolicy);
    case Menu::feedback: return moduleOutput_.feedback.accept({});
    }
}

void SideMenuViewModel::openDocument(const std::optional<std::string>& path, const char* titleKey,
                                     const rx::PublishRelay<WebInfoModuleProtocol::WebViewInfo>& output) {
    // A tap on a document without a path ends here silently: neither an output nor an error is
    // sent.
    if (!path) return;
    output.accept({.title = LocalizationService::localized(titleKey),
                   .source = WebInfoModuleProtocol::Url{serverFileAddress(serverFilesAddress(dp.serverHost), *path)}});
}
