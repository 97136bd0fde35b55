// Finds a typed text in the text of generated pages, as a reader looks for it: without regard to case or
// accents ("camara" finds "Câmara"), any run of spaces the same as one. The text runs of a page are read in
// the display list's order as one text, a space between two runs, so a match may go on from one run into
// the next (the lines of a wrapped text, a caption and the value after it). No widget or painter here: the
// find bar asks for the matches and paints their boxes.
#pragma once

#include <QRectF>
#include <QString>
#include <cstddef>
#include <vector>

#include "platform/report/layout/DisplayList.h"
#include "platform/report/layout/TextMetrics.h"

namespace r10::report {

// The part of one text run that a match covers: the run's index among the page's primitives, its
// characters, and the box they take on the paper, in millimetres (inside the run's clip, when it has one).
struct MatchPiece {
    std::size_t item = 0;
    qsizetype start = 0;
    qsizetype length = 0;
    QRectF boxMm;

    friend bool operator==(const MatchPiece&, const MatchPiece&) = default;
};

// One match: its page (from 0) and the runs it covers, in their order.
struct TextMatch {
    int page = 0;
    std::vector<MatchPiece> pieces;
};

class TextSearch {
public:
    explicit TextSearch(const QString& query = QString());

    // The query has nothing to look for (empty, or only spaces).
    bool empty() const { return query_.isEmpty(); }

    // The matches in `page`, numbered `pageIndex`, in reading order; matches do not overlap.
    std::vector<TextMatch> find(const Page& page, int pageIndex) const;

private:
    QString query_;
    TextMetrics metrics_;
};

}  // namespace r10::report
