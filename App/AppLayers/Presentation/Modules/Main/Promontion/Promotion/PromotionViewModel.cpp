/*
 * Turns the incoming promotion into the card's content and passes the card's requests to the
 * module's owner. The input feeds one inner relay, and both the displayed model and the catalogue
 * request read from it, so they refer to the same promotion.
 */
#include "App/AppLayers/Presentation/Modules/Main/Promontion/Promotion/PromotionViewModel.h"

#include "App/AppLayers/Domain/Services/Account/AccountService.h"
#include "App/Common/Extensions/ReleaseLog.h"
#include "App/Common/Extensions/ServerAddress.h"
#include "platform/rx/Binder.h"

using corvel::Promotion;

std::shared_ptr<PromotionViewModel> PromotionViewModel::create(Dependencies dependencies,
                                                               rx::BehaviorRelay<std::optional<Promotion>> promotion) {
    // The streams are bound after construction because weak_from_this() gives an empty pointer
    // until a shared_ptr owns the object.
    std::shared_ptr<PromotionViewModel> viewModel(new PromotionViewModel(std::move(dependencies), std::move(promotion)));
    viewModel->moduleInput_.promotion.asObservable().bind(viewModel->promotion_).disposed(viewModel->bag_);
    viewModel->bindCommands();
    viewModel->setupBindings();
    return viewModel;
}

PromotionViewModel::~PromotionViewModel() {
    logRelease("PromotionViewModel");
}

void PromotionViewModel::bindCommands() {
    commands_.changeContract.asObservable().bind(moduleOutput_.changeContract).disposed(bag_);
    commands_.showCatalog.asObservable()
        .withLatestFrom(promotion_.asObservable())
        .compactMap()
        .bind(moduleOutput_.showCatalog)
        .disposed(bag_);
}

void PromotionViewModel::setupBindings() {
    dp.accountService->selectedContractRelay.asObservable().bind(bindings_.contract).disposed(bag_);
    promotion_.asObservable()
        .compactMap()
        .bind(rx::Binder<Promotion>(weak_from_this(), [](PromotionViewModel& self, const Promotion& promotion) {
            self.bindings_.promotionModel.accept(makePromotionVO(promotion));
        }))
        .disposed(bag_);
}

PromotionViewModel::PromotionVO PromotionViewModel::makePromotionVO(const Promotion& promotion) {
    // A missing description becomes an empty text, and missing pictures an empty list, in the
    // order given otherwise.
    PromotionVO model{.title = promotion.title, .description = promotion.description.value_or(""), .images = {}};
    const auto filesAddress = serverFilesAddress();
    for (const auto& image : promotion.images.value_or(std::vector<std::string>{}))
        model.images.push_back(serverFileAddress(filesAddress, image));
    return model;
}
