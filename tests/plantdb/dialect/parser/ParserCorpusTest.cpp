// Every statement the plug-in sends parses, as the forms and dialogs assemble it.
#include <gtest/gtest.h>

#include <variant>

#include "plantdb/DatabaseError.h"
#include "plantdb/dialect/parser/Parser.h"
#include "tests/support/PlugInCorpus.h"
#include "tests/support/RowNames.h"

namespace plantdb::dialect {
namespace {

class CorpusTable : public testing::TestWithParam<r10::test::PlugInStatement> {};

TEST_P(CorpusTable, Parses) {
    try {
        const ast::Statement statement = parseStatement(GetParam().text);
        EXPECT_EQ(statement.index(), static_cast<std::size_t>(GetParam().kind));
    } catch (const DatabaseError& error) {
        FAIL() << error.what();
    }
}

INSTANTIATE_TEST_SUITE_P(Corpus, CorpusTable, testing::ValuesIn(r10::test::plugInStatements()),
                         r10::test::RowName());

}  // namespace
}  // namespace plantdb::dialect
