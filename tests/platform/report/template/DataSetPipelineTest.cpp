// Pipelines over client datasets linked master/detail: the report walks the datasets' own cursors and a
// detail pipeline presents only the rows of the master's current row.
#include "platform/report/template/DataSetPipeline.h"

#include <gtest/gtest.h>
#include <initializer_list>

#include "platform/data/ClientDataSet.h"
#include "platform/data/DataError.h"
#include "platform/report/layout/Generator.h"
#include "platform/report/template/DBText.h"
#include "platform/report/template/ReportError.h"
#include "platform/report/template/SubReport.h"
#include "tests/platform/report/ReportTestSupport.h"

namespace r10::report {
namespace {

using r10::data::ClientDataSet;
using r10::data::DataError;

// Field names and captions carry accents, so the literals are decoded as UTF-8 rather than left to
// a default conversion.
QString s(const char* text) {
    return QString::fromUtf8(text);
}

// Values go in by position, not by name, so a caller lists them in the order of its addFieldDef
// calls. Fields past the end of the list are not set here.
void appendRow(ClientDataSet& dataSet, std::initializer_list<QVariant> values) {
    dataSet.append();
    int field = 0;
    for (const QVariant& value : values) {
        dataSet.field(field++).setValue(value);
    }
    dataSet.post();
}

// Openings (master) and their readings (detail), linked on the opening's id; opening 30 has no reading.
class DataSetPipelineTest : public ::testing::Test {
protected:
    DataSetPipelineTest() {
        openings.setObjectName(s("cds_Openings"));
        openings.addFieldDef(s("ID_ABERTURA"), r10::data::FieldType::Float);
        openings.addFieldDef(s("Camara"), r10::data::FieldType::String, 30);
        openings.createDataSet();
        appendRow(openings, {10.0, s("Câmara 1")});
        appendRow(openings, {20.0, s("Câmara 2")});
        appendRow(openings, {30.0, s("Câmara 3")});

        readings.setObjectName(s("cds_Readings"));
        // The same id is a Float in the master and an Int64 here, so the link has to match 10.0
        // with 10 across types.
        readings.addFieldDef(s("ID_ABERTURA"), r10::data::FieldType::Int64);
        readings.addFieldDef(s("SEQUENCIAL"), r10::data::FieldType::Int32);
        readings.addFieldDef(s("VALOR_PH"), r10::data::FieldType::Float);
        readings.createDataSet();
        // The rows go in unsorted. The order the tests expect, 5.5 then 5.6 for opening 10 and 5.7
        // then 5.8 for opening 20, is not the order of insertion and depends on the index set
        // below.
        appendRow(readings, {20, 2, 5.8});
        appendRow(readings, {10, 1, 5.5});
        appendRow(readings, {20, 1, 5.7});
        appendRow(readings, {10, 2, 5.6});
        readings.setMasterSource(&openings);
        // The link field leads the index, and SEQUENCIAL after it orders the readings within one
        // opening.
        readings.setIndexFieldNames(s("ID_ABERTURA;SEQUENCIAL"));
        readings.setMasterFields(s("ID_ABERTURA"));
    }

    // Each pipeline is built from its dataset, so the datasets are declared first and are
    // destroyed last. The pipelines already exist when the constructor body defines the fields, so
    // they cannot take the columns from the dataset at construction.
    ClientDataSet openings;
    ClientDataSet readings;
    DataSetPipeline master{s("master"), openings};
    DataSetPipeline detail{s("detail"), readings};
};

TEST_F(DataSetPipelineTest, WalksTheDatasetAndComesBackOntoTheLastRow) {
    QStringList chambers;
    for (master.first(); !master.eof(); master.next()) {
        // The field is defined as "Camara" and read here as "camara" and below as "CAMARA": case
        // does not matter on either side.
        chambers.append(master.value(s("camara")).toString());
        EXPECT_EQ(openings.fieldByName(s("CAMARA")).asString(), chambers.last())
            << "the dataset's cursor is the pipeline's";
    }
    EXPECT_EQ(chambers, (QStringList{s("Câmara 1"), s("Câmara 2"), s("Câmara 3")}));
    // The loop has left the pipeline past its last row, where there is no value to read, even for
    // a field that exists.
    EXPECT_THROW(master.value(s("CAMARA")), ReportError);
    // The position past the end counts as a place of its own, so one step back lands on row 3 and
    // not on row 2.
    master.prior();
    ASSERT_FALSE(master.eof());
    EXPECT_EQ(master.value(s("Camara")).toString(), s("Câmara 3")) << "the last row, not the one before";
    EXPECT_EQ(master.fieldNames(), (QStringList{s("ID_ABERTURA"), s("Camara")}));
    EXPECT_THROW(master.value(s("NAO_EXISTE")), ReportError);
}

TEST_F(DataSetPipelineTest, DetailPresentsOnlyTheRowsOfTheMastersCurrentRow) {
    std::vector<QStringList> perOpening;
    for (master.first(); !master.eof(); master.next()) {
        QStringList values;
        // The detail starts over for each master row, because moving the master changes which
        // readings it presents. For opening 30, first() finds no row and eof() is true at once,
        // which gives the empty list at the end of the expected result.
        for (detail.first(); !detail.eof(); detail.next()) {
            values.append(detail.value(s("valor_ph")).toString());
        }
        perOpening.push_back(values);
    }
    EXPECT_EQ(perOpening,
              (std::vector<QStringList>{{s("5.5"), s("5.6")}, {s("5.7"), s("5.8")}, QStringList{}}));
}

TEST_F(DataSetPipelineTest, DeclaredFieldsConvertAndAreTheOnlyOnesReadable) {
    // The first declaration ends free access to the columns: from here a field is readable only if
    // it was declared. The declared name need not match the dataset's case.
    detail.declareField({s("id_abertura"), FieldType::Number, 0});
    detail.declareField({s("SEQUENCIAL"), FieldType::Text, 0});
    master.first();
    detail.first();
    const QVariant id = detail.value(s("ID_ABERTURA"));
    // The dataset holds an Int64; the declared type decides what the reader gets, here a double of
    // 10.0.
    EXPECT_EQ(id.typeId(), QMetaType::Double);
    EXPECT_DOUBLE_EQ(id.toDouble(), 10.0);
    EXPECT_EQ(detail.value(s("sequencial")), QVariant(s("1")));
    EXPECT_THROW(detail.value(s("VALOR_PH")), ReportError) << "present in the dataset, not declared";
}

// A form runs its dataset again on other columns between two reports: the pipeline reads each field where
// the dataset has it now, not where it had it when the field was read before.
TEST_F(DataSetPipelineTest, ReadsEachFieldWhereTheDatasetOpenedAgainHasIt) {
    master.first();
    EXPECT_EQ(master.value(s("CAMARA")).toString(), s("Câmara 1"));
    EXPECT_EQ(master.value(s("ID_ABERTURA")).toDouble(), 10.0);

    // ID_ABERTURA moves from the first column to the third and CAMARA from the second to the
    // first. A position remembered from the reads above would fetch "Câmara 9" for the id and "F"
    // for the chamber.
    openings.close();
    openings.clearFieldDefs();
    openings.addFieldDef(s("CAMARA"), r10::data::FieldType::String, 30);
    openings.addFieldDef(s("SITUACAO"), r10::data::FieldType::String, 1);
    openings.addFieldDef(s("ID_ABERTURA"), r10::data::FieldType::Float);
    openings.createDataSet();
    appendRow(openings, {s("Câmara 9"), s("F"), 90.0});

    master.first();
    EXPECT_EQ(master.value(s("CAMARA")).toString(), s("Câmara 9"));
    EXPECT_EQ(master.value(s("ID_ABERTURA")).toDouble(), 90.0);
    EXPECT_EQ(master.value(s("Situacao")).toString(), s("F"));

    // Now a single column is left, so the remembered place of CAMARA must be dropped along with
    // the column, and reading it is an error rather than a stale value.
    openings.close();
    openings.clearFieldDefs();
    openings.addFieldDef(s("ID_ABERTURA"), r10::data::FieldType::Float);
    openings.createDataSet();
    appendRow(openings, {70.0});
    master.first();
    EXPECT_EQ(master.value(s("ID_ABERTURA")).toDouble(), 70.0);
    EXPECT_THROW(master.value(s("CAMARA")), ReportError) << "gone with the columns of before";

    // The field has already been read as a number, so a later declaration must replace whatever
    // was worked out for it: 70.0 now comes back as the text "70".
    master.declareField({s("id_abertura"), FieldType::Text, 0});
    const QVariant declared = master.value(s("ID_ABERTURA"));
    EXPECT_EQ(declared.typeId(), QMetaType::QString) << "read as declared since";
    EXPECT_EQ(declared.toString(), s("70"));
}

// A loop that tests eof() first simply does not run on a closed dataset. Moving fails with the
// dataset's own DataError, while reading a value fails with the pipeline's ReportError.
TEST_F(DataSetPipelineTest, ClosedDatasetHasNoRowAndRefusesToMove) {
    readings.close();
    EXPECT_TRUE(detail.eof());
    EXPECT_THROW(detail.first(), DataError);
    EXPECT_THROW(detail.value(s("SEQUENCIAL")), ReportError);
}

TEST_F(DataSetPipelineTest, ReportPrintsEachOpeningWithItsOwnReadings) {
    Report report(s("openings"));
    report.page.paperMm = QSizeF(100, 100);
    report.page.marginsMm = QMarginsF(0, 0, 0, 0);
    report.masterPipeline = &master;
    QStringList footerRows;
    // The three ids differ, so each opening forms a group of its own and the footer comes once per
    // opening.
    Group& group = report.addGroup(s("group"), s("ID_ABERTURA"));
    group.addFooter(s("gf"), 0).beforePrint = [&] {
        // This reads the dataset and not the pipeline, so the dataset's cursor must stand on the
        // group's own row when the hook runs. If it had already moved on, the list would begin
        // with Câmara 2.
        footerRows.append(openings.fieldByName(s("CAMARA")).asString());
    };
    Band& row = report.addBand(BandKind::Detail, s("detail"), 5);
    DBText& chamber = row.add<DBText>(s("chamber"));
    chamber.pipeline = &master;
    chamber.field = s("CAMARA");
    chamber.geometry = QRectF(0, 0, 40, 4);
    SubReport& sub = row.add<SubReport>(s("readings"));
    sub.pipeline = &detail;
    // The subreport starts at the lower edge of the 5 mm band and has no height of its own; its
    // space comes from the readings it prints.
    sub.geometry = QRectF(0, 5, 100, 0);
    DBText& ph = sub.addBand(BandKind::Detail, s("reading"), 5).add<DBText>(s("ph"));
    ph.pipeline = &detail;
    ph.field = s("VALOR_PH");
    ph.displayFormat = s("0.00");
    ph.geometry = QRectF(10, 0, 20, 4);

    const Document document = Generator(FormatConventions()).generate(report);

    // Three openings and four readings of 5 mm each take 35 mm of the 100 mm page, so one page
    // holds them.
    ASSERT_EQ(document.pages.size(), 1u);
    EXPECT_EQ(testing::textsOf(document.pages[0]),
              (QStringList{s("Câmara 1"), s("5.50"), s("5.60"), s("Câmara 2"), s("5.70"), s("5.80"),
                           s("Câmara 3")}));
    EXPECT_EQ(footerRows, (QStringList{s("Câmara 1"), s("Câmara 2"), s("Câmara 3")}))
        << "each footer sees its own opening in the dataset";
}

}  // namespace
}  // namespace r10::report
