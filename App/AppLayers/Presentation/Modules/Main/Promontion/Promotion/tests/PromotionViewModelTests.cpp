/*
 * Checks how one promotion becomes card content, and how the card's view model answers its module
 * input, its commands and a change of contract. The mapping is tested directly on the static
 * makePromotionVO; the other tests go through PromotionConfigurator, so the wiring between module,
 * view model and services is exercised too. The fixture keeps the configured module for the length
 * of a test and collects the ids that leave through showCatalog.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "App/AppLayers/Domain/Services/Account/AccountService.h"
#include "App/AppLayers/Presentation/Modules/Main/Promontion/Promotion/PromotionConfigurator.h"
#include "App/AppLayers/Presentation/Modules/Main/Promontion/tests/PromotionTestSupport.h"
#include "App/Common/Extensions/ServerAddress.h"
#include "App/TestSupport/AppContainerTest.h"
#include "platform/rx/DisposeBag.h"

namespace {

using corvel::Promotion;

class PromotionViewModelTest : public AppContainerTest {
protected:
    // Comes first in a test that uses module or viewModel. It subscribes before the test sends a
    // command, so catalogs holds the ids in the order they were sent.
    void open(const Promotion& promotion) {
        module = PromotionConfigurator::configure(promotion);
        // The module is handed out by its flow-facing interface; the cast reaches the bindings and
        // commands of the same object and gives null if it does not implement them.
        viewModel = std::dynamic_pointer_cast<PromotionViewModelProtocol>(module.module);
        module.module->moduleOutput().showCatalog.asObservable().subscribe([this](const Promotion& p) { catalogs.push_back(p.id); }).disposed(bag);
    }
    // Adds no slash of its own, so the path has to start with one.
    static std::string files(const std::string& path) {
        return "https://" + serverHost() + "/api/files/web" + path;
    }

    ConfiguredModule<PromotionViewController, PromotionModuleProtocol> module;
    std::shared_ptr<PromotionViewModelProtocol> viewModel;
    std::vector<std::string> catalogs;
    // Declared last and so destroyed first: subscriptions that capture this end before the vector
    // they write to is gone.
    rx::DisposeBag bag;
};

TEST_F(PromotionViewModelTest, TheCardShowsTheLongDescriptionAndTheCardPictures) {
    struct Case {
        const char* name;
        std::optional<std::string> description;
        std::optional<std::vector<std::string>> images;
        PromotionViewModel::PromotionVO expected;
    };
    // The last case traces the slash rule: in "/images///b.png" the first slash is kept, the
    // second skipped and the third kept, which leaves "/images//b.png".
    const std::vector<Case> cases = {
        {"both", "Длинный текст", std::vector<std::string>{"/a.png", "/b.png"},
         {.title = "Акция", .description = "Длинный текст", .images = {files("/a.png"), files("/b.png")}}},
        {"no long description: the short one is not used", std::nullopt, std::nullopt,
         {.title = "Акция", .description = "", .images = {}}},
        {"no pictures: the list picture is not used", "", std::vector<std::string>{},
         {.title = "Акция", .description = "", .images = {}}},
        {"doubled slashes", "", std::vector<std::string>{"/images//a.png", "/images///b.png"},
         {.title = "Акция", .description = "", .images = {files("/images/a.png"), files("/images//b.png")}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Promotion promotion = samplePromotion("p", "Акция");
        promotion.description = c.description;
        promotion.images = c.images;
        EXPECT_EQ(PromotionViewModel::makePromotionVO(promotion), c.expected);
    }
}

TEST_F(PromotionViewModelTest, TheContentIsReadyBeforeTheScreenAndFollowsTheModuleInput) {
    open(samplePromotion("p1", "Весна"));
    ASSERT_TRUE(viewModel->bindings().promotionModel.value());
    EXPECT_EQ(viewModel->bindings().promotionModel.value()->title, "Весна");
    viewModel->commands().showCatalog.accept(rx::Unit{});

    // The same view model takes the new promotion, so the next press has to report p2 instead of
    // p1.
    module.module->moduleInput().promotion.accept(samplePromotion("p2", "Лето"));
    EXPECT_EQ(viewModel->bindings().promotionModel.value()->title, "Лето");
    viewModel->commands().showCatalog.accept(rx::Unit{});

    // No promotion: the button sends nothing and the card keeps its last content.
    module.module->moduleInput().promotion.accept(std::nullopt);
    viewModel->commands().showCatalog.accept(rx::Unit{});
    EXPECT_EQ(viewModel->bindings().promotionModel.value()->title, "Лето");
    EXPECT_EQ(catalogs, (std::vector<std::string>{"p1", "p2"}));
}

TEST_F(PromotionViewModelTest, TheBannerFollowsTheContractAndItsButtonAsksForTheChoice) {
    open(samplePromotion("p1"));
    int asked = 0;
    module.module->moduleOutput().changeContract.asObservable().subscribe([&](rx::Unit) { ++asked; }).disposed(bag);
    const corvel::Contract contract{.id = "c1", .title = "Поставка", .number = "12-34"};
    resolve<AccountService>()->selectContract(contract);
    EXPECT_EQ(viewModel->bindings().contract.value(), contract);
    viewModel->commands().changeContract.accept(rx::Unit{});
    EXPECT_EQ(asked, 1);
    // Neither selecting a contract nor pressing the button may cause a request.
    EXPECT_TRUE(network->calls.empty());
}

}  // namespace
