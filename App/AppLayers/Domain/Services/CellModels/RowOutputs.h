#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <unordered_map>
#include <utility>

#include "platform/rx/BehaviorRelay.h"
#include "platform/rx/DisposeBag.h"

// The outputs of a list's rows, kept bound while the rows are shown. A list builds new row models at every
// change, and its animated table keeps the cells of rows whose identity and content stayed: those cells still
// report into the relays they were filled with. So each row gets its relays once, under its identity, bound
// once, and keeps them through any number of rebuilds; what the row stands for is renewed at each rebuild, so
// an event from a kept cell acts on what the row shows now. A row that a rebuild leaves out lets its relays and
// their bindings go.
template <class Output, class Row>
class RowOutputs {
public:
    // Binds a new row's relays. `row` always holds what the row stands for now; the subscriptions go into `bag`,
    // which lasts as long as the row stays in the list.
    using Bind = std::function<void(const Output& output, const rx::BehaviorRelay<Row>& row, rx::DisposeBag& bag)>;

    explicit RowOutputs(Bind bind) : bind_(std::move(bind)) {}
    RowOutputs(const RowOutputs&) = delete;
    RowOutputs& operator=(const RowOutputs&) = delete;

    // The relays of the row `identity`, which stands for `row` from now on.
    const Output& operator()(const std::string& identity, Row row) {
        const auto [entry, added] = rows_.try_emplace(identity, std::move(row));
        Entry& kept = entry->second;
        kept.asked = true;
        if (added)
            bind_(kept.output, kept.row, kept.bag);
        else
            kept.row.accept(std::move(row));
        return kept.output;
    }

    // Ends a rebuild: the rows not asked for since the previous end are let go, with their bindings.
    void endRebuild() {
        std::erase_if(rows_, [](const auto& entry) { return !entry.second.asked; });
        for (auto& [identity, entry] : rows_) entry.asked = false;
    }

    // The rows bound now.
    std::size_t size() const { return rows_.size(); }

private:
    struct Entry {
        explicit Entry(Row current) : row(std::move(current)) {}
        Output output{};
        rx::BehaviorRelay<Row> row;
        rx::DisposeBag bag;
        bool asked = true;
    };

    Bind bind_;
    std::unordered_map<std::string, Entry> rows_;
};
