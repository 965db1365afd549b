#pragma once

// The contacts screen takes nothing and reports nothing: the customer leaves with the back button.
class ContactsModuleProtocol {
public:
    struct ModuleInput {};
    struct ModuleOutput {};

    virtual ~ContactsModuleProtocol() = default;
    virtual const ModuleInput& moduleInput() const = 0;
    virtual const ModuleOutput& moduleOutput() const = 0;
};
