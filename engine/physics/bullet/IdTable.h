#pragma once

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/core/Assert.h"

namespace engine {

// Records owned in the order of their ids (ids only grow, so adding appends), found by binary
// search. Walking them is a walk over one array, in registration order.
template <class T, class Id>
class IdTable {
public:
    using Slot = std::unique_ptr<T>;

    T* Find(Id id) const {
        auto it = Lower(id);
        return it != slots_.end() && (*it)->id == id ? it->get() : nullptr;
    }
    // `record->id` must be larger than every id already in the table.
    T& Add(Slot record) {
        HH_ASSERT(slots_.empty() || slots_.back()->id < record->id, "physics ids must only grow");
        return *slots_.emplace_back(std::move(record));
    }
    void Remove(Id id) {
        auto it = Lower(id);
        if (it != slots_.end() && (*it)->id == id) slots_.erase(it);
    }
    void Clear() { slots_.clear(); }

    std::size_t size() const { return slots_.size(); }
    bool empty() const { return slots_.empty(); }
    auto begin() const { return slots_.begin(); }
    auto end() const { return slots_.end(); }

private:
    typename std::vector<Slot>::const_iterator Lower(Id id) const {
        return std::lower_bound(slots_.begin(), slots_.end(), id, [](const Slot& s, Id v) { return s->id < v; });
    }

    std::vector<Slot> slots_;
};

}  // namespace engine
