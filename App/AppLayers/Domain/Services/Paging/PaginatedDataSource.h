#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "App/AppLayers/Domain/Services/Paging/PaginatedDataSourceIdentifiable.h"
#include "Corvel/API/APIResponce/GetObjectListResponse.h"
#include "platform/core/Log.h"
#include "platform/rx/BehaviorRelay.h"
#include "platform/rx/Binder.h"
#include "platform/rx/DisposeBag.h"
#include "platform/rx/PublishRelay.h"
#include "platform/rx/Rx.h"

// Loads a long list page by page, each page asked for with the id of the last item received, and publishes the
// list and the loading state for a list screen to bind to. Subclasses supply the page request.
template <class T>
requires corvel::MappedRecord<T> && PaginatedDataSourceIdentifiable<T>
class PaginatedDataSource : public std::enable_shared_from_this<PaginatedDataSource<T>> {
public:
    using Page = corvel::GetObjectListResponse<T>;

    struct Bindings {
        // Absent until the first page arrives.
        rx::BehaviorRelay<std::optional<std::vector<T>>> items{std::nullopt};
        rx::PublishRelay<rx::Error> error{};
        rx::BehaviorRelay<bool> hasMorePages{true};
        rx::BehaviorRelay<bool> isFetchingFirstPage{false};
        rx::BehaviorRelay<bool> isFetchingMorePage{false};
        // After each first page: whether it held no items.
        rx::PublishRelay<bool> listIsEmpty{};
        // After each page: the server's count, or the number of items on that page.
        rx::PublishRelay<std::int64_t> countItems{};
    };

    struct Commands {
        rx::PublishRelay<rx::Unit> fetchFirstPage{};
        rx::PublishRelay<rx::Unit> fetchNextPage{};
    };

    // A source that answers every page with an empty last page.
    static std::shared_ptr<PaginatedDataSource> create() {
        std::shared_ptr<PaginatedDataSource> source(new PaginatedDataSource());
        source->wireCommands();
        return source;
    }

    virtual ~PaginatedDataSource() = default;
    PaginatedDataSource(const PaginatedDataSource&) = delete;
    PaginatedDataSource& operator=(const PaginatedDataSource&) = delete;

    const Bindings bindings{};
    const Commands commands{};
    // False: a command that arrives while a page loads is dropped. True: it cancels the page in flight.
    bool newFetchCancelsPrevious = false;

protected:
    PaginatedDataSource() = default;

    // Subscribes the commands to this source, weakly: each create() calls it once the source is owned.
    void wireCommands();

    virtual rx::Single<Page> fetchPage(const std::optional<std::string>& lastFetchedId) {
        (void)lastFetchedId;
        return rx::Single<Page>::just(Page{.items = {}, .isLastPage = true});
    }

private:
    void fetch(const std::optional<std::string>& lastFetchedId);
    void handlePage(const Page& page, bool isFirstPage);
    // Clears the activity flag of the page in flight, if any, and forgets it.
    void endActivity();

    rx::DisposeBag bag;
    std::optional<rx::DisposeBag> fetchBag;
    std::optional<rx::Binder<std::optional<std::string>>> fetchPageBinder;
    // The activity flag set by the page request in flight and that request's number.
    const rx::BehaviorRelay<bool>* activeFlag_ = nullptr;
    std::uint64_t fetchNumber_ = 0;
};

template <class T>
requires corvel::MappedRecord<T> && PaginatedDataSourceIdentifiable<T>
void PaginatedDataSource<T>::wireCommands() {
    fetchPageBinder.emplace(this->weak_from_this(),
                            [](PaginatedDataSource& source, const std::optional<std::string>& lastFetchedId) {
                                source.fetch(lastFetchedId);
                            });
    commands.fetchFirstPage.asObservable()
        .map([](rx::Unit) { return std::optional<std::string>(); })
        .bind(*fetchPageBinder)
        .disposed(bag);
    // A next-page command on an absent or empty list asks for the first page.
    commands.fetchNextPage.asObservable()
        .withLatestFrom(bindings.items.asObservable())
        .map([](const std::optional<std::vector<T>>& items) {
            return items && !items->empty() ? std::optional<std::string>(items->back().id) : std::nullopt;
        })
        .bind(*fetchPageBinder)
        .disposed(bag);
}

template <class T>
requires corvel::MappedRecord<T> && PaginatedDataSourceIdentifiable<T>
void PaginatedDataSource<T>::fetch(const std::optional<std::string>& lastFetchedId) {
    if (!newFetchCancelsPrevious && (bindings.isFetchingFirstPage.value() || bindings.isFetchingMorePage.value())) {
        return;
    }
    const bool isFirstPage = !lastFetchedId.has_value();
    const auto& flag = isFirstPage ? bindings.isFetchingFirstPage : bindings.isFetchingMorePage;
    // A replaced request never reports, so the flag it set is cleared here; otherwise it would stay set and
    // block every later command once cancellation is switched off.
    if (activeFlag_ && activeFlag_ != &flag) activeFlag_->accept(false);
    activeFlag_ = &flag;
    const std::uint64_t number = ++fetchNumber_;
    flag.accept(true);

    fetchBag.emplace();
    const auto weakSelf = this->weak_from_this();
    fetchPage(lastFetchedId)
        .subscribe(
            [weakSelf, isFirstPage, number](const Page& page) {
                const auto self = weakSelf.lock();
                if (!self) return;
                self->handlePage(page, isFirstPage);
                if (self->fetchNumber_ == number) self->endActivity();
            },
            [weakSelf, number](const rx::Error& error) {
                const auto self = weakSelf.lock();
                if (!self) return;
                self->bindings.error.accept(error);
                if (self->fetchNumber_ == number) self->endActivity();
            })
        .disposed(*fetchBag);
}

template <class T>
requires corvel::MappedRecord<T> && PaginatedDataSourceIdentifiable<T>
void PaginatedDataSource<T>::endActivity() {
    const auto* flag = std::exchange(activeFlag_, nullptr);
    if (flag) flag->accept(false);
}

template <class T>
requires corvel::MappedRecord<T> && PaginatedDataSourceIdentifiable<T>
void PaginatedDataSource<T>::handlePage(const Page& page, bool isFirstPage) {
    bindings.countItems.accept(page.productsCount.value_or(static_cast<std::int64_t>(page.items.size())));
    if (isFirstPage) {
        bindings.items.accept(page.items);
    } else {
        std::vector<T> items = bindings.items.value().value_or(std::vector<T>{});
        // Repeated items are kept; the server is expected never to send them, so each one is reported.
        std::unordered_map<std::string, int> loadedIds;
        for (const T& item : items) ++loadedIds[item.id];
        for (const T& item : page.items) {
            const auto found = loadedIds.find(item.id);
            if (found == loadedIds.end()) continue;
            for (int i = 0; i < found->second; ++i) platform::log("123: match: " + item.id);
        }
        items.insert(items.end(), page.items.begin(), page.items.end());
        bindings.items.accept(std::move(items));
    }
    bindings.hasMorePages.accept(!page.isLastPage);
    if (isFirstPage) bindings.listIsEmpty.accept(page.items.empty());
}
