#pragma once

// What a flow sees of the payments list: nothing goes in and nothing comes out; the user leaves with the
// header's back button.
class TransactionListModuleProtocol {
public:
    struct ModuleInput {};
    struct ModuleOutput {};

    virtual ~TransactionListModuleProtocol() = default;
    virtual const ModuleInput& moduleInput() const = 0;
    virtual const ModuleOutput& moduleOutput() const = 0;
};
