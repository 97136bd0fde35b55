// The last pass over a PDF that Qt painted, done by qpdf from the painted file, so that no step of writing a
// report holds the whole document in memory.
//
// Qt embeds only the glyphs a PDF uses and names each embedded font program "ABCDEF+Family", but writes the
// font's /BaseFont without that tag, so readers (pdffonts, preflight checks) take the font for a full
// embedding. The pass puts the tag on /BaseFont as the PDF format asks for subsets.
#pragma once

#include <QIODevice>
#include <QString>

namespace r10::report {

// Writes the PDF in the file `painted` to `target`, every /BaseFont whose descriptor names a tagged subset
// given the same tag; the page content is copied as it is. Throws ReportError when the file cannot be read
// as a PDF or `target` refuses a write.
void rewritePdf(const QString& painted, QIODevice& target);

}  // namespace r10::report
