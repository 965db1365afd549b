/*
 * Checks the side menu's view model without a view: taps and the close command go in, and what the
 * module's outputs send is gathered in the fixture. A test calls open first, since the
 * subscriptions that record the outputs are made there. Document paths come from the settings
 * relay, which a test fills through settingsWith before or between taps.
 */
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "App/AppLayers/Domain/Services/GlobalSettings/GlobalSettingsService.h"
#include "App/AppLayers/Domain/Services/Localization/LocalizationService.h"
#include "App/AppLayers/Presentation/Modules/Main/SideMenu/SideMenu/SideMenuConfigurator.h"
#include "App/AppLayers/Presentation/Modules/Main/SideMenu/tests/SideMenuFixture.h"
#include "platform/rx/Rx.h"

namespace {

using WebViewInfo = WebInfoModuleProtocol::WebViewInfo;

class SideMenuViewModelTest : public SideMenuTest {
protected:
    // Both document outputs append to one list, so a test sees the order of openings across the
    // two.
    std::shared_ptr<SideMenuViewModel> open() {
        auto viewModel = SideMenuViewModel::create({.globalSettingService = settings, .serverHost = "vedra.example:8443"});
        const auto& output = viewModel->moduleOutput();
        output.rules.asObservable().subscribe([this](const WebViewInfo& info) { documents.push_back(info); }).disposed(bag);
        output.privacyPolicy.asObservable().subscribe([this](const WebViewInfo& info) { documents.push_back(info); }).disposed(bag);
        output.contacts.asObservable().subscribe([this](rx::Unit) { ++contacts; }).disposed(bag);
        output.feedback.asObservable().subscribe([this](rx::Unit) { ++feedbacks; }).disposed(bag);
        output.finish.asObservable().subscribe([this](rx::Unit) { ++finishes; }).disposed(bag);
        return viewModel;
    }
    // Everything is in section 0: row 0 is contacts, 1 the rules, 2 the privacy policy and 3
    // feedback.
    void tapRow(const SideMenuViewModel& viewModel, int row) { viewModel.commands().selectMenuItem.accept({0, row}); }
    // Sends a whole new setting, so a path given as nullopt is absent even if an earlier call had
    // set it.
    void settingsWith(std::optional<std::string> rules, std::optional<std::string> privacy) {
        corvel::GlobalSetting setting;
        setting.infoPartition1 = std::move(rules);
        setting.infoPartition2 = std::move(privacy);
        settings->settingsRelay.accept(setting);
    }

    std::shared_ptr<GlobalSettingsService> settings = resolve<GlobalSettingsService>();
    std::vector<WebViewInfo> documents;
    int contacts = 0, feedbacks = 0, finishes = 0;
    // Declared last and therefore destroyed first: the subscriptions write to the members above
    // through a captured this.
    rx::DisposeBag bag;
};

TEST_F(SideMenuViewModelTest, TheFourEntriesAreAlwaysInOneOrderTitledByTheirKeys) {
    LocalizationService::shared()->replaceStrings({{"sideMenu_contacts", "Контакты"}});
    const auto viewModel = open();
    // Clearing the texts before the rows are read shows that titles are taken when the view model
    // is made. The three keys without a text serve as their own titles.
    LocalizationService::shared()->replaceStrings({});

    std::vector<std::pair<std::string, std::string>> rows;
    for (const auto& item : *viewModel->bindings().menuItems.value()) rows.emplace_back(item->model.id, item->model.title);
    EXPECT_EQ(rows, (std::vector<std::pair<std::string, std::string>>{{"contacts", "Контакты"},
                                                                       {"rules", "sideMenu_rules"},
                                                                       {"privacyPolicy", "sideMenu_privacyPolicy"},
                                                                       {"feedback", "sideMenu_feedback"}}));
}

TEST_F(SideMenuViewModelTest, DocumentsOpenAtTheSettingsPathsReadAtTheTap) {
    const auto viewModel = open();
    // The leading slash is dropped and the doubled one becomes single, so this path is expected as
    // docs/rules.html after the base folder. The empty privacy path still opens, at the bare base
    // folder.
    settingsWith("/docs//rules.html", "");

    tapRow(*viewModel, 1);
    tapRow(*viewModel, 2);
    settingsWith("docs/rules-2025.html", std::nullopt);
    tapRow(*viewModel, 1);
    // The privacy path is now absent, not empty, so this tap opens nothing: four taps give three
    // documents.
    tapRow(*viewModel, 2);

    EXPECT_EQ(documents, (std::vector<WebViewInfo>{
                             {"sideMenu_rules", WebInfoModuleProtocol::Url{"https://vedra.example:8443/api/files/web/docs/rules.html"}},
                             {"sideMenu_privacyPolicy", WebInfoModuleProtocol::Url{"https://vedra.example:8443/api/files/web/"}},
                             {"sideMenu_rules", WebInfoModuleProtocol::Url{"https://vedra.example:8443/api/files/web/docs/rules-2025.html"}}}));
}

TEST_F(SideMenuViewModelTest, WithoutSettingsTheDocumentsDoNothing) {
    const auto viewModel = open();
    tapRow(*viewModel, 1);
    tapRow(*viewModel, 2);
    EXPECT_TRUE(documents.empty());
    // A tap that opens nothing must not close the menu either.
    EXPECT_EQ(finishes, 0);
}

TEST_F(SideMenuViewModelTest, ContactsFeedbackAndCloseFireOncePerCommand) {
    const auto viewModel = open();
    tapRow(*viewModel, 0);
    tapRow(*viewModel, 3);
    tapRow(*viewModel, 3);
    // Row 4 is one past the last entry; it must be ignored and leave the counts as they are.
    tapRow(*viewModel, 4);
    viewModel->commands().close.accept({});

    EXPECT_EQ(contacts, 1);
    EXPECT_EQ(feedbacks, 2);
    EXPECT_EQ(finishes, 1);
}

}  // namespace
