#pragma once

#include "App/AppLayers/Presentation/Modules/Main/SideMenu/Contacts/ContactsModuleProtocol.h"
#include "App/AppLayers/Presentation/Modules/Main/SideMenu/Contacts/ContactsViewController.h"
#include "App/AppLayers/Presentation/Modules/Main/SideMenu/Contacts/ContactsViewModel.h"
#include "App/Shell/Coordinator/ScreenModule.h"

// Builds the contacts screen from the shared container.
class ContactsConfigurator {
public:
    ContactsConfigurator() = delete;

    static ConfiguredModule<ContactsViewController, ContactsModuleProtocol> configure();
    // A missing registration stops the program with "not implemented".
    static ContactsViewModel::Dependencies resolveDependencies();
};
