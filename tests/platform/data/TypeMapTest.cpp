/*
 * Checks how declared column types turn into field types. Rules are tried in order and the first
 * match decides; a column no rule matches gets its own type, which is Int64 for whole numbers. The
 * table runs each column type through the plant's rules and through an empty map, so it shows what
 * the rules change: only whole numbers with a precision.
 */
#include "platform/data/TypeMap.h"

#include <gtest/gtest.h>

#include "tests/support/RowNames.h"

namespace r10::data {
namespace {

using plantdb::ColumnType;

struct MapCase {
    const char* declared;
    ColumnType type;
    FieldType plant;   // with the plant connection's rules
    FieldType noRule;  // with no rules
};

// Found by GoogleTest through the type's namespace, so a case is shown by its declaration.
void PrintTo(const MapCase& c, std::ostream* out) {
    *out << c.declared;
}

class TypeMapTest : public testing::TestWithParam<MapCase> {};

TEST_P(TypeMapTest, PlantRulesAndOwnTypes) {
    EXPECT_EQ(TypeMap::plantRules().fieldType(GetParam().type), GetParam().plant) << GetParam().declared;
    EXPECT_EQ(TypeMap().fieldType(GetParam().type), GetParam().noRule) << GetParam().declared;
}

// The plant rules step up after 2, 4 and 8 digits. 99 fits Int8 but 999 does not; 9999 fits Int16
// but 99999 does not. Nine digits would still fit Int32, yet they map to Int64, so the cases on
// both sides of that step matter.
INSTANTIATE_TEST_SUITE_P(
    DeclaredTypes, TypeMapTest,
    testing::Values(MapCase{"NUMBER(1)", ColumnType::number(1), FieldType::Int8, FieldType::Int64},
                    MapCase{"NUMBER(2)", ColumnType::number(2), FieldType::Int8, FieldType::Int64},
                    MapCase{"NUMBER(3)", ColumnType::number(3), FieldType::Int16, FieldType::Int64},
                    MapCase{"NUMBER(4)", ColumnType::number(4), FieldType::Int16, FieldType::Int64},
                    MapCase{"NUMBER(5)", ColumnType::number(5), FieldType::Int32, FieldType::Int64},
                    MapCase{"NUMBER(8)", ColumnType::number(8), FieldType::Int32, FieldType::Int64},
                    MapCase{"NUMBER(9)", ColumnType::number(9), FieldType::Int64, FieldType::Int64},
                    MapCase{"NUMBER(10)", ColumnType::number(10), FieldType::Int64, FieldType::Int64},
                    MapCase{"NUMBER(4,2)", ColumnType::number(4, 2), FieldType::Float, FieldType::Float},
                    MapCase{"NUMBER(38,38)", ColumnType::number(38, 38), FieldType::Float, FieldType::Float},
                    MapCase{"NUMBER", ColumnType::number(), FieldType::Float, FieldType::Float},
                    MapCase{"DATE", ColumnType::date(), FieldType::DateTime, FieldType::DateTime},
                    MapCase{"VARCHAR2(60)", ColumnType::varchar2(60), FieldType::String, FieldType::String},
                    MapCase{"BLOB", ColumnType::blob(), FieldType::Blob, FieldType::Blob}),
    r10::test::RowName());

// The size limits text when a field is edited, so it must survive the mapping. A number's
// precision is not a size: NUMBER(1) gives 0.
TEST(TypeMapFieldDef, TextKeepsItsSizeOthersHaveNone) {
    const TypeMap map = TypeMap::plantRules();
    EXPECT_EQ(map.fieldDef({"DESCRICAO", ColumnType::varchar2(60)}),
              (FieldDef{"DESCRICAO", FieldType::String, 60}));
    EXPECT_EQ(map.fieldDef({"ATIVO", ColumnType::number(1)}), (FieldDef{"ATIVO", FieldType::Int8, 0}));
}

TEST(TypeMapRules, FirstMatchingRuleWins) {
    // The wider rule is put first on purpose: both rules cover two digits, so only their order
    // decides.
    const TypeMap map({
        {plantdb::ColumnKind::Integer, TypeMapRule::Bounds{0, 9}, std::nullopt, FieldType::Int32},
        {plantdb::ColumnKind::Integer, TypeMapRule::Bounds{0, 2}, std::nullopt, FieldType::Int8},
    });
    // The first rule gives Int32; a search for the closest match would have given Int8.
    EXPECT_EQ(map.fieldType(ColumnType::number(2)), FieldType::Int32);
    // Twelve digits lie outside both rules, so the column's own type applies.
    EXPECT_EQ(map.fieldType(ColumnType::number(12)), FieldType::Int64);
}

}  // namespace
}  // namespace r10::data
