// Readable names for the rows of a parameterized test table.
//
// A row type says its name once, in a `PrintTo(const Row&, std::ostream*)` beside it (gtest finds it by
// argument-dependent lookup): a failing row prints that name as its GetParam(), and
// `INSTANTIATE_TEST_SUITE_P(Prefix, Suite, rows, r10::test::RowName())` makes the same name the row's test
// name, so the first thing a reader of a failure sees is which row failed.
#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <set>
#include <string>
#include <string_view>

namespace r10::test {

// `text` as a test name: its letters (accents dropped) and digits, one underscore for each run of anything
// else, cut to a length a reader takes in at a glance; "row" where nothing is left.
std::string testNameOf(std::string_view text);

// The test names of the rows of one instantiation, each unique: a name already taken gets "_2", "_3"...
class UniqueNames {
public:
    // The row at `index` 0 starts a new instantiation.
    std::string take(std::string name, std::size_t index);

private:
    std::set<std::string> taken_;
};

// Name generator for INSTANTIATE_TEST_SUITE_P: the row's printed name as a unique test name.
struct RowName {
    template <class Row>
    std::string operator()(const testing::TestParamInfo<Row>& row) const {
        // gtest asks for the names of one instantiation's rows together, in order from index 0, so one
        // record per row type is enough to keep them apart.
        static UniqueNames names;
        return names.take(testNameOf(testing::PrintToString(row.param)), row.index);
    }
};

}  // namespace r10::test
