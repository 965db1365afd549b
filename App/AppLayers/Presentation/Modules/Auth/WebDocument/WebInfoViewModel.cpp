/*
 * Passes the document from the module input to the screen and the back tap to the flow, with no
 * logic in between. The document's source decides which input relay is filled.
 */
#include "App/AppLayers/Presentation/Modules/Auth/WebDocument/WebInfoViewModel.h"

#include "App/Common/Extensions/ReleaseLog.h"

WebInfoModuleProtocol::ModuleInput::ModuleInput(const WebViewInfo& info) {
    // A variant holds one alternative, so one of these two lines takes effect and the other relay
    // stays nullopt.
    if (const auto* page = std::get_if<Url>(&info.source)) url.accept(page->address);
    if (const auto* plain = std::get_if<Text>(&info.source)) text.accept(plain->text);
    title.accept(info.title);
}

std::shared_ptr<WebInfoViewModel> WebInfoViewModel::create(ModuleInput input) {
    std::shared_ptr<WebInfoViewModel> viewModel(new WebInfoViewModel(std::move(input)));
    auto& bag = viewModel->bag_;
    const auto& in = viewModel->moduleInput_;
    const auto& out = viewModel->bindings_;
    // Binding the relays, rather than copying their values once, lets later input reach the
    // screen. Changing the url leaves the text as it was, and the reverse.
    in.url.asObservable().bind(out.url).disposed(bag);
    in.text.asObservable().bind(out.text).disposed(bag);
    in.title.asObservable().bind(out.title).disposed(bag);
    viewModel->commands_.back.asObservable().bind(viewModel->moduleOutput_.finish).disposed(bag);
    return viewModel;
}

WebInfoViewModel::~WebInfoViewModel() {
    logRelease("WebInfoViewModel");
}
