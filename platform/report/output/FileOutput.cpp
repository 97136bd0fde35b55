/*
 * Writes the pages of a finished report as one PDF or as single PNG images, and builds the file
 * paths for them. Both outputs leave the drawing to PageRenderer and differ in the device and the
 * dots per millimetre they hand it. The PDF is completed in memory, passed through markFontSubsets
 * and only then written to the file.
 */
#include "platform/report/output/FileOutput.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QPdfWriter>
#include <QStandardPaths>

#include "platform/report/output/PageRenderer.h"
#include "platform/report/output/PdfFontNames.h"
#include "platform/report/template/ReportError.h"

namespace r10::report {

namespace {

// 1200 dpi keeps every position within 0.02 mm, well under what the eye or a printer resolves.
constexpr int kPdfDotsPerInch = 1200;

[[noreturn]] void cannotWrite(const QString& path, const QString& why) {
    throw ReportError(QStringLiteral("cannot write %1: %2").arg(path, why).toStdString());
}

}  // namespace

void FileOutput::writePdf(const Document& document, const QString& path) {
    if (document.pages.empty()) {
        cannotWrite(path, QStringLiteral("the report has no pages"));
    }
    // Opened before any page is painted, so a path that cannot be written fails without the
    // rendering work.
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        cannotWrite(path, file.errorString());
    }

    QBuffer pdf;
    pdf.open(QIODevice::WriteOnly);
    QPdfWriter writer(&pdf);
    writer.setResolution(kPdfDotsPerInch);
    writer.setTitle(document.name);
    writer.setCreator(QStringLiteral("platform report engine"));
    // A layout applies to the page started after it: the first must be set before the painter
    // begins, each later one before newPage, which lets pages differ in size.
    writer.setPageLayout(PageRenderer::pageLayout(document.pages.front()));
    QPainter painter;
    if (!painter.begin(&writer)) {
        cannotWrite(path, QStringLiteral("the PDF device did not start"));
    }
    for (std::size_t i = 0; i < document.pages.size(); ++i) {
        if (i > 0) {
            writer.setPageLayout(PageRenderer::pageLayout(document.pages[i]));
            writer.newPage();
        }
        PageRenderer::paint(painter, document.pages[i], kPdfDotsPerInch / 25.4);
    }
    // Ending the painter completes the PDF in the buffer; read earlier, the bytes would lack its
    // closing part.
    painter.end();
    const QByteArray marked = markFontSubsets(pdf.data());
    // The flush brings out errors that buffered writing would otherwise hold back, such as a full
    // disk.
    if (file.write(marked) != marked.size() || !file.flush()) {
        cannotWrite(path, file.errorString());
    }
}

QString FileOutput::pngPagePath(const QString& path, int number) {
    const QFileInfo file(path);
    // Only the last suffix is dropped: page 2 of "out/daily.eu.png" goes to "out/daily.eu-2.png".
    return QStringLiteral("%1/%2-%3.png").arg(file.path(), file.completeBaseName()).arg(number);
}

// The size is rounded to whole pixels: a 210 x 297 mm page at 96 dpi has 3.78 dots per millimetre
// and becomes 794 x 1123.
QImage FileOutput::renderPage(const Page& page, int dotsPerInch) {
    const double dotsPerMm = dotsPerInch / 25.4;
    QImage image(qRound(page.sizeMm.width() * dotsPerMm), qRound(page.sizeMm.height() * dotsPerMm),
                 QImage::Format_RGB32);
    // Must be set before painting, because PageRenderer divides by the image's resolution to size
    // its fonts.
    image.setDotsPerMeterX(qRound(dotsPerMm * 1000));
    image.setDotsPerMeterY(qRound(dotsPerMm * 1000));
    // A new QImage holds undefined pixels until it is filled.
    image.fill(Qt::white);
    QPainter painter(&image);
    PageRenderer::paint(painter, page, dotsPerMm);
    return image;
}

void FileOutput::writePng(const Page& page, int dotsPerInch, const QString& path) {
    if (!renderPage(page, dotsPerInch).save(path, "PNG")) {
        cannotWrite(path, QStringLiteral("the PNG could not be saved"));
    }
}

QString FileOutput::proposedPdfPath() {
    return QDir(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation))
        .filePath(QStringLiteral("Report.pdf"));
}

QString FileOutput::proposedArchivePath() {
    return QDir(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation))
        .filePath(QStringLiteral("ReportArchive.raf"));
}

}  // namespace r10::report
