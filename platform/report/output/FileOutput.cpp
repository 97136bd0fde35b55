#include "platform/report/output/FileOutput.h"

#include <sys/stat.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>
#include <QStandardPaths>
#include <QTemporaryFile>
#include <filesystem>
#include <memory>
#include <system_error>
#include <vector>

#include "platform/report/output/PageRenderer.h"
#include "platform/report/output/PdfRewrite.h"
#include "platform/report/template/ReportError.h"

namespace r10::report {

namespace {

// 1200 dpi keeps every position within 0.02 mm, well under what the eye or a printer resolves.
constexpr int kPdfDotsPerInch = 1200;

[[noreturn]] void cannotWrite(const QString& path, const QString& why) {
    throw ReportError(QStringLiteral("cannot write %1: %2").arg(path, why).toStdString());
}

// The permissions a file the program creates gets (0666 less the umask), which a temporary file does not
// have (it is the owner's only).
std::filesystem::perms newFilePermissions() {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return static_cast<std::filesystem::perms>(0666 & ~mask);
}

std::vector<PdfBookmark> bookmarksOf(const Document& document) {
    std::vector<PdfBookmark> bookmarks;
    bookmarks.reserve(document.outline.size());
    for (const OutlineEntry& entry : document.outline) {
        bookmarks.push_back({entry.title, entry.level, entry.page, entry.topMm});
    }
    return bookmarks;
}

}  // namespace

void FileOutput::writePdf(const Document& document, const QString& path) {
    if (document.pages.empty()) {
        cannotWrite(path, QStringLiteral("the report has no pages"));
    }
    // Written under a name of its own beside the target, which takes the target's name only when complete:
    // a full disk or an interrupted run leaves the report that was there.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        cannotWrite(path, file.errorString());
    }
    // Qt paints into a file of its own, which the last pass reads back: neither holds the document in
    // memory. It is removed with the object, whether or not the report was written.
    QTemporaryFile painted(path + QStringLiteral(".XXXXXX.partial"));
    if (!painted.open()) {
        cannotWrite(path, painted.errorString());
    }
    {
        QPdfWriter writer(&painted);
        writer.setResolution(kPdfDotsPerInch);
        writer.setTitle(document.name);
        // The program that made the document, as a reader's properties dialog names it.
        writer.setCreator(QCoreApplication::applicationName());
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
        painter.end();
    }
    if (!painted.flush() || painted.error() != QFileDevice::NoError) {
        cannotWrite(path, painted.errorString());
    }
    try {
        const DocumentProperties& properties = document.properties;
        rewritePdf(painted.fileName(), file, bookmarksOf(document),
                   {properties.title, properties.subject, properties.author});
    } catch (const ReportError& error) {
        cannotWrite(path, QString::fromStdString(error.what()));
    }
    if (!file.commit()) {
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

void FileOutput::writePngPages(const Document& document, int dotsPerInch, const QString& path) {
    if (document.pages.empty()) {
        cannotWrite(path, QStringLiteral("the report has no pages"));
    }
    // Every page is written under a name of its own first; the pages take their names only once all of
    // them are complete, so a run that fails leaves the pages that were there.
    std::vector<std::unique_ptr<QTemporaryFile>> written;
    for (std::size_t i = 0; i < document.pages.size(); ++i) {
        const QString target = pngPagePath(path, static_cast<int>(i) + 1);
        if (QFileInfo(target).isDir()) {
            cannotWrite(target, QStringLiteral("it is a directory"));
        }
        auto file = std::make_unique<QTemporaryFile>(target + QStringLiteral(".XXXXXX.partial"));
        if (!file->open() || !renderPage(document.pages[i], dotsPerInch).save(file.get(), "PNG") ||
            !file->flush()) {
            cannotWrite(target, file->errorString());
        }
        written.push_back(std::move(file));
    }
    const std::filesystem::perms permissions = newFilePermissions();
    for (std::size_t i = 0; i < written.size(); ++i) {
        const QString target = pngPagePath(path, static_cast<int>(i) + 1);
        written[i]->close();
        std::error_code failed;
        std::filesystem::permissions(written[i]->fileName().toStdString(), permissions, failed);
        if (!failed)
            std::filesystem::rename(written[i]->fileName().toStdString(), target.toStdString(), failed);
        if (failed) {
            cannotWrite(target, QString::fromStdString(failed.message()));
        }
        written[i]->setAutoRemove(false);
    }
    // The pages of an earlier, longer run of the same name are no part of this report.
    for (int stale = static_cast<int>(document.pages.size()) + 1; QFile::exists(pngPagePath(path, stale));
         ++stale) {
        if (!QFile::remove(pngPagePath(path, stale))) {
            cannotWrite(pngPagePath(path, stale),
                        QStringLiteral("an earlier page of that name cannot be removed"));
        }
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
