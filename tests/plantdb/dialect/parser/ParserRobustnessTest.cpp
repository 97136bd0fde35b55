// Mutated corpus statements: the parser either builds a tree or refuses with DatabaseError,
// never anything else (the sanitizer build runs this too).
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "plantdb/DatabaseError.h"
#include "plantdb/dialect/parser/Parser.h"
#include "plantdb/dialect/parser/Tokenizer.h"
#include "tests/support/PlugInCorpus.h"

namespace plantdb::dialect {
namespace {

// Fuzzes parseStatement with damaged copies of the corpus statements. Each statement is cut once
// into its written tokens; then in every round the Mutator edits a copy of one list, joins it back
// into text and may truncate that, and the parser must return or throw a DatabaseError with a code
// and a line. The generator state carries over between rounds, so the text of a round depends on
// the rounds before it.
std::vector<std::string> writtenTokens(const std::string& text) {
    std::vector<std::string> pieces;
    for (const Token& token : tokenize(text)) {
        if (token.kind != TokenKind::End) {
            pieces.push_back(text.substr(token.begin, token.end - token.begin));
        }
    }
    return pieces;
}

std::string join(const std::vector<std::string>& pieces) {
    std::string text;
    for (const std::string& piece : pieces) {
        // The blank keeps pieces apart; without it two minus signs side by side would turn into a
        // comment.
        text += piece + ' ';
    }
    return text;
}

class Mutator {
public:
    explicit Mutator(unsigned seed) : random_(seed) {}

    std::string mutate(std::vector<std::string> pieces) {
        const int edits = pick(1, 4);
        // index needs at least one element: for 0, size - 1 would wrap round to the largest value.
        for (int i = 0; i < edits && !pieces.empty(); ++i) {
            const std::size_t at = index(pieces.size());
            switch (pick(0, 4)) {
                case 0:
                    pieces.erase(pieces.begin() + static_cast<std::ptrdiff_t>(at));
                    break;
                case 1:
                    pieces.insert(pieces.begin() + static_cast<std::ptrdiff_t>(at), pieces[at]);
                    break;
                case 2:
                    std::swap(pieces[at], pieces[index(pieces.size())]);
                    break;
                case 3:
                    pieces.insert(pieces.begin() + static_cast<std::ptrdiff_t>(at),
                                  kVocabulary[index(kVocabulary.size())]);
                    break;
                default:
                    // Drops the chosen piece and all after it, so index 0 empties the list and
                    // ends the loop.
                    pieces.resize(at);
                    break;
            }
        }
        std::string text = join(pieces);
        // Sometimes cut the raw text too, possibly inside a literal, comment or UTF-8 sequence.
        if (pick(0, 3) == 0 && !text.empty()) {
            // The new length is below the old one, so at least one byte goes.
            text.resize(index(text.size()));
        }
        return text;
    }

private:
    int pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }
    std::size_t index(std::size_t size) {
        return std::uniform_int_distribution<std::size_t>(0, size - 1)(random_);
    }

    // The lone quotes and comment openers can swallow the text that follows them.
    inline static const std::vector<std::string> kVocabulary = {
        "(",    ")",      ",",    ".",     ";",     "*",   "(+)",   "'",    "\"",  "/*", "--",
        ":",    "SELECT", "FROM", "WHERE", "ORDER", "BY",  "UNION", "ALL",  "NOT", "IN", "EXISTS",
        "CASE", "WHEN",   "END",  "OVER",  "BEGIN", "AND", "OR",    "NULL", "AS"};

    std::mt19937 random_;
};

TEST(ParserRobustness, MutatedCorpusParsesOrFailsCleanly) {
    std::vector<std::vector<std::string>> corpus;
    for (const r10::test::PlugInStatement& statement : r10::test::plugInStatements()) {
        corpus.push_back(writtenTokens(statement.text));
    }
    // A fixed seed makes a failure repeatable with the same standard library; the distributions
    // may draw differently in another.
    Mutator mutator(20261215);
    for (int round = 0; round < 3000; ++round) {
        const std::string text = mutator.mutate(corpus[static_cast<std::size_t>(round) % corpus.size()]);
        // Anything but DatabaseError escapes and fails the test.
        try {
            parseStatement(text);
        } catch (const DatabaseError& error) {
            ASSERT_FALSE(error.code().empty()) << text;
            ASSERT_GT(error.line(), 0) << error.what() << "\n" << text;
        }
    }
}

}  // namespace
}  // namespace plantdb::dialect
