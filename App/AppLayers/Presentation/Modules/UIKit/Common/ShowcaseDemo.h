#pragma once

#include <memory>
#include <string>
#include <type_traits>
#include <utility>

#include "App/Common/Extensions/ReleaseLog.h"
#include "App/Shell/Coordinator/ScreenModule.h"
#include "platform/rx/DisposeBag.h"
#include "platform/rx/Error.h"
#include "platform/rx/PublishRelay.h"

// The shape of the demos that only show components: nothing to resolve, to command, to feed or to follow, and
// the two bindings every screen has, which nothing feeds.
struct ShowcaseDemo {
    struct Dependencies {};
    struct Commands {};
    struct ModuleInput {};
    struct ModuleOutput {};
    struct Bindings {
        rx::PublishRelay<bool> networkActivity;
        rx::PublishRelay<rx::Error> error;
    };

    using ViewModelProtocol = ::ViewModelProtocol<Commands, Bindings>;
    using ModuleProtocol = ::ModuleProtocol<ModuleInput, ModuleOutput>;
};

// The view model of every showcase demo; `ViewModelProtocolT` and `ModuleProtocolT` are the demo's own
// interfaces, whose records it holds. Nothing is resolved for a demo.
template <class ViewModelProtocolT, class ModuleProtocolT>
class ShowcaseDemoViewModel : public ViewModelProtocolT, public ModuleProtocolT {
public:
    using Dependencies = ShowcaseDemo::Dependencies;
    using Commands = std::remove_cvref_t<decltype(std::declval<const ViewModelProtocolT&>().commands())>;
    using Bindings = std::remove_cvref_t<decltype(std::declval<const ViewModelProtocolT&>().bindings())>;
    using ModuleInput = std::remove_cvref_t<decltype(std::declval<const ModuleProtocolT&>().moduleInput())>;
    using ModuleOutput = std::remove_cvref_t<decltype(std::declval<const ModuleProtocolT&>().moduleOutput())>;

    ~ShowcaseDemoViewModel() override { logRelease(name_); }

    const Commands& commands() const override { return commands_; }
    const Bindings& bindings() const override { return bindings_; }
    const ModuleInput& moduleInput() const override { return moduleInput_; }
    const ModuleOutput& moduleOutput() const override { return moduleOutput_; }

    const Dependencies dp{};

protected:
    // `name` is the demo's type name for the release line.
    explicit ShowcaseDemoViewModel(std::string name) : name_(std::move(name)) {}

    const ModuleInput moduleInput_{};
    const ModuleOutput moduleOutput_{};
    const Bindings bindings_{};
    const Commands commands_{};
    rx::DisposeBag bag_;

private:
    std::string name_;
};

// What each demo's configurator does: a new controller with a new view model, which needs nothing from the
// container.
template <class Controller, class ViewModel, class Module>
ConfiguredModule<Controller, Module> configureShowcaseDemo() {
    const auto controller = Controller::create();
    const auto viewModel = ViewModel::create();
    controller->setViewModel(viewModel);
    return {.controller = controller, .module = viewModel};
}
