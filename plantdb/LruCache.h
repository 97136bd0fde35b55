// A map by text that keeps at most a fixed number of entries: when a new one would exceed it,
// the entry used least recently goes.
#pragma once

#include <cstddef>
#include <list>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>

namespace plantdb {

template <typename Value>
class LruCache {
public:
    explicit LruCache(std::size_t capacity) : capacity_(capacity > 0 ? capacity : 1) {}
    LruCache(const LruCache&) = delete;
    LruCache& operator=(const LruCache&) = delete;

    // The entry of key, now the most recently used; nullptr when there is none.
    Value* find(std::string_view key) {
        const auto found = index_.find(key);
        if (found == index_.end())
            return nullptr;
        entries_.splice(entries_.begin(), entries_, found->second);
        return &found->second->second;
    }

    // Adds an entry for a key not yet present, dropping the least recently used one when full.
    Value& insert(std::string key, Value value) {
        entries_.emplace_front(std::move(key), std::move(value));
        index_.emplace(entries_.front().first, entries_.begin());
        if (entries_.size() > capacity_) {
            index_.erase(entries_.back().first);
            entries_.pop_back();
        }
        return entries_.front().second;
    }

    // Takes out the entry of key; nothing when there is none.
    std::optional<Value> take(std::string_view key) {
        const auto found = index_.find(key);
        if (found == index_.end())
            return std::nullopt;
        const auto entry = found->second;
        index_.erase(found);
        Value value = std::move(entry->second);
        entries_.erase(entry);
        return value;
    }

    // Takes out the entry used least recently, when the next insert would drop it: for values that hold
    // something to be given back first.
    std::optional<Value> takeLeastRecentIfFull() {
        if (entries_.size() < capacity_)
            return std::nullopt;
        return take(entries_.back().first);
    }

    std::size_t size() const { return entries_.size(); }
    void clear() {
        index_.clear();
        entries_.clear();
    }

private:
    using Entries = std::list<std::pair<std::string, Value>>;  // most recently used first

    std::size_t capacity_;
    Entries entries_;
    // Keys view the strings of entries_, whose nodes never move.
    std::unordered_map<std::string_view, typename Entries::iterator> index_;
};

}  // namespace plantdb
