#pragma once

#include <functional>

#include "App/Shell/Coordinator/ScreenModule.h"
#include "platform/rx/DisposeBag.h"
#include "platform/rx/Unit.h"
#include "platform/uikit/controllers/UINavigationController.h"

// What every flow does with a choice that reports only `done`: pushes its controller onto `navigation` and calls
// `onDone` after each `done`, for as long as `bag` lives.
template <class Controller, class Module>
void pushChoice(uikit::UINavigationController& navigation, const ConfiguredModule<Controller, Module>& module,
                std::function<void()> onDone, rx::DisposeBag& bag, bool animated) {
    module.module->moduleOutput()
        .done.asObservable()
        .subscribe([onDone = std::move(onDone)](rx::Unit) {
            if (onDone) onDone();
        })
        .disposed(bag);
    navigation.pushViewController(module.controller, animated);
}
