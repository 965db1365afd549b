/*
 * Turns the two commands of the launch screen into fetches and each fetch into overlay, `finish`
 * or `error` events. The subscriptions live in the view model's own bag, so their handlers hold it
 * weakly; a strong reference would form a cycle and keep it alive.
 */
#include "App/AppLayers/Presentation/Modules/Launch/LaunchViewModel.h"

#include "App/AppLayers/Presentation/Modules/Launch/StartDataFetcher.h"
#include "App/Common/Extensions/ReleaseLog.h"
#include "platform/rx/Rx.h"

std::shared_ptr<LaunchViewModel> LaunchViewModel::create(Dependencies dependencies) {
    std::shared_ptr<LaunchViewModel> viewModel(new LaunchViewModel(std::move(dependencies)));
    // Binding has to wait until the shared pointer owns the object: inside the constructor
    // weak_from_this() would be empty and the commands would do nothing.
    viewModel->bind();
    return viewModel;
}

LaunchViewModel::~LaunchViewModel() {
    logRelease("LaunchViewModel");
}

void LaunchViewModel::bind() {
    const std::weak_ptr<LaunchViewModel> weak = weak_from_this();
    rx::merge(commands_.didLoad.asObservable(), commands_.retry.asObservable())
        .subscribe([weak](rx::Unit) {
            if (const auto self = weak.lock()) self->fetchStartData();
        })
        .disposed(bag_);
}

void LaunchViewModel::fetchStartData() {
    // Raised before subscribing, so that a fetch answering at once still ends with the overlay
    // down.
    bindings_.networkActivity.accept(true);
    const std::weak_ptr<LaunchViewModel> weak = weak_from_this();
    dp.startDataFetcher->fetch()
        .subscribe(
            [weak](rx::Unit) {
                const auto self = weak.lock();
                if (!self) return;
                // The overlay goes down before `finish` and, in the other handler, before `error`,
                // so whoever reacts to those finds the screen no longer busy.
                self->bindings_.networkActivity.accept(false);
                self->moduleOutput_.finish.accept(rx::Unit{});
            },
            [weak](const rx::Error& error) {
                const auto self = weak.lock();
                if (!self) return;
                self->bindings_.networkActivity.accept(false);
                self->bindings_.error.accept(error);
            })
        .disposed(bag_);
}
