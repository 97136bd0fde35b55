// Report engine figures: generating and writing a long two-column readings report to PDF, against the floor
// of painting the same display list straight to QPdfWriter without the engine; and searching the text of its
// pages, as the preview's find bar does on every key typed.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <cstdio>

#include "bench/support/Measure.h"
#include "platform/report/layout/Generator.h"
#include "platform/report/output/FileOutput.h"
#include "platform/report/template/DBText.h"
#include "platform/report/template/Label.h"
#include "platform/report/template/MemoryPipeline.h"
#include "platform/report/template/Shape.h"
#include "platform/report/template/SubReport.h"
#include "platform/report/template/SystemVariable.h"
#include "platform/report/viewer/TextSearch.h"

namespace {

using namespace r10::report;
using r10::bench::bestSeconds;
using r10::bench::heapInUseKb;

// About 80 readings fit on a page (two columns of 39 under the chamber header).
constexpr int kReadingsPerPage = 78;

// Presents the readings of the master's current chamber, as a master/detail link does.
class ChamberReadings : public MemoryPipeline {
public:
    // Keeps a reference to the master, which must outlive this pipeline. The order of the fields
    // here is the order of the values in each row made by first().
    ChamberReadings(const Pipeline& master, int perChamber)
        : MemoryPipeline(QStringLiteral("readings"), {QStringLiteral("LOTE"), QStringLiteral("BANDA"),
                                                      QStringLiteral("VALOR_PH"), QStringLiteral("STATUS")}),
          master_(master),
          perChamber_(perChamber) {}

    // Replaces the rows with ones computed from the ID in the master's current row, so the master
    // must already stand on the wanted chamber. The rows are made during generation, and their
    // cost is part of the time measured for it.
    void first() override {
        const int chamber = master_.value(QStringLiteral("ID")).toInt();
        std::vector<QVariantList> rows;
        rows.reserve(static_cast<std::size_t>(perChamber_));
        for (int i = 0; i < perChamber_; ++i) {
            // Twenty readings share a lot, the bands alternate, the pH runs from 5.4 to 6.2 in
            // steps of 0.1, and each seventh reading has the long text. In chamber 3, reading 49
            // gives lot 302 (300 + 49 / 20), band B, pH 5.8 (49 % 9 is 4) and the long text.
            rows.push_back(
                {chamber * 100 + i / 20, i % 2 ? QStringLiteral("B") : QStringLiteral("A"),
                 5.4 + (i % 9) * 0.1,
                 i % 7 == 0 ? QString::fromUtf8("Mercado Interno, Lista Trace, Cota Hilton, União Europeia")
                            : QStringLiteral("Mercado Interno")});
        }
        setRows(std::move(rows));
    }

private:
    const Pipeline& master_;
    int perChamber_;
};

// Ten chambers, each starting on a new page with its header reprinted on every further page.
class ReadingsReport {
public:
    // The page count is a target, turned into readings per chamber: 20 pages give 20 * 78 / 10 =
    // 156 readings in each, 200 pages give 1560. The pages really laid out are counted from the
    // generated document.
    explicit ReadingsReport(int pages)
        : master_(QStringLiteral("master"), {QStringLiteral("ID"), QStringLiteral("CAMARA")}),
          readings_(master_, pages * kReadingsPerPage / kChambers),
          report_(QStringLiteral("bench")) {
        std::vector<QVariantList> chambers;
        for (int id = 1; id <= kChambers; ++id) {
            chambers.push_back({id, QString::fromUtf8("Câmara %1").arg(id)});
        }
        master_.setRows(std::move(chambers));
        // The report holds the addresses of master_ and, through the table, of readings_, so this
        // object must stay where it was built for as long as the report is used.
        report_.masterPipeline = &master_;
        Label& title = report_.addBand(BandKind::PageHeader, QStringLiteral("header"), 20)
                           .add<Label>(QStringLiteral("t"));
        title.caption = QString::fromUtf8("Registro de pH em Meias Carcaças");
        title.geometry = QRectF(200, 5, 84, 6);
        title.style.alignment = Alignment::Right;
        title.style.font = FontSpec{QStringLiteral("Arial"), 14, true, false};
        Group& group = report_.addGroup(QStringLiteral("chamber"), QStringLiteral("ID"));
        group.startOnNewPage = true;
        group.reprintHeaderOnNewPage = true;
        DBText& name = group.addHeader(QStringLiteral("gh"), 8).add<DBText>(QStringLiteral("name"));
        name.pipeline = &master_;
        name.field = QStringLiteral("CAMARA");
        name.geometry = QRectF(2, 1, 80, 5);
        // The master has one row per chamber, so the detail band holds a whole table of readings
        // rather than a single reading.
        buildTable(report_.addBand(BandKind::Detail, QStringLiteral("detail"), 3.704));
        SystemVariable& page = report_.addBand(BandKind::PageFooter, QStringLiteral("footer"), 10)
                                   .add<SystemVariable>(QStringLiteral("page"));
        page.kind = SystemVariable::Kind::PageNumberDescriptive;
        page.geometry = QRectF(268, 3, 11, 4);
    }

    Report& report() { return report_; }

private:
    static constexpr int kChambers = 10;

    // Lays out one column of the table; columnLefts repeats it across the page. The four cells
    // take 12 + 12 + 14 + 100 = 138, which leaves a gap of 4.748 before the second column at
    // 142.748, and that one ends at 280.748, inside the width of 284.3. Wider cells must keep to
    // both limits.
    void buildTable(Band& detail) {
        SubReport& table = detail.add<SubReport>(QStringLiteral("readings"));
        table.pipeline = &readings_;
        table.geometry = QRectF(0, 0, 284.3, 3.704);
        table.columnLefts = {0, 142.748};
        table.keepTogether = true;
        Band& header = table.addBand(BandKind::ColumnHeader, QStringLiteral("ch"), 7.144);
        Band& row = table.addBand(BandKind::Detail, QStringLiteral("row"), 3.704);
        const struct {
            const char* caption;
            const char* field;
            double left;
            double width;
        } columns[] = {{"Lote", "LOTE", 0, 12},
                       {"Banda", "BANDA", 12, 12},
                       {"pH", "VALOR_PH", 24, 14},
                       {"Conforme Para", "STATUS", 38, 100}};
        for (const auto& column : columns) {
            header.add<Shape>(QStringLiteral("h")).geometry = QRectF(column.left, 0, column.width, 7.144);
            Label& caption = header.add<Label>(QStringLiteral("c"));
            caption.caption = QString::fromUtf8(column.caption);
            caption.geometry = QRectF(column.left + 1, 3.704, column.width - 2, 3);
            caption.style.font = FontSpec{QStringLiteral("Arial"), 7, true, false};
            // The box is 3.175 high in a band of 3.704, which leaves 0.529 between one row's boxes
            // and the next.
            row.add<Shape>(QStringLiteral("r")).geometry = QRectF(column.left, 0, column.width, 3.175);
            DBText& value = row.add<DBText>(QStringLiteral("v"));
            value.pipeline = &readings_;
            value.field = QString::fromLatin1(column.field);
            // The std::string makes this a comparison of the characters; two const char pointers
            // would be compared by address.
            value.displayFormat =
                column.field == std::string("VALOR_PH") ? QStringLiteral("#,0.00;-#,0.00") : QString();
            // The text starts 0.265 down and is 2.91 high, so it ends at 3.175, level with the
            // bottom of its box.
            value.geometry = QRectF(column.left + 0.5, 0.265, column.width - 1, 2.91);
            value.wordWrap = true;
            value.style.font.pointSize = 6;
            value.style.alignment = Alignment::Center;
        }
    }

    MemoryPipeline master_;
    ChamberReadings readings_;
    Report report_;
};

FormatConventions brazil() {
    FormatConventions conventions;
    conventions.decimalSeparator = QLatin1Char(',');
    conventions.thousandSeparator = QLatin1Char('.');
    return conventions;
}

// The report is built outside the loop, so only generation is timed. The counter takes the pages
// of one iteration, and the library multiplies them by the iterations before dividing by the time:
// 200 pages in 10 iterations over 2 seconds make 1000 pages per second.
void generatePages(benchmark::State& state) {
    ReadingsReport bench(static_cast<int>(state.range(0)));
    std::size_t pages = 0;
    for (auto _ : state) {
        pages = Generator(brazil()).generate(bench.report()).pages.size();
    }
    state.counters["pages_per_s"] =
        benchmark::Counter(static_cast<double>(pages), benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(generatePages)->Arg(20)->Arg(200)->Unit(benchmark::kMillisecond);

// A search of every page of a report as long as the busiest day's (about 300 pages): the time between a
// key typed in the find bar and its count. "hilton" is found on some rows, "carcaça 1054" on none.
void searchPages(benchmark::State& state, const char* query) {
    ReadingsReport bench(300);
    // Laid out once before the timing starts, so the loop measures searching alone.
    const Document document = Generator(brazil()).generate(bench.report());
    std::size_t matches = 0;
    for (auto _ : state) {
        // Made anew in each iteration, since every key typed changes the query; preparing the
        // search is thus part of the time.
        const TextSearch search(QString::fromUtf8(query));
        // Starts again from zero so that the counter shows the matches of one pass, however many
        // iterations run.
        matches = 0;
        for (std::size_t page = 0; page < document.pages.size(); ++page) {
            matches += search.find(document.pages[page], static_cast<int>(page)).size();
        }
    }
    state.counters["pages"] = static_cast<double>(document.pages.size());
    state.counters["matches"] = static_cast<double>(matches);
}
BENCHMARK_CAPTURE(searchPages, found, "hilton")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(searchPages, not_found, "carcaça 1054")->Unit(benchmark::kMillisecond);

// Times generating plus writing against writing alone, so the difference between the two is the
// cost of the layout. A ratio of 1.5 means that generation adds half the time of the writing.
void compareWithFloor() {
    QTemporaryDir directory;
    const QString pdf = directory.filePath(QStringLiteral("bench.pdf"));
    ReadingsReport bench(200);
    const Document document = Generator(brazil()).generate(bench.report());
    const int repeats = 3;
    const double engine = bestSeconds(
        repeats, [&] { FileOutput::writePdf(Generator(brazil()).generate(bench.report()), pdf); });
    // Writes the document generated above, so no layout work enters this figure.
    const double floor = bestSeconds(repeats, [&] { FileOutput::writePdf(document, pdf); });

    // Memory follows the pages kept: heap in use for a report of 100 pages, then for one of 200 held beside
    // it.
    const double before = heapInUseKb();
    // The documents made from here on must stay alive until the last heap reading: if the half
    // document were freed earlier, its memory would be subtracted from the growth put down to the
    // full one. The first document is held through all three readings and cancels out.
    ReadingsReport half(100);
    const Document halfDocument = Generator(brazil()).generate(half.report());
    const double withHalf = heapInUseKb();
    const Document fullDocument = Generator(brazil()).generate(bench.report());
    const double withFull = heapInUseKb();

    // Linux gives ru_maxrss in KiB, hence the division by 1024 below. It is the peak of the whole
    // process, including the benchmarks run before this comparison.
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("pages=%zu pdf_bytes=%lld\n", document.pages.size(),
                static_cast<long long>(QFile(pdf).size()));
    std::printf("engine_ms=%.1f floor_ms=%.1f\n", engine * 1000, floor * 1000);
    std::printf("pages_per_second=%.1f\n", static_cast<double>(document.pages.size()) / engine);
    std::printf("peak_memory_mb=%.1f\n", static_cast<double>(usage.ru_maxrss) / 1024.0);
    std::printf("memory_per_page_kb: %zu pages %.1f, %zu pages %.1f\n", halfDocument.pages.size(),
                (withHalf - before) / static_cast<double>(halfDocument.pages.size()),
                fullDocument.pages.size(),
                (withFull - withHalf) / static_cast<double>(fullDocument.pages.size()));
    std::printf("ratio_vs_floor=%.3f\n", engine / floor);
}

}  // namespace

int main(int argc, char** argv) {
    // Must come before the application object, which picks its platform plug-in as it is
    // constructed; offscreen lets the program run without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::fflush(stdout);
    // Not a registered benchmark, so a filter given on the command line does not leave it out.
    compareWithFloor();
    return 0;
}
