#include "platform/data/SqlParameters.h"

#include <gtest/gtest.h>

namespace r10::data {
namespace {

struct ScanCase {
    const char* what;
    const char* text;
    QStringList names;
};

class SqlParametersTest : public testing::TestWithParam<ScanCase> {};

TEST_P(SqlParametersTest, FindsTheStatementsParameters) {
    EXPECT_EQ(parameterNames(QString::fromUtf8(GetParam().text)), GetParam().names);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, SqlParametersTest,
    testing::Values(
        ScanCase{"plain", "SELECT * FROM T WHERE A = :A AND B = :Bb", {"A", "Bb"}},
        ScanCase{"same name in any case is one parameter, spelled as first used",
                 "WHERE A = :Chave OR B = :CHAVE AND C = :chave",
                 {"Chave"}},
        ScanCase{"order of first use", "VALUES ( :CHAVE , :DADOS , :chave )", {"CHAVE", "DADOS"}},
        ScanCase{"name characters", "WHERE A = :ID_CAMARA2 AND B = :X$Y#", {"ID_CAMARA2", "X$Y#"}},
        ScanCase{"inside a string literal", "WHERE X = ':NAO' AND Y = :SIM", {"SIM"}},
        ScanCase{"doubled quote keeps the literal open", "WHERE X = 'it''s :NAO' AND Y = :SIM", {"SIM"}},
        ScanCase{"time format literal", "SELECT TO_CHAR(D, 'HH24:MI:SS') FROM T WHERE D > :DESDE", {"DESDE"}},
        ScanCase{"quoted identifier", "SELECT \"A:B\" FROM T WHERE X = :P", {"P"}},
        ScanCase{"line comment", "SELECT 1 -- :NAO here\nFROM T WHERE X = :P", {"P"}},
        ScanCase{"block comment over lines", "/* Clausula\n:NAO */ WHERE X = :P", {"P"}},
        ScanCase{"comment markers inside literals",
                 "SELECT '--' || :A || '/*' || :B || '*/' FROM DUAL",
                 {"A", "B"}},
        ScanCase{"assignment is not a parameter", "BEGIN X := :V; END;", {"V"}},
        ScanCase{"a lone colon", "SELECT A : B FROM T", {}},
        ScanCase{"unterminated literal hides the rest", "WHERE X = ':P", {}},
        ScanCase{"unterminated comment hides the rest", "WHERE X = 1 /* :P", {}}),
    [](const testing::TestParamInfo<ScanCase>& param) { return "case" + std::to_string(param.index); });

}  // namespace
}  // namespace r10::data
