/*
 * Pins how an option of the form NAME[:type]=value becomes a parameter name and a typed value,
 * which forms are refused with UsageError, and when two parameter names count as the same. Parsing
 * and name comparison are tested apart and share no state.
 */
#include <gtest/gtest.h>

#include "tools/r10/CommandLine.h"
#include "tools/r10/ParameterOption.h"

namespace r10::tools {
namespace {

using plantdb::DateTime;
using plantdb::Null;
using plantdb::Value;

// The first '=' ends the name, so "TEXT:text=a=b" keeps "a=b" as its value. A leading colon is
// dropped from ":chave", an option without a type stays text ("2", not 2), and an empty value
// becomes Null.
TEST(ParameterOptionTest, ReadsNameTypeAndValue) {
    const std::vector<std::tuple<const char*, const char*, Value>> cases = {
        {"SITUACAO=2", "SITUACAO", std::string("2")},
        {":chave:int=3", "chave", std::int64_t{3}},
        {"ID:float=7.5", "ID", 7.5},
        {"DATA_ABATE:date=05/12/2026", "DATA_ABATE", DateTime::fromParts(2026, 12, 5)},
        {"D:date=05/12/2026 10:30", "D", DateTime::fromParts(2026, 12, 5, 10, 30)},
        {"EMPTY=", "EMPTY", Null{}},
        {"TEXT:text=a=b", "TEXT", std::string("a=b")},
    };
    for (const auto& [option, name, value] : cases) {
        const auto parameter = parseParameterOption(option);
        EXPECT_EQ(parameter.name, name) << option;
        EXPECT_EQ(parameter.value, value) << option;
    }
}

TEST(ParameterOptionTest, RefusesMalformedOptions) {
    for (const char* option : {"NOVALUE", "=3", "X:int=3.5", "X:float=abc", "X:date=31/02/2026",
                               "X:date=2026-12-05", "X:bool=1"}) {
        EXPECT_THROW(parseParameterOption(option), UsageError) << option;
    }
}

TEST(ParameterOptionTest, NamesMatchWithoutCaseOrColon) {
    EXPECT_TRUE(sameParameterName(":Id_Camara", "ID_CAMARA"));
    EXPECT_FALSE(sameParameterName("ID", "IDS"));
}

}  // namespace
}  // namespace r10::tools
