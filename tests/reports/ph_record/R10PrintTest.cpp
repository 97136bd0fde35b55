// The R10 printed end to end on the hand-made plant database: the form's run writes the engine's archive,
// and the pages read back say what the paper says. Line 10 on 05/12/2026 has three openings: 1001 in
// chamber 1 (six sides, three of them with anomalies), 1002 and 1003 both in chamber 2 (two sides each).
#include <gtest/gtest.h>

#include <QFileInfo>
#include <QImage>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QTemporaryDir>
#include <QToolButton>

#include "platform/data/Query.h"
#include "platform/report/layout/TextMetrics.h"
#include "platform/report/output/ReportArchive.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/RadioGroup.h"
#include "tests/framework/FormTest.h"
#include "tests/reports/ph_record/R10FormFixture.h"

namespace r10::ph_record {
namespace {

class R10PrintTest : public test::R10FormFixture {
protected:
    R10PrintTest() { prepareDay(); }

    void set(const char* radioGroup, int index) { control<ui::RadioGroup>(radioGroup)->setItemIndex(index); }
    void type(const char* field, const QString& text) { control<QPlainTextEdit>(field)->setPlainText(text); }

    report::Document print(const std::function<void(int)>& onPage = {}) {
        const QString path = folder.filePath(QStringLiteral("r10.raf"));
        EXPECT_EQ(form.writeReport({path, 150, onPage}), TF_RMapaRegistroPHV6::RunOutcome::Written);
        return report::ReportArchive::read(path);
    }

    static QStringList texts(const report::Page& page) {
        QStringList all;
        for (const report::Primitive& item : page.items) {
            if (const auto* run = std::get_if<report::TextRun>(&item))
                all << run->text;
        }
        return all;
    }
    static int boxesFilled(const report::Document& document, const QColor& colour) {
        int count = 0;
        for (const report::Page& page : document.pages) {
            for (const report::Primitive& item : page.items) {
                const auto* box = std::get_if<report::Box>(&item);
                count += box != nullptr && box->fill == colour ? 1 : 0;
            }
        }
        return count;
    }

    // The staging rows of the legends' keys, as "key code quantity".
    QStringList stagedLegendCodes() {
        data::Query query;
        query.setConnection(&banco.connection());
        query.setText(
            QStringLiteral("SELECT CHAVE, CARACTER, NUMERO FROM QUIRA.CLAUSULA_IN WHERE CHAVE IN (5, 6) "
                           "ORDER BY CHAVE, CARACTER"));
        query.open();
        QStringList rows;
        for (; !query.eof(); query.next())
            rows << QStringLiteral("%1 %2 %3")
                        .arg(query.field(0).asString(), query.field(1).asString(), query.field(2).asString());
        return rows;
    }

    QTemporaryDir folder;
};

// Chamber 2 was opened twice: each opening has its own page, block and footer, and the general total is the
// sum of what the footers printed.
TEST_F(R10PrintTest, EachOpeningPrintsItsOwnBlockAndTotalsAndTheSummaryAddsThemUp) {
    const report::Document document = print();
    ASSERT_GE(document.pages.size(), 4u);
    EXPECT_TRUE(texts(document.pages[0]).contains(QStringLiteral("1 - CAMARA FRIA 01")));
    EXPECT_TRUE(texts(document.pages[1]).contains(QStringLiteral("2 - CAMARA FRIA 02")));
    EXPECT_TRUE(texts(document.pages[1]).contains(QStringLiteral("SEM MATURAÇÃO")));
    EXPECT_TRUE(texts(document.pages[2]).contains(QStringLiteral("2 - CAMARA FRIA 02")));
    EXPECT_TRUE(texts(document.pages[2]).contains(QStringLiteral("MATURAÇÃO")));
    // The footers' sums: six sides in 1001, two in each opening of chamber 2.
    EXPECT_TRUE(texts(document.pages[0]).contains(QStringLiteral("6")));
    EXPECT_TRUE(texts(document.pages[1]).contains(QStringLiteral("2")));
    EXPECT_TRUE(texts(document.pages[2]).contains(QStringLiteral("2")));
    EXPECT_EQ(form.FTotalGeral, 10.0);
    EXPECT_EQ(form.template_().ppLblTotalGeral().caption, QStringLiteral("10"));
    QStringList summary;
    for (std::size_t page = 3; page < document.pages.size(); ++page)
        summary += texts(document.pages[page]);
    EXPECT_TRUE(summary.contains(QStringLiteral("Total Geral")));
    EXPECT_TRUE(summary.contains(QStringLiteral("10")));
    EXPECT_FALSE(texts(document.pages[2]).contains(QStringLiteral("Total Geral")));
    // Opening 1001 lists the status "MI" for approved and for rejected sides: the general totals, one row.
    EXPECT_GE(texts(document.pages[0]).count(QStringLiteral("MI")), 2);
    EXPECT_EQ(summary.count(QStringLiteral("MI")), 1);
    // The general legend: MI without maturation in 1001 and 1002 is one row; UE once each way.
    const auto legendRows = [&summary](const QString& code, const QString& maturation) {
        return std::count_if(summary.begin(), summary.end(), [&](const QString& text) {
            return text.startsWith(code + QStringLiteral(" - ")) && text.endsWith(maturation);
        });
    };
    EXPECT_EQ(legendRows(QStringLiteral("MI"), QStringLiteral(" sem Maturação")), 1);
    EXPECT_EQ(legendRows(QStringLiteral("UE"), QStringLiteral(" sem Maturação")), 1);
    EXPECT_EQ(legendRows(QStringLiteral("UE"), QStringLiteral(" com Maturação")), 1);
    for (std::size_t page = 0; page < document.pages.size(); ++page)
        EXPECT_TRUE(texts(document.pages[page]).contains(QStringLiteral("Página %1").arg(page + 1)));
}

TEST_F(R10PrintTest, ReadingsWithAnomaliesHaveARedStatusCell) {
    const report::Document document = print();
    // 102-A (HEM), 102-B (PHA,HEM) and 103-A (ZZZ).
    EXPECT_EQ(boxesFilled(document, QColor(0xFF, 0x00, 0x00)), 3);
}

TEST_F(R10PrintTest, PrintingTwiceGivesTheSameTotals) {
    const report::Document first = print();
    const double total = form.FTotalGeral;
    const report::Document second = print();
    EXPECT_EQ(form.FTotalGeral, total);
    EXPECT_EQ(texts(first.pages.back()), texts(second.pages.back()));
}

TEST_F(R10PrintTest, HeaderFooterAndSignatureFollowTheFilters) {
    set("rgAssinatura", 1);
    type("edtLote", QStringLiteral("1\n2"));
    const report::Document document = print();
    const QStringList page = texts(document.pages[0]);
    EXPECT_TRUE(page.contains(QStringLiteral("1, 2")));     // lots
    EXPECT_TRUE(page.contains(QStringLiteral("<Todas>")));  // chambers, destinations
    EXPECT_TRUE(page.contains(QStringLiteral("Responsável do Setor")));
    EXPECT_FALSE(page.contains(QStringLiteral("Supervisor de Qualidade")));
    EXPECT_TRUE(page.contains(QStringLiteral("Emissão:")));  // company 1 prints the emission date
}

TEST_F(R10PrintTest, AnotherCompanysLinePrintsNoEmissionDate) {
    chooseLine(20);
    const report::Document document = print();
    EXPECT_FALSE(texts(document.pages[0]).contains(QStringLiteral("Emissão:")));
    EXPECT_TRUE(texts(document.pages[0]).contains(QStringLiteral("Supervisor de Qualidade")));
}

TEST_F(R10PrintTest, TheReasonLegendShowsOnlyWhenAnAnomalyIsAKnownReason) {
    QStringList withReasons;
    for (const report::Page& page : print().pages)
        withReasons += texts(page);
    EXPECT_TRUE(withReasons.contains(QStringLiteral("Motivo Desclassificações")));

    type("edtLote", QStringLiteral("2"));  // animals 103 and 104: only ZZZ, which is no reason
    QStringList without;
    for (const report::Page& page : print().pages)
        without += texts(page);
    EXPECT_FALSE(without.contains(QStringLiteral("Motivo Desclassificações")));
    EXPECT_TRUE(without.contains(QStringLiteral("Total Geral")));
}

// Sides whose typing is not recorded yet have no readings and no totals rows: every opening still shows its
// totals table with a sum of 0 and its legend, and the summary its general total of 0.
TEST_F(R10PrintTest, OpeningsWithoutTotalsRowsStillPrintTheirTotalsAndTheSummary) {
    data::Query untype;
    untype.setConnection(&banco.connection());
    untype.setText(QStringLiteral("UPDATE QUIRA_PEC.REGISTRO_ABATE SET ID_TIPIFICACAO = NULL"));
    untype.execute();

    const report::Document document = print();

    ASSERT_EQ(document.pages.size(), 4u) << "three openings and the summary";
    for (std::size_t page = 0; page < 3; ++page) {
        const QStringList opening = texts(document.pages[page]);
        EXPECT_TRUE(opening.contains(QStringLiteral("Total de Meias Carcaças"))) << "page " << page + 1;
        EXPECT_TRUE(opening.contains(QStringLiteral("0"))) << "page " << page + 1;
        EXPECT_TRUE(opening.contains(QStringLiteral("Legenda"))) << "page " << page + 1;
    }
    const QStringList summary = texts(document.pages[3]);
    EXPECT_TRUE(summary.contains(QStringLiteral("Total Geral")));
    EXPECT_TRUE(summary.contains(QStringLiteral("0")));
    EXPECT_EQ(form.template_().ppLblTotalGeral().caption, QStringLiteral("0"));
}

// Opening 1003's one animal was never typified, so it prints no readings: its footer shows its own empty
// totals, not those of opening 1002 before it, and the general total counts each side once.
TEST_F(R10PrintTest, AnOpeningWithoutReadingsAfterOneWithReadingsShowsItsOwnTotals) {
    data::Query untype;
    untype.setConnection(&banco.connection());
    untype.setText(QStringLiteral(
        "UPDATE QUIRA_PEC.REGISTRO_ABATE SET ID_TIPIFICACAO = NULL WHERE SEQUENCIA_ABATE = 105"));
    untype.execute();

    const report::Document document = print();

    ASSERT_EQ(document.pages.size(), 4u) << "three openings and the summary";
    EXPECT_FALSE(texts(document.pages[2]).contains(QStringLiteral("2"))) << "no count of opening 1002";
    EXPECT_EQ(form.FTotalGeral, 8.0);
    EXPECT_EQ(form.template_().ppLblTotalGeral().caption, QStringLiteral("8"));
}

// A 15-digit ear tag in the SISBOV cell and a 3-digit lot in the lots grid print whole: every run of them
// lies inside the box it is clipped to, so no digit is cut off.
TEST_F(R10PrintTest, LongEarTagsAndLotsPrintWholeInTheirCells) {
    data::Query update;
    update.setConnection(&banco.connection());
    update.setText(
        QStringLiteral("UPDATE QUIRA_PEC.DIA SET NUMERO_DIA = '105471643168641' WHERE ID_DIA = 1101"));
    update.execute();
    update.setText(
        QStringLiteral("UPDATE QUIRA_PEC.LOTE_ABATE SET SEQUENCIA = 146 WHERE ID_LOTE_ABATE = 901"));
    update.execute();

    const report::Document document = print();

    const report::TextMetrics metrics;
    const auto printedWhole = [&](const QString& number) {
        int whole = 0;
        for (const report::Primitive& item : document.pages[0].items) {
            const auto* run = std::get_if<report::TextRun>(&item);
            if (run == nullptr || run->text != number)
                continue;
            const double left = run->baseline.x();
            const double right = left + metrics.widthMm(run->text, run->font);
            const bool inside =
                !run->clip || (left >= run->clip->left() - 1e-6 && right <= run->clip->right() + 1e-6);
            EXPECT_TRUE(inside) << number.toStdString() << " at " << run->font.pointSize << " pt spans "
                                << left << " to " << right << " mm in a cell from " << run->clip->left()
                                << " to " << run->clip->right();
            whole += inside ? 1 : 0;
        }
        return whole;
    };
    EXPECT_GE(printedWhole(QStringLiteral("105471643168641")), 1) << "the SISBOV cells of animal 101";
    // The lots grid of the chamber block, and the lot column of each reading of lot 146.
    EXPECT_GE(printedWhole(QStringLiteral("146")), 2);
}

// The first page as a user sees it, against an image reviewed by eye: the same pixels but for a sliver (the
// emission date is today's).
TEST_F(R10PrintTest, FirstPageLooksAsReviewed) {
    const QString path = folder.filePath(QStringLiteral("r10.png"));
    ASSERT_EQ(form.writeReport({path, 50, {}}), TF_RMapaRegistroPHV6::RunOutcome::Written);
    const QImage page =
        QImage(folder.filePath(QStringLiteral("r10-1.png"))).convertToFormat(QImage::Format_RGB32);
    const QImage reviewed =
        QImage(QStringLiteral(R10_REFERENCE_DIR "/r10-page1.png")).convertToFormat(QImage::Format_RGB32);
    if (qEnvironmentVariableIsSet("R10_WRITE_REFERENCE"))
        page.save(QStringLiteral(R10_REFERENCE_DIR "/r10-page1.png"));
    ASSERT_EQ(page.size(), reviewed.size());
    qint64 differing = 0;
    for (int y = 0; y < page.height(); ++y) {
        for (int x = 0; x < page.width(); ++x) {
            const QRgb a = page.pixel(x, y);
            const QRgb b = reviewed.pixel(x, y);
            differing += std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) +
                                     std::abs(qBlue(a) - qBlue(b)) >
                                 96
                             ? 1
                             : 0;
        }
    }
    EXPECT_LT(static_cast<double>(differing) / (page.width() * page.height()), 0.005);
}

// Imprime runs the report and hands it to the print dialog, with no preview; here the dialog prints to a
// file.
TEST_F(R10PrintTest, ImprimePrintsThroughThePrintDialog) {
    const QString path = folder.filePath(QStringLiteral("impresso.pdf"));
    caixas.script([&path](QDialog& dialog) {
        auto& printDialog = dynamic_cast<QPrintDialog&>(dialog);
        printDialog.printer()->setOutputFormat(QPrinter::PdfFormat);
        printDialog.printer()->setOutputFileName(path);
        return int{QDialog::Accepted};
    });
    form.findChild<QToolButton*>(QStringLiteral("B_Imprime"))->click();
    EXPECT_EQ(caixas.pendingAnswers(), 0u);
    EXPECT_TRUE(caixas.messages().empty());
    EXPECT_GT(QFileInfo(path).size(), 1000);

    caixas.script([](QDialog&) { return int{QDialog::Rejected}; });
    const QString cancelled = folder.filePath(QStringLiteral("cancelado.pdf"));
    form.findChild<QToolButton*>(QStringLiteral("B_Imprime"))->click();
    EXPECT_FALSE(QFile::exists(cancelled));
}

// Keys 5 and 6 hold each origin of the half carcasses printed and each anomaly code once, with the number
// of its occurrences, whatever the number of footers that read them.
TEST_F(R10PrintTest, TheLegendsReadTheCodesOfTheWholeReport) {
    print();
    EXPECT_EQ(stagedLegendCodes(),
              (QStringList{"5 CHN 1", "5 MI 4", "5 UE 5", "6 HEM 2", "6 PHA 1", "6 ZZZ 1"}));
}

// 03/12/2026's one opening prints no totals, so no footer stages the codes: the summary still reads that
// day's, not the reasons the 05/12/2026 report left in the table.
TEST_F(R10PrintTest, ADayWhoseOpeningsPrintNoTotalsShowsNoReasonOfTheRunBefore) {
    QStringList before;
    for (const report::Page& page : print().pages)
        before += texts(page);
    ASSERT_TRUE(before.contains(QStringLiteral("Motivo Desclassificações")));

    control<ui::DateEdit>("cxDateEditDataAbate")->setDate(QDate(2026, 12, 3));
    QStringList after;
    for (const report::Page& page : print().pages)
        after += texts(page);
    EXPECT_FALSE(after.contains(QStringLiteral("Motivo Desclassificações")));
    EXPECT_EQ(stagedLegendCodes(), (QStringList{"5 UE 2"}));
}

TEST_F(R10PrintTest, ADatabaseErrorInAHookEndsTheRunWithItsMessage) {
    const QString path = folder.filePath(QStringLiteral("falha.pdf"));
    EXPECT_THROW(form.writeReport({path, 150, [this](int) { banco.connection().close(); }}), std::exception);
    EXPECT_FALSE(QFile::exists(path));
}

}  // namespace
}  // namespace r10::ph_record
