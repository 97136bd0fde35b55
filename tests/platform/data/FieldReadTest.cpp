// Typed reads and writes of fields, on an in-memory dataset with one field of each type.
#include <gtest/gtest.h>

#include "platform/data/DataError.h"
#include "tests/platform/data/InMemory.h"

namespace r10::data {
namespace {

class FieldReadTest : public testing::Test {
protected:
    // append() leaves the dataset on a new, unposted row, so a test can set fields at once. No
    // field has a value yet.
    void SetUp() override {
        dataSet.addFieldDef("INT8", FieldType::Int8);
        dataSet.addFieldDef("INT16", FieldType::Int16);
        dataSet.addFieldDef("INT32", FieldType::Int32);
        dataSet.addFieldDef("INT64", FieldType::Int64);
        dataSet.addFieldDef("PH", FieldType::Float);
        dataSet.addFieldDef("QUANDO", FieldType::DateTime);
        dataSet.addFieldDef("TEXTO", FieldType::String, 10);
        dataSet.addFieldDef("BYTES", FieldType::Blob);
        dataSet.createDataSet();
        dataSet.append();
    }
    Field field(const char* name) { return dataSet.fieldByName(name); }

    ClientDataSet dataSet;
};

TEST_F(FieldReadTest, NullReadsAsEmptyOfEveryType) {
    // Posting the untouched row stores a null in each field. The typed reads then give that type's
    // empty value instead of throwing, so only isNull() tells a null from a real 0 or "".
    dataSet.post();
    EXPECT_TRUE(field("PH").isNull());
    EXPECT_EQ(field("TEXTO").asString(), "");
    EXPECT_EQ(field("INT32").asInteger(), 0);
    EXPECT_EQ(field("PH").asFloat(), 0.0);
    EXPECT_FALSE(field("QUANDO").asDateTime().isValid());
    EXPECT_TRUE(field("BYTES").asBytes().isEmpty());
}

TEST_F(FieldReadTest, IntegerRangesFollowTheFieldType) {
    struct Case {
        const char* field;
        qint64 fits;
        qint64 tooLarge;
    };
    // Each refused value lies just past the type's upper limit: 128 against 127, 32768 against
    // 32767, 2147483648 against 2147483647. The INT8 and INT32 rows use the lowest value as the
    // one that fits, which covers the negative end too.
    for (const Case& c :
         {Case{"INT8", -128, 128}, Case{"INT16", 32767, 32768}, Case{"INT32", -2147483648LL, 2147483648LL}}) {
        field(c.field).setValue(c.fits);
        EXPECT_EQ(field(c.field).asInteger(), c.fits) << c.field;
        EXPECT_THROW(field(c.field).setValue(c.tooLarge), DataError) << c.field;
    }
    // This is 2^53 + 1, the first whole number a double cannot hold. A detour through floating
    // point would give back 9007199254740992.
    field("INT64").setValue(Q_INT64_C(9007199254740993));
    EXPECT_EQ(field("INT64").asInteger(), Q_INT64_C(9007199254740993));
}

TEST_F(FieldReadTest, NumbersReadAsOtherTypesOnlyWhenTheMeaningIsKept) {
    // 5.75 has a fraction that an integer read would lose, so asInteger() throws; 12.0 is whole
    // and converts.
    field("PH").setValue(5.75);
    EXPECT_EQ(field("PH").asString(), "5.75");
    EXPECT_THROW(field("PH").asInteger(), DataError);
    EXPECT_THROW(field("PH").asBytes(), DataError);
    field("PH").setValue(12.0);
    EXPECT_EQ(field("PH").asInteger(), 12);

    // Spaces around a number are ignored, but the rest of the text must be a number: "4x" is
    // refused, not read as 4.
    field("INT32").setValue(QString(" 42 "));
    EXPECT_EQ(field("INT32").asInteger(), 42);
    EXPECT_THROW(field("INT32").setValue(QString("4x")), DataError);
    EXPECT_THROW(field("INT32").setValue(2.5), DataError);
    EXPECT_THROW(field("INT32").setValue(true), DataError);
}

TEST_F(FieldReadTest, DateTimesAreDayCountsWithTheTimeAsFraction) {
    field("QUANDO").setValue(QDateTime(QDate(2026, 12, 5), QTime(14, 30)));
    // Day 0 is 30 December 1899, which makes 5 December 2026 day 46361; 14:30 is 14.5 of 24 hours.
    EXPECT_DOUBLE_EQ(field("QUANDO").asFloat(), 46361.0 + 14.5 / 24.0);
    EXPECT_EQ(field("QUANDO").asString(), "05/12/2026 14:30:00");

    // A date alone has no time of day, and its text then leaves the time out.
    field("QUANDO").setValue(QDate(2026, 12, 5));
    EXPECT_EQ(field("QUANDO").asString(), "05/12/2026");

    // A quarter of a day is six hours, hence 06:00.
    field("QUANDO").setValue(46361.25);
    EXPECT_EQ(field("QUANDO").asDateTime(), QDateTime(QDate(2026, 12, 5), QTime(6, 0)));
    // Text is refused even in the form asString() produces, so such a round trip needs a parsed
    // date.
    EXPECT_THROW(field("QUANDO").setValue(QString("05/12/2026")), DataError);
}

TEST_F(FieldReadTest, TextAndBytes) {
    field("TEXTO").setValue(7);
    EXPECT_EQ(field("TEXTO").asString(), "7");
    // The length is given because the data ends in a zero byte, where a constructor without it
    // would stop.
    field("BYTES").setValue(QByteArray("\x42\x4d\x00", 3));
    EXPECT_EQ(field("BYTES").asBytes(), QByteArray("\x42\x4d\x00", 3));
    EXPECT_THROW(field("BYTES").asInteger(), DataError);
}

TEST_F(FieldReadTest, UnknownFieldNamesAreRefusedAndNamesIgnoreCase) {
    EXPECT_EQ(field("texto").name(), "TEXTO");
    try {
        // The lookup itself must throw; FAIL() is reached only when it returns.
        dataSet.fieldByName("NAO_EXISTE");
        FAIL() << "no error";
    } catch (const DataError& error) {
        EXPECT_NE(std::string(error.what()).find("NAO_EXISTE"), std::string::npos);
    }
}

}  // namespace
}  // namespace r10::data
