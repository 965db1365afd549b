#pragma once

#include <functional>
#include <string>
#include <typeinfo>
#include <utility>

#include "App/Common/Extensions/ListRegistration.h"
#include "App/Common/Extensions/ReleaseLog.h"

// A cell class that a list of kind `ListView` can register and dequeue: the class's runtime name and the way to
// register it with a view under an identifier (once per view and identifier).
template <class ListView>
class CellClass {
public:
    template <class Cell>
    static CellClass of() {
        return CellClass(runtimeTypeName(typeid(Cell)), [](ListView& view, const std::string& identifier) {
            registerCellIfNeeded<Cell>(view, identifier);
        });
    }

    const std::string& name() const { return name_; }
    void registerIfNeeded(ListView& view, const std::string& identifier) const { register_(view, identifier); }

private:
    CellClass(std::string name, std::function<void(ListView&, const std::string&)> registration)
        : name_(std::move(name)), register_(std::move(registration)) {}

    std::string name_;
    std::function<void(ListView&, const std::string&)> register_;
};

using TableCellClass = CellClass<uikit::UITableView>;
using CollectionCellClass = CellClass<uikit::UICollectionView>;
