// The spans of literals and comments that the tokenizer, the parameter scanner and the script splitter
// all skip: where each kind opens and where it ends, closed or not.
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

#include "plantdb/dialect/parser/Lexical.h"

namespace plantdb::dialect {
namespace {

// Checks spanOpening and spanEnd through a table of texts whose span starts at offset 0, followed
// by a test of texts where none opens. Each row is classified by spanOpening first, because
// spanEnd is told the kind and looks for the closer that belongs to it.
struct SpanCase {
    const char* name;
    std::string text;  // a span opens at its first character
    SpanKind kind;
    // Offset one past the span: 5 for 'a;b', whose closing quote is at 4. A line comment leaves
    // the line break out, and an unclosed span runs to the end of the text.
    std::size_t end;
    // A line comment that reaches the end of the text counts as terminated; the other kinds need
    // their closer.
    bool terminated;
};

void PrintTo(const SpanCase& row, std::ostream* out) {
    *out << row.name;
}

class SpanTable : public testing::TestWithParam<SpanCase> {};

TEST_P(SpanTable, OpensAndEnds) {
    const SpanCase& row = GetParam();
    ASSERT_EQ(spanOpening(row.text, 0), row.kind);
    const SpanEnd found = spanEnd(row.text, 0, row.kind);
    EXPECT_EQ(found.end, row.end);
    EXPECT_EQ(found.terminated, row.terminated);
}

using K = SpanKind;

INSTANTIATE_TEST_SUITE_P(
    Spans, SpanTable,
    testing::Values(SpanCase{"String", "'a;b' x", K::String, 5, true},
                    SpanCase{"EmptyString", "'' x", K::String, 2, true},
                    SpanCase{"DoubledQuoteStaysInside", "'it''s' x", K::String, 7, true},
                    SpanCase{"DoubledQuoteJustBeforeTheEnd", "'a''' x", K::String, 5, true},
                    SpanCase{"StringOverLines", "'a\nb' x", K::String, 5, true},
                    SpanCase{"UnterminatedString", "'a:b", K::String, 4, false},
                    SpanCase{"UnterminatedAfterADoubledQuote", "'a''", K::String, 4, false},
                    SpanCase{"QuotedIdentifier", "\"A:B\" x", K::QuotedIdentifier, 5, true},
                    SpanCase{"QuotedIdentifierEndsAtTheNextQuote", "\"a\"\"b\"", K::QuotedIdentifier, 3,
                             true},
                    SpanCase{"UnterminatedQuotedIdentifier", "\"ab", K::QuotedIdentifier, 3, false},
                    SpanCase{"LineCommentStopsBeforeLf", "-- a;\nb", K::LineComment, 5, true},
                    SpanCase{"LineCommentStopsBeforeCr", "-- a;\rb", K::LineComment, 5, true},
                    SpanCase{"LineCommentToTheEnd", "-- a", K::LineComment, 4, true},
                    SpanCase{"BlockCommentOverLines", "/* a;\n*/b", K::BlockComment, 8, true},
                    SpanCase{"Hint", "/*+ INDEX(t) */x", K::BlockComment, 15, true},
                    SpanCase{"OpeningStarDoesNotClose", "/*/ x", K::BlockComment, 5, false},
                    SpanCase{"UnterminatedBlockComment", "/* a", K::BlockComment, 4, false}),
    [](const testing::TestParamInfo<SpanCase>& row) { return std::string(row.param.name); });

TEST(SpanOpening, NoSpanOpensOnCode) {
    for (const char* text : {"", "a", "-", "- -", "-1", "/", "/ *", "*/", ":P"}) {
        EXPECT_EQ(spanOpening(text, 0), std::nullopt) << text;
    }
    EXPECT_EQ(spanOpening("x = 'a'", 4), SpanKind::String);
    // Offset 1 equals the length, so the lookup must accept a position at the end of the text.
    EXPECT_EQ(spanOpening("x", 1), std::nullopt);
}

}  // namespace
}  // namespace plantdb::dialect
