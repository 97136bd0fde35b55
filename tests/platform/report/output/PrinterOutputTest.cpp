/*
 * Checks printing by sending a two-page report through a QPrinter that writes a PDF, then reading
 * that file with pdfinfo and qpdf, which must be installed. Each row of the table asks for a page
 * range and names the number of pages and the bookmarks that must come out. A separate test covers
 * a document without pages, which is refused.
 */
#include "platform/report/output/PrinterOutput.h"

#include <gtest/gtest.h>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <functional>

#include "platform/report/layout/Generator.h"
#include "platform/report/template/ReportError.h"
#include "tests/platform/report/SampleReport.h"
#include "tests/support/RowNames.h"

namespace r10::report {
namespace {

// The checks in here are not fatal: after a failure the text read so far is still returned and the
// caller's checks run on it.
QString pdfInfo(const QString& path) {
    QProcess process;
    process.start(QStringLiteral("pdfinfo"), {path});
    EXPECT_TRUE(process.waitForFinished(30000));
    EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    return QString::fromUtf8(process.readAllStandardOutput());
}

// The bookmarks of the PDF at `path`, depth first, each as its level in dots before its title.
QString bookmarks(const QString& path) {
    QProcess process;
    // Asks for the outlines alone, in version 2 of qpdf's JSON, which keeps the output small.
    process.start(QStringLiteral("qpdf"),
                  {QStringLiteral("--json=2"), QStringLiteral("--json-key=outlines"), path});
    EXPECT_TRUE(process.waitForFinished(30000));
    QStringList titles;
    // A std::function rather than auto, because the lambda calls itself by name and captures that
    // name by reference.
    std::function<void(const QJsonArray&, int)> walk = [&](const QJsonArray& items, int level) {
        for (const QJsonValue& item : items) {
            titles.append(QString(level, QLatin1Char('.')) + item[QStringLiteral("title")].toString());
            walk(item[QStringLiteral("kids")].toArray(), level + 1);
        }
    };
    walk(QJsonDocument::fromJson(process.readAllStandardOutput())[QStringLiteral("outlines")].toArray(), 0);
    return titles.join(QLatin1Char(' '));
}

struct RangeCase {
    int from;  // 0: all pages
    int to;
    // The expected number of pages as text, since it is compared with a line of pdfinfo's output.
    const char* pages;
    const char* bookmarks;  // those on the pages printed, the level in dots
};

void PrintTo(const RangeCase& c, std::ostream* out) {
    if (c.from == 0) {
        *out << "all pages";
    } else {
        *out << "pages " << c.from << " to " << c.to;
    }
}

class PrinterOutputTest : public ::testing::TestWithParam<RangeCase> {};

TEST_P(PrinterOutputTest, PrintsThePagesAskedForUnderTheDocumentName) {
    testing::SampleReport sample(130);
    // The name given to the report's page has to arrive as the title of the printed PDF.
    sample.report().page.documentName = QStringLiteral("Registro");
    Document document = Generator(FormatConventions()).generate(sample.report());
    ASSERT_EQ(document.pages.size(), 2u);
    // Replaces the generated outline by a small one with two entries on each page. Leituras is on
    // the second page while both its ancestors are on the first, which is what the range tests
    // need.
    document.outline = {{QStringLiteral("Camara"), 0, 0, 30.0},
                        {QStringLiteral("Abertura"), 1, 0, 40.0},
                        {QStringLiteral("Leituras"), 2, 1, 40.0},
                        {QStringLiteral("Total"), 0, 1, 80.0}};

    QTemporaryDir directory;
    const QString path = directory.filePath(QStringLiteral("printed.pdf"));
    QPrinter printer(QPrinter::HighResolution);
    // Output to a file needs no printer on the machine that runs the tests.
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    // For a row that starts at 0 the range is left alone, and QPrinter then defaults to all pages.
    if (GetParam().from > 0) {
        printer.setPrintRange(QPrinter::PageRange);
        printer.setFromTo(GetParam().from, GetParam().to);
    }
    PrinterOutput::print(document, printer);

    const QString info = pdfInfo(path);
    EXPECT_TRUE(info.contains(QStringLiteral("Title:           Registro"))) << info.toStdString();
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Page size:\\s+842 x 595 pts \\(A4\\)"))))
        << info.toStdString();
    EXPECT_TRUE(info.contains(QStringLiteral("Pages:           ") + QString::fromLatin1(GetParam().pages)))
        << info.toStdString();
    EXPECT_EQ(bookmarks(path).toStdString(), GetParam().bookmarks);
}

// With page 2 alone, the ancestors of Leituras are not printed, so it moves up from level 2 to
// level 0 and loses its dots. The range 1 to 9 ends past the last page and prints the two pages
// there are.
INSTANTIATE_TEST_SUITE_P(Ranges, PrinterOutputTest,
                         ::testing::Values(RangeCase{0, 0, "2", "Camara .Abertura ..Leituras Total"},
                                           RangeCase{2, 2, "1", "Leituras Total"},
                                           RangeCase{1, 9, "2", "Camara .Abertura ..Leituras Total"}),
                         r10::test::RowName());

TEST(PrinterOutput, RefusesAnEmptyReport) {
    // No output file is set, as the refusal is expected before anything is printed.
    QPrinter printer;
    EXPECT_THROW(PrinterOutput::print(Document{}, printer), ReportError);
}

}  // namespace
}  // namespace r10::report
