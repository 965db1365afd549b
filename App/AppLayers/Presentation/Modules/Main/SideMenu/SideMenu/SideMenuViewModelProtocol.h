/*
 * The contract between the menu's controller and its view model: what the screen shows comes out
 * through Bindings, and the user's taps and the end of the slide go in through Commands.
 */
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "App/AppLayers/Presentation/Modules/Main/SideMenu/SideMenu/MenuCellModel.h"
#include "platform/rx/BehaviorRelay.h"
#include "platform/rx/Error.h"
#include "platform/rx/PublishRelay.h"
#include "platform/rx/Unit.h"
#include "platform/uikit/lists/IndexPath.h"

// What the side menu's screen sees of its view model.
class SideMenuViewModelProtocol {
public:
    struct Bindings {
        rx::PublishRelay<bool> networkActivity;
        rx::PublishRelay<rx::Error> error;
        // Holds nullopt until the rows are made; as a BehaviorRelay it gives its current rows to a
        // screen that subscribes later.
        rx::BehaviorRelay<std::optional<std::vector<std::shared_ptr<MenuCellModel>>>> menuItems{std::nullopt};
    };
    struct Commands {
        rx::PublishRelay<uikit::IndexPath> selectMenuItem;
        // The panel has slid out.
        rx::PublishRelay<rx::Unit> close;
    };

    virtual ~SideMenuViewModelProtocol() = default;
    virtual const Bindings& bindings() const = 0;
    virtual const Commands& commands() const = 0;
};
