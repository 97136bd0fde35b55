// What a routine read of one slaughter record, kept for the routine's later calls on that record: the
// report's statements ask for each side of every record of the day, and its later statements ask for the same
// records again. Kept only while SQLite can tell that no data changed since they were read (the rule of
// DestinationTable::refresh): a call at another data version, or outside a read transaction, drops them all.
#pragma once

#include <cstddef>
#include <optional>
#include <unordered_map>
#include <utility>

namespace plantdb::catalog {

template <typename Entry>
class KeptRecords {
public:
    // capacity: how many records are kept at most.
    explicit KeptRecords(std::size_t capacity) : capacity_(capacity) {}

    // The entry kept for this record, valid while the call lasts and to be completed by it (what it read more
    // of the record at this version); nullptr when none is kept at this version.
    Entry* find(std::optional<unsigned> version, double record) {
        if (!version || version != version_) {
            entries_.clear();
            version_ = version;
            return nullptr;
        }
        const auto found = entries_.find(record);
        return found == entries_.end() ? nullptr : &found->second;
    }

    // Keeps what was read of the record at this version, when that is the version of the last find. Once
    // full, everything kept so far goes and the keeping starts again: the records a session asks for now are
    // those of the report it runs now, while a statement over more records than fit would otherwise leave its
    // first ones kept until the data changes and every later report would read all of its records again.
    void keep(std::optional<unsigned> version, double record, Entry entry) {
        if (!version || version != version_)
            return;
        if (entries_.size() >= capacity_)
            entries_.clear();
        entries_.insert_or_assign(record, std::move(entry));
    }

private:
    std::size_t capacity_;
    std::optional<unsigned> version_;
    std::unordered_map<double, Entry> entries_;
};

}  // namespace plantdb::catalog
