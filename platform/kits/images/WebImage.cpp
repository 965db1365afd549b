/*
 * Ties each image view to at most one running load and an optional spinner, kept in a table beside
 * the views. setImage cancels the earlier task, shows the placeholder and asks the shared loader;
 * the answer finds the view again through a weak pointer and updates its table entry. An answer
 * from memory comes inside the retrieve call, so setImage has to tell it from one that comes
 * later.
 */
#include "platform/kits/images/WebImage.h"

#include <unordered_map>

#include "platform/kits/images/ImageLoader.h"
#include "platform/uikit/layout/ConstraintMaker.h"

namespace kits {
namespace {

// The view is held weakly, so the table never keeps it alive, and an expired pointer marks an
// entry that can be dropped.
struct ViewState {
    std::weak_ptr<uikit::UIImageView> view;
    std::shared_ptr<ImageTask> task;
    std::shared_ptr<uikit::UIActivityIndicatorView> spinner;
};

// What each image view is loading, beside the view: a plain image view has no room for it.
std::unordered_map<const uikit::UIImageView*, ViewState>& states() {
    // Never destroyed, like every shared object of the platform: whatever still refers to it at exit finds it.
    static auto& table = *new std::unordered_map<const uikit::UIImageView*, ViewState>;
    return table;
}

ViewState& stateOf(const std::shared_ptr<uikit::UIImageView>& view) {
    auto& table = states();
    // Dead views are swept out before the lookup, so a new view at the same address cannot inherit
    // an old task or spinner. References to other entries survive both the erase and a rehash.
    std::erase_if(table, [](const auto& entry) { return entry.second.view.expired(); });
    auto& state = table[view.get()];
    state.view = view;
    return state;
}

void stopSpinner(ViewState& state) {
    if (state.spinner) state.spinner->stopAnimating();
}

}  // namespace

void WebImage::setIndicatorType(const std::shared_ptr<uikit::UIImageView>& view, ImageIndicatorType type) {
    auto& state = stateOf(view);
    if (type == ImageIndicatorType::none) {
        if (state.spinner) state.spinner->removeFromSuperview();
        state.spinner = nullptr;
        return;
    }
    if (state.spinner) return;
    // The spinner is only attached here; setImage starts it, so the type has to be set before the
    // load it should show.
    state.spinner = uikit::UIActivityIndicatorView::create();
    view->addSubview(state.spinner);
    state.spinner->makeConstraints([](uikit::ConstraintMaker& make) { make.center().equalToSuperview(); });
}

void WebImage::setImage(const std::shared_ptr<uikit::UIImageView>& view, const std::string& address,
                        std::optional<uikit::UIImage> placeholder, WebImageOptions options,
                        std::function<void(bool)> completion) {
    auto& state = stateOf(view);
    if (state.task) state.task->cancel();
    state.task = nullptr;
    view->setImage(placeholder);

    const auto loader = ImageLoader::shared();
    if (!loader) {
        // Without a loader the placeholder stays, and the completion gets its false inside this
        // call.
        stopSpinner(state);
        if (completion) completion(false);
        return;
    }
    if (state.spinner) state.spinner->startAnimating();
    std::weak_ptr<uikit::UIImageView> weakView = view;
    // Shared with the callback, which may run before retrieve returns or long after this function
    // has ended. Without the flag, a task already finished would be stored as if it were still
    // running.
    auto answered = std::make_shared<bool>(false);
    auto task = loader->retrieve(address, [weakView, options, completion, answered](ImageResult result) {
        *answered = true;
        const auto view = weakView.lock();
        if (!view) return;
        auto& state = stateOf(view);
        // The state is settled before the completion runs, so a completion that starts another
        // load on this view does not lose that load's task or spinner.
        state.task = nullptr;
        stopSpinner(state);
        if (!result.image) {
            if (completion) completion(false);
            return;
        }
        view->setImage(result.image);
        if (options.fadeDuration && result.cacheType != ImageCacheType::memory) {
            // The fade ends at the alpha the view had, so a view at 0.5 returns to 0.5 and not to
            // 1.
            const auto alpha = view->alpha();
            view->setAlpha(0);
            uikit::UIView::animate(*options.fadeDuration, [&view, alpha] { view->setAlpha(alpha); });
        }
        if (completion) completion(true);
    });
    // A picture from memory has already been shown by now; its finished task is not kept.
    if (!*answered) stateOf(view).task = std::move(task);
}

void WebImage::cancelDownload(const std::shared_ptr<uikit::UIImageView>& view) {
    auto& state = stateOf(view);
    if (state.task) state.task->cancel();
    state.task = nullptr;
    stopSpinner(state);
}

std::shared_ptr<uikit::UIActivityIndicatorView> WebImage::indicator(const uikit::UIImageView& view) {
    // Looks in the table directly because stateOf would add an entry; hence its own check for a
    // view that is gone.
    const auto found = states().find(&view);
    if (found == states().end() || found->second.view.expired()) return nullptr;
    return found->second.spinner;
}

}  // namespace kits
