#pragma once

#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "App/Common/CommonError.h"
#include "Corvel/API/APIResponce/GetObjectListResponse.h"
#include "platform/core/Fatal.h"
#include "platform/rx/DisposeBag.h"
#include "platform/rx/Rx.h"

// Loads a short list that the server still hands out page by page, and reports once: the whole list or an error.
// Subclasses say how to ask for the page after an id and which id of an item is the paging offset.
template <corvel::MappedRecord T>
class CompleteDataFetcher : public std::enable_shared_from_this<CompleteDataFetcher<T>> {
public:
    using Page = corvel::GetObjectListResponse<T>;

    virtual ~CompleteDataFetcher() = default;
    CompleteDataFetcher(const CompleteDataFetcher&) = delete;
    CompleteDataFetcher& operator=(const CompleteDataFetcher&) = delete;

    // The load starts at once and a new load stops the one before; subscribe to the result immediately.
    // Disposing the subscription does not stop the load.
    rx::Single<std::vector<T>> fetchAll();

protected:
    CompleteDataFetcher() = default;

    virtual rx::Single<Page> fetchNext(const std::optional<std::string>& lastFetchId) {
        (void)lastFetchId;
        platform::fatal("fetchNext() has not been implemented");
    }
    // The paging offset after a page that ends with `item`.
    virtual std::string idFor(const T& item) {
        (void)item;
        platform::fatal("idFor(item:) has not been implemented");
    }

private:
    void fetchPage();
    void handle(const Page& page);
    void fail(const rx::Error& error) {
        if (callback) callback->onError(error);
    }

    // Far above any list shown whole; a longer one is a server that never ends it.
    static constexpr std::size_t maxPages = 1000;

    std::optional<std::string> lastFetchId;
    // Every offset id this load has asked with.
    std::set<std::string> usedIds;
    std::optional<std::vector<T>> items;
    rx::DisposeBag bag;
    std::optional<rx::SingleObserver<std::vector<T>>> callback;
};

template <corvel::MappedRecord T>
rx::Single<std::vector<T>> CompleteDataFetcher<T>::fetchAll() {
    const auto weakSelf = this->weak_from_this();
    auto result = rx::Single<std::vector<T>>::create([weakSelf](rx::SingleObserver<std::vector<T>> observer) {
        if (const auto self = weakSelf.lock()) self->callback = std::move(observer);
        return rx::Disposable();
    });
    bag = rx::DisposeBag();
    items = std::vector<T>{};
    lastFetchId.reset();
    usedIds.clear();
    fetchPage();
    return result;
}

template <corvel::MappedRecord T>
void CompleteDataFetcher<T>::fetchPage() {
    const auto weakSelf = this->weak_from_this();
    fetchNext(lastFetchId)
        .subscribe(
            [weakSelf](const Page& page) {
                if (const auto self = weakSelf.lock()) self->handle(page);
            },
            [weakSelf](const rx::Error& error) {
                if (const auto self = weakSelf.lock()) self->fail(error);
            })
        .disposed(bag);
}

template <corvel::MappedRecord T>
void CompleteDataFetcher<T>::handle(const Page& page) {
    if (items) items->insert(items->end(), page.items.begin(), page.items.end());
    if (page.isLastPage) {
        if (callback) callback->onSuccess(items.value_or(std::vector<T>{}));
        return;
    }
    if (page.items.empty()) {
        return fail(CommonError::message("Pagination error. Fetching next page but prev page has no items"));
    }
    std::string nextId = idFor(page.items.back());
    // A server that answers pages it gave before (the same one, or two in turn) would otherwise be asked forever.
    if (!usedIds.insert(nextId).second) {
        return fail(CommonError::message("Pagination error. Fetching next page but prev page ends with a used id"));
    }
    if (usedIds.size() >= maxPages) return fail(CommonError::message("Pagination error. Too many pages"));
    lastFetchId = std::move(nextId);
    fetchPage();
}
