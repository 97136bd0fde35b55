// Which columns the lookup dialogs offer for the search and show in their grids.
#include <gtest/gtest.h>

#include "lookup/LookupError.h"
#include "lookup/SearchColumns.h"
#include "tests/support/RowNames.h"

namespace r10::lookup {
namespace {

// Lets the tables write column names as plain literals in braces, accents included, and converts
// them from UTF-8.
QStringList names(const std::vector<const char*>& list) {
    QStringList result;
    for (const char* name : list)
        result.append(QString::fromUtf8(name));
    return result;
}

// SEL and the status column are both left out of the search list, but only the status column is
// hidden. The visible flags and statusField count positions in the full list with SEL as 0, which
// puts ATIVO at 3.
TEST(MultiSelectionColumns, DestinationPickHidesTheStatusColumnAndStretches) {
    const MultiSelectionColumns columns =
        multiSelectionColumns(names({"SEL", "Destino", "Descrição", "ATIVO"}), "ATIVO", true);
    EXPECT_EQ(columns.searchable, names({"Destino", "Descrição"}));
    EXPECT_EQ(columns.visible, (std::vector<bool>{true, true, true, false}));
    EXPECT_EQ(columns.statusField, 3);
    EXPECT_FALSE(columns.fitToContent);
}

// SEL counts towards the four names that switch sizing to content, but a status column does not:
// SEL, A, B, C reach four, while the pick above has only three once ATIVO is taken out. With no
// status name given, statusField is -1.
TEST(MultiSelectionColumns, FourNamesBeforeSelIsRemovedSizeColumnsToContent) {
    const MultiSelectionColumns four = multiSelectionColumns(names({"SEL", "A", "B", "C"}), QString(), true);
    EXPECT_TRUE(four.fitToContent);
    EXPECT_EQ(four.searchable, names({"A", "B", "C"}));
    EXPECT_EQ(four.statusField, -1);
    EXPECT_FALSE(multiSelectionColumns(names({"SEL", "Sequência", "Propriedade Rural"}), QString(), true)
                     .fitToContent);
    // In single selection there is no SEL: four data columns.
    EXPECT_TRUE(multiSelectionColumns(names({"A", "B", "C", "D"}), QString(), false).fitToContent);
}

// The last argument tells whether this is a multi-selection. When it is false, SEL is a data
// column like the others and stays searchable.
TEST(MultiSelectionColumns, SingleSelectionKeepsAColumnNamedSel) {
    const MultiSelectionColumns columns = multiSelectionColumns(names({"SEL", "A", "ATIVO"}), "ATIVO", false);
    EXPECT_EQ(columns.searchable, names({"SEL", "A"}));
    EXPECT_EQ(columns.visible, (std::vector<bool>{true, true, false}));
}

// The column's name is raised to upper case before the comparison, so "Ativo" is recognised by the
// status name "ATIVO" and left out of the search.
TEST(MultiSelectionColumns, StatusNameMatchesInUpperCase) {
    const MultiSelectionColumns columns = multiSelectionColumns(names({"SEL", "A", "Ativo"}), "ATIVO", true);
    EXPECT_EQ(columns.statusField, 2);
    EXPECT_EQ(columns.searchable, names({"A"}));
}

// The limit covers data columns only. SEL, nine columns and ATIVO make eleven names and pass;
// adding J makes ten data columns and is refused with a LookupError, not cut short. The single
// selection has the same limit without SEL.
TEST(MultiSelectionColumns, NineDataColumnsFitMoreDoNot) {
    const QStringList nine = names({"SEL", "A", "B", "C", "D", "E", "F", "G", "H", "I"});
    EXPECT_EQ(multiSelectionColumns(nine + names({"ATIVO"}), "ATIVO", true).visible,
              (std::vector<bool>{true, true, true, true, true, true, true, true, true, true, false}));
    EXPECT_THROW(multiSelectionColumns(nine + names({"J", "ATIVO"}), "ATIVO", true), LookupError);
    // Drops SEL from the front and keeps the nine data columns A to I.
    const QStringList nineWithoutSel = nine.mid(1);
    EXPECT_NO_THROW(multiSelectionColumns(nineWithoutSel + names({"ATIVO"}), "ATIVO", false));
    EXPECT_THROW(multiSelectionColumns(nineWithoutSel + names({"J", "ATIVO"}), "ATIVO", false), LookupError);
}

// One row of the table: the statement's column names and a default position go in, the offered
// names and the selected index are expected back.
struct FieldsCase {
    std::vector<const char*> fields;
    // Counts from 1 over all the names, ROWID included.
    int defaultField;
    std::vector<const char*> offered;
    // Counts from 0 over the offered names only; -1 means that nothing is selected.
    int selected;
};

// Names the default field and the columns in test messages, for example "field 2 of ROWID Destino
// Descrição".
void PrintTo(const FieldsCase& row, std::ostream* out) {
    *out << "field " << row.defaultField << " of";
    for (const char* field : row.fields) {
        *out << ' ' << field;
    }
}

// Carries only the row type; the function under test needs no setup.
class SingleSelectionFieldsTest : public testing::TestWithParam<FieldsCase> {};

// Compares the whole result at once, so the offered names and the selected index have to be right
// together.
TEST_P(SingleSelectionFieldsTest, RowidCountsInTheDefaultFieldButIsNotOffered) {
    const FieldsCase& c = GetParam();
    EXPECT_EQ(singleSelectionFields(names(c.fields), c.defaultField),
              (SingleSelectionFields{names(c.offered), c.selected}));
}

// With ROWID first, position 3 is Descrição, which becomes index 1 once ROWID is dropped; position
// 1 is ROWID itself and selects nothing. A rowid that comes after the default field does not move
// it, so Destino stays at index 0. Positions 0 and 3 of two columns are out of range and give -1
// instead of an error.
INSTANTIATE_TEST_SUITE_P(
    RowidRules, SingleSelectionFieldsTest,
    testing::Values(FieldsCase{{"ROWID", "Destino", "Descrição"}, 2, {"Destino", "Descrição"}, 0},
                    FieldsCase{{"ROWID", "Destino", "Descrição"}, 3, {"Destino", "Descrição"}, 1},
                    FieldsCase{{"ROWID", "Destino", "Descrição"}, 1, {"Destino", "Descrição"}, -1},
                    FieldsCase{{"Destino", "rowid", "Descrição"}, 1, {"Destino", "Descrição"}, 0},
                    FieldsCase{{"Destino", "Descrição"}, 2, {"Destino", "Descrição"}, 1},
                    FieldsCase{{"Destino", "Descrição"}, 3, {"Destino", "Descrição"}, -1},
                    FieldsCase{{"Destino", "Descrição"}, 0, {"Destino", "Descrição"}, -1}),
    r10::test::RowName());

// The whole name has to match, so a column whose name merely begins with ROWID stays visible.
TEST(HiddenColumn, OnlyRowidInAnyCase) {
    EXPECT_TRUE(isHiddenColumn(QStringLiteral("ROWID")));
    EXPECT_TRUE(isHiddenColumn(QStringLiteral("RowId")));
    EXPECT_FALSE(isHiddenColumn(QStringLiteral("ROWID_ORIGEM")));
}

}  // namespace
}  // namespace r10::lookup
