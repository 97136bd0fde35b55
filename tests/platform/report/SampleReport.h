// A synthetic A4 landscape report in the shape of a readings table: a page header with a picture and a title,
// a two-column subreport of rows with boxed cells, and a page footer with the page number. Used by the output
// tests.
#pragma once

#include <memory>

#include "platform/report/template/DBText.h"
#include "platform/report/template/Image.h"
#include "platform/report/template/Label.h"
#include "platform/report/template/Line.h"
#include "platform/report/template/Report.h"
#include "platform/report/template/Shape.h"
#include "platform/report/template/SubReport.h"
#include "platform/report/template/SystemVariable.h"
#include "tests/platform/report/ReportTestSupport.h"

namespace r10::report::testing {

// Owns the two pipelines and the report that reads them. The report keeps raw pointers to its
// neighbours here, and the subreport's texts point at readings_, so the object must stay where it
// was built and outlive any document generation that uses report().
class SampleReport {
public:
    // The single master row has ID 1 and rowsOf gives every reading ID 1 too, so the link lets all
    // of them through and `readings` alone sets how many rows print. With 0 the subreport has
    // nothing to print, while the page header and footer remain.
    explicit SampleReport(int readings)
        : master_(QStringLiteral("master"), {QStringLiteral("ID"), QStringLiteral("CAMARA")},
                  {{1, QString::fromUtf8("Câmara 07 - Resfriamento")}}),
          readings_(QStringLiteral("readings"),
                    {QStringLiteral("ID"), QStringLiteral("LOTE"), QStringLiteral("BANDA"),
                     QStringLiteral("VALOR_PH"), QStringLiteral("STATUS")},
                    rowsOf(readings), master_, QStringLiteral("ID")),
          report_(QStringLiteral("sample")) {
        report_.masterPipeline = &master_;
        buildHeader();
        buildReadings();
        Band& footer = report_.addBand(BandKind::PageFooter, QStringLiteral("footer"), 10);
        SystemVariable& page = footer.add<SystemVariable>(QStringLiteral("page"));
        page.kind = SystemVariable::Kind::PageNumberDescriptive;
        page.geometry = QRectF(260, 4, 20, 4);
        page.style.font.pointSize = 8;
    }

    Report& report() { return report_; }

private:
    static std::vector<QVariantList> rowsOf(int readings) {
        std::vector<QVariantList> rows;
        for (int i = 0; i < readings; ++i) {
            // Values follow from the index, so two samples of the same size are equal. Rows 0 to
            // 19 get lot 100 and row 20 starts lot 101; the pH climbs from 5.4 to 6.2 and starts
            // over at row 9; rows 0, 7, 14 and so on carry the long status.
            rows.push_back(
                {1, 100 + i / 20, i % 2 ? QStringLiteral("B") : QStringLiteral("A"), 5.4 + (i % 9) * 0.1,
                 i % 7 == 0 ? QString::fromUtf8("Mercado Interno, Lista Trace, Cota Hilton, União Europeia")
                            : QStringLiteral("Mercado Interno")});
        }
        return rows;
    }

    void buildHeader() {
        Band& header = report_.addBand(BandKind::PageHeader, QStringLiteral("header"), 30);
        Image& logo = header.add<Image>(QStringLiteral("logo"));
        // The picture is 90 by 60 pixels and the box 45 by 16 mm, so height is the tighter side:
        // scaled to fit with its proportions kept, it comes out 24 by 16 mm.
        logo.geometry = QRectF(0, 1, 45, 16);
        logo.picture = QImage(90, 60, QImage::Format_RGB32);
        logo.picture.fill(QColor(0x20, 0x60, 0xa0));
        Label& title = header.add<Label>(QStringLiteral("title"));
        title.caption = QString::fromUtf8("Registro de pH em Meias Carcaças");
        // The right edge is at 200 + 83.6 = 283.6 mm. A right-aligned label keeps that edge, and a
        // caption wider than the box grows to the left.
        title.geometry = QRectF(200, 11, 83.6, 6);
        title.style.alignment = Alignment::Right;
        title.style.font.pointSize = 14;
        title.style.font.bold = true;
        // Added before the chamber text because components are drawn in the order added; the other
        // way round the grey fill would cover the text.
        Shape& bar = header.add<Shape>(QStringLiteral("bar"));
        bar.geometry = QRectF(0, 20, 284.3, 6);
        bar.fill = QColor(0xC0, 0xC0, 0xC0);
        bar.outline = QColor(0xC0, 0xC0, 0xC0);
        DBText& chamber = header.add<DBText>(QStringLiteral("chamber"));
        chamber.pipeline = &master_;
        chamber.field = QStringLiteral("CAMARA");
        chamber.geometry = QRectF(2, 21, 100, 5);
        chamber.style.font.pointSize = 9;
        chamber.style.font.bold = true;
    }

    void buildReadings() {
        SubReport& table = report_.addBand(BandKind::Detail, QStringLiteral("detail"), 4)
                               .add<SubReport>(QStringLiteral("table"));
        table.pipeline = &readings_;
        table.geometry = QRectF(0, 0, 284.3, 4);
        // The cells below end at 38 + 100 = 138 mm, so the second column at 142.748 leaves a gap
        // of 4.748 mm and ends at 280.748, inside the 284.3 mm of the table. Widening a cell means
        // checking both sums.
        table.columnLefts = {0, 142.748};
        Band& header = table.addBand(BandKind::ColumnHeader, QStringLiteral("columnHeader"), 7.144);
        Band& row = table.addBand(BandKind::Detail, QStringLiteral("row"), 3.704);
        const struct {
            const char* caption;
            const char* field;
            double left;
            double width;
            const char* format;
        } columns[] = {{"Lote", "LOTE", 0, 12, ""},
                       {"Banda", "BANDA", 12, 12, ""},
                       {"pH", "VALOR_PH", 24, 14, "#,0.00;-#,0.00"},
                       {"Conforme Para", "STATUS", 38, 100, ""}};
        for (const auto& column : columns) {
            Shape& headerCell = header.add<Shape>(QStringLiteral("h%1").arg(column.field));
            headerCell.geometry = QRectF(column.left, 0, column.width, 7.144);
            Label& caption = header.add<Label>(QStringLiteral("c%1").arg(column.field));
            caption.caption = QString::fromUtf8(column.caption);
            caption.geometry = QRectF(column.left + 1, 3.704, column.width - 2, 3);
            caption.style.font.pointSize = 7;
            caption.style.font.bold = true;
            // The box goes in before its text so that the text is drawn over it. At 3.175 mm in a
            // band of 3.704 it leaves 0.529 mm between one row's box and the next.
            Shape& cell = row.add<Shape>(QStringLiteral("r%1").arg(column.field));
            cell.geometry = QRectF(column.left, 0, column.width, 3.175);
            DBText& value = row.add<DBText>(QStringLiteral("t%1").arg(column.field));
            value.pipeline = &readings_;
            value.field = QString::fromLatin1(column.field);
            value.displayFormat = QString::fromLatin1(column.format);
            // Top 0.265 plus height 2.91 ends at 3.175, exactly the bottom of the cell, and the
            // text is inset 0.5 mm on either side.
            value.geometry = QRectF(column.left + 0.5, 0.265, column.width - 1, 2.91);
            value.wordWrap = true;
            value.style.font.pointSize = 6;
            value.style.alignment = Alignment::Center;
        }
    }

    // Declared before readings_, which is constructed with a reference to it and compares its
    // current ID each time the rows are read from the start.
    MemoryPipeline master_;
    LinkedPipeline readings_;
    Report report_;
};

}  // namespace r10::report::testing
