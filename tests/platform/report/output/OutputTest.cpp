/*
 * Checks the PDF, PNG and archive outputs of a report against one generated document that the
 * whole suite shares. PDFs are judged from outside by running pdfinfo, pdffonts, pdftotext and
 * qpdf, which must be installed where the tests run. Archives are written, read back and compared,
 * and then altered or hand-built bytes are read and must raise ReportError. Tests that need
 * another document change a copy, and each test writes into a temporary directory of its own.
 */
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <csignal>
#include <limits>

#include "platform/report/layout/Generator.h"
#include "platform/report/output/FileOutput.h"
#include "platform/report/output/ReportArchive.h"
#include "platform/report/template/ReportError.h"
#include "tests/platform/report/SampleReport.h"

namespace r10::report {
namespace {

// Runs a tool and returns its standard output. A failure is recorded without ending the test, and
// whatever was printed is still returned, so the caller's own checks may fail after it.
QString run(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    // The exit code matters for qpdf --check in particular: qpdf ends with a code other than zero
    // for mere warnings too, so these fail the test as errors do.
    if (!process.waitForFinished(30000) || process.exitCode() != 0) {
        ADD_FAILURE() << program.toStdString() << " failed: " << process.readAllStandardError().toStdString();
    }
    return QString::fromUtf8(process.readAllStandardOutput());
}

class OutputTest : public ::testing::Test {
protected:
    // Generating is done once for the suite. The 130 rows of the sample fill two pages, a count
    // that several tests build on.
    static void SetUpTestSuite() {
        FormatConventions conventions;
        conventions.decimalSeparator = QLatin1Char(',');
        conventions.thousandSeparator = QLatin1Char('.');
        testing::SampleReport sample(130);
        document_ = new Document(Generator(conventions).generate(sample.report()));
    }
    static void TearDownTestSuite() {
        delete document_;
        // Set to null because the set-up runs again, and allocates anew, when the tests are
        // repeated in one process.
        document_ = nullptr;
    }

    QString path(const char* name) const { return directory_.filePath(QString::fromLatin1(name)); }

    // An archive's bytes and a part of the reason it is refused for.
    struct RefusedArchive {
        const char* name;
        QByteArray content;
        // Matched as a substring of the exception's message, so a row can name just the part that
        // tells its reason from the others.
        const char* reason;
    };
    // Writes each case over the same file and reads it. The message is compared as well as the
    // type, so an archive refused for another reason than the intended one does not pass. The
    // ASSERT leaves only this helper, not the test that called it.
    void expectRefused(const std::vector<RefusedArchive>& cases) {
        for (const RefusedArchive& c : cases) {
            QFile file(path("damaged.raf"));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            file.write(c.content);
            // Closed before reading, so that the buffered bytes are in the file when the archive
            // opens it by name.
            file.close();
            try {
                ReportArchive::read(path("damaged.raf"));
                ADD_FAILURE() << c.name << ": read";
            } catch (const ReportError& error) {
                EXPECT_NE(std::string(error.what()).find(c.reason), std::string::npos)
                    << c.name << ": " << error.what();
            }
        }
    }

    // Shared by all tests of the suite, so a change made through this pointer would reach the
    // tests that run later; copy the document first.
    static Document* document_;
    // Not static: GoogleTest builds a new fixture for each test, and the directory is removed with
    // it. That is why tests can reuse file names and list the directory's whole content.
    QTemporaryDir directory_;
};

Document* OutputTest::document_ = nullptr;

// The sample with an outline of its two pages and the properties a report gives its files.
Document withOutline(Document document) {
    const auto title = [](const char* text) { return QString::fromUtf8(text); };
    // Each entry is a title, a level, a page counted from 0 and a distance from the top of the
    // page in millimetres. The second is a child of the first although it lies on the next page.
    document.outline = {{title("Câmara: 7 - Câmara de Resfriamento 07"), 0, 0, 47.625},
                        {title("Abertura 2"), 1, 1, 102.5},
                        {title("Total Geral"), 0, 1, 150.0}};
    // The order is title, subject, author, as the PDF test reads them back.
    document.properties = {title("R10 - Registro de pH em Meias Carcaças"), title("Linha 1 - 17/05/2024"),
                           title("Frigorífico Modelo Ltda")};
    return document;
}

// The bookmarks of a PDF as qpdf reads them, depth first: "level page top title" each, the top in points
// from the foot of the page as the destination gives it.
QStringList bookmarksOf(const QJsonArray& items, int level = 0) {
    QStringList bookmarks;
    for (const QJsonValue& value : items) {
        const QJsonObject item = value.toObject();
        // A destination with a position has five parts: page, kind, left, top and zoom, so the top
        // is at index 3. Any other shape gives -1.0, which matches no expected line.
        const QJsonArray destination = item[QStringLiteral("dest")].toArray();
        bookmarks.append(QStringLiteral("%1 %2 %3 %4")
                             .arg(level)
                             .arg(item[QStringLiteral("destpageposfrom1")].toInt())
                             .arg(destination.size() == 5 ? destination[3].toDouble() : -1.0, 0, 'f', 1)
                             .arg(item[QStringLiteral("title")].toString()));
        // Children follow their parent directly, one level deeper, which keeps the order of the
        // outline in the document.
        bookmarks += bookmarksOf(item[QStringLiteral("kids")].toArray(), level + 1);
    }
    return bookmarks;
}

TEST_F(OutputTest, PdfCarriesTheOutlineAsBookmarksAndTheProperties) {
    FileOutput::writePdf(withOutline(*document_), path("report.pdf"));

    const QString info = run(QStringLiteral("pdfinfo"), {path("report.pdf")});
    // pdfinfo pads its labels to a fixed column, so the spaces in these texts are part of the
    // match.
    for (const char* line :
         {"Title:           R10 - Registro de pH em Meias Carcaças", "Subject:         Linha 1 - 17/05/2024",
          "Author:          Frigorífico Modelo Ltda"}) {
        EXPECT_TRUE(info.contains(QString::fromUtf8(line))) << info.toStdString();
    }
    // The outline tree's links and counts are what a reader needs: qpdf finds nothing to warn of.
    run(QStringLiteral("qpdf"), {QStringLiteral("--check"), path("report.pdf")});
    // The outline measures down from the top of the page and the PDF up from its foot. The first
    // entry at 47.625 mm is 135 points down, and 595 - 135 gives the 460.0 expected below. Pages
    // count from 0 in the outline and from 1 in qpdf's output.
    const QJsonObject json =
        QJsonDocument::fromJson(
            run(QStringLiteral("qpdf"), {QStringLiteral("--json"), path("report.pdf")}).toUtf8())
            .object();
    // The page is 595 points tall; 47.625 mm is 135 points, 102.5 mm 290.6 and 150 mm 425.2.
    EXPECT_EQ(bookmarksOf(json[QStringLiteral("outlines")].toArray()).join(QLatin1Char('\n')).toStdString(),
              "0 1 460.0 Câmara: 7 - Câmara de Resfriamento 07\n"
              "1 2 304.4 Abertura 2\n"
              "0 2 169.8 Total Geral");
}

TEST_F(OutputTest, PdfIsA4LandscapeWithEmbeddedFontSubsetsAndTheReportsText) {
    // Fatal, because the checks below look for the text of both pages.
    ASSERT_EQ(document_->pages.size(), 2u);
    FileOutput::writePdf(*document_, path("report.pdf"));

    const QString info = run(QStringLiteral("pdfinfo"), {path("report.pdf")});
    EXPECT_TRUE(info.contains(QStringLiteral("Pages:           2"))) << info.toStdString();
    // Width before height: landscape.
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Page size:\\s+842 x 595 pts \\(A4\\)"))))
        << info.toStdString();
    EXPECT_TRUE(info.contains(QStringLiteral("Title:           Report"))) << info.toStdString();

    const QStringList fonts =
        run(QStringLiteral("pdffonts"), {path("report.pdf")}).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_GT(fonts.size(), 2) << "a header, a rule, then one line per font";
    // The first two lines are the column heads and the rule under them. In each font's line the
    // pattern wants yes for embedded and yes for subset, accepts either answer for the Unicode
    // map, and ends with the two numbers of the object.
    for (const QString& font : fonts.mid(2)) {
        EXPECT_TRUE(font.contains(QStringLiteral("LiberationSans"))) << font.toStdString();
        EXPECT_TRUE(
            font.contains(QRegularExpression(QStringLiteral("\\syes\\s+yes\\s+(yes|no)\\s+\\d+\\s+\\d+$"))))
            << "embedded as a subset: " << font.toStdString();
    }

    // The final dash sends the text to standard output, where run picks it up.
    const QString text = run(QStringLiteral("pdftotext"),
                             {QStringLiteral("-layout"), path("report.pdf"), QStringLiteral("-")});
    for (const char* expected : {"Registro de pH em Meias Carcaças", "Câmara 07 - Resfriamento",
                                 "Conforme Para", "Página 1", "Página 2", "5,40", "5,80"}) {
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected;
    }
}

TEST_F(OutputTest, PngIsRenderedAtTheGivenResolution) {
    const QImage image = FileOutput::renderPage(document_->pages[0], 96);
    // A page of 297 by 210 mm at 96 dots per inch is 1122.5 by 793.7 pixels, rounded to 1123 by
    // 794.
    EXPECT_EQ(image.size(), QSize(1123, 794));
    // Inside the silver bar of the header (6.35 mm margin, 20 mm down, 6 mm high), right of the chamber name.
    EXPECT_EQ(image.pixelColor(qRound(200 / 25.4 * 96), qRound(29.5 / 25.4 * 96)), QColor(0xC0, 0xC0, 0xC0));
    FileOutput::writePngPages(*document_, 150, path("page.png"));
    // The page number goes between the name and its extension, counted from 1. At 150 dots per
    // inch the page is 1753.9 by 1240.2 pixels.
    EXPECT_EQ(QImage(path("page-1.png")).size(), QSize(1754, 1240));
}

// A run replaces the pages of the run before it, and only when all of its own are written.
TEST_F(OutputTest, PngPagesReplaceAnEarlierRunsOnlyWhenComplete) {
    // The first run has three pages so that the two-page run at the end has a page too many to
    // clear away.
    Document longer = *document_;
    longer.pages.push_back(document_->pages[0]);
    FileOutput::writePngPages(longer, 30, path("r10.png"));
    // Gives empty bytes for a file that cannot be opened, so a missing page and an empty one look
    // the same to the checks.
    const auto contents = [this](const char* name) {
        QFile file(path(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    const QByteArray earlierFirst = contents("r10-1.png");
    ASSERT_FALSE(contents("r10-3.png").isEmpty());

    // A page no image can hold fails the run after its first page was written: nothing is replaced.
    Document failing = *document_;
    // At 300 dots per inch 1e7 mm is about 118 million pixels a side. Only the second page is
    // changed, so the failure comes when the run already has a finished page in hand.
    failing.pages[1].sizeMm = QSizeF(1e7, 1e7);
    EXPECT_THROW(FileOutput::writePngPages(failing, 300, path("r10.png")), ReportError);
    EXPECT_EQ(contents("r10-1.png"), earlierFirst);
    // The full listing also shows that the failed run left no visible file of its own behind.
    EXPECT_EQ(
        QDir(directory_.path()).entryList(QDir::Files),
        (QStringList{QStringLiteral("r10-1.png"), QStringLiteral("r10-2.png"), QStringLiteral("r10-3.png")}));

    FileOutput::writePngPages(*document_, 30, path("r10.png"));
    EXPECT_NE(contents("r10-1.png"), QByteArray());
    EXPECT_EQ(QDir(directory_.path()).entryList(QDir::Files),
              (QStringList{QStringLiteral("r10-1.png"), QStringLiteral("r10-2.png")}))
        << "the earlier run's third page is gone";
}

// A disk that fills up while the PDF is written (here a limit on the size of any file the test writes, at
// a few stages of the writing) keeps the report that was there, and leaves nothing of its own beside it.
TEST_F(OutputTest, PdfThatCannotBeWrittenWhollyReplacesNothing) {
    FileOutput::writePdf(*document_, path("r10.pdf"));
    QFile earlier(path("r10.pdf"));
    ASSERT_TRUE(earlier.open(QIODevice::ReadOnly));
    const QByteArray earlierBytes = earlier.readAll();
    earlier.close();

    // With 22 pages the new PDF must outgrow every limit below, the last of which is one byte more
    // than the earlier PDF. A shorter document could fit under it, and the expected exception
    // would not come.
    Document longer = *document_;
    for (int i = 0; i < 20; ++i)
        longer.pages.push_back(document_->pages[i % 2]);
    struct sigaction ignore {};
    struct sigaction previous {};
    // By default SIGXFSZ ends the process when a write passes the limit. Ignored, it lets the
    // write fail with an error, which is what the output code has to handle.
    ignore.sa_handler = SIG_IGN;
    ASSERT_EQ(sigaction(SIGXFSZ, &ignore, &previous), 0);
    rlimit limits{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &limits), 0);
    for (const rlim_t limit :
         {rlim_t{4096}, rlim_t{64 * 1024}, static_cast<rlim_t>(earlierBytes.size() + 1)}) {
        rlimit smaller = limits;
        // Only the soft limit is lowered. The hard one stays, so an ordinary user may raise the
        // soft limit again afterwards.
        smaller.rlim_cur = limit;
        ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &smaller), 0);
        EXPECT_THROW(FileOutput::writePdf(longer, path("r10.pdf")), ReportError) << limit;
        // Lifted at once, since the limit holds for every file the process writes, and the next
        // round starts from the original value.
        ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limits), 0);
        // Opened again by name, so a file that had been put in the place of the earlier one would
        // be read here.
        ASSERT_TRUE(earlier.open(QIODevice::ReadOnly));
        EXPECT_EQ(earlier.readAll(), earlierBytes) << limit;
        earlier.close();
        // Hidden files are listed too, so that a temporary file with a leading dot would be
        // noticed.
        EXPECT_EQ(QDir(directory_.path()).entryList(QDir::Files | QDir::Hidden),
                  QStringList{QStringLiteral("r10.pdf")})
            << limit;
    }
    // Later tests in the same process get back the signal handling they started with.
    sigaction(SIGXFSZ, &previous, nullptr);
}

TEST_F(OutputTest, ArchiveRoundTripGivesIdenticalPages) {
    ReportArchive::write(*document_, path("report.raf"));
    const Document reopened = ReportArchive::read(path("report.raf"));
    EXPECT_EQ(reopened, *document_);
    // Equal documents should also print alike. The PDFs are compared by their text, as their bytes
    // may differ in such things as the creation time.
    FileOutput::writePdf(reopened, path("reopened.pdf"));
    FileOutput::writePdf(*document_, path("original.pdf"));
    EXPECT_EQ(run(QStringLiteral("pdftotext"),
                  {QStringLiteral("-layout"), path("reopened.pdf"), QStringLiteral("-")}),
              run(QStringLiteral("pdftotext"),
                  {QStringLiteral("-layout"), path("original.pdf"), QStringLiteral("-")}));
}

// An archive of `pages` pages of the given size, each with one text at the given baseline.
QByteArray archiveOfPages(double width, double height, quint32 pages, double textX = 10) {
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    // Fixes the encoding of strings and numbers, so the bytes do not change with the Qt version
    // the tests are built against.
    out.setVersion(QDataStream::Qt_6_4);
    // The header: a leading mark, version 1, a name, the number of pictures, here none, and the
    // number of pages.
    out << quint32(0x52414631) << quint16(1) << QStringLiteral("R10") << quint32(0) << pages;
    // At most two pages are written whatever number the header declares. A count of 200000 thus
    // has to be refused for the count itself, which the expected message confirms, and the test
    // needs no huge file.
    for (quint32 page = 0; page < std::min(pages, 2u); ++page) {
        out << width << height << quint32(1);
        out << quint8(0) << textX << 20.0 << QStringLiteral("5,95") << QStringLiteral("Arial") << 8.0 << false
            << false << quint32(0xFF000000) << false;
    }
    return bytes;
}

TEST_F(OutputTest, ArchiveKeepsTheOutlineAndTheProperties) {
    ASSERT_GE(document_->pages.size(), 2u);
    const Document original = withOutline(*document_);
    ReportArchive::write(original, path("report.raf"));
    EXPECT_EQ(ReportArchive::read(path("report.raf")), original);
}

TEST_F(OutputTest, ArchiveWrittenBeforeTheOutlineOpensWithoutOne) {
    QFile file(path("old.raf"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // These bytes end right after the last page, with no outline or properties behind it. The
    // reader must take that end as an empty outline and default properties, not as a file cut
    // short.
    file.write(archiveOfPages(297, 210, 2));
    file.close();

    const Document reopened = ReportArchive::read(path("old.raf"));

    EXPECT_EQ(reopened.pages.size(), 2u);
    EXPECT_TRUE(reopened.outline.empty());
    EXPECT_EQ(reopened.properties, DocumentProperties{});
}

TEST_F(OutputTest, ArchiveRefusesOutlineEntriesThatLeadNowhere) {
    struct Row {
        const char* name;
        OutlineEntry entry;
    };
    // Each row breaks one rule. The document has pages 0 and 1, so page 2 is past the end; level 2
    // would follow an entry of level 0, skipping a level; and the last position is not finite.
    const std::vector<Row> rows = {
        {"a page after the last", {QStringLiteral("x"), 0, 2, 10.0}},
        {"two levels below the entry before", {QStringLiteral("x"), 2, 1, 10.0}},
        {"an infinite position", {QStringLiteral("x"), 0, 1, std::numeric_limits<double>::infinity()}},
    };
    for (const Row& row : rows) {
        Document damaged = withOutline(*document_);
        // Placed second, after an entry of level 0. The message counts from 1, hence "outline
        // entry 2".
        damaged.outline.insert(damaged.outline.begin() + 1, row.entry);
        // Writing does not check the outline; the refusal comes from reading. The call stands
        // outside the try block, so an exception here fails the test instead of passing for the
        // expected one.
        ReportArchive::write(damaged, path("damaged.raf"));
        try {
            ReportArchive::read(path("damaged.raf"));
            ADD_FAILURE() << row.name << ": read";
        } catch (const ReportError& error) {
            EXPECT_NE(std::string(error.what()).find("outline entry 2 leads nowhere"), std::string::npos)
                << row.name << ": " << error.what();
        }
    }
}

TEST_F(OutputTest, ArchiveRefusesFilesThatAreNotWholeArchives) {
    ReportArchive::write(*document_, path("whole.raf"));
    QFile whole(path("whole.raf"));
    ASSERT_TRUE(whole.open(QIODevice::ReadOnly));
    const QByteArray bytes = whole.readAll();

    // Half of a real archive and a real archive with two bytes added are both refused, so the
    // content has to end exactly where the file does. For the unknown version, the two bytes after
    // the four-byte mark are replaced by 9, high byte first as QDataStream writes them. The length
    // 2 is given because the text starts with a zero byte.
    const std::vector<std::pair<const char*, QByteArray>> cases = {
        {"empty", QByteArray()},
        {"other file", QByteArray("%PDF-1.4 not an archive")},
        {"cut short", bytes.left(bytes.size() / 2)},
        {"trailing data", bytes + QByteArray("xx")},
        {"unknown version", bytes.left(4) + QByteArray("\x00\x09", 2) + bytes.mid(6)},
    };
    for (const auto& [name, content] : cases) {
        QFile file(path("damaged.raf"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(content);
        file.close();
        EXPECT_THROW(ReportArchive::read(path("damaged.raf")), ReportError) << name;
    }
    // A file that does not exist raises the same type of error as a damaged one, so callers need a
    // single handler.
    EXPECT_THROW(ReportArchive::read(path("missing.raf")), ReportError);
}

// An archive whose one picture has the given header, followed by nothing.
QByteArray archiveWithPictureHeader(QImage::Format format, qint32 width, qint32 height, quint32 colourCount) {
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setVersion(QDataStream::Qt_6_4);
    // The header declares one picture, then come its format, width, height and number of colours.
    out << quint32(0x52414631) << quint16(1) << QStringLiteral("R10") << quint32(1) << quint32(format)
        << width << height << colourCount;
    return bytes;
}

// A damaged size is refused before memory of that size is taken.
TEST_F(OutputTest, ArchiveRefusesPictureSizesTheFileCannotHold) {
    // Each row has one excessive size. 2^30 colours of four bytes would take 4 GiB for a picture
    // of a single pixel, and 16384 by 16384 pixels of four bytes take 1 GiB, while the file holds
    // a few dozen bytes.
    const std::vector<RefusedArchive> cases = {
        {"colour table of 2^30 colours", archiveWithPictureHeader(QImage::Format_Indexed8, 1, 1, 1u << 30),
         "colour table"},
        {"16384 by 16384 pixels in a few bytes",
         archiveWithPictureHeader(QImage::Format_RGB32, 16384, 16384, 0), "does not fit in the file"},
    };
    expectRefused(cases);
}

// Sizes no page has and counts no report reaches are refused before the viewer or a renderer sees them.
TEST_F(OutputTest, ArchiveRefusesSizesNoPageHas) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double infinity = std::numeric_limits<double>::infinity();
    // Each row spoils one value of an otherwise valid A4 landscape page. The NaN row matters for
    // how the range is checked: every ordering comparison with NaN is false, so a test for too
    // small or too large alone would let it through.
    const std::vector<RefusedArchive> cases = {
        {"page width zero", archiveOfPages(0, 210, 1), "page 1 has a size no page has"},
        {"page height not a number", archiveOfPages(297, nan, 1), "page 1 has a size no page has"},
        {"page width infinite", archiveOfPages(infinity, 210, 1), "page 1 has a size no page has"},
        {"page wider than any paper", archiveOfPages(1e9, 210, 1), "page 1 has a size no page has"},
        {"text at an infinite place", archiveOfPages(297, 210, 1, -infinity), "position or size no page has"},
        {"200000 pages", archiveOfPages(297, 210, 200000), "200000 pages, more than any report has"},
    };
    expectRefused(cases);
    // The same pages at a size a page has are a report.
    QFile file(path("whole.raf"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(archiveOfPages(297, 210, 2));
    file.close();
    EXPECT_EQ(ReportArchive::read(path("whole.raf")).pages.size(), 2u);
}

// Only the ends of the paths are compared, because the documents folder depends on the user and
// the platform.
TEST(FileOutput, ProposesTheDefaultNamesInTheDocumentsFolder) {
    EXPECT_TRUE(FileOutput::proposedPdfPath().endsWith(QStringLiteral("/Report.pdf")));
    EXPECT_TRUE(FileOutput::proposedArchivePath().endsWith(QStringLiteral("/ReportArchive.raf")));
}

}  // namespace
}  // namespace r10::report
