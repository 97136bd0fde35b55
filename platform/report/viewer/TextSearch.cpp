#include "platform/report/viewer/TextSearch.h"

#include <algorithm>
#include <variant>

namespace r10::report {

namespace {

// Where a character of the folded text came from: the text run (its place among the page's runs) and the
// character's index in the run's text; a separator between runs comes from no run.
struct Origin {
    int run = -1;
    qsizetype index = 0;
};

// The folded text of a page (or of the query) with the origin of each of its characters.
class FoldedText {
public:
    // Appends `text`, a space before it when it follows another run, as the search compares it: case folded,
    // accents dropped, every run of white space one space.
    void append(const QString& text, int run) {
        if (!text_.isEmpty() && !lastWasSpace_) {
            add(QLatin1Char(' '), Origin{});
            lastWasSpace_ = true;
        }
        for (qsizetype index = 0; index < text.size(); ++index) {
            const QChar unit = text[index];
            const Origin origin{run, index};
            if (unit.isSpace()) {
                if (!lastWasSpace_) {
                    add(QLatin1Char(' '), origin);
                    lastWasSpace_ = true;
                }
                continue;
            }
            lastWasSpace_ = false;
            if (unit.unicode() < 0x80) {
                // Most of a report is ASCII; it needs no decomposition.
                add(unit.toLower(), origin);
                continue;
            }
            const qsizetype length = unit.isHighSurrogate() && index + 1 < text.size() ? 2 : 1;
            // Decomposed, an accented letter is its base letter followed by non-spacing marks, which go.
            const QString decomposed = text.mid(index, length).normalized(QString::NormalizationForm_D);
            QString kept;
            for (const QChar part : decomposed) {
                if (part.category() != QChar::Mark_NonSpacing) {
                    kept.append(part);
                }
            }
            // Upper case first: its full mapping turns a letter such as ß into two ("SS"), which a simple
            // case folding keeps as one.
            for (const QChar part : kept.toUpper().toLower()) {
                add(part, origin);
            }
            index += length - 1;
        }
    }

    const QString& text() const { return text_; }
    const Origin& origin(qsizetype position) const { return origins_[static_cast<std::size_t>(position)]; }

private:
    void add(QChar unit, Origin origin) {
        text_.append(unit);
        origins_.push_back(origin);
    }

    QString text_;
    std::vector<Origin> origins_;
    bool lastWasSpace_ = false;
};

// The characters of `text` from `start`, `length` long, as a box on the paper.
QRectF boxOf(const TextRun& run, qsizetype start, qsizetype length, const TextMetrics& metrics) {
    const double left = run.baseline.x() + metrics.widthMm(run.text.left(start), run.font);
    const double right = run.baseline.x() + metrics.widthMm(run.text.left(start + length), run.font);
    const double top = run.baseline.y() - metrics.ascentMm(run.font);
    const QRectF box(left, top, right - left, metrics.lineHeightMm(run.font));
    return run.clip ? box.intersected(*run.clip) : box;
}

}  // namespace

TextSearch::TextSearch(const QString& query) {
    FoldedText folded;
    folded.append(query, 0);
    query_ = folded.text().trimmed();
}

std::vector<TextMatch> TextSearch::find(const Page& page, int pageIndex) const {
    std::vector<TextMatch> matches;
    if (empty()) {
        return matches;
    }
    // The runs are read by value from the packed page: they are kept while their matches are found.
    std::vector<TextRun> runs;
    std::vector<std::size_t> items;
    FoldedText folded;
    for (std::size_t item = 0; item < page.items.size(); ++item) {
        Primitive primitive = page.items[item];
        if (auto* run = std::get_if<TextRun>(&primitive)) {
            folded.append(run->text, static_cast<int>(runs.size()));
            runs.push_back(std::move(*run));
            items.push_back(item);
        }
    }
    const QString& text = folded.text();
    for (qsizetype at = text.indexOf(query_); at >= 0; at = text.indexOf(query_, at + query_.size())) {
        TextMatch match{pageIndex, {}};
        int run = -1;
        qsizetype start = 0;
        qsizetype end = 0;
        const auto closePiece = [&] {
            if (run >= 0) {
                const TextRun& textRun = runs[static_cast<std::size_t>(run)];
                // Accents written as marks after their letter fold to nothing, and belong to the match.
                while (end < textRun.text.size() && textRun.text[end].category() == QChar::Mark_NonSpacing) {
                    ++end;
                }
                match.pieces.push_back(MatchPiece{items[static_cast<std::size_t>(run)], start, end - start,
                                                  boxOf(textRun, start, end - start, metrics_)});
            }
        };
        for (qsizetype position = at; position < at + query_.size(); ++position) {
            const Origin& origin = folded.origin(position);
            if (origin.run < 0) {
                continue;
            }
            const QString& source = runs[static_cast<std::size_t>(origin.run)].text;
            // A character outside the BMP is two units of the run's text.
            const qsizetype after = origin.index + (source[origin.index].isHighSurrogate() ? 2 : 1);
            if (origin.run != run) {
                closePiece();
                run = origin.run;
                start = origin.index;
            }
            end = std::min(after, source.size());
        }
        closePiece();
        matches.push_back(std::move(match));
    }
    return matches;
}

}  // namespace r10::report
