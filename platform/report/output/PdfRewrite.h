// The last pass over a PDF that Qt painted, done by qpdf from the painted file, so that no step of writing a
// report holds the whole document in memory.
//
// Qt embeds only the glyphs a PDF uses and names each embedded font program "ABCDEF+Family", but writes the
// font's /BaseFont without that tag, so readers (pdffonts, preflight checks) take the font for a full
// embedding. The pass puts the tag on /BaseFont as the PDF format asks for subsets.
//
// Qt's writer has no outline either: the pass writes the report's outline as the PDF's bookmarks, and the
// document's properties into its information dictionary.
//
// This unit compiles as C++17 under clang (qpdf's headers), so it takes plain types of its own rather than
// the display list's.
#pragma once

#include <QIODevice>
#include <QString>
#include <vector>

namespace r10::report {

struct PdfBookmark {
    QString title;
    int level = 0;       // 0 outermost; under the last bookmark before it one level up
    int page = 0;        // 0-based
    double topMm = 0.0;  // from the top of the page
};

// What the PDF says it is; an empty text leaves the painted file's entry (or its absence) as it is.
struct PdfInfo {
    QString title;
    QString subject;
    QString author;
};

// Writes the PDF in the file `painted` to `target`, every /BaseFont whose descriptor names a tagged subset
// given the same tag, with `bookmarks` as its outline (open, shown when the file opens) and `info` in its
// information dictionary; the page content is copied as it is. Throws ReportError when the file cannot be
// read as a PDF, a bookmark leads to a page it does not have, or `target` refuses a write.
void rewritePdf(const QString& painted, QIODevice& target, const std::vector<PdfBookmark>& bookmarks = {},
                const PdfInfo& info = {});

}  // namespace r10::report
