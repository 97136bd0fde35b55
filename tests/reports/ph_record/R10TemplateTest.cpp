// The R10 template laid out over hand-made rows: two openings of one chamber, the first with more readings
// than a page holds, and a summary. Positions are the designed ones in millimetres, moved by the page margin
// and by the top of the band that holds them.
#include "reports/ph_record/R10Template.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "platform/report/layout/Generator.h"
#include "platform/report/layout/TextMetrics.h"
#include "platform/report/template/MemoryPipeline.h"
#include "tests/platform/report/ReportTestSupport.h"
#include "tests/support/RowNames.h"

namespace r10::ph_record {
namespace {

using report::MemoryPipeline;
using report::Page;
using report::testing::LinkedPipeline;
using report::testing::textsOf;

// The literals hold accented Portuguese in UTF-8. Read as Latin-1, the "ã" of "Não" would become
// two characters, and searches for printed text would miss.
QString s(const char* text) {
    return QString::fromUtf8(text);
}

// Rows carry no names, so a value belongs to the column at the same position in this list. A
// column added or moved here needs the same change in each row.
QStringList columns(std::initializer_list<const char*> names) {
    QStringList list;
    for (const char* name : names) {
        list.append(s(name));
    }
    return list;
}

// The key that ties readings to their opening. Rows hold it as a double, as they do the other
// numeric keys.
constexpr int kFirstOpening = 501;
constexpr int kSecondOpening = 502;
// Two columns of 25 rows take 50 readings on the first page, so 55 leave five, 1051 to 1055, for a
// second page. A count of 50 or less would no longer test the spill.
constexpr int kFirstOpeningReadings = 55;
const char* const kSif = "SIF 1234 - Frigorífico Modelo Ltda";
// Too long for one line of its fixed box; the rest of it must not print.
const char* const kLongStatus =
    "Mercado Interno, Lista Trace, Cota Hilton, União Europeia, China, Chile, Rússia";

// Days are in May 2024, so at(16, 18, 40) prints as 16/05/2024 18:40:00.
QDateTime at(int day, int hour, int minute) {
    return {QDate(2024, 5, day), QTime(hour, minute)};
}

// Both openings share line, filter, SIF and chamber and differ in maturation, times and carcass
// count, so a closing time found on a page tells which opening's block is there. The hours are
// typed in to agree with the dates: 18:40 to 06:00 the next day is 11:20, and 06:10 to 18:00 is
// 11:50.
std::vector<QVariantList> openings() {
    const QStringList common = {s("Linha Bovinos"), s("Todas"), s(kSif), s("07 - Câmara de Maturação")};
    return {
        {double(kFirstOpening), 7.0, common[0], at(16, 0, 0), common[1], common[2], common[3], s("Maturada"),
         at(16, 18, 40), at(17, 6, 0), at(17, 6, 5), at(17, 7, 30), s("11:20"), 120.0, s("OPERADOR")},
        {double(kSecondOpening), 7.0, common[0], at(16, 0, 0), common[1], common[2], common[3],
         s("Não Maturada"), at(17, 6, 10), at(17, 18, 0), at(17, 18, 5), at(17, 19, 0), s("11:50"), 0.0,
         s("OPERADOR")},
    };
}

// Sequences 1001... and pH 5.01... for the first opening, 2001... and 6.01... for the second, so that each
// reading's texts are its own. The first reading has anomalies and a status too long for its cell.
std::vector<QVariantList> readings() {
    std::vector<QVariantList> rows;
    auto add = [&](int opening, int count, int firstSequence, double firstPh) {
        for (int i = 0; i < count; ++i) {
            // Taken before the push, so it is true for one row of the whole table, not for one row
            // of each opening.
            const bool first = rows.empty();
            // The day number counts on across openings, from 9000 to 9057, while sequence and pH
            // restart with each. Anomalies are a single space rather than an empty text on the
            // ordinary rows, which is why the print routine trims before it tests for them.
            rows.push_back({double(opening), 11, double(firstSequence + i), i % 2 ? s("B") : s("A"), s("SIF"),
                            QString::number(9000 + rows.size()), firstPh + i * 0.01,
                            first ? s(kLongStatus) : s("Mercado Interno"), first ? s("03,07") : s(" ")});
        }
    };
    add(kFirstOpening, kFirstOpeningReadings, 1001, 5.01);
    add(kSecondOpening, 3, 2001, 6.01);
    return rows;
}

// The template over hand-made pipelines, with print-time routines that colour the status cell as the form
// does and note which opening the chamber block and the footer print for.
class R10Run {
public:
    // The data of the sections agree with each other: 50 and 5 make the 55 readings of the first
    // opening, and the general 53 and 5 make 58 with the three of the second. The row counts of
    // the lots, the general totals and the general legend also feed the height constants below, so
    // adding a row there moves the expected positions.
    R10Run()
        : master_(s("ppBDEPipeline1"),
                  columns({"ID_HISTORICO_ABERTURA_CAMARA", "ID_CAMARA", "DESCRICAO_LINHA", "DATA_ABATE",
                           "SITUACAO_FILTRO", "SIF", "DESCRICAO_CAMARA", "DESC_MATURACA",
                           "DATA_FECHAMENTO_CAMARA", "DATA_ABERTURA_CAMARA", "DATA_INICIO_COLETA",
                           "DATA_FIM_COLETA", "TOTAL_HORAS", "TOTAL_CABECAS_CAMARA", "USUARIO"}),
                  openings()),
          readings_(s("ppBDEPipeline2"),
                    columns({"ID_HISTORICO_ABERTURA_CAMARA", "LOTE", "SEQUENCIAL", "BANDA", "PROCEDENCIA",
                             "NUMERO_DIA", "VALOR_PH", "STATUS", "ANOMALIAS"}),
                    readings(), master_, s("ID_HISTORICO_ABERTURA_CAMARA")),
          totals_(s("ppBDEPipeline3"), columns({"STATUS", "QUANTIDADE"}),
                  {{s("Conforme"), 50.0}, {s("Não Conforme"), 5.0}}),
          legend_(s("ppBDEPipeline4"), columns({"DESCRICAO", "PH", "DESCRICAO_PH"}),
                  {{s("Mercado Interno"), s("5,50 a 5,80"), s("pH Aceito")}}),
          lots_(s("ppBDEPipeline5"), columns({"LOTE"}),
                {{11.0}, {12.0}, {13.0}, {14.0}, {15.0}, {16.0}, {17.0}, {18.0}}),
          reasons_(s("ppBDEPipeline6"), columns({"CODIGO", "DESCRICAO", "QTDE"}),
                   {{3.0, s("Contusão"), 2.0}}),
          generalTotals_(s("ppBDEPipeline7"), columns({"STATUS", "QUANTIDADE"}),
                         {{s("Conforme"), 53.0}, {s("Não Conforme"), 5.0}}),
          generalLegend_(s("ppBDEPipeline8"), columns({"DESCRICAO", "PH"}),
                         {{s("Mercado Interno com Maturação"), s("5,50 a 5,80")},
                          {s("Mercado Interno sem Maturação"), s("5,50 a 6,00")}}),
          template_(
              {&master_, &readings_, &totals_, &legend_, &lots_, &reasons_, &generalTotals_, &generalLegend_},
              hooks()) {}

    // The clock is fixed at 17/05/2024 14:30, so the emission date in the footer can be compared
    // with a constant. The separators are set here rather than taken from the machine's locale,
    // and the pH 5.01 prints as "5,01".
    std::vector<Page> pages() {
        report::FormatConventions conventions;
        conventions.decimalSeparator = QLatin1Char(',');
        conventions.thousandSeparator = QLatin1Char('.');
        return report::Generator(conventions, [] { return at(17, 14, 30); })
            .generate(template_.ppRelatorio())
            .pages;
    }

    // Filled while pages() lays the report out, so it is empty before that call. Nothing clears
    // it, so a second call on the same run would append its events after the first ones.
    const QStringList& openingEvents() const { return openingEvents_; }

private:
    // Called while template_ is still being constructed. That works because the routines only
    // capture the run here and touch template_ later, when the bands print.
    R10Hooks hooks() {
        R10Hooks hooks;
        // Reads the id from the master's current row, so an event names the opening the pipeline
        // stands on at that moment. toInt turns the stored 501.0 into "501".
        auto opening = [this] {
            return QString::number(master_.value(s("ID_HISTORICO_ABERTURA_CAMARA")).toInt());
        };
        // The local routine is captured by copy, since it goes out of scope when hooks() returns;
        // a reference to it would dangle by the time the band prints.
        hooks.ppGroupHeaderBand1BeforePrint = [=, this] { openingEvents_.append("block " + opening()); };
        hooks.ppSummaryBand5BeforePrint = [=, this] { openingEvents_.append("totals " + opening()); };
        // Both colours are assigned for each reading, in either case. Setting only the red one
        // would leave the first reading's colours on the rows that follow it.
        hooks.ppDetailBand5BeforePrint = [this] {
            const bool anomalies = !readings_.value(s("ANOMALIAS")).toString().trimmed().isEmpty();
            template_.ppShape18().fill = anomalies ? QColor(Qt::red) : QColor(Qt::white);
            template_.ppDBText24().style.colour = anomalies ? QColor(Qt::white) : QColor(Qt::black);
        };
        return hooks;
    }

    // Declared before readings_, whose constructor takes it. Members are built in the order of
    // declaration, whatever the initializer list says.
    MemoryPipeline master_;
    LinkedPipeline readings_;
    // Unlike readings_, not linked to the master: both openings get the same two rows.
    MemoryPipeline totals_;
    MemoryPipeline legend_;
    MemoryPipeline lots_;
    MemoryPipeline reasons_;
    MemoryPipeline generalTotals_;
    MemoryPipeline generalLegend_;
    QStringList openingEvents_;
    // Must stay last: it receives the addresses of the pipelines above, and its routines use them
    // and openingEvents_. Being last, it is also destroyed first, while all of those still exist.
    R10Template template_;
};

// Where the bands of the run above begin on their pages.
constexpr double kMargin = 6.35;
constexpr double kBodyTop = kMargin + 47.625;  // below the page header
constexpr double kBlockTop = kBodyTop;
// Eight lots fill the seven columns of the grid and start a second line, so the block grows.
constexpr double kBlockHeight = 16.404 + 2 * 4.763;
// 53.975 + 25.93 = 79.905. The eighth lot's extra grid line pushes the readings down by 4.763.
constexpr double kReadingsTop = kBlockTop + kBlockHeight;
// The column headers take 7.144, so the first reading starts at 87.049.
constexpr double kFirstRowTop = kReadingsTop + 7.144;
constexpr double kRowHeight = 3.704;
// Measured up from the bottom of the page: 210 - 6.35 - 22.49 = 181.16. Below the first row's top
// that leaves 94.111, enough for 25 rows of 3.704 (92.6) but not for 26 (96.304).
constexpr double kFooterTop = 210.0 - kMargin - 22.49;
// 25 rows fill a column between the first row and the page footer.
constexpr int kRowsPerColumn = 25;
// The general totals: title, two rows, then their summary band holding the general legend (title, two rows).
constexpr double kGeneralTotalsHeight = 19.315 + 2 * 3.969 + 7.144 + 9.26 + 2 * 4.233;
// 53.975 + 52.123 + 0.793 = 106.891. The two factors of 2 in the height above are the row counts
// of generalTotals_ and generalLegend_.
constexpr double kReasonsTop = kBodyTop + kGeneralTotalsHeight + 0.793;

// A text that is right-aligned or centred has a left edge that depends on its width. Naming the
// point the design fixes keeps the expected x free of font measurements.
enum class Anchor { Left, Right, Centre };

// One text expected on one page. The lookup takes the first text that matches in full, so `text`
// should be distinctive on its page.
struct TextCase {
    const char* name;
    // Counted from 0, while the failure messages and the printed "Página" count from 1.
    int page;
    const char* text;
    Anchor anchor;  // which point of the text `x` gives
    double x;
    // Top of the letters' ascent, not the baseline, in millimetres from the top edge of the page.
    double top;
    double pointSize;
    bool bold = false;
    bool italic = false;
    QRgb colour = 0x000000;
};

// Each x is the margin plus the offsets of the boxes that hold the text, then half a width for a
// centred one. The lot "18" shows the vertical sum: lots 11 to 17 fill the grid's first line, so
// its top is 53.975 + 16.404 + 4.763 + 0.529 = 75.671.
const TextCase kTextCases[] = {
    {"TitleEndsAtTheHeadersRight", 0, "Registro de pH em Meias Carcaças", Anchor::Right, kMargin + 283.634,
     kMargin + 11.113, 14, true},
    {"LineCaptionRightInItsFixedBox", 0, "Linha Produção:", Anchor::Right, kMargin + 2.117 + 24.871,
     kMargin + 18.785, 8, true},
    {"SlaughterDateAsDate", 0, "16/05/2024", Anchor::Left, kMargin + 28.046, kMargin + 22.754, 8},
    {"SifGrowsToTheLeft", 0, kSif, Anchor::Right, kMargin + 271.463, kMargin + 42.333, 8, false, true},
    {"ReportCode", 0, "R10", Anchor::Right, kMargin + 282.84, kMargin + 41.804, 11, true},
    {"ChamberTitle", 0, "07 - Câmara de Maturação", Anchor::Left, kMargin + 17.463, kBlockTop + 0.794, 9,
     true},
    {"MaturationWhiteOnTheBlackBox", 0, "Maturada", Anchor::Centre, kMargin + 244.475 + 38.629 / 2,
     kBlockTop + 0.529, 9, true, false, 0xFFFFFF},
    {"ClosingDateWithTime", 0, "16/05/2024 18:40:00", Anchor::Left, kMargin + 27.252, kBlockTop + 5.821, 8},
    {"CarcassCountRightAligned", 0, "120", Anchor::Right, kMargin + 245.798 + 17.463, kBlockTop + 12.965, 8},
    {"EighthLotOpensTheGridsSecondLine", 0, "18", Anchor::Right, kMargin + 231.511 + 3.81 + 0.794 + 3.175,
     kBlockTop + 16.404 + 4.763 + 0.529, 7},
    {"SecondLineOfTheReasonCaption", 0, "ssificação", Anchor::Centre, kMargin + 123.031 + 11.378 / 2,
     kReadingsTop + 3.704, 7},
    {"PhWithTwoDecimals", 0, "5,01", Anchor::Right, kMargin + 59.397 + 6.085, kFirstRowTop, 7},
    {"SecondColumnStartsAt142_748", 0, "1026", Anchor::Centre, kMargin + 142.748 + 7.144 + 7.142 / 2,
     kFirstRowTop + 0.265, 7},
    {"SignatureCentredUnderItsLine", 0, "Supervisor de Qualidade", Anchor::Centre,
     kMargin + 112.957 + 58.616 / 2, kFooterTop + 13.494, 8, true},
    {"SupplierMark", 0, "R10 - Módulo de Relatórios de pH", Anchor::Left, kMargin + 0.794,
     kFooterTop + 19.315, 8},
    {"EmissionDate", 0, "17/05/2024", Anchor::Left, kMargin + 234.421, kFooterTop + 19.315, 8},
    {"PageNumber", 0, "Página 1", Anchor::Left, kMargin + 268.553, kFooterTop + 19.315, 8},
    {"PageNumberRunsOnAcrossOpenings", 2, "Página 3", Anchor::Left, kMargin + 268.553, kFooterTop + 19.315,
     8},
    {"TotalGeralCentred", 3, "Total Geral", Anchor::Centre, kMargin + 109.802 + 16.14 / 2, kBodyTop + 0.794,
     9, true},
    {"ReasonLegendBelowTheGeneralTotals", 3, "Motivo Desclassificações", Anchor::Left, kMargin + 0.529,
     kReasonsTop + 1.852, 9, true},
};

void PrintTo(const TextCase& c, std::ostream* out) {
    *out << c.name;
}

// The pages of one run, shared by the rows of a table.
class GeneratedPages : public ::testing::Test {
protected:
    // gtest runs this once for each suite derived from the fixture, so the text table and the box
    // table each lay the report out once, not once per row. The pages are values and outlive the
    // temporary run.
    static void SetUpTestSuite() { pages_ = R10Run().pages(); }
    static void TearDownTestSuite() { pages_.clear(); }
    // Static because gtest makes a new fixture object for each test.
    static std::vector<Page> pages_;
};

std::vector<Page> GeneratedPages::pages_;

class TextPlacementTest : public GeneratedPages, public ::testing::WithParamInterface<TextCase> {};

// Compares the whole text, so a caption broken over two lines is found by one of its lines, as
// "ssificação" is. The result is a copy, independent of the page.
std::optional<report::TextRun> findRun(const Page& page, const QString& text) {
    for (const report::Primitive& item : page.items) {
        if (const auto* run = std::get_if<report::TextRun>(&item); run && run->text == text) {
            return *run;
        }
    }
    return std::nullopt;
}

TEST_P(TextPlacementTest, PrintsAtItsDesignedPlaceAndFont) {
    const TextCase& c = GetParam();
    // An assertion rather than an expectation, because the next line indexes the page.
    ASSERT_LT(c.page, static_cast<int>(pages_.size()));
    const std::optional<report::TextRun> run = findRun(pages_[c.page], s(c.text));
    ASSERT_TRUE(run) << "no \"" << c.text << "\" on page " << c.page + 1;
    const report::TextMetrics metrics;
    const double width = metrics.widthMm(run->text, run->font);
    // A run stores its left end on the baseline. The right and centre points are derived from the
    // width measured in the run's own font.
    const double x = c.anchor == Anchor::Left    ? run->baseline.x()
                     : c.anchor == Anchor::Right ? run->baseline.x() + width
                                                 : run->baseline.x() + width / 2;
    EXPECT_NEAR(x, c.x, 1e-6);
    // The baseline less the ascent gives the top that the table states. The tolerance covers
    // rounding in the sums, not a shift in the design.
    EXPECT_NEAR(run->baseline.y() - metrics.ascentMm(run->font), c.top, 1e-6);
    EXPECT_EQ(run->font, (report::FontSpec{QStringLiteral("Arial"), c.pointSize, c.bold, c.italic}));
    EXPECT_EQ(run->colour, QColor::fromRgb(c.colour));
}

INSTANTIATE_TEST_SUITE_P(R10Template, TextPlacementTest, ::testing::ValuesIn(kTextCases),
                         r10::test::RowName());

// A missing fill or outline is an expectation too: the box must have none, not just any colour.
struct BoxCase {
    const char* name;
    int page;
    QRectF rect;
    std::optional<QRgb> fill;
    std::optional<QRgb> outline;
};

// The two status cells are neighbours in the first column: reading 1001 has the anomalies "03,07"
// and is red at 87.049, and 1002 has a blank and is white at 90.753.
const BoxCase kBoxCases[] = {
    {"GreyPanelUnderTheReportCode",
     0,
     {kMargin + 273.58, kMargin + 41.01, 10.583, 6.35},
     0xEEEEEE,
     std::nullopt},
    {"ChamberFrameGrowsWithTheLots", 0, {kMargin, kBlockTop, 284.3, kBlockHeight}, std::nullopt, 0x000000},
    {"SilverBarBehindTheChamberTitle",
     0,
     {kMargin + 0.265, kBlockTop + 0.265, 244.475, 4.763},
     0xC0C0C0,
     0xC0C0C0},
    {"BlackBoxUnderTheMaturation", 0, {kMargin + 243.682, kBlockTop, 40.481, 5.027}, 0x000000, 0x000000},
    {"RedStatusCellOfAReadingWithAnomalies",
     0,
     {kMargin + 66.408, kFirstRowTop, 55.836, 3.175},
     0xFF0000,
     0x000000},
    {"WhiteStatusCellOfTheNextReading",
     0,
     {kMargin + 66.408, kFirstRowTop + kRowHeight, 55.836, 3.175},
     0xFFFFFF,
     0x000000},
    {"SilverBarOfTheGeneralTotals",
     3,
     {kMargin + 0.265, kBodyTop + 0.265, 283.987, 4.763},
     0xC0C0C0,
     0xC0C0C0},
};

void PrintTo(const BoxCase& c, std::ostream* out) {
    *out << c.name;
}

// Both sides are sums of decimal fractions that may be added in a different order, so each of the
// four figures may differ by rounding.
bool near(const QRectF& a, const QRectF& b) {
    return std::abs(a.x() - b.x()) < 1e-6 && std::abs(a.y() - b.y()) < 1e-6 &&
           std::abs(a.width() - b.width()) < 1e-6 && std::abs(a.height() - b.height()) < 1e-6;
}

// fromRgb ignores the alpha byte and gives an opaque colour, so the tables can write 0x000000 for
// solid black.
std::optional<QColor> colour(std::optional<QRgb> rgb) {
    return rgb ? std::optional(QColor::fromRgb(*rgb)) : std::nullopt;
}

class BoxPlacementTest : public GeneratedPages, public ::testing::WithParamInterface<BoxCase> {};

TEST_P(BoxPlacementTest, DrawsAtItsDesignedPlaceAndColours) {
    const BoxCase& c = GetParam();
    ASSERT_LT(c.page, static_cast<int>(pages_.size()));
    std::optional<report::Box> found;
    // Has no early exit: where several boxes share the rectangle, the last in the page's list is
    // the one compared.
    for (const report::Primitive& item : pages_[c.page].items) {
        if (const auto* box = std::get_if<report::Box>(&item); box && near(box->rect, c.rect)) {
            found = *box;
        }
    }
    ASSERT_TRUE(found) << "no box at the place on page " << c.page + 1;
    EXPECT_EQ(found->fill, colour(c.fill));
    EXPECT_EQ(found->outline, colour(c.outline));
}

INSTANTIATE_TEST_SUITE_P(R10Template, BoxPlacementTest, ::testing::ValuesIn(kBoxCases), r10::test::RowName());

bool hasText(const Page& page, const char* text) {
    return textsOf(page).contains(s(text));
}

TEST(R10Template, EachOpeningStartsAPageAndTheSummaryHasItsOwn) {
    // Kept in a variable, unlike in the other tests, because its events are read after the pages.
    R10Run run;
    const std::vector<Page> pages = run.pages();

    // Must stop the test on a mismatch, since the checks below index pages 0 to 3.
    ASSERT_EQ(pages.size(), 4u) << "first opening, its spill page, second opening, summary";
    for (int page : {0, 1}) {
        EXPECT_TRUE(hasText(pages[page], "16/05/2024 18:40:00"))
            << "the first opening's block on page " << page + 1;
        EXPECT_TRUE(hasText(pages[page], "Lote")) << "column headers on page " << page + 1;
    }
    EXPECT_TRUE(hasText(pages[1], "1055")) << "the last reading of the first opening spills over";
    EXPECT_TRUE(hasText(pages[1], "Total de Meias Carcaças")) << "the first opening's footer";
    EXPECT_TRUE(hasText(pages[2], "17/05/2024 06:10:00"));
    // The second opening's page must not repeat the first one's block, which is reprinted only
    // while its own readings continue.
    EXPECT_FALSE(hasText(pages[2], "16/05/2024 18:40:00"));
    EXPECT_TRUE(hasText(pages[2], "Total de Meias Carcaças")) << "the second opening's footer";
    EXPECT_TRUE(hasText(pages[3], "Total Geral"));
    EXPECT_FALSE(hasText(pages[3], "Fechamento:")) << "no chamber block on the summary page";
    // The readings' summary is laid out with the readings, before the last of them spills over and the
    // block is printed again on the next page.
    EXPECT_EQ(run.openingEvents(),
              (QStringList{"block 501", "totals 501", "block 501", "block 502", "totals 502"}));
}

TEST(R10Template, StatusWrapsInsideItsFixedBoxWithoutGrowingTheRow) {
    // Copied out, because the vector of pages is a temporary that ends with this statement.
    const Page first = R10Run().pages().at(0);
    const QRectF statusBox(kMargin + 67.2, kFirstRowTop + 0.265, 54.239, 2.91);
    std::vector<report::TextRun> statusLines;
    for (const report::Primitive& item : first.items) {
        // The printed text is cut, so it can't be looked up by its full wording. The clip
        // rectangle of the first row's status cell identifies it instead.
        if (const auto* run = std::get_if<report::TextRun>(&item);
            run && run->clip && near(*run->clip, statusBox)) {
            statusLines.push_back(*run);
        }
    }
    ASSERT_EQ(statusLines.size(), 1u) << "only the line that fits the box prints";
    // Together with the next check: what prints is a beginning of the status, and shorter than the
    // whole.
    EXPECT_TRUE(s(kLongStatus).startsWith(statusLines[0].text));
    EXPECT_LT(statusLines[0].text.size(), s(kLongStatus).size());
    EXPECT_EQ(statusLines[0].colour, QColor(Qt::white))
        << "white on the red cell of a reading with anomalies";
    EXPECT_NEAR(findRun(first, s("1002"))->baseline.y() - findRun(first, s("1001"))->baseline.y(), kRowHeight,
                1e-6)
        << "the next row follows one design height down";
    // 1025 is the 25th reading and the last of the first column, 24 rows or 88.896 below 1001;
    // 1026 opens the second column.
    EXPECT_NEAR(findRun(first, s("1025"))->baseline.y() - findRun(first, s("1001"))->baseline.y(),
                (kRowsPerColumn - 1) * kRowHeight, 1e-6);
}

}  // namespace
}  // namespace r10::ph_record
