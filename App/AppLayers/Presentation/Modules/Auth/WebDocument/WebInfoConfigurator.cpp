/*
 * Assembles the document screen from its controller and view model and sets which server its pages
 * come from.
 */
#include "App/AppLayers/Presentation/Modules/Auth/WebDocument/WebInfoConfigurator.h"

#include "App/AppLayers/Presentation/Modules/Auth/WebDocument/WebInfoViewModel.h"
#include "App/Common/Extensions/ServerAddress.h"
#include "platform/kits/Bundle.h"

ConfiguredModule<WebInfoViewController, WebInfoModuleProtocol> WebInfoConfigurator::configure(
    const WebInfoModuleProtocol::WebViewInfo& info) {
    const auto controller = WebInfoViewController::create(documentPages());
    const auto viewModel = WebInfoViewModel::create(WebInfoModuleProtocol::ModuleInput(info));
    // Must happen before the view loads, because viewDidLoad stops the program when there is no
    // view model.
    controller->setViewModel(viewModel);
    return {.controller = controller, .module = viewModel};
}

kits::WKWebViewConfiguration WebInfoConfigurator::documentPages() {
    // The controller compares this same host with every address the web view asks to open.
    return {.serverHost = serverHost(),
            .extraCaFile = kits::Bundle::main().infoValue("VedraServerCertificate").value_or("")};
}
