/*
 * Runs the whole registration screen in a test window and checks it from the outside: taps and
 * typing go in through the driver, while field texts, screenshots, alerts and recorded requests
 * are read back. The fixture subscribes to the module's outputs before it pushes the screen, so
 * nothing emitted while the screen loads is missed. A server answer is set on the network before
 * the tap that asks for it, and the clock is then advanced so that it arrives. The region comes
 * through the account service and not from typing, so filling the fields alone leaves the form
 * incomplete.
 */
#include <gtest/gtest.h>

#include "App/AppLayers/Domain/Services/Account/AccountService.h"
#include "App/AppLayers/Domain/Services/GlobalSettings/GlobalSettingsService.h"
#include "App/AppLayers/Presentation/Modules/Auth/Registration/RegistrationConfigurator.h"
#include "App/AppLayers/Presentation/Modules/Auth/Registration/RegistrationView.h"
#include "App/AppLayers/Presentation/Modules/Auth/tests/AuthScreenTest.h"
#include "App/AppLayers/Presentation/Modules/Auth/tests/RegistrationForm.h"
#include "App/AppLayers/Presentation/UIKit/Buttons/CommonButton.h"
#include "App/AppLayers/Presentation/UIKit/CheckBox/CheckBoxView.h"
#include "App/AppLayers/Presentation/UIKit/HeaderView/HeaderView.h"
#include "App/AppLayers/Presentation/UIKit/TextInput/TextInputView.h"
#include "App/Common/Extensions/Sha256.h"
#include "Halden/Route.h"
#include "platform/uikit/controls/UIButton.h"
#include "platform/uikit/lists/UIScrollView.h"
#include "platform/uikit/text/UILabel.h"
#include "platform/uikit/text/UITextField.h"
#include "platform/uikit/text/UITextView.h"

namespace {

using namespace std::chrono_literals;
using halden::Operation;
using Info = WebInfoModuleProtocol::WebViewInfo;

class RegistrationScreenTest : public AuthScreenTest {
protected:
    RegistrationScreenTest() {
        useAppTexts();
        // The empty controller lies under the form so that the back button has a screen to return
        // to.
        navigation->setViewControllers({uikit::UIViewController::create()}, false);
        auto module = RegistrationConfigurator::configure();
        screen = module.controller;
        const auto& out = module.module->moduleOutput();
        out.selectRegion.asObservable().subscribe([this](rx::Unit) { ++regionRequests; }).disposed(bag);
        out.showWebViewInfo.asObservable().subscribe([this](const Info& info) { documents.push_back(info); }).disposed(bag);
        out.finish.asObservable()
            .subscribe([this](const std::pair<corvel::StartRegistrationParams, corvel::SessionInfo>&) { ++finishes; })
            .disposed(bag);
        navigation->pushViewController(module.controller, false);
        view = module.controller->customView();
        driver.runUntilIdle();
    }

    void chooseRegion() {
        // The region goes straight into the account service's relay, which the screen listens to,
        // so no region list has to be opened.
        resolve<AccountService>()->selectedRegionRelay.accept(corvel::Region{.id = "reg-msk", .title = "Москва"});
    }
    void fill() {
        // The surname is typed here because the shared helper leaves it out.
        driver.type(view->inputSurnameName()->tfInput(), "Петрова");
        fillRegistrationForm(driver, *view);
        driver.advance(300ms);
    }
    // Taps the middle of the first place where `part` stands in the agreement line.
    bool tapAgreement(const std::string& part) {
        const auto& text = view->txtAgreement()->text();
        // The position found is in UTF-8 bytes, where a Cyrillic letter takes two, but the tap
        // wants UTF-16 units, so the text before the match is measured again. For "Условия
        // обслуживания" the match starts at byte 48, which is unit 26, and the tap goes to unit
        // 28, inside the word and not on its edge.
        const auto at = text.find(part);
        // False therefore means either that the words are absent or that the tap met no link.
        if (at == std::string::npos) return false;
        return view->txtAgreement()->tapCharacter(uikit::utf16Length(text.substr(0, at)) + 2);
    }

    // Held weakly so that the fixture does not keep the popped screen alive; the release test
    // depends on it.
    std::weak_ptr<RegistrationViewController> screen;
    std::shared_ptr<RegistrationView> view;
    int regionRequests = 0, finishes = 0;
    std::vector<Info> documents;
    // Declared last and so destroyed first: the subscriptions write to the members above through
    // this and must end before those do.
    rx::DisposeBag bag;
};

TEST_F(RegistrationScreenTest, TheEmptyFormOffersNothingToRegister) {
    EXPECT_EQ(view->inputPhone()->tfInput()->text(), "");
    EXPECT_EQ(view->inputRegion()->tfInput()->text(), "");
    EXPECT_FALSE(view->agreementCheckbox()->selected());
    EXPECT_FALSE(view->btnRegistration()->isEnabled());
    // The button is dimmed as well as disabled.
    EXPECT_DOUBLE_EQ(view->btnRegistration()->alpha(), 0.7);
    EXPECT_EQ(view->txtAgreement()->text(),
              "Регистрируясь, я принимаю Условия обслуживания и Политика конфиденциальности, а также даю Согласие на "
              "обработку персональных данных");
    EXPECT_SCREENSHOT(*window, "registration-empty");

    // The region field opens the choice and never the keyboard.
    driver.tap(view->inputRegion());
    EXPECT_EQ(regionRequests, 1);
    EXPECT_FALSE(view->inputRegion()->tfInput()->isFirstResponder());
}

TEST_F(RegistrationScreenTest, TheFilledFormRegistersAndItsLinksOpenTheDocuments) {
    // The button stays disabled after this with every typed field filled and the box ticked, which
    // shows that the region alone is holding it back.
    fill();
    EXPECT_FALSE(view->btnRegistration()->isEnabled());  // no region yet
    chooseRegion();
    EXPECT_EQ(view->inputRegion()->tfInput()->text(), "Москва");
    EXPECT_TRUE(view->btnRegistration()->isEnabled());
    // Only ten digits were typed; the field itself adds +7 and the brackets, spaces and dashes.
    EXPECT_EQ(view->inputPhone()->tfInput()->text(), "+7 (900) 555-00-11");
    EXPECT_SCREENSHOT(*window, "registration-filled");

    EXPECT_TRUE(tapAgreement("Условия обслуживания"));
    EXPECT_TRUE(tapAgreement("Политика конфиденциальности"));
    // This word stands before the first link, so the tap opens nothing and the count below stays
    // at two.
    EXPECT_FALSE(tapAgreement("Регистрируясь"));
    ASSERT_EQ(documents.size(), 2u);
    EXPECT_EQ(documents[0].title, "Лицензионное соглашение");
    EXPECT_EQ(documents[1].title, "Политика конфиденциальности");
    // The consent text is fetched when its link is tapped, so the answer must be in place first.
    // The other two documents needed no answer from the network.
    network->answer(Operation::pdaText, corvel::PDAModel{"Текст согласия"}.toJson());
    EXPECT_TRUE(tapAgreement("Согласие на обработку"));
    driver.advance(100ms);
    driver.advance(300ms);
    ASSERT_EQ(documents.size(), 3u);
    EXPECT_EQ(documents[2], (Info{"Согласие на обработку персональных данных", WebInfoModuleProtocol::Text{"Текст согласия"}}));

    network->answer(Operation::startRegistration,
                    corvel::SessionInfo{.sessionId = "s-1", .message = "Код отправлен", .ttl = 60}.toJson());
    scrollToRegister(driver, *view);
    driver.tap(view->btnRegistration());
    // These two checks stand before the clock moves, while the request is still unanswered: the
    // button spins and the form takes no touches.
    EXPECT_TRUE(view->btnRegistration()->indicator()->isAnimating());
    EXPECT_FALSE(view->svContainer()->isUserInteractionEnabled());
    driver.advance(100ms);
    EXPECT_EQ(finishes, 1);
    const auto sent = network->callsOf(Operation::startRegistration);
    ASSERT_EQ(sent.size(), 1u);
    // The request carries the bare number without the mask, the password only as its SHA-256
    // digest, and the region by its id, not by the title shown in the field.
    EXPECT_EQ((*sent[0].body)["login"], "+79005550011");
    EXPECT_EQ((*sent[0].body)["lastName"], "Петрова");
    EXPECT_EQ((*sent[0].body)["password"], sha256("Novyi-2025"));
    EXPECT_EQ((*sent[0].body)["regionId"], "reg-msk");
}

TEST_F(RegistrationScreenTest, ARefusalIsShownAndTheFormKeepsEverything) {
    // The region is chosen before the typing here, the reverse of the test above, and the button
    // must work all the same.
    chooseRegion();
    fill();
    network->answer(Operation::startRegistration,
                    halden::NetworkServiceError::message("Этот номер уже зарегистрирован", 409));
    scrollToRegister(driver, *view);
    driver.tap(view->btnRegistration());
    driver.advance(100ms);
    driver.advance(300ms);
    ASSERT_TRUE(alert());
    // The alert repeats the server's own message.
    EXPECT_EQ(alert()->alert()->lblSubTitle()->text(), "Этот номер уже зарегистрирован");
    EXPECT_SCREENSHOT(*window, "registration-error");
    answerAlert(VedraAlertController::ResultAction::cancel);
    EXPECT_EQ(finishes, 0);
    EXPECT_EQ(view->inputFirstName()->tfInput()->text(), "Анна");
    EXPECT_EQ(view->inputPassword()->tfInput()->text(), "Novyi-2025");
    EXPECT_TRUE(view->agreementCheckbox()->selected());
    // With the alert closed the customer can send the same form again without retyping anything.
    EXPECT_TRUE(view->btnRegistration()->isEnabled());
    EXPECT_FALSE(view->btnRegistration()->indicator()->isAnimating());
}

TEST_F(RegistrationScreenTest, TheBackButtonReleasesTheScreen) {
    // Only a weak pointer is kept to the model, since a strong one would itself prevent the
    // release being checked.
    const std::weak_ptr<RegistrationViewModelProtocol> model = screen.lock()->viewModel();
    driver.tap(view->headerView()->btnBack()->btnAction());
    driver.advance(500ms);
    // The fixture's own strong pointer to the view has to go before the check that everything was
    // released.
    view.reset();
    driver.runUntilIdle();
    // The one left is the empty controller from the constructor.
    EXPECT_EQ(navigation->viewControllers().size(), 1u);
    EXPECT_TRUE(screen.expired());
    EXPECT_TRUE(model.expired());
}

}  // namespace
