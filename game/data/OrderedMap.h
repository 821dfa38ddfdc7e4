#pragma once

#include <algorithm>
#include <cstddef>
#include <initializer_list>
#include <stdexcept>
#include <unordered_map>
#include <utility>
#include <vector>

namespace game {

// A small map that keeps its entries in the order they were first added, as the
// save record's maps do: the stored text lists them in that order, and
// GetNextUnlockGunSkin walks them in it. Lookups are linear, which is the fast
// choice for the few dozen entries these maps hold; past kIndexFrom entries (a
// damaged or hostile record) a hash index keeps reading it linear.
template <class K, class V>
class OrderedMap {
public:
    using key_type = K;
    using mapped_type = V;
    using value_type = std::pair<K, V>;
    using iterator = typename std::vector<value_type>::iterator;
    using const_iterator = typename std::vector<value_type>::const_iterator;

    OrderedMap() = default;
    OrderedMap(std::initializer_list<value_type> entries) {
        for (const value_type& entry : entries) (*this)[entry.first] = entry.second;
    }

    // The entry's value; a missing key is added at the end with V{}.
    V& operator[](const K& key) {
        if (auto it = find(key); it != end()) return it->second;
        Append(key, V{});
        return entries_.back().second;
    }

    // Adds the entry at the end unless the key is there; true when added.
    bool TryAdd(const K& key, V value) {
        if (contains(key)) return false;
        Append(key, std::move(value));
        return true;
    }

    // Throws std::out_of_range for a missing key.
    V& at(const K& key) {
        if (auto it = find(key); it != end()) return it->second;
        throw std::out_of_range("OrderedMap::at: no such key");
    }
    const V& at(const K& key) const {
        if (auto it = find(key); it != end()) return it->second;
        throw std::out_of_range("OrderedMap::at: no such key");
    }

    iterator find(const K& key) { return entries_.begin() + (FindIndex(key) - entries_.cbegin()); }
    const_iterator find(const K& key) const { return FindIndex(key); }
    bool contains(const K& key) const { return find(key) != end(); }
    std::size_t count(const K& key) const { return contains(key) ? 1 : 0; }

    // Removes the entry; the others keep their order. Returns the number removed.
    std::size_t erase(const K& key) {
        auto it = find(key);
        if (it == end()) return 0;
        entries_.erase(it);
        index_.clear();
        return 1;
    }
    void clear() {
        entries_.clear();
        index_.clear();
    }

    std::size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }
    void reserve(std::size_t n) { entries_.reserve(n); }

    // Writable iterators may change keys, so the index is made anew after them.
    iterator begin() {
        index_.clear();
        return entries_.begin();
    }
    iterator end() { return entries_.end(); }
    const_iterator begin() const { return entries_.begin(); }
    const_iterator end() const { return entries_.end(); }

    // Same entries in the same order.
    friend bool operator==(const OrderedMap& a, const OrderedMap& b) { return a.entries_ == b.entries_; }

    static constexpr std::size_t kIndexFrom = 64;

private:
    const_iterator FindIndex(const K& key) const {
        if (entries_.size() < kIndexFrom)
            return std::find_if(entries_.cbegin(), entries_.cend(),
                                [&](const value_type& e) { return e.first == key; });
        if (index_.size() != entries_.size()) {
            index_.clear();
            for (std::size_t i = 0; i < entries_.size(); ++i) index_.emplace(entries_[i].first, i);
        }
        const auto found = index_.find(key);
        return found == index_.end() ? entries_.cend() : entries_.cbegin() + static_cast<std::ptrdiff_t>(found->second);
    }
    void Append(const K& key, V value) {
        entries_.emplace_back(key, std::move(value));
        if (!index_.empty()) index_.emplace(key, entries_.size() - 1);
    }

    std::vector<value_type> entries_;
    // Key to place, for large maps only; empty until a lookup needs it.
    mutable std::unordered_map<K, std::size_t> index_;
};

}  // namespace game
