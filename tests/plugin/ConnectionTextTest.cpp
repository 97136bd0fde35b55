// The host's connection text: lines, names without regard to case, first line wins, values whole;
// and its decoding from the workstation's code page.
#include <gtest/gtest.h>

#include <stdexcept>

#include "plugin/ConnectionText.h"

namespace r10::plugin {
namespace {

struct ValueCase {
    const char* label;
    const char* text;
    const char* name;
    const char* expected;
};

class ConnectionTextValue : public testing::TestWithParam<ValueCase> {};

TEST_P(ConnectionTextValue, ReadsTheNamedValue) {
    const ValueCase& c = GetParam();
    EXPECT_EQ(ConnectionText(QString::fromUtf8(c.text)).value(QString::fromUtf8(c.name)),
              QString::fromUtf8(c.expected));
}

const ValueCase valueCases[] = {
    {"CrLf", "SERVER NAME=plant\r\nUSER NAME=R10\r\nPASSWORD=x", "USER NAME", "R10"},
    {"Lf", "SERVER NAME=plant\nUSER NAME=R10\nPASSWORD=x", "PASSWORD", "x"},
    {"Cr", "SERVER NAME=plant\rUSER NAME=R10\rPASSWORD=x", "USER NAME", "R10"},
    {"MixedBreaks", "A=1\r\nB=2\rC=3\nD=4", "C", "3"},
    // CR LF is one break: no empty line between, and no CR left on the value.
    {"CrLfLeavesNoCr", "SERVER NAME=plant\r\nUSER NAME=R10", "SERVER NAME", "plant"},
    {"LowerCaseName", "user name=R10", "USER NAME", "R10"},
    {"MixedCaseName", "Default Company=7", "DEFAULT COMPANY", "7"},
    {"AccentedNameCase", "SENHA ÇÃO=1", "senha ção", "1"},
    {"ValueWithEquals", "PASSWORD=a=b==c", "PASSWORD", "a=b==c"},
    {"ValueKeepsBlanks", "PASSWORD= two words ", "PASSWORD", " two words "},
    {"FirstLineWins", "USER NAME=first\nUSER NAME=second", "USER NAME", "first"},
    {"FirstLineWinsEvenWhenEmpty", "USER NAME=\nUSER NAME=second", "USER NAME", ""},
    {"MissingName", "SERVER NAME=plant\nUSER NAME=R10", "DEFAULT COMPANY", ""},
    {"EmptyText", "", "SERVER NAME", ""},
    {"EmptyValue", "DEFAULT COMPANY=", "DEFAULT COMPANY", ""},
    {"LineWithoutEqualsNamesNothing", "PASSWORD\nPASSWORD=x", "PASSWORD", "x"},
    {"NameIsTheWholePartBeforeEquals", "PASSWORD2=x\n PASSWORD=y\nPASSWORD =z", "PASSWORD", ""},
    {"PrefixOfALongerName", "USER=x", "USER NAME", ""},
    {"EmptyNameLine", "=x\nA=1", "A", "1"},
    {"TrailingBreak", "A=1\r\n", "A", "1"},
};

INSTANTIATE_TEST_SUITE_P(Lines, ConnectionTextValue, testing::ValuesIn(valueCases),
                         [](const testing::TestParamInfo<ValueCase>& param) { return param.param.label; });

TEST(DecodeConnectionText, ReadsWindows1252) {
    // "SENHA=çã€" in Windows-1252: ç E7, ã E3, € 80 (a byte Latin-1 would read as a control).
    EXPECT_EQ(decodeConnectionText("SENHA=\xE7\xE3\x80", "Windows-1252"), QStringLiteral("SENHA=çã€"));
}

TEST(DecodeConnectionText, ReadsTheConfiguredCodePage) {
    EXPECT_EQ(decodeConnectionText("SENHA=\xC3\xA7", "UTF-8"), QStringLiteral("SENHA=ç"));
}

TEST(DecodeConnectionText, NullPointerIsEmptyText) {
    EXPECT_EQ(decodeConnectionText(nullptr, "Windows-1252"), QString());
}

TEST(DecodeConnectionText, RefusesAnUnknownCodePage) {
    try {
        decodeConnectionText("A=1", "no-such-page");
        FAIL() << "an unknown code page was accepted";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "unknown code page for the connection text: no-such-page (R10PH_CODEPAGE)");
    }
}

TEST(DecodeConnectionText, RefusesBytesThatAreNotTextAndKeepsTheTextOutOfTheMessage) {
    try {
        decodeConnectionText("PASSWORD=secr\xFF", "UTF-8");
        FAIL() << "an invalid byte was accepted";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "the connection text is not UTF-8 text at byte 14");
    }
}

TEST(ConnectionCodePage, DefaultsToWindows1252AndFollowsTheEnvironment) {
    qunsetenv("R10PH_CODEPAGE");
    EXPECT_EQ(connectionCodePage(), "Windows-1252");
    qputenv("R10PH_CODEPAGE", "");
    EXPECT_EQ(connectionCodePage(), "Windows-1252");
    qputenv("R10PH_CODEPAGE", "ISO-8859-15");
    EXPECT_EQ(connectionCodePage(), "ISO-8859-15");
    qunsetenv("R10PH_CODEPAGE");
}

}  // namespace
}  // namespace r10::plugin
