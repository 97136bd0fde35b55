// The PDF that r10 report writes of a demo plant's day, as a reader's PDF tools see it: the document's
// properties name the report, its line and day and the company, and its bookmarks lead to each chamber
// opening's first page and to the general totals.
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <memory>

#include "tests/tools/r10/ProgramRun.h"

namespace {

using r10::test::ProgramRun;
using r10::test::runProgram;

// One demo database and one PDF serve the whole suite: both are made once, before the first test,
// and the tests only read them. The members are static because the suite's set-up and tear-down
// run without a test object.
class DemoReportOutline : public testing::Test {
protected:
    // The database has to come first, since the report is read from it; if making it fails, the
    // assertion leaves the function and no report is tried.
    static void SetUpTestSuite() {
        folder_ = std::make_unique<QTemporaryDir>();
        const ProgramRun made = r10({QStringLiteral("demo-db"), QStringLiteral("--out"), database()});
        ASSERT_EQ(made.exitCode, 0) << made.standardError.toStdString();
        const ProgramRun report =
            r10({QStringLiteral("report"), QStringLiteral("--db"), database(), QStringLiteral("--line"),
                 QStringLiteral("101"), QStringLiteral("--date"), QStringLiteral("03/12/2026"),
                 QStringLiteral("--out"), pdf()});
        ASSERT_EQ(report.exitCode, 0) << report.standardError.toStdString();
    }
    // Destroying the temporary folder also deletes the database and the PDF in it.
    static void TearDownTestSuite() { folder_.reset(); }

    static QString database() { return folder_->filePath(QStringLiteral("demo.plantdb")); }
    static QString pdf() { return folder_->filePath(QStringLiteral("R10.pdf")); }

    // Every command gets both passwords through its environment, so none appears among the
    // arguments. The offscreen platform lets Qt run without a display. The input is passed on for
    // commands that read it, as the query below does.
    static ProgramRun r10(const QStringList& arguments, const QByteArray& input = {}) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("R10_DB_PASSWORD"), QStringLiteral("demo-password"));
        environment.insert(QStringLiteral("R10_ROLE_PASSWORD"), QStringLiteral("role-password"));
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        return runProgram(QStringLiteral(R10_BINARY), arguments, environment, input);
    }

    // The one value a query of the demo plant gives.
    static QString queried(const char* statement) {
        const ProgramRun run =
            r10({QStringLiteral("sql"), QStringLiteral("--db"), database(), QStringLiteral("--role"),
                 QStringLiteral("--format"), QStringLiteral("tsv"), QStringLiteral("-")},
                statement);
        EXPECT_EQ(run.exitCode, 0) << run.standardError.toStdString();
        const QStringList lines = run.standardOutput.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        // Exactly two lines are expected, a heading and then the value. No row, several rows or an
        // empty value (its line is skipped) give an empty string, which the callers must check
        // for.
        return lines.size() == 2 ? lines[1] : QString();
    }

    static QString pageText(int page) {
        // The same number as first and last page limits the text to that page; the final "-" sends
        // it to standard output.
        const ProgramRun text = runProgram(QStringLiteral("pdftotext"),
                                           {QStringLiteral("-f"), QString::number(page), QStringLiteral("-l"),
                                            QString::number(page), pdf(), QStringLiteral("-")});
        EXPECT_EQ(text.exitCode, 0) << text.standardError.toStdString();
        return text.standardOutput;
    }

    static std::unique_ptr<QTemporaryDir> folder_;
};

std::unique_ptr<QTemporaryDir> DemoReportOutline::folder_;

TEST_F(DemoReportOutline, PropertiesNameTheReportItsLineAndDayAndTheCompany) {
    // The expected names are queried from the database the report was made from, so the test holds
    // no copy of the demo data.
    const QString line =
        queried("select descricao from quira_pcp.linha_producao where id_linha_producao = 101");
    const QString company = queried(
        "select e.razao_social from quira_fis.empresa e, quira_pcp.linha_producao l"
        " where e.codigo_empresa = l.codigo_empresa and l.id_linha_producao = 101");
    ASSERT_FALSE(line.isEmpty());
    ASSERT_FALSE(company.isEmpty());

    const ProgramRun info = runProgram(QStringLiteral("pdfinfo"), {pdf()});

    ASSERT_EQ(info.exitCode, 0) << info.standardError.toStdString();
    // pdfinfo pads its labels so that each value starts at the 18th column; the spaces in these
    // strings are part of the match.
    for (const QString& expected :
         {QString::fromUtf8("Title:           R10 - Registro de pH em Meias Carcaças"),
          QString::fromUtf8("Subject:         Linha Produção: %1 - Data do Abate: 03/12/2026").arg(line),
          QStringLiteral("Author:          ") + company, QStringLiteral("Creator:         r10")}) {
        EXPECT_TRUE(info.standardOutput.contains(expected)) << info.standardOutput.toStdString();
    }
}

TEST_F(DemoReportOutline, BookmarksLeadToEachOpeningAndToTheGeneralTotals) {
    const ProgramRun pages = runProgram(QStringLiteral("pdfinfo"), {pdf()});
    // Without a match the count is 0, and the page check of the last bookmark then fails.
    const int pageCount = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)"))
                              .match(pages.standardOutput)
                              .captured(1)
                              .toInt();
    const ProgramRun json = runProgram(
        QStringLiteral("qpdf"), {QStringLiteral("--json=2"), QStringLiteral("--json-key=outlines"), pdf()});
    ASSERT_EQ(json.exitCode, 0) << json.standardError.toStdString();
    const QJsonArray outlines =
        QJsonDocument::fromJson(json.standardOutput.toUtf8())[QStringLiteral("outlines")].toArray();
    // Two openings and the totals are the least that shows an order between openings.
    ASSERT_GE(outlines.size(), 3) << "the day has several openings";

    // The title is captured in four pieces, label and value apart, because the text taken from the
    // page need not keep them side by side.
    const QRegularExpression opening(
        QString::fromUtf8("^(Câmara:) (.+) (Abertura:) (\\d\\d/\\d\\d/\\d{4} \\d\\d:\\d\\d:\\d\\d)$"));
    // Starting at 0 also rejects a bookmark without a destination page, whose number reads as 0.
    int previousPage = 0;
    for (qsizetype i = 0; i < outlines.size(); ++i) {
        const QJsonObject bookmark = outlines[i].toObject();
        const QString title = bookmark[QStringLiteral("title")].toString();
        const int page = bookmark[QStringLiteral("destpageposfrom1")].toInt();
        const QJsonArray destination = bookmark[QStringLiteral("dest")].toArray();
        SCOPED_TRACE(title.toStdString());
        EXPECT_TRUE(bookmark[QStringLiteral("kids")].toArray().isEmpty()) << "the report has one group";
        EXPECT_GT(page, previousPage) << "each opening and the totals start a page";
        previousPage = page;
        // Below the page header: 6.35 + 47.625 mm from the top of a page 595 points tall.
        ASSERT_EQ(destination.size(), 5);
        EXPECT_EQ(destination[1].toString(), QStringLiteral("/XYZ"));
        // PDF heights count from the bottom edge: 53.975 mm are 153 points, so the expected top is
        // 595 - 153 = 442.
        EXPECT_NEAR(destination[3].toDouble(), 595.0 - (6.35 + 47.625) * 72 / 25.4, 0.1);

        const QString text = pageText(page);
        // The last bookmark must be the totals. As the pages rise strictly, its page being within
        // the document bounds all the earlier ones too.
        if (i + 1 == outlines.size()) {
            EXPECT_EQ(title, QStringLiteral("Total Geral"));
            EXPECT_LE(page, pageCount);
            EXPECT_TRUE(text.contains(QStringLiteral("Total Geral")));
            continue;
        }
        const auto parts = opening.match(title);
        // Any title before the last that is not an opening ends the test here.
        ASSERT_TRUE(parts.hasMatch());
        for (int part = 1; part <= 4; ++part) {
            EXPECT_TRUE(text.contains(parts.captured(part)))
                << "on page " << page << ": " << parts.captured(part).toStdString();
        }
    }
}

}  // namespace
