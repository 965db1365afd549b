/*
 * Turns the settings' regions and the current choice into rows, and saves the choice on request. A
 * tap changes selectedRegion_, which rebuilds the rows and enables the apply button; save() then
 * passes that region to the account service and reports `done` or an error. Several relays here
 * replay nothing to late subscribers, so the consumers are connected before the sources that feed
 * them.
 */
#include "App/AppLayers/Presentation/Modules/Profile/ProfileRegion/ProfileRegionViewModel.h"

#include <tuple>

#include "App/AppLayers/Domain/Services/Account/AccountService.h"
#include "App/AppLayers/Domain/Services/GlobalSettings/GlobalSettingsService.h"
#include "App/AppLayers/Domain/Services/Localization/LocalizationService.h"
#include "App/Common/Extensions/ReleaseLog.h"

using corvel::Region;
using Model = SelectionItemView::Model;

// Binding waits until a shared pointer owns the object, because weak_from_this() is empty inside
// the constructor. bindCommands() goes first so that its lookup is already listening when
// setupBindings() publishes the regions.
std::shared_ptr<ProfileRegionViewModel> ProfileRegionViewModel::create(Dependencies dependencies, Context context) {
    std::shared_ptr<ProfileRegionViewModel> viewModel(new ProfileRegionViewModel(std::move(dependencies), context));
    viewModel->bindCommands();
    viewModel->setupBindings();
    return viewModel;
}

ProfileRegionViewModel::~ProfileRegionViewModel() {
    logRelease("ProfileRegionViewModel");
}

void ProfileRegionViewModel::bindCommands() {
    commands_.selectedItem.asObservable()
        .withLatestFrom(regions_.asObservable(),
                        [](int index, const std::vector<Region>& regions) {
                            // With three regions, index 2 gives the last one, while -1 and 3 give
                            // nullopt, which compactMap() drops, leaving the earlier choice in
                            // place.
                            return index >= 0 && std::size_t(index) < regions.size()
                                       ? std::optional<Region>(regions[std::size_t(index)])
                                       : std::nullopt;
                        })
        .compactMap()
        .map([](const Region& region) { return std::optional<Region>(region); })
        .bind(selectedRegion_)
        .disposed(bag_);
    // Takes the choice as it stands at the tap. With no region chosen, compactMap() swallows the
    // command, so save() is not reached even if the button state is bypassed.
    commands_.save.asObservable()
        .withLatestFrom(selectedRegion_.asObservable())
        .compactMap()
        .subscribe([weakSelf = weak_from_this()](const Region& region) {
            if (const auto self = weakSelf.lock()) self->save(region);
        })
        .disposed(bag_);
}

void ProfileRegionViewModel::save(const Region& region) {
    bindings_.networkActivity.accept(true);
    dp.accountService->changeRegion(region)
        .subscribe(
            [weakSelf = weak_from_this()] {
                const auto self = weakSelf.lock();
                if (!self) return;
                // Activity ends before `done`, since the flow may pop the screen in response.
                self->bindings_.networkActivity.accept(false);
                self->moduleOutput_.done.accept(rx::Unit{});
            },
            [activity = bindings_.networkActivity, errors = bindings_.error](const rx::Error& error) {
                activity.accept(false);
                errors.accept(error);
            })
        .disposed(bag_);
}

void ProfileRegionViewModel::setupBindings() {
    // Connected before cellModels_ gets its first rows, which a publish relay would not repeat.
    cellModels_.asObservable()
        .map([](const std::vector<Model>& models) { return std::optional<std::vector<Model>>(models); })
        .bind(bindings_.models)
        .disposed(bag_);

    bindings_.displayBackButton.accept(context != Context::login);
    bindings_.btnApplyTitle.accept(LocalizationService::localized("auth_regionSelect_apply"));
    bindings_.title.accept(LocalizationService::localized(context == Context::profile ? "profile_defaultRegion"
                                                                                      : "auth_regionSelect_title"));

    selectedRegion_.asObservable()
        .map([](const std::optional<Region>& region) { return region.has_value(); })
        .bind(bindings_.btnApplyEnabled)
        .disposed(bag_);

    // Preselects the account's region, or the stored one before sign-in, and follows later changes of it.
    dp.accountService->selectedRegionRelay.asObservable().bind(selectedRegion_).disposed(bag_);

    // Rows are rebuilt when either side changes. This must precede the settings binding below:
    // regions_ keeps no value, so a list published earlier would be lost.
    rx::combineLatest(regions_.asObservable(), selectedRegion_.asObservable())
        .map([](const std::tuple<std::vector<Region>, std::optional<Region>>& latest) {
            const auto& [regions, selected] = latest;
            return makeCellModels(regions, selected ? std::optional<std::string>(selected->id) : std::nullopt);
        })
        .bind(cellModels_)
        .disposed(bag_);

    dp.settings->settingsRelay.asObservable()
        .map([](const std::optional<corvel::GlobalSetting>& settings) {
            // Missing settings become an empty list, so the screen gets zero rows rather than no
            // value.
            return GlobalSettingsService::regions(settings).value_or(std::vector<Region>{});
        })
        .bind(regions_)
        .disposed(bag_);
}

// Matches by id alone, so a differing title does not matter. A selected id that is not in the list
// marks no row, yet the choice stays and can still be applied.
std::vector<Model> ProfileRegionViewModel::makeCellModels(const std::vector<Region>& regions,
                                                          const std::optional<std::string>& selectedId) {
    std::vector<Model> models;
    models.reserve(regions.size());
    for (const Region& region : regions)
        models.push_back({.id = region.id,
                          .title = region.title,
                          .subTitle = std::nullopt,
                          .isSelected = selectedId && *selectedId == region.id});
    return models;
}
