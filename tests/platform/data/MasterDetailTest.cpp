// The master/detail link of client datasets: the detail shows the rows of the master's current
// row, in index order, and follows the master's cursor.
#include <gtest/gtest.h>

#include "platform/data/DataError.h"
#include "tests/platform/data/InMemory.h"

namespace r10::data {
namespace {

using test::appendRow;
using test::column;

// Three openings and seven readings, linked by opening and chamber. Opening 101 has four readings
// in its own chamber, 102 has two and 103 none, so the tests meet full, short and empty details.
class MasterDetailTest : public testing::Test {
protected:
    void SetUp() override {
        // Openings as the master query types them: ids without precision arrive as floating point.
        openings.setObjectName("cds_Relatorio");
        openings.addFieldDef("ID_HISTORICO_ABERTURA_CAMARA", FieldType::Float);
        openings.addFieldDef("ID_CAMARA", FieldType::Int64);
        openings.createDataSet();
        appendRow(openings, {101.0, 1});
        appendRow(openings, {102.0, 1});
        appendRow(openings, {103.0, 2});

        readings.setObjectName("cds_RelatorioItem");
        readings.addFieldDef("ID_HISTORICO_ABERTURA_CAMARA", FieldType::Int64);
        // The chamber is Int32 here and Int64 in the master, and the opening id is Int64 against
        // Float, so the link has to match values across field types.
        readings.addFieldDef("ID_CAMARA", FieldType::Int32);
        readings.addFieldDef("SEQUENCIAL", FieldType::Int32);
        readings.addFieldDef("BANDA", FieldType::String, 1);
        readings.addFieldDef("SEQUENCIA_ABATE", FieldType::String, 20);
        readings.createDataSet();
        // Arrived ordered by lot, as the detail statement orders them.
        appendRow(readings, {102, 1, 8, "B", "8-B"});
        appendRow(readings, {101, 1, 5, "B", "5-B"});
        appendRow(readings, {101, 1, 2, "A", "2-A"});
        // This row shares the opening with 101 but not the chamber. It shows up in the detail if
        // only the first of the two link fields is compared.
        appendRow(readings, {101, 2, 1, "A", "wrong chamber"});
        appendRow(readings, {101, 1, 5, "A", "5-A"});
        appendRow(readings, {102, 1, 8, "A", "8-A"});
        appendRow(readings, {101, 1, 2, "B", "2-B"});
    }

    // The index comes before the master fields because the dataset is already open:
    // setMasterFields() throws unless the leading index fields cover the link. The remaining index
    // fields, SEQUENCIAL and BANDA, order the rows within one opening.
    void link() {
        readings.setMasterSource(&openings);
        readings.setIndexFieldNames("ID_HISTORICO_ABERTURA_CAMARA;ID_CAMARA;SEQUENCIAL;BANDA");
        readings.setMasterFields("ID_HISTORICO_ABERTURA_CAMARA;ID_CAMARA");
    }

    ClientDataSet openings;
    ClientDataSet readings;
};

TEST_F(MasterDetailTest, DetailShowsTheCurrentMasterRowsInIndexOrder) {
    link();

    QList<QStringList> perOpening;
    // Each master step selects a new set of detail rows, and column() walks them from first() to
    // the end without moving the master.
    for (openings.first(); !openings.eof(); openings.next())
        perOpening.append(column(readings, "SEQUENCIA_ABATE"));
    EXPECT_EQ(perOpening, (QList<QStringList>{{"2-A", "2-B", "5-A", "5-B"}, {"8-A", "8-B"}, {}}));

    // Positions count from 0, so this is opening 102. The detail returns to its first row although
    // the loop above left it past its end.
    openings.moveTo(1);
    EXPECT_EQ(readings.recordCount(), 2);
    EXPECT_EQ(readings.recNo(), 0);
}

TEST_F(MasterDetailTest, LinkThatCannotBeFollowedIsRefused) {
    openings.first();
    readings.setMasterSource(&openings);
    readings.setIndexFieldNames("ID_HISTORICO_ABERTURA_CAMARA");
    // Two master fields need two leading index fields.
    EXPECT_THROW(readings.setMasterFields("ID_HISTORICO_ABERTURA_CAMARA;ID_CAMARA"), DataError);
    EXPECT_THROW(readings.setMasterFields("NAO_EXISTE"), DataError);
    // One link field is covered by the one index field, and the refused calls before it do not
    // stop a valid link from being set. Without the chamber in the link, 101 has 4 + 1 readings.
    readings.setMasterFields("ID_HISTORICO_ABERTURA_CAMARA");
    EXPECT_EQ(readings.recordCount(), 5);  // opening 101, both chambers
}

TEST_F(MasterDetailTest, EmptyOrClosedMasterShowsNoDetailRow) {
    link();
    openings.first();
    EXPECT_EQ(readings.recordCount(), 4);
    // Closing the master empties the detail's view but does not close the detail. A master that is
    // open without rows has the same effect.
    openings.close();
    EXPECT_EQ(readings.recordCount(), 0);
    EXPECT_TRUE(readings.eof());
    openings.createDataSet();
    EXPECT_EQ(readings.recordCount(), 0);
    // The appended row becomes the master's current row, so the detail follows to opening 102
    // without a cursor call.
    appendRow(openings, {102.0, 1});
    EXPECT_EQ(readings.recordCount(), 2);
}

TEST_F(MasterDetailTest, EndingTheLinkShowsEveryRow) {
    link();
    openings.first();
    EXPECT_EQ(readings.recordCount(), 4);
    // An empty field list ends the link but keeps the index. "wrong chamber" therefore follows the
    // other rows of 101: chamber 2 sorts after chamber 1 before its SEQUENCIAL of 1 is looked at.
    readings.setMasterFields("");
    EXPECT_EQ(column(readings, "SEQUENCIA_ABATE"),
              (QStringList{"2-A", "2-B", "5-A", "5-B", "wrong chamber", "8-A", "8-B"}));
}

TEST_F(MasterDetailTest, DetailFollowsAMasterReorderedByItsIndex) {
    link();
    // The master now runs (1, 101), (1, 102), (2, 103), so prior() from the last row lands on 102.
    openings.setIndexFieldNames("ID_CAMARA;ID_HISTORICO_ABERTURA_CAMARA");
    openings.last();  // 103, chamber 2
    EXPECT_EQ(readings.recordCount(), 0);
    openings.prior();  // 102
    EXPECT_EQ(column(readings, "SEQUENCIA_ABATE"), (QStringList{"8-A", "8-B"}));
}

TEST_F(MasterDetailTest, MasterReopenedWithoutTheLinkedFieldsShowsNoRowAndReopeningReportsIt) {
    link();
    openings.close();
    // The new master has only OUTRO. Its value 101 equals an opening id, yet it must not match,
    // because the link goes by field name.
    openings.clearFieldDefs();
    openings.addFieldDef("OUTRO", FieldType::Int32);
    openings.createDataSet();
    appendRow(openings, {101});
    EXPECT_EQ(readings.recordCount(), 0);
    readings.close();
    // An open detail just shows no rows when its link breaks; the error comes when it is opened
    // again, and the failed open leaves it closed.
    EXPECT_THROW(readings.createDataSet(), DataError);
    EXPECT_FALSE(readings.isActive());
}

TEST(MasterDetailSelf, ADataSetIsNotItsOwnMaster) {
    ClientDataSet dataSet;
    EXPECT_THROW(dataSet.setMasterSource(&dataSet), DataError);
}

}  // namespace
}  // namespace r10::data
