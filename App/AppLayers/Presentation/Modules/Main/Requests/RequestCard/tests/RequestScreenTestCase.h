#pragma once

#include <chrono>
#include <map>
#include <memory>
#include <string>

#include "App/AppLayers/Domain/Services/Localization/LocalizationService.h"
#include "App/AppLayers/Presentation/Modules/Main/Requests/tests/RequestsScreenTestCase.h"
#include "platform/render/testing/Screenshot.h"
#include "server/store/RussianTexts.h"

// The request card and the screens it opens, over a root screen that stands for the request list, with every
// Russian text of the demo back end.
class RequestScreenTestCase : public requests_testing::RequestsScreenTestCase {
protected:
    RequestScreenTestCase() {
        std::map<std::string, std::string> table;
        for (const auto& [key, text] : loopback::russianTexts()) table.emplace(key, text);
        LocalizationService::shared()->replaceStrings(table);
        previous->setTitle("Заявки");
        navigation->pushViewController(previous, false);
    }

    // Runs the run loop's turns due within `time`, with their layout and commits.
    void settle(std::chrono::milliseconds time = std::chrono::milliseconds(1)) {
        driver.advance(time);
        window->layoutIfNeeded();
    }

    std::shared_ptr<uikit::UIViewController> previous = uikit::UIViewController::create();
};
