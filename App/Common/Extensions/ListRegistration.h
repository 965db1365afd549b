#pragma once

#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <typeinfo>

#include "App/Common/Extensions/ReleaseLog.h"
#include "platform/core/Fatal.h"
#include "platform/uikit/lists/IndexPath.h"
#include "platform/uikit/lists/UICollectionView.h"
#include "platform/uikit/lists/UITableView.h"

// Lists register their cell classes on first use, so no screen registers cells by hand. Each table and
// collection view keeps the set of identifiers it has registered; a class is registered once per identifier
// and view, always before its first dequeue.

// The view's set of registered identifiers, created empty on first use.
std::set<std::string>& registeredIdentifiers(uikit::UITableView& tableView);
std::set<std::string>& registeredIdentifiers(uikit::UICollectionView& collectionView);

// The dequeued view as a View, or a stop naming the identifier: another class registered under the same
// identifier would otherwise be used as this one.
template <class View, class Base>
std::shared_ptr<View> checkedDequeue(std::shared_ptr<Base> view, const std::string& identifier) {
    auto typed = std::dynamic_pointer_cast<View>(std::move(view));
    if (!typed) platform::fatal("The view dequeued for " + identifier + " is not a " + runtimeTypeName(typeid(View)));
    return typed;
}

template <class Cell>
void registerCellIfNeeded(uikit::UITableView& tableView, const std::string& identifier) {
    if (registeredIdentifiers(tableView).insert(identifier).second) tableView.registerCell<Cell>(identifier);
}

// A cell of class Cell, under the class's name followed by the suffix (none when empty).
template <class Cell>
std::shared_ptr<Cell> dequeueCell(uikit::UITableView& tableView, uikit::IndexPath indexPath,
                                  std::string_view identifierSuffix = {}) {
    const std::string identifier = runtimeTypeName(typeid(Cell)) + std::string(identifierSuffix);
    registerCellIfNeeded<Cell>(tableView, identifier);
    return checkedDequeue<Cell>(tableView.dequeueReusableCell(identifier, indexPath), identifier);
}

template <class View>
void registerHeaderFooterIfNeeded(uikit::UITableView& tableView) {
    const std::string identifier = "HeaderFooter:" + runtimeTypeName(typeid(View));
    if (registeredIdentifiers(tableView).insert(identifier).second) tableView.registerHeaderFooter<View>(identifier);
}

template <class View>
std::shared_ptr<uikit::UITableViewHeaderFooterView> dequeueHeaderFooter(uikit::UITableView& tableView) {
    registerHeaderFooterIfNeeded<View>(tableView);
    return tableView.dequeueReusableHeaderFooterView("HeaderFooter:" + runtimeTypeName(typeid(View)));
}

template <class Cell>
void registerCellIfNeeded(uikit::UICollectionView& collectionView, const std::string& identifier) {
    if (registeredIdentifiers(collectionView).insert(identifier).second) collectionView.registerCell<Cell>(identifier);
}

template <class Cell>
std::shared_ptr<Cell> dequeueCell(uikit::UICollectionView& collectionView, uikit::IndexPath indexPath,
                                  std::string_view identifierSuffix = {}) {
    const std::string identifier = runtimeTypeName(typeid(Cell)) + std::string(identifierSuffix);
    registerCellIfNeeded<Cell>(collectionView, identifier);
    return checkedDequeue<Cell>(collectionView.dequeueReusableCell(identifier, indexPath), identifier);
}

// Supplementary views share one identifier across kinds; the set records the kind too, so a class is
// registered once for each kind it is used with.
template <class View>
void registerSupplementaryViewIfNeeded(uikit::UICollectionView& collectionView, const std::string& kind,
                                       const std::string& identifier) {
    if (registeredIdentifiers(collectionView).insert(kind + "|" + identifier).second)
        collectionView.registerSupplementaryView<View>(kind, identifier);
}

template <class View>
std::shared_ptr<View> dequeueSupplementaryView(uikit::UICollectionView& collectionView, const std::string& kind,
                                               uikit::IndexPath indexPath) {
    const std::string identifier = "SupplementaryView:" + runtimeTypeName(typeid(View));
    registerSupplementaryViewIfNeeded<View>(collectionView, kind, identifier);
    return checkedDequeue<View>(collectionView.dequeueReusableSupplementaryView(kind, identifier, indexPath), identifier);
}
