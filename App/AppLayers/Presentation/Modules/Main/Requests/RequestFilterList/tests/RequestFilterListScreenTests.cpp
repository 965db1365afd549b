/*
 * Drives the applicant list through its real controller, with network answers supplied by the
 * test. It opens the screen, taps rows and the apply button as a user would, and compares the ids
 * that come out of the module. Taps and loads are settled before the next step relies on their
 * result.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "App/AppLayers/Presentation/Modules/Main/Requests/RequestFilterList/RequestFilterListConfigurator.h"
#include "App/AppLayers/Presentation/Modules/Main/Requests/RequestFilterList/RequestFilterListView.h"
#include "App/AppLayers/Presentation/Modules/Main/Requests/tests/RequestsScreenTestCase.h"
#include "App/AppLayers/Presentation/UIKit/RadioGroup/RadioGroupView.h"
#include "Corvel/API/APIResponce/GetObjectListResponse.h"
#include "Corvel/Request/Applicant.h"
#include "platform/rx/DisposeBag.h"

namespace {

using namespace requests_testing;
using corvel::Applicant;
using halden::Operation;

// Wraps the applicants in the response type's own JSON form, as a single last page.
corvel::Json applicantsAnswer(const std::vector<Applicant>& applicants) {
    return corvel::GetObjectListResponse<Applicant>{.items = applicants, .isLastPage = true}.toJson();
}

class RequestFilterListScreenTest : public RequestsScreenTestCase {
protected:
    // Subscribes to the output before anything is tapped, since a publish relay does not replay.
    // The accepted nullopt equals the relay's starting value but still starts the first load.
    void open() {
        auto module = RequestFilterListConfigurator::configure();
        controller = module.controller;
        listModule = module.module;
        view = controller->customView();
        listModule->moduleOutput().applicantRequest.asObservable()
            .subscribe([this](const Applicant& chosen) { applied.push_back(chosen.id); })
            .disposed(bag);
        navigation->setViewControllers({controller}, false);
        listModule->moduleInput().applicantRequest.accept(std::nullopt);
        settleAll();
    }
    // Looks the row up afresh on each call, so after a redraw it gives the new view; at() throws
    // if there is no such row.
    std::shared_ptr<uikit::UIView> row(std::size_t index) const {
        return view->rbStatusRequest()->itemsStack()->arrangedSubviews().at(index);
    }

    std::shared_ptr<RequestFilterListViewController> controller;
    std::shared_ptr<RequestFilterListModuleProtocol> listModule;
    std::shared_ptr<RequestFilterListView> view;
    std::vector<std::string> applied;
    rx::DisposeBag bag;
};

// The list is drawn again when it is asked for again; the rows drawn then choose their own applicant.
TEST_F(RequestFilterListScreenTest, RowsDrawnAgainChooseTheirOwnApplicant) {
    // Nobody here is the signed-in customer, so the rows keep this order and row 2 stands for "c".
    const std::vector<Applicant> applicants{{.id = "a", .title = "Анна", .isLoggedUser = false},
                                            {.id = "b", .title = "Борис", .isLoggedUser = false},
                                            {.id = "c", .title = "Вера", .isLoggedUser = false}};
    network->answer(Operation::getFilterAccounts, applicantsAnswer(applicants));
    open();
    driver.tap(row(0));
    settle();
    // Asks for the list again with "a" preselected, which draws the rows a second time.
    listModule->moduleInput().applicantRequest.accept(applicants[0]);
    settleAll();
    ASSERT_EQ(network->callsOf(Operation::getFilterAccounts).size(), 2u);

    driver.tap(row(2));
    settle();
    driver.tap(view->btnApply());
    // Expects one id: a row still tied to the first drawing, or the earlier choice of "a", would
    // show up here.
    EXPECT_EQ(applied, std::vector<std::string>{"c"});
}

}  // namespace
