// r10 report and r10 view run as programs on the hand-made plant database: exit statuses, messages, and the
// files written, checked with the PDF tools a reader of the file would use. The archive is also opened in the
// preview window, whose modal run the recorded dialog service answers.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>
#include <memory>

#include "framework/U_Preview7.h"
#include "platform/report/output/ReportArchive.h"
#include "platform/report/viewer/Viewer.h"
#include "platform/ui/RecordingDialogs.h"
#include "tests/support/PlantFixture.h"
#include "tests/tools/r10/ProgramRun.h"

namespace {

using r10::test::ProgramRun;
using r10::test::runProgram;

// pdfinfo's "Pages:" line.
int pdfPages(const QString& pdf) {
    // A missing "Pages:" line makes the result 0, which the callers notice: the PNG test asserts
    // more than 0, and the size limit in the A4 test becomes 0 bytes, which no written file stays
    // under.
    const ProgramRun info = runProgram(QStringLiteral("pdfinfo"), {pdf});
    // MultilineOption makes ^ and $ match at every line of the output; without it the pattern
    // would have to match the whole text of pdfinfo.
    const auto match =
        QRegularExpression(QStringLiteral("^Pages:\\s+(\\d+)$"), QRegularExpression::MultilineOption)
            .match(info.standardOutput);
    return match.hasMatch() ? match.captured(1).toInt() : 0;
}

// Runs r10 as a separate process against a database shared by the suite. gtest builds a new
// fixture object for each test, so the folder and the environment start afresh, and a test may
// change environment_ without the next one seeing it.
class ReportCommandTest : public testing::Test {
protected:
    // One database for the suite: a run changes nothing in it (its staging rows belong to its session).
    static void SetUpTestSuite() { plant_ = std::make_unique<r10::test::PlantFixture>(); }
    // Gives the database up while the test program is still running, not during the destruction of
    // statics at its exit.
    static void TearDownTestSuite() { plant_.reset(); }

    // The passwords reach r10 through its environment, not among its arguments. The offscreen
    // platform lets Qt start on a machine without a display, and it is also what makes r10 view
    // refuse an archive in ViewRefusesWhatItCannotShow.
    void SetUp() override {
        environment_.insert(QStringLiteral("R10_DB_PASSWORD"), QString::fromStdString(plant_->password()));
        environment_.insert(QStringLiteral("R10_ROLE_PASSWORD"),
                            QString::fromStdString(plant_->rolePassword()));
        environment_.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    }

    // A path in this test's own folder, which QTemporaryDir deletes together with the fixture
    // object.
    QString file(const QString& name) const { return folder_.filePath(name); }

    // Line 10 of company 1 on 05/12/2026, the day the hand-made database is about.
    QStringList reportOn(const QString& out, const QStringList& extra = {}) const {
        return QStringList{QStringLiteral("report"),
                           QStringLiteral("--db"),
                           QString::fromStdString(plant_->path()),
                           QStringLiteral("--user"),
                           QString::fromLatin1(r10::test::PlantFixture::user.data(),
                                               static_cast<qsizetype>(r10::test::PlantFixture::user.size())),
                           QStringLiteral("--line"),
                           QStringLiteral("10"),
                           QStringLiteral("--date"),
                           QStringLiteral("05/12/2026"),
                           QStringLiteral("--out"),
                           out} +
               extra;
    }

    // R10_BINARY has to be a string literal set by the build, since QStringLiteral takes nothing
    // else. Passing environment_ is what makes the changes of SetUp and of a test reach the
    // program.
    ProgramRun r10(const QStringList& arguments) const {
        return runProgram(QStringLiteral(R10_BINARY), arguments, environment_);
    }

    // Writes the PDF of the day; fails the test when r10 does not.
    QString writtenPdf() {
        // Each call writes to the same name, so a test that needs the file more than once keeps
        // the returned path.
        const QString pdf = file(QStringLiteral("R10.pdf"));
        const ProgramRun run = r10(reportOn(pdf));
        // EXPECT and not ASSERT, because a gtest ASSERT returns without a value and so does not
        // compile in a function that returns one. The path is returned even after a failure, and
        // the caller goes on with it.
        EXPECT_EQ(run.exitCode, 0) << run.standardError.toStdString();
        return pdf;
    }

    static std::unique_ptr<r10::test::PlantFixture> plant_;
    QTemporaryDir folder_;
    // Starts from the environment of the test process, so that variables such as PATH stay in
    // place and SetUp only has to add its own.
    QProcessEnvironment environment_ = QProcessEnvironment::systemEnvironment();
};

std::unique_ptr<r10::test::PlantFixture> ReportCommandTest::plant_;

// Each row puts a known file at the output path, runs r10 over it and looks at the exit status,
// the message and the first bytes of the file. In these rows 0 means written, 1 a refused request,
// 2 a usage error and 3 a day without data.
TEST_F(ReportCommandTest, ExitStatusSaysWhatHappenedAndAFailedRunLeavesTheFileAlone) {
    struct Case {
        const char* name;
        QStringList arguments;  // after the day's line, date and output
        int exitCode;
        const char* standardError;  // a part of it
    };
    const Case cases[] = {
        {"written", {}, 0, ""},
        {"nothing on the day",
         {QStringLiteral("--date"), QStringLiteral("06/12/2026")},
         3,
         "Nenhum Mapeamento Encontrado Nesta Data! "},
        {"lot line that is no integer",
         {QStringLiteral("--lotes"), QStringLiteral("1,abc")},
         1,
         "'abc' is not a valid integer value"},
        {"line the form does not list (inactive)",
         {QStringLiteral("--line"), QStringLiteral("12")},
         1,
         "production line 12 is not one the report form lists"},
        {"line the form does not list (the largest number)",
         {QStringLiteral("--line"), QStringLiteral("2147483647")},
         1,
         "production line 2147483647 is not one the report form lists"},
        {"usage",
         {QStringLiteral("--situacao"), QStringLiteral("3")},
         2,
         "--situacao needs a whole number from 0 to 2"},
    };
    for (const Case& row : cases) {
        const QString out = file(QStringLiteral("report.pdf"));
        // The rows share one path. Opening with WriteOnly truncates the file, so a PDF left by an
        // earlier row cannot pass for the result of this one.
        QFile previous(out);
        ASSERT_TRUE(previous.open(QIODevice::WriteOnly));
        previous.write("kept");
        // Closing flushes the buffered bytes to disk; r10 is another process and would otherwise
        // find an empty file.
        previous.close();

        const ProgramRun run = r10(reportOn(out, row.arguments));
        EXPECT_EQ(run.exitCode, row.exitCode) << row.name << ": " << run.standardError.toStdString();
        EXPECT_TRUE(run.standardError.contains(QString::fromUtf8(row.standardError)))
            << row.name << ": " << run.standardError.toStdString();
        // Progress is for a person at a terminal, never for a script's standard error.
        EXPECT_FALSE(run.standardError.contains(QString::fromUtf8("página"))) << row.name;
        QFile written(out);
        ASSERT_TRUE(written.open(QIODevice::ReadOnly)) << row.name;
        // "%PDF", with which a PDF begins, and "kept" are both four bytes long, so reading four
        // bytes tells a new report from the untouched file.
        EXPECT_EQ(written.read(4), row.exitCode == 0 ? QByteArray("%PDF") : QByteArray("kept")) << row.name;
    }
}

// Qt's notices about the off-screen platform and a session without a runtime folder concern no user.
TEST_F(ReportCommandTest, AScriptsStandardErrorStaysClean) {
    // Removed explicitly, so that the case of a session without a runtime folder is tested even
    // where the machine running the test sets one.
    environment_.remove(QStringLiteral("XDG_RUNTIME_DIR"));
    const ProgramRun run = r10(reportOn(file(QStringLiteral("R10.pdf"))));
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.standardError, QString());
}

// Runs r10 under a terminal, then replays the captured output the way a terminal would, to tell
// what was written at some time from what is still visible at the end.
TEST_F(ReportCommandTest, ProgressCountsThePagesOnATerminal) {
    QStringList command{QStringLiteral(R10_BINARY)};
    command += reportOn(file(QStringLiteral("R10.pdf")));
    // script hands the command to a shell as one string. The single quotes keep a path with blanks
    // together as one word; they work as long as no word contains a single quote itself.
    for (QString& word : command)
        word = QStringLiteral("'%1'").arg(word);
    // script(1) gives the program a terminal and copies what it writes there.
    const ProgramRun run = runProgram(
        QStringLiteral("script"),
        {QStringLiteral("-qec"), command.join(QLatin1Char(' ')), QStringLiteral("/dev/null")}, environment_);
    // The option -e makes script exit with the status of the command, so this is the status of
    // r10. The messages come from standardOutput because script copies there all that the terminal
    // received.
    EXPECT_EQ(run.exitCode, 0) << run.standardOutput.toStdString();
    EXPECT_TRUE(run.standardOutput.contains(QString::fromUtf8("\rpágina 1")))
        << run.standardOutput.toStdString();
    // What the terminal shows once the run is over: a carriage return writes over its line from the start.
    QStringList shown;
    // Replays each line on an imaginary screen row. For "abc\rX" the column reaches 3, the
    // carriage return sets it to 0, and X replaces the a, leaving "Xbc". A carriage return before
    // the line break only resets the column and changes no text.
    for (const QString& line : run.standardOutput.split(QLatin1Char('\n'))) {
        QString screen;
        qsizetype column = 0;
        for (const QChar c : line) {
            if (c == QLatin1Char('\r')) {
                column = 0;
                continue;
            }
            // Inside the row a character replaces the one already there; at its end it is
            // appended. The column never passes the end of the row, so no gap has to be filled.
            if (column < screen.size())
                screen[column] = c;
            else
                screen += c;
            ++column;
        }
        // A row that was overwritten with blanks shows nothing and is left out, so the last entry
        // is the last visible text.
        if (!screen.trimmed().isEmpty())
            shown << screen.trimmed();
    }
    // Stops the test here, since last() must not be called on an empty list.
    ASSERT_FALSE(shown.isEmpty());
    EXPECT_TRUE(shown.last().startsWith(QStringLiteral("r10: wrote "))) << shown.join(u'|').toStdString();
    EXPECT_FALSE(shown.join(u'|').contains(QString::fromUtf8("página"))) << shown.join(u'|').toStdString();
}

TEST_F(ReportCommandTest, RejectedLoginExitsWithTheDatabaseErrorAndNotThePassword) {
    // A distinctive text that can be searched for in the output. With a working directory path of
    // 20 characters it is "not-the-password-20".
    const QString wrong = QStringLiteral("not-the-password-%1").arg(QDir::currentPath().size());
    // Replaces the valid password that SetUp put in; the role password stays valid.
    environment_.insert(QStringLiteral("R10_DB_PASSWORD"), wrong);
    const ProgramRun run = r10(reportOn(file(QStringLiteral("R10.pdf"))));
    EXPECT_EQ(run.exitCode, 1);
    // ORA-01017 is Oracle's error for an invalid user name or password, so the run failed at the
    // login and not at a later step.
    EXPECT_TRUE(run.standardError.contains(QStringLiteral("ORA-01017"))) << run.standardError.toStdString();
    EXPECT_FALSE(run.standardError.contains(wrong));
    // The role password was in the program's environment as well, so the message is checked for
    // both secrets.
    EXPECT_FALSE(run.standardError.contains(QString::fromStdString(plant_->rolePassword())));
}

TEST_F(ReportCommandTest, PdfTextIsExtractable) {
    // The "-" sends the extracted text to standard output instead of to a file beside the PDF.
    const ProgramRun text = runProgram(QStringLiteral("pdftotext"), {writtenPdf(), QStringLiteral("-")});
    ASSERT_EQ(text.exitCode, 0) << text.standardError.toStdString();
    // The words include accented letters on purpose: a font without a mapping back to Unicode can
    // look right on the page and still extract as other characters.
    for (const char* printed :
         {"Registro de pH em Meias Carcaças", "R10", "Linha Produção:", "LINHA BOVINOS",
          "Data do Abate:", "05/12/2026", "Câmara:", "Total de Meias Carcaças", "Inspetor de Qualidade",
          "Garantia de Qualidade", "Total Geral", "Página 1"}) {
        EXPECT_TRUE(text.standardOutput.contains(QString::fromUtf8(printed))) << printed;
    }
}

TEST_F(ReportCommandTest, PdfPagesAreA4LandscapeAndSmall) {
    const QString pdf = writtenPdf();
    const ProgramRun info = runProgram(QStringLiteral("pdfinfo"), {pdf});
    // pdfinfo prints the width first, so expecting about 842 before 595 is what checks landscape.
    // The "(A4)" is pdfinfo's own label for the size it recognises.
    const auto size = QRegularExpression(QStringLiteral("Page size:\\s+([\\d.]+) x ([\\d.]+) pts \\(A4\\)"))
                          .match(info.standardOutput);
    ASSERT_TRUE(size.hasMatch()) << info.standardOutput.toStdString();
    // 297 x 210 mm; the PDF writer keeps page sizes in whole points.
    EXPECT_NEAR(size.captured(1).toDouble(), 841.89, 0.5);
    // 210 mm / 25.4 * 72 = 595.28 points, and 297 mm gives 841.89. The tolerance of 0.5 admits the
    // whole points 595 and 842.
    EXPECT_NEAR(size.captured(2).toDouble(), 595.28, 0.5);
    // The limit grows with the report at 150 KiB a page: two pages may take up to 307200 bytes.
    EXPECT_LT(QFile(pdf).size(), 150 * 1024 * pdfPages(pdf));
}

TEST_F(ReportCommandTest, PdfEmbedsItsFontsAsSubsets) {
    const ProgramRun fonts = runProgram(QStringLiteral("pdffonts"), {writtenPdf()});
    // Drops the two heading lines of pdffonts, the column names and the dashes below them.
    const QStringList rows = fonts.standardOutput.split(QLatin1Char('\n'), Qt::SkipEmptyParts).mid(2);
    ASSERT_FALSE(rows.isEmpty()) << fonts.standardOutput.toStdString();
    for (const QString& row : rows) {
        // name type encoding emb sub uni object-number generation
        const QStringList columns = row.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        // Columns are counted from the end, because a type such as "CID TrueType" splits into two
        // words and shifts those after it. The last five are emb, sub, uni, object number and
        // generation: with nine words, emb is at index 4 and sub at index 5.
        ASSERT_GE(columns.size(), 5) << row.toStdString();
        EXPECT_EQ(columns[columns.size() - 5], QStringLiteral("yes")) << "embedded: " << row.toStdString();
        EXPECT_EQ(columns[columns.size() - 4], QStringLiteral("yes")) << "subset: " << row.toStdString();
    }
}

TEST_F(ReportCommandTest, PngPagesAreNumberedFromOneAtTheResolutionAsked) {
    // The PDF of the same day gives the number of images to expect, so the test does not depend on
    // how many pages the database fills.
    const int pages = pdfPages(writtenPdf());
    ASSERT_GT(pages, 0);
    const ProgramRun run =
        r10(reportOn(file(QStringLiteral("R10.png")), {QStringLiteral("--dpi"), QStringLiteral("60")}));
    ASSERT_EQ(run.exitCode, 0) << run.standardError.toStdString();
    // The name given is only a pattern: for R10.png the pages are R10-1.png, R10-2.png and so on,
    // and no file has the plain name.
    EXPECT_FALSE(QFile::exists(file(QStringLiteral("R10.png"))));
    // At 60 dots per inch, 297 / 25.4 * 60 = 701.6 rounds to 702 and 210 / 25.4 * 60 = 496.1 to
    // 496. A missing file loads as a null image of size 0 x 0, so this also finds a page that was
    // not written.
    for (int page = 1; page <= pages; ++page) {
        // A4 landscape, 297 x 210 mm, at 60 dots per inch.
        EXPECT_EQ(QImage(file(QStringLiteral("R10-%1.png").arg(page))).size(), QSize(702, 496)) << page;
    }
    EXPECT_FALSE(QFile::exists(file(QStringLiteral("R10-%1.png").arg(pages + 1))));
}

TEST_F(ReportCommandTest, ArchiveOpensInThePreviewWithEveryPage) {
    const int pages = pdfPages(writtenPdf());
    const QString archive = file(QStringLiteral("R10.raf"));
    ASSERT_EQ(r10(reportOn(archive)).exitCode, 0);

    r10::ui::RecordingDialogs dialogs;
    // No report has -1 pages, so the comparison below fails if the scripted window never opens.
    int shownPages = -1;
    QString status;
    // The callback stands in for the modal run and its result for the dialog's. It only stores
    // what it sees in the captured locals; the checks come after ExecuteDocument has returned.
    dialogs.script([&](QDialog& window) {
        window.show();
        // Handles the events queued by show() before the viewer is questioned.
        QCoreApplication::processEvents();
        auto* viewer = window.findChild<r10::report::Viewer*>(QStringLiteral("ppViewer1"));
        shownPages = viewer->pageCount();
        viewer->lastPage();
        status = viewer->status();
        window.hide();
        return QDialog::Accepted;
    });
    r10::framework::TCF_Preview7 preview;
    preview.ExecuteDocument(r10::report::ReportArchive::read(archive));

    EXPECT_EQ(shownPages, pages);
    EXPECT_EQ(status,
              pages == 1 ? QString::fromUtf8("1 página") : QString::fromUtf8("%1 páginas").arg(pages));
    // Nothing failed in the window's handlers (the page field's first focus has no report to run).
    EXPECT_TRUE(dialogs.messages().empty());
}

TEST_F(ReportCommandTest, ArchiveOpensInThePreviewWithItsOutline) {
    const QString archive = file(QStringLiteral("R10.raf"));
    ASSERT_EQ(r10(reportOn(archive)).exitCode, 0);
    const r10::report::Document document = r10::report::ReportArchive::read(archive);
    // The outline must end with the general totals, preceded by an opening. Both this test and the
    // click below rely on that order when they take the entry before the last.
    ASSERT_GE(document.outline.size(), 2u) << "an opening and the general totals";
    const r10::report::OutlineEntry& lastOpening = document.outline[document.outline.size() - 2];
    // Outline pages count from 0. An opening on page 0 would prove nothing, since that page is
    // shown without a click too.
    ASSERT_GT(lastOpening.page, 0) << "the first page shows before any click";

    r10::ui::RecordingDialogs dialogs;
    QStringList titles;
    int shownPage = 0;
    dialogs.script([&](QDialog& window) {
        window.show();
        QCoreApplication::processEvents();
        auto* tree = window.findChild<QTreeWidget*>(QStringLiteral("outline"));
        // Without an outline tree the loop does not run and titles stays empty, so the comparison
        // of titles fails instead of the test crashing.
        for (int row = 0; tree != nullptr && row < tree->topLevelItemCount(); ++row) {
            titles.append(tree->topLevelItem(row)->text(0));
        }
        if (tree != nullptr && tree->topLevelItemCount() >= 2) {
            // visualItemRect gives coordinates within the viewport, so the click has to go to
            // viewport() and not to the tree itself.
            const QRect entry = tree->visualItemRect(tree->topLevelItem(tree->topLevelItemCount() - 2));
            QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, entry.center());
        }
        shownPage = window.findChild<r10::report::Viewer*>(QStringLiteral("ppViewer1"))->absolutePageNo();
        window.hide();
        return QDialog::Accepted;
    });
    r10::framework::TCF_Preview7 preview;
    // Hands over a copy, because document and the reference lastOpening into it are still needed
    // for the checks below.
    preview.ExecuteDocument(r10::report::Document(document));

    QStringList expected;
    for (const r10::report::OutlineEntry& entry : document.outline) {
        expected.append(entry.title);
    }
    EXPECT_EQ(titles.join(QLatin1Char('|')).toStdString(), expected.join(QLatin1Char('|')).toStdString());
    EXPECT_TRUE(lastOpening.title.startsWith(QString::fromUtf8("Câmara: ")))
        << lastOpening.title.toStdString();
    // The viewer counts pages from 1 and the outline from 0: an entry with page 1 must show as
    // page 2.
    EXPECT_EQ(shownPage, lastOpening.page + 1) << "a click on the last opening shows its page";
}

TEST_F(ReportCommandTest, ViewRefusesWhatItCannotShow) {
    const QString archive = file(QStringLiteral("R10.raf"));
    // A valid archive, so that the last row can fail only for want of a display and not because of
    // the file.
    ASSERT_EQ(r10(reportOn(archive)).exitCode, 0);
    const QString notAnArchive = file(QStringLiteral("notes.raf"));
    QFile notes(notAnArchive);
    ASSERT_TRUE(notes.open(QIODevice::WriteOnly));
    notes.write("not a report");
    notes.close();

    struct Case {
        const char* name;
        QStringList arguments;
        int exitCode;
        const char* standardError;
    };
    // Status 2 stands for a wrong command line, 1 for a command that was understood but could not
    // be carried out.
    const Case cases[] = {
        {"no file named", {QStringLiteral("view")}, 2, "needs the archive file"},
        {"no report archive", {QStringLiteral("view"), notAnArchive}, 1, "notes.raf"},
        {"platform without a display", {QStringLiteral("view"), archive}, 1, "shows none"},
    };
    for (const Case& row : cases) {
        const ProgramRun run = r10(row.arguments);
        EXPECT_EQ(run.exitCode, row.exitCode) << row.name << ": " << run.standardError.toStdString();
        EXPECT_TRUE(run.standardError.contains(QString::fromUtf8(row.standardError)))
            << row.name << ": " << run.standardError.toStdString();
    }
}

}  // namespace
