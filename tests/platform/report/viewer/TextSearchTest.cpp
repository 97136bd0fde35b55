// The text search of the find bar: the texts of a page and a query, the matches by run and characters,
// and where their boxes lie on the paper.
#include "platform/report/viewer/TextSearch.h"

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

#include "tests/support/RowNames.h"

namespace r10::report {
namespace {

QString s(const char* text) {
    return QString::fromUtf8(text);
}

// The runs of a page, one a line, with a box after the first: a run's item is its place among all the
// page's primitives, not among its texts.
Page pageOf(const std::vector<const char*>& texts) {
    Page page{QSizeF(297, 210), {}};
    for (std::size_t i = 0; i < texts.size(); ++i) {
        page.items.push_back(TextRun{QPointF(10, 10 + 5.0 * static_cast<double>(i)), s(texts[i]), FontSpec{},
                                     Qt::black, std::nullopt});
        // With three texts the items are text, box, text, text, so the second text is item 2 and
        // the third is item 3. The expected pieces below count this way.
        if (i == 0) {
            page.items.push_back(Box{QRectF(0, 0, 297, 210), std::nullopt, QColor(Qt::black), kThinPenMm});
        }
    }
    return page;
}

// The part of a MatchPiece that can be written down in a table, without its box. Start and length
// count characters of the text as it stands in the run, not of the folded form that is compared.
struct Piece {
    std::size_t item;
    qsizetype start;
    qsizetype length;

    friend bool operator==(const Piece&, const Piece&) = default;
};

// Lets GoogleTest show the pieces in readable form when two lists of matches differ.
std::ostream& operator<<(std::ostream& out, const Piece& piece) {
    return out << "{item " << piece.item << ", " << piece.start << ", " << piece.length << "}";
}

struct SearchCase {
    const char* name;
    std::vector<const char*> texts;
    const char* query;
    // The outer list has one entry per match, the inner one a piece for each run the match
    // touches.
    std::vector<std::vector<Piece>> matches;
};

void PrintTo(const SearchCase& c, std::ostream* out) {
    *out << c.name;
}

class TextSearchTest : public testing::TestWithParam<SearchCase> {};

TEST_P(TextSearchTest, FindsTheMatchesByRunAndCharacters) {
    const SearchCase& c = GetParam();
    // The page number 4 is only handed through: it comes back in each match and takes no part in
    // the search.
    const std::vector<TextMatch> found = TextSearch(s(c.query)).find(pageOf(c.texts), 4);
    std::vector<std::vector<Piece>> matches;
    for (const TextMatch& match : found) {
        EXPECT_EQ(match.page, 4);
        std::vector<Piece> pieces;
        for (const MatchPiece& piece : match.pieces) {
            pieces.push_back(Piece{piece.item, piece.start, piece.length});
        }
        matches.push_back(pieces);
    }
    EXPECT_EQ(matches, c.matches);
}

// Lengths show the way back from folded to original text: "Straße" is 6 characters though it
// matches the 7 of "STRASSE", "Cafe" with a separate accent mark is 5, and "Lote   12" is 9 with
// its three spaces. Neighbouring runs are searched as if one space stood between them, and that
// space belongs to no piece: "carcaca 1054716" gives 7 characters of item 0 and 7 of item 2. After
// a match the search goes on behind it, so "aa" in "aaaaa" is found at 0 and 2 and the last letter
// is left over.
INSTANTIATE_TEST_SUITE_P(
    Cases, TextSearchTest,
    testing::Values(
        SearchCase{"AccentsOfTheTextAreIgnored", {"Câmara 07"}, "camara", {{{0, 0, 6}}}},
        SearchCase{"AccentsAndCaseOfTheQueryAreIgnored", {"Camara 07"}, "CÂMARA", {{{0, 0, 6}}}},
        SearchCase{"CaseOfTheTextIsIgnored", {"Registro de pH em Meias Carcaças"}, "PH EM", {{{0, 12, 5}}}},
        SearchCase{"AMatchSpansTheWordsOfOneText",
                   {"Registro de pH em Meias Carcaças"},
                   "meias carcacas",
                   {{{0, 18, 14}}}},
        SearchCase{"AccentsWrittenAsMarksAreIgnored", {"Cafe\u0301 frio"}, "café", {{{0, 0, 5}}}},
        SearchCase{"ALetterThatFoldsIntoTwo", {"Straße 3"}, "STRASSE", {{{0, 0, 6}}}},
        SearchCase{"SpacesOfTheTextAreOneSpace", {"Lote   12"}, "lote 12", {{{0, 0, 9}}}},
        SearchCase{"SpacesOfTheQueryAreOneSpace", {"Lote 12"}, "  lote    12 ", {{{0, 0, 7}}}},
        SearchCase{"AMatchGoesOnIntoTheNextRun",
                   {"Carcaça", "105471643168641", "Banda B"},
                   "carcaca 1054716",
                   {{{0, 0, 7}, {2, 0, 7}}}},
        SearchCase{"AMatchFromTheMiddleOfARunIntoTheNext",
                   {"Carcaça", "105471643168641", "Banda B"},
                   "643168641 banda b",
                   {{{2, 6, 9}, {3, 0, 7}}}},
        SearchCase{"ARunEndingInASpaceIsFollowedByOneSpace",
                   {"Câmara ", "07"},
                   "camara 07",
                   {{{0, 0, 7}, {2, 0, 2}}}},
        SearchCase{"EveryMatchInOrder", {"Banda A", "Banda B"}, "banda", {{{0, 0, 5}}, {{2, 0, 5}}}},
        SearchCase{"MatchesDoNotOverlap", {"aaaaa"}, "aa", {{{0, 0, 2}}, {{0, 2, 2}}}},
        SearchCase{"NoMatch", {"Câmara 07"}, "camara 08", {}},
        SearchCase{"AnEmptyQueryFindsNothing", {"Câmara 07"}, "", {}},
        SearchCase{"AQueryOfSpacesFindsNothing", {"Câmara 07"}, "   ", {}}),
    r10::test::RowName());

// A match's box is where its characters are painted: from the run's baseline, as wide as they measure,
// the line's height about the baseline, and never outside the run's clip.
TEST(TextSearchBoxes, LieOverTheCharactersOfTheMatch) {
    const FontSpec font{QStringLiteral("Arial"), 10, true, false};
    // The clip spans 40 to 70 mm across, while the second run starts at 45, so 25 mm of it can
    // show. The first run has no clip.
    const QRectF clip(40, 40, 30, 8);
    Page page{QSizeF(297, 210), {}};
    page.items.push_back(TextRun{QPointF(20, 30), s("Banda B"), font, Qt::black, std::nullopt});
    page.items.push_back(TextRun{QPointF(45, 45), s("Câmara 07 com texto longo"), font, Qt::black, clip});
    const TextMetrics metrics;

    // The query also folds case here: "banda" finds the "Banda" of the first run, whose baseline
    // lies at y = 30.
    const std::vector<TextMatch> banda = TextSearch(s("banda")).find(page, 0);
    ASSERT_EQ(banda.size(), 1u);
    const QRectF first = banda[0].pieces.at(0).boxMm;
    EXPECT_DOUBLE_EQ(first.left(), 20);
    EXPECT_DOUBLE_EQ(first.right(), 20 + metrics.widthMm(s("Banda"), font));
    EXPECT_DOUBLE_EQ(first.top(), 30 - metrics.ascentMm(font));
    EXPECT_DOUBLE_EQ(first.height(), metrics.lineHeightMm(font));

    const std::vector<TextMatch> side = TextSearch(s("b")).find(page, 0);
    // "Banda B" holds the letter twice and the second run not at all, so the second match is the
    // single B at the end.
    ASSERT_EQ(side.size(), 2u);
    const QRectF last = side[1].pieces.at(0).boxMm;
    // The left edge is the run's start plus the width of what stands before the match, including
    // the space.
    EXPECT_DOUBLE_EQ(last.left(), 20 + metrics.widthMm(s("Banda "), font));
    EXPECT_DOUBLE_EQ(last.right(), 20 + metrics.widthMm(s("Banda B"), font));

    const std::vector<TextMatch> clipped = TextSearch(s("07 com texto longo")).find(page, 0);
    ASSERT_EQ(clipped.size(), 1u);
    const QRectF inside = clipped[0].pieces.at(0).boxMm;
    // The offset counts from the run's start at 45, not from the clip's left edge at 40.
    EXPECT_DOUBLE_EQ(inside.left(), 45 + metrics.widthMm(s("Câmara "), font));
    EXPECT_DOUBLE_EQ(inside.right(), clip.right()) << "the rest of the text is clipped away";
    // Only a bound is checked, since the box starts at the higher of two lines, baseline less
    // ascent or clip, only as far as the clip allows.
    EXPECT_GE(inside.top(), clip.top());
}

}  // namespace
}  // namespace r10::report
