// The tokenizer: token kinds and texts, and positions counted in characters across line breaks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "plantdb/dialect/parser/Tokenizer.h"
#include "tests/support/RowNames.h"

namespace plantdb::dialect {
namespace {

// The text is what the token carries, not its source spelling: 'it''s' is expected as it's, and
// :Chave as Chave. Line and column both start at 1 and point at the token's first source
// character, the opening quote or the colon included.
struct Expected {
    TokenKind kind;
    std::string text;
    int line;
    int column;
};

struct TokenizeCase {
    const char* name;
    std::string text;
    std::vector<Expected> tokens;  // End excluded
};

// GoogleTest finds this overload through the namespace of its argument and prints the case by
// name; without it a failure would show the struct as raw bytes.
void PrintTo(const TokenizeCase& row, std::ostream* out) {
    *out << row.name;
}

class TokenizerTable : public testing::TestWithParam<TokenizeCase> {};

TEST_P(TokenizerTable, CutsTokensWithPositions) {
    const TokenizeCase& c = GetParam();
    const std::vector<Token> tokens = tokenize(c.text);
    // The extra token is the closing End. The check is an ASSERT because the loop below indexes
    // tokens by the expected count and would read past the end of a shorter result.
    ASSERT_EQ(tokens.size(), c.tokens.size() + 1);
    for (std::size_t i = 0; i < c.tokens.size(); ++i) {
        // Adds the token's index to a failure message, since a long row such as Operators compares
        // the same fields many times over.
        SCOPED_TRACE(i);
        EXPECT_EQ(tokens[i].kind, c.tokens[i].kind);
        EXPECT_EQ(tokens[i].text, c.tokens[i].text);
        EXPECT_EQ(tokens[i].pos.line, c.tokens[i].line);
        EXPECT_EQ(tokens[i].pos.column, c.tokens[i].column);
    }
    EXPECT_EQ(tokens.back().kind, TokenKind::End);
}

using K = TokenKind;

INSTANTIATE_TEST_SUITE_P(
    Tokens, TokenizerTable,
    testing::Values(
        TokenizeCase{"Names",
                     R"(l.data a1_$# "Quoted Name")",
                     {{K::Word, "l", 1, 1},
                      {K::Symbol, ".", 1, 2},
                      {K::Word, "data", 1, 3},
                      {K::Word, "a1_$#", 1, 8},
                      {K::QuotedIdentifier, "Quoted Name", 1, 14}}},
        TokenizeCase{"Strings",
                     "'it''s' '' 'Descrição'",
                     {{K::String, "it's", 1, 1}, {K::String, "", 1, 9}, {K::String, "Descrição", 1, 12}}},
        TokenizeCase{"Numbers",
                     "123 1.5 .5 7. 1E3 1.5e-3 1E x",
                     {{K::Number, "123", 1, 1},
                      {K::Number, "1.5", 1, 5},
                      {K::Number, ".5", 1, 9},
                      {K::Number, "7.", 1, 12},
                      {K::Number, "1E3", 1, 15},
                      {K::Number, "1.5e-3", 1, 19},
                      {K::Number, "1", 1, 26},
                      {K::Word, "E", 1, 27},
                      {K::Word, "x", 1, 29}}},
        TokenizeCase{"Parameters",
                     ":Chave :1 :=",
                     {{K::Parameter, "Chave", 1, 1}, {K::Parameter, "1", 1, 8}, {K::Symbol, ":=", 1, 11}}},
        TokenizeCase{"Operators",
                     "a||b<>c!=d^=e<=f>=g(+)",
                     {{K::Word, "a", 1, 1},
                      {K::Symbol, "||", 1, 2},
                      {K::Word, "b", 1, 4},
                      {K::Symbol, "<>", 1, 5},
                      {K::Word, "c", 1, 7},
                      {K::Symbol, "!=", 1, 8},
                      {K::Word, "d", 1, 10},
                      {K::Symbol, "^=", 1, 11},
                      {K::Word, "e", 1, 13},
                      {K::Symbol, "<=", 1, 14},
                      {K::Word, "f", 1, 16},
                      {K::Symbol, ">=", 1, 17},
                      {K::Word, "g", 1, 19},
                      {K::Symbol, "(", 1, 20},
                      {K::Symbol, "+", 1, 21},
                      {K::Symbol, ")", 1, 22}}},
        TokenizeCase{
            "LineBreaks",
            "a\r\nb\rc\nd",
            {{K::Word, "a", 1, 1}, {K::Word, "b", 2, 1}, {K::Word, "c", 3, 1}, {K::Word, "d", 4, 1}}},
        TokenizeCase{"ColumnsCountCharacters",
                     "'Descrição' x",
                     {{K::String, "Descrição", 1, 1}, {K::Word, "x", 1, 13}}},
        TokenizeCase{
            "CommentsSkipped",
            "select /*+ hint */ a -- note\n/* Clausula WHERE */ b/*PRG#8431*/c",
            {{K::Word, "select", 1, 1}, {K::Word, "a", 1, 20}, {K::Word, "b", 2, 22}, {K::Word, "c", 2, 35}}},
        TokenizeCase{"LineCommentEndsAtACarriageReturn",
                     "a -- :note\rb",
                     {{K::Word, "a", 1, 1}, {K::Word, "b", 2, 1}}},
        TokenizeCase{"QuotedNamesAreNotDoubled",
                     "\"a\"\"b\"",
                     {{K::QuotedIdentifier, "a", 1, 1}, {K::QuotedIdentifier, "b", 1, 4}}}),
    r10::test::RowName());

}  // namespace
}  // namespace plantdb::dialect
