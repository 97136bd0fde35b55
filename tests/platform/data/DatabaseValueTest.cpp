// Fetched database values in their fields' stored form: each one as the field holds it (its type's own
// QVariant), or refused as a value the field cannot hold.
#include "platform/data/DatabaseValue.h"

#include <gtest/gtest.h>

#include <optional>

#include "platform/data/DataError.h"
#include "platform/data/FieldValue.h"
#include "tests/support/RowNames.h"

namespace r10::data {
namespace {

// Feeds one fetched value and one field type at a time to storedFromDatabase and checks what comes
// back. The table at the end gives the input and the expected QVariant of each case, and a case
// without an expected value must raise DataError. One test body serves both outcomes, so covering
// another conversion takes only another row. A null is an accepted value here: its case expects an
// invalid QVariant, which differs from expecting none.
struct StoredCase {
    const char* name;
    plantdb::Value fetched;
    FieldType type;
    std::optional<QVariant> stored;  // none: refused
};

void PrintTo(const StoredCase& row, std::ostream* out) {
    *out << row.name;
}

class FetchedValue : public testing::TestWithParam<StoredCase> {};

TEST_P(FetchedValue, IsStoredInItsFieldsFormOrRefused) {
    const FieldDef field{QStringLiteral("CAMPO"), GetParam().type, 0};
    if (!GetParam().stored) {
        EXPECT_THROW(storedFromDatabase(GetParam().fetched, field), DataError);
        return;
    }
    const QVariant stored = storedFromDatabase(GetParam().fetched, field);
    // QVariant's == converts between numeric types, so QVariant(7) equals QVariant(7.0). Without
    // this check a whole number left as an integer in a Float field would pass.
    EXPECT_EQ(stored.typeId(), GetParam().stored->typeId());
    EXPECT_EQ(stored, *GetParam().stored);
}

const QDateTime kAbate = calendarDateTime(QDate(2026, 12, 3), QTime(6, 15, 30));

INSTANTIATE_TEST_SUITE_P(
    Fields, FetchedValue,
    testing::Values(
        StoredCase{"NullText", plantdb::Null{}, FieldType::String, QVariant()},
        StoredCase{"NullNumber", plantdb::Null{}, FieldType::Int32, QVariant()},
        StoredCase{"Text", std::string("Câmara 3"), FieldType::String,
                   QVariant(QString::fromUtf8("Câmara 3"))},
        StoredCase{"TextOfAWholeNumberInANumberField", std::string(" 12 "), FieldType::Int16, QVariant(12)},
        StoredCase{"TextThatIsNoNumber", std::string("A"), FieldType::Int32, std::nullopt},
        StoredCase{"WholeNumberInASmallField", std::int64_t{99}, FieldType::Int8, QVariant(99)},
        StoredCase{"WholeNumberBeyondItsField", std::int64_t{300}, FieldType::Int8, std::nullopt},
        StoredCase{"WholeNumberOf64Bits", std::int64_t{9000000001}, FieldType::Int64,
                   QVariant(qlonglong{9000000001})},
        StoredCase{"WholeNumberInAFloatingPointField", std::int64_t{7}, FieldType::Float, QVariant(7.0)},
        StoredCase{"FloatingPoint", 5.75, FieldType::Float, QVariant(5.75)},
        StoredCase{"FloatingPointWithAFractionInAWholeNumberField", 2.5, FieldType::Int32, std::nullopt},
        StoredCase{"WholeFloatingPointInAWholeNumberField", 101.0, FieldType::Int64,
                   QVariant(qlonglong{101})},
        StoredCase{"WholeNumberAsText", std::int64_t{42}, FieldType::String, QVariant(QStringLiteral("42"))},
        StoredCase{"DateTime", plantdb::DateTime::fromParts(2026, 12, 3, 6, 15, 30), FieldType::DateTime,
                   QVariant(kAbate)},
        StoredCase{"DateTimeAsText", plantdb::DateTime::fromParts(2026, 12, 3), FieldType::String,
                   QVariant(QStringLiteral("03/12/2026"))},
        StoredCase{"Bytes", plantdb::Blob{0x42, 0x00, 0x4d}, FieldType::Blob,
                   QVariant(QByteArray("B\0M", 3))},
        StoredCase{"TextAsBytes", std::string("pH"), FieldType::Blob, QVariant(QByteArray("pH"))}),
    r10::test::RowName());

}  // namespace
}  // namespace r10::data
