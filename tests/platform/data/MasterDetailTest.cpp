// The master/detail link of client datasets: the detail shows the rows of the master's current
// row, in index order, and follows the master's cursor.
#include <gtest/gtest.h>

#include <functional>

#include "platform/data/DataError.h"
#include "tests/platform/data/InMemory.h"
#include "tests/support/RowNames.h"

namespace r10::data {
namespace {

using test::appendRow;
using test::column;

// Checks that a linked detail dataset shows the rows whose leading index fields match the master's
// current row, through cursor moves, edits, closing and relinking. The fixture fills three
// openings and seven readings but leaves them unlinked; a test calls link(), or sets up the link
// by hand to try a wrong one. The parameterised test makes one change to the linked pair and then
// compares the whole detail, master row by master row, in both walking directions.
class MasterDetailTest : public testing::Test {
protected:
    void SetUp() override {
        // Openings as the master query types them: ids without precision arrive as floating point.
        openings.setObjectName("cds_Relatorio");
        openings.addFieldDef("ID_HISTORICO_ABERTURA_CAMARA", FieldType::Float);
        openings.addFieldDef("ID_CAMARA", FieldType::Int64);
        openings.createDataSet();
        // Openings 101 and 102 belong to chamber 1 and 103 to chamber 2. No reading is stored for
        // 103, so its detail is expected empty.
        appendRow(openings, {101.0, 1});
        appendRow(openings, {102.0, 1});
        appendRow(openings, {103.0, 2});

        readings.setObjectName("cds_RelatorioItem");
        // The keys have other types here than in the master, so the link has to match across them:
        // 101.0 with the whole number 101, and a 64-bit chamber with a 32-bit one.
        readings.addFieldDef("ID_HISTORICO_ABERTURA_CAMARA", FieldType::Int64);
        readings.addFieldDef("ID_CAMARA", FieldType::Int32);
        readings.addFieldDef("SEQUENCIAL", FieldType::Int32);
        readings.addFieldDef("BANDA", FieldType::String, 1);
        readings.addFieldDef("SEQUENCIA_ABATE", FieldType::String, 20);
        readings.createDataSet();
        // Arrived ordered by lot, as the detail statement orders them.
        appendRow(readings, {102, 1, 8, "B", "8-B"});
        // The rows go in out of index order, so a detail that kept the order of arrival would
        // fail. The last value is a tag made of sequence and band, which lets the expected lists
        // be read as index order.
        appendRow(readings, {101, 1, 5, "B", "5-B"});
        appendRow(readings, {101, 1, 2, "A", "2-A"});
        // Shares opening 101 but not its chamber, so it shows up only where the link leaves the
        // chamber out or has ended.
        appendRow(readings, {101, 2, 1, "A", "wrong chamber"});
        appendRow(readings, {101, 1, 5, "A", "5-A"});
        appendRow(readings, {102, 1, 8, "A", "8-A"});
        appendRow(readings, {101, 1, 2, "B", "2-B"});
    }

    // Master fields pair by position with the leading index fields, and setMasterFields refuses
    // more names than the index has, so the index is set first. The two index fields left over,
    // SEQUENCIAL and BANDA, order the rows under one master row.
    void link() {
        readings.setMasterSource(&openings);
        readings.setIndexFieldNames("ID_HISTORICO_ABERTURA_CAMARA;ID_CAMARA;SEQUENCIAL;BANDA");
        readings.setMasterFields("ID_HISTORICO_ABERTURA_CAMARA;ID_CAMARA");
    }

    // The master is declared first and so destroyed last: it outlives the detail that was given
    // its address.
    ClientDataSet openings;
    ClientDataSet readings;
};

TEST_F(MasterDetailTest, DetailShowsTheCurrentMasterRowsInIndexOrder) {
    link();

    // Only the master's cursor is moved here; the detail must follow without being refreshed or
    // reopened.
    QList<QStringList> perOpening;
    for (openings.first(); !openings.eof(); openings.next())
        perOpening.append(column(readings, "SEQUENCIA_ABATE"));
    EXPECT_EQ(perOpening, (QList<QStringList>{{"2-A", "2-B", "5-A", "5-B"}, {"8-A", "8-B"}, {}}));

    // Positions count from zero, so this is opening 102 with its two readings. The detail must
    // stand on its first row again, although reading the columns had left its cursor past the end.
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
    // The two refused calls must not leave the detail in a state that blocks a valid link.
    readings.setMasterFields("ID_HISTORICO_ABERTURA_CAMARA");
    EXPECT_EQ(readings.recordCount(), 5);  // opening 101, both chambers
}

TEST_F(MasterDetailTest, EmptyOrClosedMasterShowsNoDetailRow) {
    link();
    openings.first();
    EXPECT_EQ(readings.recordCount(), 4);
    // Closing the master empties the detail but does not end the link: once the master is open
    // again and has a current row, the detail fills without another call to link().
    openings.close();
    EXPECT_EQ(readings.recordCount(), 0);
    EXPECT_TRUE(readings.eof());
    openings.createDataSet();
    EXPECT_EQ(readings.recordCount(), 0);
    appendRow(openings, {102.0, 1});
    EXPECT_EQ(readings.recordCount(), 2);
}

TEST_F(MasterDetailTest, EndingTheLinkShowsEveryRow) {
    link();
    openings.first();
    EXPECT_EQ(readings.recordCount(), 4);
    // An empty field list is enough to end the link, even with the master source still set. The
    // index stays in force, so the chamber 2 row of opening 101 sorts after that opening's chamber
    // 1 rows and before opening 102.
    readings.setMasterFields("");
    EXPECT_EQ(column(readings, "SEQUENCIA_ABATE"),
              (QStringList{"2-A", "2-B", "5-A", "5-B", "wrong chamber", "8-A", "8-B"}));
}

TEST_F(MasterDetailTest, DetailFollowsAMasterReorderedByItsIndex) {
    link();
    // Sorted by chamber and then opening, the master runs 101, 102, 103, so last() lands on the
    // opening without readings and prior() on 102.
    openings.setIndexFieldNames("ID_CAMARA;ID_HISTORICO_ABERTURA_CAMARA");
    openings.last();  // 103, chamber 2
    EXPECT_EQ(readings.recordCount(), 0);
    openings.prior();  // 102
    EXPECT_EQ(column(readings, "SEQUENCIA_ABATE"), (QStringList{"8-A", "8-B"}));
}

TEST_F(MasterDetailTest, MasterReopenedWithoutTheLinkedFieldsShowsNoRowAndReopeningReportsIt) {
    link();
    openings.close();
    openings.clearFieldDefs();
    // The reopened master has neither of the linked fields. Its 101 equals an opening's number but
    // must match nothing, because the link goes by field name.
    openings.addFieldDef("OUTRO", FieldType::Int32);
    openings.createDataSet();
    appendRow(openings, {101});
    EXPECT_EQ(readings.recordCount(), 0);
    readings.close();
    // While the detail stays open the broken link just shows no rows; opening the detail again is
    // what raises the error, and the failed opening must leave it closed.
    EXPECT_THROW(readings.createDataSet(), DataError);
    EXPECT_FALSE(readings.isActive());
}

// The detail under each master row, walking the master forward and then back: the two walks must agree.
QList<QStringList> detailPerMasterRow(ClientDataSet& openings, ClientDataSet& readings) {
    QList<QStringList> forward;
    for (openings.first(); !openings.eof(); openings.next())
        forward.append(column(readings, "SEQUENCIA_ABATE"));
    QList<QStringList> back;
    // prior() on the first row sets bof and ends the loop. Prepending puts the lists back in
    // master order, so both walks can be compared directly.
    for (openings.last(); !openings.bof(); openings.prior())
        back.prepend(column(readings, "SEQUENCIA_ABATE"));
    EXPECT_EQ(back, forward) << "walking the master back";
    return forward;
}

// Changes the reading shown with `tag` under the master's current row, as a form edits a row.
void editReading(ClientDataSet& readings, const char* tag, const char* field, const QVariant& value) {
    // A failed ASSERT returns from this helper only, so the caller's next step still runs. The tag
    // must belong to a row under the current master row.
    ASSERT_TRUE(readings.locate("SEQUENCIA_ABATE", tag)) << tag;
    // The edit is left pending on purpose: the caller either posts it or moves the master to have
    // it posted.
    readings.edit();
    readings.fieldByName(field).setValue(value);
}

struct LinkCase {
    const char* name;
    // Runs with the master on its first row, opening 101, so tags of other openings cannot be
    // found until the master is moved.
    std::function<void(ClientDataSet& openings, ClientDataSet& readings)> change;  // once linked
    // Holds one list for each master row present after the change, so a case that appends openings
    // needs more than three.
    QList<QStringList> detailPerMasterRow;
};

// googletest finds this by argument-dependent lookup and prints the case name on failure in place
// of the raw bytes of the struct.
void PrintTo(const LinkCase& row, std::ostream* out) {
    *out << row.name;
}

class LinkedDetail : public MasterDetailTest, public testing::WithParamInterface<LinkCase> {};

TEST_P(LinkedDetail, ShowsEachMasterRowsReadingsInIndexOrderAfterAChange) {
    link();
    openings.first();
    GetParam().change(openings, readings);
    EXPECT_EQ(detailPerMasterRow(openings, readings), GetParam().detailPerMasterRow);
}

INSTANTIATE_TEST_SUITE_P(
    Changes, LinkedDetail,
    testing::Values(LinkCase{"NoChange",
                             [](ClientDataSet&, ClientDataSet&) {},
                             {{"2-A", "2-B", "5-A", "5-B"}, {"8-A", "8-B"}, {}}},
                    LinkCase{"EditThatMovesARowWithinItsMasterRow",
                             [](ClientDataSet&, ClientDataSet& readings) {
                                 // The tag stays as it was while the sequence drops from 5 to 1,
                                 // so 5-B is expected ahead of 2-A.
                                 editReading(readings, "5-B", "SEQUENCIAL", 1);
                                 readings.post();
                             },
                             {{"5-B", "2-A", "2-B", "5-A"}, {"8-A", "8-B"}, {}}},
                    LinkCase{"EditThatMovesARowToAnotherMasterRow",
                             [](ClientDataSet&, ClientDataSet& readings) {
                                 // The row leaves opening 101 and must turn up under 102, before
                                 // 8-A because its sequence is still 2.
                                 editReading(readings, "2-B", "ID_HISTORICO_ABERTURA_CAMARA", 102);
                                 readings.post();
                             },
                             {{"2-A", "5-A", "5-B"}, {"2-B", "8-A", "8-B"}, {}}},
                    LinkCase{"EditOfAFieldOutsideTheIndexKeepsThePlace",
                             [](ClientDataSet&, ClientDataSet& readings) {
                                 editReading(readings, "2-B", "SEQUENCIA_ABATE", "2-B'");
                                 readings.post();
                             },
                             {{"2-A", "2-B'", "5-A", "5-B"}, {"8-A", "8-B"}, {}}},
                    LinkCase{"MovingTheMasterPostsAPendingEdit",
                             [](ClientDataSet& openings, ClientDataSet& readings) {
                                 editReading(readings, "5-A", "SEQUENCIAL", 9);
                                 // There is no post() in this case: moving the master has to store
                                 // the edit before the detail switches rows. With sequence 9, 5-A
                                 // then sorts after 5-B.
                                 openings.next();
                             },
                             {{"2-A", "2-B", "5-B", "5-A"}, {"8-A", "8-B"}, {}}},
                    LinkCase{"AppendAmongEqualKeysComesAfterThem",
                             [](ClientDataSet& openings, ClientDataSet& readings) {
                                 openings.moveTo(1);
                                 // The four index values equal those of 8-A, so the new row must
                                 // come right after it, still ahead of 8-B.
                                 appendRow(readings, {102, 1, 8, "A", "8-A'"});
                             },
                             {{"2-A", "2-B", "5-A", "5-B"}, {"8-A", "8-A'", "8-B"}, {}}},
                    LinkCase{"AppendForAnotherMasterRow",
                             [](ClientDataSet&, ClientDataSet& readings) {
                                 // Appended while the master stands on 101, so these rows do not
                                 // belong to the detail on show. Band B goes in before A to prove
                                 // that they are sorted on arrival.
                                 appendRow(readings, {103, 2, 4, "B", "4-B"});
                                 appendRow(readings, {103, 2, 4, "A", "4-A"});
                                 // The empty value is a null sequence, and null sorts ahead of 2.
                                 appendRow(readings, {101, 1, {}, "A", "no sequence"});
                             },
                             {{"no sequence", "2-A", "2-B", "5-A", "5-B"}, {"8-A", "8-B"}, {"4-A", "4-B"}}},
                    LinkCase{"NullMasterValueMatchesNullDetailValues",
                             [](ClientDataSet& openings, ClientDataSet& readings) {
                                 // A null chamber in the master is a value to match, not a
                                 // wildcard: it finds the reading with a null chamber and leaves
                                 // out the one in chamber 5.
                                 appendRow(readings, {104, {}, 3, "A", "no chamber"});
                                 appendRow(readings, {104, 5, 3, "A", "chamber 5"});
                                 appendRow(openings, {104.0, {}});
                             },
                             {{"2-A", "2-B", "5-A", "5-B"}, {"8-A", "8-B"}, {}, {"no chamber"}}},
                    LinkCase{"MasterValuesTheDetailFieldsCannotHoldMatchNoRow",
                             [](ClientDataSet& openings, ClientDataSet&) {
                                 // Cutting 101.5 down to 101 would wrongly show the four readings
                                 // of that opening.
                                 appendRow(openings, {101.5, 1});
                                 // This chamber is 2 to the power of 32 plus 1; kept to its low 32
                                 // bits it would become 1 and match chamber 1.
                                 appendRow(openings, {101.0, 4294967297LL});  // beyond the detail's 32 bits
                             },
                             {{"2-A", "2-B", "5-A", "5-B"}, {"8-A", "8-B"}, {}, {}, {}}},
                    LinkCase{"IndexChangedWhileLinked",
                             [](ClientDataSet&, ClientDataSet& readings) {
                                 // The first two index fields still pair with the master fields,
                                 // so the link holds and only the order within an opening changes,
                                 // to band before sequence.
                                 readings.setIndexFieldNames(
                                     "ID_HISTORICO_ABERTURA_CAMARA;ID_CAMARA;BANDA;SEQUENCIAL");
                             },
                             {{"2-A", "5-A", "2-B", "5-B"}, {"8-A", "8-B"}, {}}},
                    LinkCase{"LinkedOnTheLeadingFieldAlone",
                             [](ClientDataSet&, ClientDataSet& readings) {
                                 // With the chamber no longer compared, the chamber 2 reading
                                 // joins opening 101, last because the index still sorts by
                                 // chamber.
                                 readings.setMasterFields("ID_HISTORICO_ABERTURA_CAMARA");
                             },
                             {{"2-A", "2-B", "5-A", "5-B", "wrong chamber"}, {"8-A", "8-B"}, {}}},
                    LinkCase{"LinkEndedAndSetAgain",
                             [](ClientDataSet& openings, ClientDataSet& readings) {
                                 readings.setMasterSource(nullptr);
                                 readings.setMasterFields("");
                                 // Appended while no link exists, the row must still be placed by
                                 // the index: sequence 1 puts it first under opening 102 once the
                                 // link is back.
                                 appendRow(readings, {102, 1, 1, "A", "1-A"});
                                 readings.setMasterSource(&openings);
                                 readings.setMasterFields("ID_HISTORICO_ABERTURA_CAMARA;ID_CAMARA");
                             },
                             {{"2-A", "2-B", "5-A", "5-B"}, {"1-A", "8-A", "8-B"}, {}}},
                    LinkCase{"DetailRecreatedWithOtherRows",
                             [](ClientDataSet&, ClientDataSet& readings) {
                                 // Creating the open dataset anew drops its seven rows but must
                                 // keep its index and link, so the three new rows are shared out
                                 // among the openings and sorted as before.
                                 readings.createDataSet();
                                 appendRow(readings, {103, 2, 7, "B", "7-B"});
                                 appendRow(readings, {101, 1, 6, "A", "6-A"});
                                 appendRow(readings, {103, 2, 7, "A", "7-A"});
                             },
                             {{"6-A"}, {}, {"7-A", "7-B"}}}),
    r10::test::RowName());

TEST(MasterDetailSelf, ADataSetIsNotItsOwnMaster) {
    ClientDataSet dataSet;
    // Refused as soon as the source is set, with no fields defined and the dataset not yet open.
    EXPECT_THROW(dataSet.setMasterSource(&dataSet), DataError);
}

}  // namespace
}  // namespace r10::data
