// The options of r10 report: what reaches the run, and every mistake refused before anything runs.
#include <gtest/gtest.h>

#include "tools/r10/ReportOptions.h"

namespace r10::tools {
namespace {

std::vector<std::string> withRequired(std::vector<std::string> extra) {
    std::vector<std::string> words = {"--db",   "plant.db",   "--line", "10",
                                      "--date", "05/12/2026", "--out",  "r.pdf"};
    words.insert(words.end(), extra.begin(), extra.end());
    return words;
}

// Gives every filter a value different from its default where the defaults test names one, such as
// company 2 against 1 and 72 dots per inch against 150, so an option that is ignored shows up.
TEST(ReportOptionsTest, FiltersReachTheRunAsGiven) {
    const ReportOptions options = parseReportOptions(Arguments(
        withRequired({"--user", "TESTE", "--company", "2", "--situacao", "0", "--destinos", "UE,CHN",
                      "--lotes", "1,abc", "--camaras", "3", "--assinatura", "1", "--dpi", "72"})));
    EXPECT_EQ(options.login.file(), "plant.db");
    EXPECT_EQ(options.login.user(), "TESTE");
    EXPECT_EQ(options.company, 2);
    EXPECT_EQ(options.filters.line, 10);
    // The day comes first: 05/12/2026 is 5 December, not 12 May.
    EXPECT_EQ(options.filters.date, QDate(2026, 12, 5));
    EXPECT_EQ(options.filters.situacao, 0);
    // A comma separates the entries of a list option, so "UE,CHN" gives two.
    EXPECT_EQ(options.filters.destinos, QStringList({"UE", "CHN"}));
    // Lines go on as typed: the form, not the command line, judges a lot line.
    EXPECT_EQ(options.filters.lotes, QStringList({"1", "abc"}));
    EXPECT_EQ(options.filters.camaras, QStringList({"3"}));
    EXPECT_EQ(options.filters.assinatura, 1);
    EXPECT_EQ(options.dotsPerInch, 72);
    EXPECT_EQ(options.out, QStringLiteral("r.pdf"));
}

TEST(ReportOptionsTest, WhatIsNotGivenKeepsTheFormsDefaults) {
    const ReportOptions options = parseReportOptions(Arguments(withRequired({})));
    EXPECT_EQ(options.company, 1);
    // Not given has to stay distinct from 0, which is a value a user can choose, as the test above
    // does with --situacao 0.
    EXPECT_FALSE(options.filters.situacao.has_value());
    EXPECT_FALSE(options.filters.assinatura.has_value());
    EXPECT_TRUE(options.filters.lotes.isEmpty());
    EXPECT_EQ(options.dotsPerInch, 150);
}

TEST(ReportOptionsTest, MistakesAreUsageErrors) {
    struct Case {
        const char* name;
        std::vector<std::string> words;
        const char* message;
    };
    // The rows for a missing option spell out their words, since withRequired would supply the
    // very option that is to be missing. The range rows lie outside the limits their messages
    // name, such as 601 for 30 to 600 and 3 for 0 to 2.
    const Case cases[] = {
        {"no database",
         {"--line", "10", "--date", "05/12/2026", "--out", "r.pdf"},
         "--db or --server is required"},
        {"no line", {"--db", "p.db", "--date", "05/12/2026", "--out", "r.pdf"}, "--line is required"},
        {"no date", {"--db", "p.db", "--line", "10", "--out", "r.pdf"}, "--date is required"},
        {"no output", {"--db", "p.db", "--line", "10", "--date", "05/12/2026"}, "--out is required"},
        {"line not a number", withRequired({"--line", "abc"}), "--line needs a whole number from 1"},
        {"line zero", withRequired({"--line", "0"}), "--line needs a whole number from 1"},
        {"company with decimals", withRequired({"--company", "1.5"}), "--company needs a whole number"},
        {"day of one digit", withRequired({"--date", "5/12/2026"}), "--date needs a date as dd/mm/yyyy"},
        {"day not in the month", withRequired({"--date", "31/02/2026"}), "--date needs a date as dd/mm/yyyy"},
        {"date written the other way", withRequired({"--date", "2026-12-05"}), "--date needs a date"},
        {"situation out of range", withRequired({"--situacao", "3"}),
         "--situacao needs a whole number from 0 to 2"},
        {"signature out of range", withRequired({"--assinatura", "2"}),
         "--assinatura needs a whole number from 0 to 1"},
        {"resolution too low", withRequired({"--dpi", "10"}), "--dpi needs a whole number from 30 to 600"},
        {"resolution too high", withRequired({"--dpi", "601"}), "--dpi needs a whole number from 30 to 600"},
        {"output of another kind", withRequired({"--out", "r.txt"}),
         "--out needs a file ending in .pdf, .png or .raf"},
        {"output without extension", withRequired({"--out", "report"}), "--out needs a file ending in"},
        {"unknown option", withRequired({"--lote", "1"}), "unknown option --lote"},
        {"option without its value", withRequired({"--camaras"}), "--camaras needs a value"},
    };
    for (const Case& row : cases) {
        try {
            // A refusal throws and skips the next line, so ADD_FAILURE is reached only when the
            // mistake was accepted.
            parseReportOptions(Arguments(row.words));
            ADD_FAILURE() << row.name << ": accepted";
        } catch (const UsageError& error) {
            // Only the start of the message is compared, so a row may give a shorter text, such as
            // "--date needs a date". An exception of another type is not caught here and fails the
            // test.
            EXPECT_TRUE(std::string(error.what()).starts_with(row.message))
                << row.name << ": " << error.what();
        }
    }
}

}  // namespace
}  // namespace r10::tools
