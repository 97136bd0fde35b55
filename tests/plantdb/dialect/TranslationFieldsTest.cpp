// What a translation carries besides its SQLite text: the statement kind, the parameters, the
// calls of a block, the role of SET ROLE, the first object that needs the role, SYSDATE.
#include <gtest/gtest.h>

#include "plantdb/dialect/Translator.h"
#include "tests/plantdb/dialect/TestCatalog.h"
#include "tests/support/RowNames.h"

namespace plantdb::dialect {
namespace {

// Checks the parts of a translation that a caller needs in order to run the statement rather than
// read its SQL. Each test hands Oracle text to this helper, which translates it against the shared
// test catalog, and then looks at single fields of the result. The first tests cover blocks, SET
// ROLE, statement kinds and the SYSDATE flag; the parameterized ones at the end check which object
// that needs the role comes first in the text. Nothing is executed, and an error thrown by the
// translation fails the test that asked for it.
Translation translated(const char* oracle) {
    return translate(oracle, test::testCatalog());
}

// The calls of a block become separate queries but share one parameter list, so the numbers must
// agree across all of them.
TEST(TranslationFields, BlockCallsEvaluateTheirArgumentsWithSharedParameters) {
    const Translation block = translated(
        "BEGIN QUIRA.SET_NLS_PARAMETERS; quira.pkg_quira.set_empresa(:Empresa || :b); "
        "QUIRA.PKG_QUIRA.SET_EMPRESA(:B); END;");
    EXPECT_EQ(block.kind, StatementKind::Block);
    // Names are folded to upper case and listed at first use: :Empresa is 1, :b is 2, and the
    // later :B adds no entry.
    EXPECT_EQ(block.parameters, (std::vector<std::string>{"EMPRESA", "B"}));
    // ASSERT stops the test here, because the lines below index the calls and would read past the
    // end of a shorter list.
    ASSERT_EQ(block.calls.size(), 3u);
    EXPECT_EQ(block.calls[0].routine->qualifiedName, "QUIRA.SET_NLS_PARAMETERS");
    // A call without arguments has nothing to evaluate, so its query is empty.
    EXPECT_EQ(block.calls[0].argumentsQuery, "");
    EXPECT_EQ(block.calls[1].routine->qualifiedName, "QUIRA.PKG_QUIRA.SET_EMPRESA");
    // Plain question marks are numbered by SQLite from 1 in reading order, which here matches
    // EMPRESA as 1 and B as 2.
    EXPECT_EQ(block.calls[1].argumentsQuery, "SELECT ora_concat(?, ?)");
    // The explicit number matters: this is a query of its own, where a plain question mark would
    // mean parameter 1, EMPRESA, instead of B.
    EXPECT_EQ(block.calls[2].argumentsQuery, "SELECT ?2");
    // A block has no SQL text of its own; its work is in the calls.
    EXPECT_EQ(block.sql, "");
}

// The role name is folded to upper case like other unquoted names, but the password is not, with
// or without quotes. The surrounding quotes are dropped, while the space, the dollar signs and the
// non-ASCII letter inside them stay.
TEST(TranslationFields, SetRoleKeepsThePasswordExactlyAsWritten) {
    const Translation quoted = translated("SET ROLE quira_user IDENTIFIED BY \"Pa$$ wörd\"");
    EXPECT_EQ(quoted.kind, StatementKind::SetRole);
    EXPECT_EQ(quoted.roleName, "QUIRA_USER");
    EXPECT_EQ(quoted.rolePassword, "Pa$$ wörd");
    // An unquoted word would be folded to upper case as a name; as a password it has to stay in
    // lower case.
    EXPECT_EQ(translated("SET ROLE QUIRA_USER IDENTIFIED BY segredo").rolePassword, "segredo");
}

TEST(TranslationFields, StatementKinds) {
    EXPECT_EQ(translated("SELECT 1 FROM DUAL").kind, StatementKind::Query);
    EXPECT_EQ(translated("INSERT INTO QUIRA.CLAUSULA_IN (CHAVE) VALUES (1)").kind, StatementKind::Insert);
    EXPECT_EQ(translated("UPDATE QUIRA.CLAUSULA_IN SET CHAVE = 2").kind, StatementKind::Update);
    EXPECT_EQ(translated("DELETE QUIRA.CLAUSULA_IN").kind, StatementKind::Delete);
    // Only a statement that returns rows has output columns.
    EXPECT_TRUE(translated("DELETE QUIRA.CLAUSULA_IN").columns.empty());
}

TEST(TranslationFields, SysdateIsNoted) {
    EXPECT_TRUE(
        translated("SELECT 1 FROM DUAL WHERE SYSDATE > TO_DATE('01/01/2000', 'DD/MM/YYYY')").usesSysdate);
    // The flag covers the whole statement, so a SYSDATE inside a sub-query counts as well.
    EXPECT_TRUE(translated("SELECT (SELECT SYSDATE FROM DUAL) D FROM DUAL").usesSysdate);
    EXPECT_FALSE(translated("SELECT USER FROM DUAL").usesSysdate);
}

// A date text without year or month takes them from SYSDATE.
TEST(TranslationFields, DateTextConversionNeedsTheStatementTime) {
    EXPECT_TRUE(translated("SELECT TO_DATE('15', 'DD') D FROM DUAL").usesSysdate);
    // SYSDATE is not written here. Comparing the parameter with a DATE column converts its text to
    // a date, and that conversion may need the statement time, so the flag is set before the bound
    // text is known.
    EXPECT_TRUE(translated("SELECT 1 FROM QUIRA_PEC.LOTE_ABATE L WHERE L.DATA = :D").usesSysdate);
    // Turning a date into text has no missing parts to fill in, so it leaves the flag clear.
    EXPECT_FALSE(translated("SELECT TO_CHAR(DATA) D FROM QUIRA_PEC.LOTE_ABATE").usesSysdate);
}

struct ProtectedRow {
    const char* oracle;
    // Empty when the statement uses nothing that needs the role. Otherwise the full name in upper
    // case and the position where the object is written, both counted from 1.
    std::optional<ObjectUse> first;
};

// Shows a failing row as its statement; it must stay in the namespace of ProtectedRow for
// GoogleTest to find it.
void PrintTo(const ProtectedRow& row, std::ostream* os) {
    *os << row.oracle;
}

class FirstProtectedObject : public ::testing::TestWithParam<ProtectedRow> {};

// The order is that of the text, not of the clauses' evaluation: a routine in the select list
// comes before the table in the FROM that follows it.
TEST_P(FirstProtectedObject, IsTheFirstInTextOrder) {
    const auto first = translated(GetParam().oracle).firstProtectedObject;
    // ASSERT is needed because the block below reads both optionals after testing only one of
    // them; this line guarantees that the other is filled too.
    ASSERT_EQ(first.has_value(), GetParam().first.has_value());
    // With both empty the row has already passed and there is nothing more to compare.
    if (first) {
        EXPECT_EQ(first->name, GetParam().first->name);
        EXPECT_EQ(first->line, GetParam().first->line);
        EXPECT_EQ(first->column, GetParam().first->column);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Objects, FirstProtectedObject,
    ::testing::Values(ProtectedRow{"SELECT DUMMY, SYSDATE, USER, UPPER(DUMMY) FROM DUAL", std::nullopt},
                      ProtectedRow{"SELECT 1 FROM DUAL,\n QUIRA_MAT.CAMARA C, QUIRA_PEC.LOTE_ABATE",
                                   ObjectUse{"QUIRA_MAT.CAMARA", 2, 2}},
                      ProtectedRow{"SELECT quira.pkg_quira.get_empresa FROM QUIRA_MAT.CAMARA",
                                   ObjectUse{"QUIRA.PKG_QUIRA.GET_EMPRESA", 1, 8}},
                      ProtectedRow{"SELECT 1 FROM DUAL WHERE EXISTS (SELECT 1 FROM QUIRA.CLAUSULA_IN)",
                                   ObjectUse{"QUIRA.CLAUSULA_IN", 1, 48}},
                      ProtectedRow{"DELETE QUIRA.CLAUSULA_IN", ObjectUse{"QUIRA.CLAUSULA_IN", 1, 8}},
                      ProtectedRow{"BEGIN QUIRA.PKG_QUIRA.SET_EMPRESA(1); END;",
                                   ObjectUse{"QUIRA.PKG_QUIRA.SET_EMPRESA", 1, 7}}),
    r10::test::RowName());

}  // namespace
}  // namespace plantdb::dialect
