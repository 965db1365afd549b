#pragma once

#include <memory>

// The shape every screen follows. A stateless configurator (`XConfigurator`) has two class operations:
// `configure()` builds the view controller and the view model, gives the model the dependencies answered by
// `resolveDependencies()` (which resolves them through DependencyProvider::resolve and so stops the program with
// "not implemented" when one is missing) and answers a ConfiguredModule. The coordinator sees the screen only
// through its module interface, the controller only through its view-model interface.

// `XModuleProtocol`: what the coordinator feeds (moduleInput) and follows (moduleOutput).
template <class ModuleInput, class ModuleOutput>
class ModuleProtocol {
public:
    virtual ~ModuleProtocol() = default;
    virtual const ModuleInput& moduleInput() const = 0;
    virtual const ModuleOutput& moduleOutput() const = 0;
};

// `XViewModelProtocol`: what the view controller sends (commands) and shows (bindings).
template <class Commands, class Bindings>
class ViewModelProtocol {
public:
    virtual ~ViewModelProtocol() = default;
    virtual const Commands& commands() const = 0;
    virtual const Bindings& bindings() const = 0;
};

// What a configurator answers: the controller to put into a container, and the screen's module interface.
template <class Controller, class Module>
struct ConfiguredModule {
    std::shared_ptr<Controller> controller;
    std::shared_ptr<Module> module;
};
