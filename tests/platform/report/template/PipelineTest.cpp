/*
 * Checks a pipeline over rows held in memory: finding fields by name, walking the rows, and
 * converting values to the types declared for them. Each test builds its own pipeline, so neither
 * the position nor the declarations carry over from one to the next. A new pipeline stands on its
 * first row and can be read at once. Until a field is declared the columns are read as they are;
 * after that only declared fields answer, and a conversion that fails shows when the value is
 * read.
 */
#include "platform/report/template/MemoryPipeline.h"

#include <gtest/gtest.h>
#include <QDateTime>

#include "platform/report/template/ReportError.h"
#include "tests/support/LocalTimeZone.h"

namespace r10::report {
namespace {

// Peso is text and is null in the second row, so converting it to a number meets both a value to
// parse and a null to pass through.
MemoryPipeline people() {
    return MemoryPipeline(QStringLiteral("people"),
                          {QStringLiteral("Id"), QStringLiteral("NOME"), QStringLiteral("Peso")},
                          {{1, QStringLiteral("Ana Maria"), QStringLiteral("70.5")},
                           {2, QStringLiteral("Bruno"), QVariant(QMetaType::fromType<QString>())}});
}

TEST(Pipeline, MatchesFieldNamesWithoutRegardToCase) {
    MemoryPipeline pipeline = people();
    EXPECT_EQ(pipeline.value(QStringLiteral("nome")).toString(), QStringLiteral("Ana Maria"));
    EXPECT_EQ(pipeline.value(QStringLiteral("ID")).toInt(), 1);
    EXPECT_EQ(pipeline.fieldNames(),
              (QStringList{QStringLiteral("Id"), QStringLiteral("NOME"), QStringLiteral("Peso")}));
}

// 04/11/2018 has no midnight in São Paulo: the day is still a day.
TEST(Pipeline, ADateFieldTakesADayWhoseLocalMidnightDoesNotExist) {
    // The clocks there went from 00:00 straight to 01:00 that night. A local date-time built for
    // 00:00 would be invalid or moved to 01:00, yet the field must still read as 00:00 of the 4th.
    const test::LocalTimeZone saoPaulo("America/Sao_Paulo");
    MemoryPipeline pipeline(QStringLiteral("days"), {QStringLiteral("DIA")}, {{QDate(2018, 11, 4)}});
    pipeline.declareField({QStringLiteral("DIA"), FieldType::DateTime, 0});
    const QDateTime day = pipeline.value(QStringLiteral("DIA")).toDateTime();
    EXPECT_EQ(day.date(), QDate(2018, 11, 4));
    EXPECT_EQ(day.time(), QTime(0, 0));
}

TEST(Pipeline, WalksForwardAndBackOntoTheLastRow) {
    MemoryPipeline pipeline = people();
    pipeline.next();
    EXPECT_EQ(pipeline.value(QStringLiteral("id")).toInt(), 2);
    // There are two rows, so the second step goes past the end, where reading is refused until
    // prior() returns to row 2.
    pipeline.next();
    EXPECT_TRUE(pipeline.eof());
    EXPECT_THROW(pipeline.value(QStringLiteral("id")), ReportError);
    pipeline.prior();
    EXPECT_FALSE(pipeline.eof());
    EXPECT_EQ(pipeline.value(QStringLiteral("id")).toInt(), 2);
}

TEST(Pipeline, DeclaredFieldsConvertAndCutAndAreTheOnlyOnesReadable) {
    MemoryPipeline pipeline = people();
    pipeline.declareField({QStringLiteral("PESO"), FieldType::Number, 0});
    pipeline.declareField({QStringLiteral("nome"), FieldType::Text, 3});
    // The names come back in the order and spelling of the declarations, not of the rows, where
    // NOME stands before Peso.
    EXPECT_EQ(pipeline.fieldNames(), (QStringList{QStringLiteral("PESO"), QStringLiteral("nome")}));
    const QVariant weight = pipeline.value(QStringLiteral("Peso"));
    EXPECT_EQ(weight.typeId(), QMetaType::Double);
    EXPECT_DOUBLE_EQ(weight.toDouble(), 70.5);
    // The declared length of 3 cuts "Ana Maria" to "Ana".
    EXPECT_EQ(pipeline.value(QStringLiteral("NOME")).toString(), QStringLiteral("Ana"));
    EXPECT_THROW(pipeline.value(QStringLiteral("ID")), ReportError);
    pipeline.next();
    // A null stays null through the conversion; it neither becomes 0 nor counts as a value that
    // fails to convert.
    EXPECT_TRUE(pipeline.value(QStringLiteral("PESO")).isNull());
}

TEST(Pipeline, RefusesUnknownFieldsAndValuesThatDoNotConvert) {
    MemoryPipeline pipeline = people();
    EXPECT_THROW(pipeline.value(QStringLiteral("ALTURA")), ReportError);
    pipeline.declareField({QStringLiteral("NOME"), FieldType::Number, 0});
    EXPECT_THROW(pipeline.value(QStringLiteral("NOME")), ReportError);
    // Declaring a field that the rows lack is accepted; the error comes when it is read.
    pipeline.declareField({QStringLiteral("FALTA"), FieldType::Text, 0});
    EXPECT_THROW(pipeline.value(QStringLiteral("FALTA")), ReportError);
    // Each row needs one value per field: two values for three fields are refused.
    EXPECT_THROW(pipeline.setRows({{1, 2}}), ReportError);
}

}  // namespace
}  // namespace r10::report
