#include "platform/report/output/PrinterOutput.h"

#include <QPainter>

#include "platform/report/output/PageRenderer.h"
#include "platform/report/template/ReportError.h"

namespace r10::report {

void PrinterOutput::print(const Document& document, QPrinter& printer) {
    if (document.pages.empty()) {
        throw ReportError("O relatório não tem páginas para imprimir");
    }
    const int last = static_cast<int>(document.pages.size());
    const bool ranged = printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0;
    const int from = ranged ? printer.fromPage() : 1;
    const int to = ranged ? std::min(printer.toPage(), last) : last;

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
