#pragma once

#include "App/AppLayers/Presentation/Modules/Main/Transactions/TransactionList/TransactionListModuleProtocol.h"
#include "App/AppLayers/Presentation/Modules/Main/Transactions/TransactionList/TransactionListViewController.h"
#include "App/AppLayers/Presentation/Modules/Main/Transactions/TransactionList/TransactionListViewModel.h"
#include "App/Shell/Coordinator/ScreenModule.h"

// Builds the payments list with a fresh loader from the shared container; the first page is asked for at once.
// A flow pushes the controller; nothing goes in or comes out.
class TransactionListConfigurator {
public:
    TransactionListConfigurator() = delete;

    // A missing loader registration stops the program with "not implemented".
    static ConfiguredModule<TransactionListViewController, TransactionListModuleProtocol> configure();
};
