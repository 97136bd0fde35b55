#include "platform/report/output/PrinterOutput.h"

#include <QPainter>
#include <algorithm>

#include "platform/report/output/FileOutput.h"
#include "platform/report/output/PageRenderer.h"
#include "platform/report/template/ReportError.h"

namespace r10::report {

namespace {

// Pages `from` to `to` (0-based) of `document` with the outline's entries on them, each at most one level
// below the entry kept before it, so that one whose parent lies outside the range still has a place.
Document pagesOf(const Document& document, int from, int to) {
    Document part;
    part.name = document.name;
    part.properties = document.properties;
    part.pages.assign(document.pages.begin() + from, document.pages.begin() + to + 1);
    for (const OutlineEntry& entry : document.outline) {
        if (entry.page >= from && entry.page <= to) {
            const int deepest = part.outline.empty() ? 0 : part.outline.back().level + 1;
            part.outline.push_back(
                {entry.title, std::min(entry.level, deepest), entry.page - from, entry.topMm});
        }
    }
    return part;
}

}  // namespace

void PrinterOutput::print(const Document& document, QPrinter& printer) {
    if (document.pages.empty()) {
        throw ReportError("O relatório não tem páginas para imprimir");
    }
    const int last = static_cast<int>(document.pages.size());
    const bool ranged = printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0;
    const int from = ranged ? printer.fromPage() : 1;
    const int to = ranged ? std::min(printer.toPage(), last) : last;

    // Printing to a PDF file writes the file a PDF of the report is, bookmarks and properties with it, which
    // Qt's printer cannot.
    if (printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty()) {
        FileOutput::writePdf(pagesOf(document, from - 1, to - 1), printer.outputFileName());
        return;
    }

    printer.setDocName(document.name);
    printer.setFullPage(true);
    printer.setPageLayout(PageRenderer::pageLayout(document.pages[static_cast<std::size_t>(from - 1)]));
    QPainter painter;
    if (!painter.begin(&printer)) {
        throw ReportError(QStringLiteral("A impressora %1 não iniciou a impressão")
                              .arg(printer.printerName())
                              .toStdString());
    }
    const double dotsPerMm = printer.resolution() / 25.4;
    for (int number = from; number <= to; ++number) {
        const Page& page = document.pages[static_cast<std::size_t>(number - 1)];
        if (number > from) {
            printer.setPageLayout(PageRenderer::pageLayout(page));
            printer.newPage();
        }
        PageRenderer::paint(painter, page, dotsPerMm);
    }
    painter.end();
}

}  // namespace r10::report
