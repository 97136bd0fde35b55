// Writing a generated report to files: a PDF of all pages (fonts embedded, the outline as its bookmarks, the
// document's properties as its own), PNG pages at a resolution, and
// the file names proposed in the user's documents folder. A file is replaced only by a complete one: each is
// written under a name of its own beside its target and renamed when complete.
#pragma once

#include <QImage>
#include <QString>

#include "platform/report/layout/DisplayList.h"

namespace r10::report {

class FileOutput {
public:
    // Throws ReportError when the file cannot be written.
    static void writePdf(const Document& document, const QString& path);
    static QImage renderPage(const Page& page, int dotsPerInch);
    // Every page as "NAME-1.png", "NAME-2.png"... (pngPagePath); the pages of an earlier run beyond the last
    // are removed. A run that fails replaces no page.
    static void writePngPages(const Document& document, int dotsPerInch, const QString& path);
    // Where page `number` (1-based) of a report written as PNG pages to "NAME.png" goes: "NAME-1.png"...
    static QString pngPagePath(const QString& path, int number);

    // "Report.pdf" and "ReportArchive.raf" in the user's documents folder.
    static QString proposedPdfPath();
    static QString proposedArchivePath();
};

}  // namespace r10::report
