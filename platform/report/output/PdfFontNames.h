// Qt embeds only the glyphs a PDF uses and names each embedded font program "ABCDEF+Family", but writes the
// font's /BaseFont without that tag, so readers (pdffonts, preflight checks) take the font for a full
// embedding. This puts the tag on /BaseFont as the PDF format asks for subsets.
#pragma once

#include <QByteArray>

namespace r10::report {

// The same PDF with every /BaseFont whose descriptor names a tagged subset given the same tag, and the
// cross-reference table moved to the new object offsets. A file whose layout is not the single-table form
// Qt writes comes back unchanged: still a valid PDF, only without the subset mark.
QByteArray markFontSubsets(const QByteArray& pdf);

}  // namespace r10::report
