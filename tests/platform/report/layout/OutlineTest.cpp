// The outline a run builds: an entry where each titled group's header first prints and where the summary
// starts, nested by the groups around it, growing with the pages complete.
#include <gtest/gtest.h>

#include <ostream>
#include <vector>

#include "platform/report/layout/Generator.h"
#include "platform/report/template/DBText.h"
#include "platform/report/template/Label.h"
#include "platform/report/template/MemoryPipeline.h"

namespace r10::report {

void PrintTo(const OutlineEntry& entry, std::ostream* out) {
    *out << '"' << entry.title.toStdString() << "\" level " << entry.level << " page " << entry.page + 1
         << " at " << entry.topMm << " mm";
}

namespace {

QString s(const char* text) {
    return QString::fromUtf8(text);
}

// Pages of 100 mm with a header and a footer of 10 mm: the body runs from 10 to 90 mm. Regions start on
// pages of their own and reprint their header; a chamber's header prints where its first row falls; each
// row takes 20 mm, so the fourth row of a page does not fit.
class OutlineTest : public ::testing::Test {
protected:
    OutlineTest() {
        report.page.paperMm = QSizeF(100, 100);
        report.page.marginsMm = QMarginsF(0, 0, 0, 0);
        report.masterPipeline = &master;
        report.summaryOnNewPage = true;
        report.summaryOutlineTitle = s("Total Geral");
        report.properties.title = s("Registro");
        report.beforePrint = [this] { report.properties.subject = s("Linha 1 - 17/05/2024"); };
        report.addBand(BandKind::PageHeader, s("header"), 10);
        report.addBand(BandKind::PageFooter, s("footer"), 10);

        Group& region = report.addGroup(s("region"), s("REG"));
        region.startOnNewPage = true;
        region.reprintHeaderOnNewPage = true;
        Band& regionHeader = region.addHeader(s("rh"), 10);
        const Label& regionCaption = label(regionHeader, "Região:");
        region.outlineTitle = {&regionCaption, &text(regionHeader, "REG")};

        Group& chamber = report.addGroup(s("chamber"), s("CH"));
        Band& chamberHeader = chamber.addHeader(s("ch"), 10);
        const DBText& chamberName = text(chamberHeader, "CH");
        label(chamberHeader, "não faz parte do título");
        // The title's parts in the order the group gives, not the order the band prints them.
        chamber.outlineTitle = {&label(chamberHeader, "Câmara"), &chamberName};

        text(report.addBand(BandKind::Detail, s("detail"), 20), "ID");
        label(report.addBand(BandKind::Summary, s("summary"), 10), "resumo");
    }

    Label& label(Band& band, const char* caption) {
        Label& added = band.add<Label>(s(caption));
        added.caption = s(caption);
        added.geometry = QRectF(1, 1, 40, 5);
        return added;
    }

    DBText& text(Band& band, const char* field) {
        DBText& added = band.add<DBText>(s(field));
        added.pipeline = &master;
        added.field = s(field);
        added.geometry = QRectF(50, 1, 40, 5);
        return added;
    }

    Generator generator{FormatConventions{}, [] { return QDateTime(QDate(2024, 5, 17), QTime(14, 30)); }};
    MemoryPipeline master{s("master"),
                          {s("ID"), s("REG"), s("CH")},
                          {{1, "N", "c1"},
                           {2, "N", "c1"},
                           {3, "N", "c2"},
                           {4, "S", "c3"},
                           {5, "S", "c3"},
                           {6, "S", "c3"},
                           {7, "S", "c4"}}};
    Report report{s("outline")};
};

TEST_F(OutlineTest, HasAnEntryWhereEachTitledGroupAndTheSummaryStart) {
    const Document document = generator.generate(report);

    ASSERT_EQ(document.pages.size(), 5u);
    EXPECT_EQ(document.outline, (std::vector<OutlineEntry>{
                                    {s("Região: N"), 0, 0, 10.0},
                                    {s("Câmara c1"), 1, 0, 20.0},
                                    // Mid-page, below the two rows of c1.
                                    {s("Câmara c2"), 1, 0, 70.0},
                                    // Its group starts on a new page; its second page reprints the header
                                    // without a second entry.
                                    {s("Região: S"), 0, 2, 10.0},
                                    {s("Câmara c3"), 1, 2, 20.0},
                                    // No room left below the third row of c3: the header moves on, below
                                    // the region's reprinted header.
                                    {s("Câmara c4"), 1, 3, 20.0},
                                    {s("Total Geral"), 0, 4, 10.0},
                                }));
    EXPECT_EQ(document.properties, (DocumentProperties{s("Registro"), s("Linha 1 - 17/05/2024"), QString()}))
        << "as the report's hook left them";
}

TEST_F(OutlineTest, GrowsWithTheCompletePages) {
    Generation run = generator.start(report);
    std::vector<std::pair<int, std::size_t>> entriesOfPages;  // complete pages, entries
    while (!run.finished()) {
        run.generateNextPage();
        entriesOfPages.emplace_back(run.completedPages(), run.outline().size());
        for (const OutlineEntry& entry : run.outline()) {
            EXPECT_LT(entry.page, run.completedPages()) << entry.title.toStdString();
        }
    }

    // The end of the master completes the last chamber's page and the summary's together.
    EXPECT_EQ(entriesOfPages, (std::vector<std::pair<int, std::size_t>>{{1, 3}, {2, 3}, {3, 5}, {5, 7}}));
}

TEST_F(OutlineTest, LeavesOutGroupsWithoutATitle) {
    report.groups()[0]->outlineTitle.clear();
    report.summaryOutlineTitle.clear();

    const Document document = generator.generate(report);

    std::vector<std::pair<QString, int>> entries;
    for (const OutlineEntry& entry : document.outline) {
        entries.emplace_back(entry.title, entry.level);
    }
    EXPECT_EQ(entries,
              (std::vector<std::pair<QString, int>>{
                  {s("Câmara c1"), 0}, {s("Câmara c2"), 0}, {s("Câmara c3"), 0}, {s("Câmara c4"), 0}}))
        << "a chamber is outermost when the region has no entry";
}

}  // namespace
}  // namespace r10::report
