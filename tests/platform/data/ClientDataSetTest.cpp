// In-memory client datasets: editing, cut text, index order, locate, navigation.
#include "platform/data/ClientDataSet.h"

#include <gtest/gtest.h>

#include "platform/data/DataError.h"
#include "platform/data/FieldValue.h"
#include "tests/platform/data/InMemory.h"
#include "tests/support/RowNames.h"

namespace r10::data {
namespace {

using test::appendRow;
using test::column;

// The general totals of the report: a status text of 100 characters and a quantity.
class TotalsDataSet : public testing::Test {
protected:
    void SetUp() override {
        totals.setObjectName("CDS_TotalGeral");
        totals.addFieldDef("status", FieldType::String, 100);
        totals.addFieldDef("quantidade", FieldType::Float);
        totals.createDataSet();
    }
    ClientDataSet totals;
};

// Definitions come first, then createDataSet, which opens the dataset. While it is open the
// definitions are frozen, and close must come before they can be cleared or changed.
TEST(ClientDataSetSetUp, RefusesWhatItCannotHonour) {
    ClientDataSet dataSet;
    EXPECT_THROW(dataSet.createDataSet(), DataError);  // no field definitions
    EXPECT_THROW(dataSet.open(), DataError);           // no provider
    dataSet.addFieldDef("A", FieldType::Int32);
    // Field names that differ only in case count as the same name.
    EXPECT_THROW(dataSet.addFieldDef("a", FieldType::String), DataError);
    EXPECT_THROW(dataSet.addFieldDef("B", FieldType::String, -1), DataError);
    dataSet.createDataSet();
    EXPECT_THROW(dataSet.addFieldDef("B", FieldType::String), DataError);  // open
    EXPECT_THROW(dataSet.clearFieldDefs(), DataError);
    dataSet.close();
    dataSet.clearFieldDefs();
    EXPECT_TRUE(dataSet.fieldDefs().empty());
}

TEST(ClientDataSetFieldNames, FieldsAreFoundByNameWithoutRegardToCaseAndOnlyWhileOpen) {
    ClientDataSet dataSet;
    // The object name opens the text of the error checked below.
    dataSet.setObjectName("CDS_Legenda");
    dataSet.addFieldDef("ID_CAMARA", FieldType::Int32);
    dataSet.addFieldDef("descrição", FieldType::String);
    dataSet.addFieldDef("Status", FieldType::String);
    dataSet.createDataSet();
    struct Case {
        const char* name;
        int index;
    };
    // Case is ignored beyond ASCII too, so "DESCRIÇÃO" finds "descrição", but accents count and
    // "descricao" does not. Spaces are not trimmed: "STATUS " finds nothing.
    for (const Case& c :
         {Case{"ID_CAMARA", 0}, Case{"id_Camara", 0}, Case{"DESCRIÇÃO", 1}, Case{"descrição", 1},
          Case{"status", 2}, Case{"STATUS ", -1}, Case{"descricao", -1}, Case{"", -1}}) {
        EXPECT_EQ(dataSet.fieldIndex(QString::fromUtf8(c.name)), c.index) << c.name;
    }
    try {
        dataSet.fieldByName("NAO_EXISTE");
        FAIL() << "no error";
    } catch (const DataError& error) {
        EXPECT_STREQ(error.what(), "CDS_Legenda: field \"NAO_EXISTE\" not found");
    }

    dataSet.close();
    // On a closed dataset fieldIndex answers -1, whereas fieldByName throws.
    EXPECT_EQ(dataSet.fieldIndex("ID_CAMARA"), -1);
    dataSet.clearFieldDefs();
    dataSet.addFieldDef("OUTRO", FieldType::Int32);
    dataSet.createDataSet();
    EXPECT_EQ(dataSet.fieldIndex("outro"), 0);
    // "Status" had index 2 under the old definitions; a lookup kept from before the close would
    // still find it.
    EXPECT_EQ(dataSet.fieldIndex("Status"), -1);
}

TEST_F(TotalsDataSet, AppendEditPostAndCancel) {
    EXPECT_TRUE(totals.isEmpty());
    appendRow(totals, {"Aprovado", 2.0});
    appendRow(totals, {"Reprovado", 1.0});
    ASSERT_EQ(totals.recordCount(), 2);

    // The cursor has to be brought back to the first row, as the last append left it on
    // "Reprovado".
    ASSERT_TRUE(totals.locate("status", "Aprovado"));
    totals.edit();
    EXPECT_EQ(totals.state(), DataSet::State::Edit);
    totals.fieldByName("quantidade").setValue(totals.fieldByName("quantidade").asFloat() + 3.0);
    totals.post();
    EXPECT_EQ(totals.fieldByName("quantidade").asFloat(), 5.0);

    totals.edit();
    totals.fieldByName("quantidade").setValue(99.0);
    EXPECT_EQ(totals.fieldByName("quantidade").asFloat(), 99.0);  // the pending change reads back
    totals.cancel();
    EXPECT_EQ(totals.fieldByName("quantidade").asFloat(), 5.0);

    totals.append();
    totals.fieldByName("status").setValue("Descartado");
    // Cancelling an append drops the new row altogether, while cancelling an edit brings back the
    // posted values.
    totals.cancel();
    EXPECT_EQ(totals.recordCount(), 2);
    EXPECT_EQ(column(totals, "status"), (QStringList{"Aprovado", "Reprovado"}));
}

TEST_F(TotalsDataSet, FieldsAreSetOnlyWhileEditing) {
    appendRow(totals, {"Aprovado", 1.0});
    // After appendRow the dataset is browsing, so a field refuses a value and post has nothing to
    // write. Both throw instead of doing nothing.
    EXPECT_THROW(totals.fieldByName("status").setValue("X"), DataError);
    EXPECT_THROW(totals.post(), DataError);
}

TEST_F(TotalsDataSet, MovingTheCursorPostsThePendingChange) {
    appendRow(totals, {"A", 1.0});
    totals.append();
    totals.fieldByName("status").setValue("B");
    // first() posts the appended row before it moves, so "B" is kept without a call to post.
    totals.first();
    EXPECT_EQ(totals.state(), DataSet::State::Browse);
    EXPECT_EQ(column(totals, "status"), (QStringList{"A", "B"}));
}

TEST(ClientDataSetText, TextIsCutToTheFieldSizeInCharacters) {
    ClientDataSet legend;
    legend.addFieldDef("descricao", FieldType::String, 6);
    legend.addFieldDef("livre", FieldType::String);
    legend.createDataSet();
    appendRow(legend, {"Maturação com pH", "Maturação com pH"});
    // Six characters of "Maturação com pH" are "Matura". The field without a size keeps the whole
    // text.
    EXPECT_EQ(legend.fieldByName("descricao").asString(), "Matura");
    EXPECT_EQ(legend.fieldByName("livre").asString(), "Maturação com pH");
    appendRow(legend, {"açúcar", {}});
    // "açúcar" has six characters but eight bytes in UTF-8; a cut by bytes would lose its end.
    EXPECT_EQ(legend.fieldByName("descricao").asString(), "açúcar");
}

TEST_F(TotalsDataSet, LocateMatchesTheWholeValueWithCase) {
    appendRow(totals, {"Aprovado", 1.0});
    appendRow(totals, {"aprovado", 2.0});
    appendRow(totals, {"Aprovado", 3.0});
    appendRow(totals, {"Aprovado Maturação", 4.0});

    // Case is ignored in the field's name but not in the value, so the second row is found and not
    // the first.
    ASSERT_TRUE(totals.locate("STATUS", "aprovado"));
    EXPECT_EQ(totals.fieldByName("quantidade").asFloat(), 2.0);
    ASSERT_TRUE(totals.locate("status", "Aprovado"));
    EXPECT_EQ(totals.fieldByName("quantidade").asFloat(), 1.0);  // the first match
    // The integer 4 matches the float 4.0, as the value is compared as the field's type.
    ASSERT_TRUE(totals.locate("quantidade", 4));
    EXPECT_FALSE(totals.locate("status", "Aprovado Matur"));
    EXPECT_EQ(totals.fieldByName("quantidade").asFloat(), 4.0);  // the cursor stays
    EXPECT_THROW(totals.locate("nao_existe", 1), DataError);
    // A value that cannot be read as the field's type is an error, not a search that finds
    // nothing.
    EXPECT_THROW(totals.locate("quantidade", "muito"), DataError);
}

TEST(ClientDataSetNavigation, EofAndBofFollowThePlatform) {
    ClientDataSet dataSet;
    dataSet.addFieldDef("N", FieldType::Int32);
    dataSet.createDataSet();
    // On an empty dataset first() is allowed and leaves both ends reached, with no current row and
    // fields that read as null.
    dataSet.first();
    EXPECT_TRUE(dataSet.eof());
    EXPECT_TRUE(dataSet.bof());
    EXPECT_EQ(dataSet.recNo(), -1);
    EXPECT_TRUE(dataSet.fieldByName("N").isNull());

    appendRow(dataSet, {1});
    appendRow(dataSet, {2});
    dataSet.first();
    EXPECT_FALSE(dataSet.eof());
    // Arriving on the last row is not yet the end; eof is set only by the next() that finds no
    // further row. In the other direction, bof takes a second prior() after the first row is
    // reached.
    dataSet.next();
    EXPECT_FALSE(dataSet.eof());
    EXPECT_EQ(dataSet.fieldByName("N").asInteger(), 2);
    dataSet.next();
    EXPECT_TRUE(dataSet.eof());
    EXPECT_EQ(dataSet.fieldByName("N").asInteger(), 2);  // stays on the last row
    dataSet.prior();
    dataSet.prior();
    EXPECT_TRUE(dataSet.bof());
    EXPECT_EQ(dataSet.fieldByName("N").asInteger(), 1);
    // Positions count from 0, so with two rows 2 is one past the last.
    EXPECT_THROW(dataSet.moveTo(2), DataError);

    dataSet.close();
    EXPECT_THROW(dataSet.first(), DataError);
    EXPECT_THROW(dataSet.fieldByName("N"), DataError);
}

// Rows of the detail: sequence and side, appended out of order.
class IndexedDataSet : public testing::Test {
protected:
    void SetUp() override {
        readings.addFieldDef("LOTE", FieldType::Int32);
        readings.addFieldDef("SEQUENCIAL", FieldType::Int32);
        readings.addFieldDef("BANDA", FieldType::String, 1);
        readings.addFieldDef("TAG", FieldType::String);
        readings.createDataSet();
        // The tags join sequence and side. The order of these calls matters, as the tests expect
        // rows with equal keys in order of arrival.
        appendRow(readings, {7, 12, "B", "12B"});
        appendRow(readings, {7, 3, "A", "3A"});
        appendRow(readings, {5, 12, "A", "12A"});
        appendRow(readings, {7, 3, "B", "3B"});
        appendRow(readings, {5, {}, "A", "nullA"});
        appendRow(readings, {5, 3, "A", "3A-again"});
    }
    ClientDataSet readings;
};

TEST_F(IndexedDataSet, IndexFieldNamesSortAscendingStableWithNullsFirst) {
    struct Case {
        const char* index;
        QStringList tags;
    };
    // The same dataset takes the indexes in turn, so equal keys must fall back to arrival and not
    // to the previous index. By "banda" the A rows come as 3A, 12A, nullA, 3A-again, though the
    // index before had put nullA first. Spaces around names are ignored, and an empty index
    // restores arrival order.
    for (const Case& c : {
             Case{"SEQUENCIAL;BANDA", {"nullA", "3A", "3A-again", "3B", "12A", "12B"}},
             Case{"banda", {"3A", "12A", "nullA", "3A-again", "12B", "3B"}},
             Case{" LOTE ; SEQUENCIAL ", {"nullA", "3A-again", "12A", "3A", "3B", "12B"}},
             Case{"", {"12B", "3A", "12A", "3B", "nullA", "3A-again"}},
         }) {
        readings.setIndexFieldNames(c.index);
        EXPECT_EQ(column(readings, "TAG"), c.tags) << c.index;
    }
}

TEST_F(IndexedDataSet, UnknownIndexFieldIsRefusedAndTheOrderKept) {
    readings.setIndexFieldNames("SEQUENCIAL");
    // One unknown name refuses the whole list, even though SEQUENCIAL is known.
    EXPECT_THROW(readings.setIndexFieldNames("SEQUENCIAL;NAO_EXISTE"), DataError);
    EXPECT_EQ(readings.indexFieldNames(), "SEQUENCIAL");
    EXPECT_EQ(column(readings, "TAG").first(), "nullA");
}

TEST_F(IndexedDataSet, PostedRowsTakeTheirPlaceInTheIndexAndKeepTheCursor) {
    readings.setIndexFieldNames("SEQUENCIAL;BANDA");
    appendRow(readings, {7, 4, "A", "4A"});
    EXPECT_EQ(readings.fieldByName("TAG").asString(), "4A");
    // Ahead of 4A come nullA, 3A, 3A-again and 3B, so its position is 4.
    EXPECT_EQ(readings.recNo(), 4);

    ASSERT_TRUE(readings.locate("TAG", "12B"));
    readings.edit();
    readings.fieldByName("SEQUENCIAL").setValue(1);
    readings.post();
    EXPECT_EQ(readings.fieldByName("TAG").asString(), "12B");
    // With sequence 1 the row moves from the last place to just behind nullA, and the cursor goes
    // with it.
    EXPECT_EQ(readings.recNo(), 1);
}

// An index on one field of each type: rows that arrived out of order, and one appended after the index is
// set, which must land where ordering all the rows again puts it.
struct IndexCase {
    const char* name;
    FieldType type;
    // An empty {} here is an invalid QVariant, which stands for null.
    std::vector<QVariant> arriving;  // tagged "0", "1", ... in this order
    QVariant appended;               // tagged "later"
    QStringList tagsInOrder;
};

void PrintTo(const IndexCase& row, std::ostream* out) {
    *out << row.name;
}

class IndexOfEachType : public testing::TestWithParam<IndexCase> {};

TEST_P(IndexOfEachType, OrdersNullsFirstThenByValueKeepingArrivalAmongEquals) {
    ClientDataSet dataSet;
    dataSet.addFieldDef("V", GetParam().type);
    dataSet.addFieldDef("TAG", FieldType::String);
    dataSet.createDataSet();
    for (std::size_t i = 0; i < GetParam().arriving.size(); ++i)
        appendRow(dataSet, {GetParam().arriving[i], QString::number(i)});
    dataSet.setIndexFieldNames("V");
    // This row is placed into an index already in force, a different route from ordering rows that
    // are all present.
    appendRow(dataSet, {GetParam().appended, "later"});
    EXPECT_EQ(column(dataSet, "TAG"), GetParam().tagsInOrder);

    // Dropping the index first returns the rows to arrival order, so the next call has to order
    // them all again. Both routes must agree.
    dataSet.setIndexFieldNames("");
    dataSet.setIndexFieldNames("V");
    EXPECT_EQ(column(dataSet, "TAG"), GetParam().tagsInOrder) << "ordered again";
}

// The appended value probes the edge of each type. Int32 7 goes behind two equal 7s, and the Int64
// null behind the null already there. Float 5.79 falls between 5.75 and 5.8, and a date without a
// time comes before 08:00 on the same day. Strings go by character code, so "B" precedes "a" and
// "Á" follows "b". A blob that is the start of another comes first.
INSTANTIATE_TEST_SUITE_P(
    Types, IndexOfEachType,
    testing::Values(
        IndexCase{"Int32", FieldType::Int32, {7, {}, -3, 7, 2}, 7, {"1", "2", "4", "0", "3", "later"}},
        IndexCase{"Int64",
                  FieldType::Int64,
                  {9000000000LL, {}, -1, 9000000000LL},
                  {},
                  {"1", "later", "2", "0", "3"}},
        IndexCase{
            "Float", FieldType::Float, {5.8, {}, -0.5, 5.75, 5.8}, 5.79, {"1", "2", "3", "later", "0", "4"}},
        IndexCase{"DateTime",
                  FieldType::DateTime,
                  {calendarDateTime(QDate(2026, 12, 3), QTime(8, 0)),
                   calendarDateTime(QDate(2026, 12, 2)),
                   {},
                   calendarDateTime(QDate(2026, 12, 3), QTime(8, 0))},
                  calendarDateTime(QDate(2026, 12, 3)),
                  {"2", "1", "later", "0", "3"}},
        IndexCase{
            "String", FieldType::String, {"b", {}, "B", "a", "b"}, "Á", {"1", "2", "3", "0", "4", "later"}},
        IndexCase{"Blob",
                  FieldType::Blob,
                  {QByteArray("\x02"), QByteArray("\x01\xff"), {}},
                  QByteArray("\x01"),
                  {"2", "later", "1", "0"}}),
    r10::test::RowName());

}  // namespace
}  // namespace r10::data
