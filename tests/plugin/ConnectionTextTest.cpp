// The host's connection text: lines, names without regard to case, first line wins, values whole;
// and its decoding from the workstation's code page.
#include <gtest/gtest.h>

#include <ostream>
#include <stdexcept>

#include "plugin/ConnectionText.h"
#include "tests/support/RowNames.h"

namespace r10::plugin {
namespace {

// One lookup: the whole connection text, the name asked for and the value that must come back. The
// strings are UTF-8, as the accented row needs.
struct ValueCase {
    const char* label;
    const char* text;
    const char* name;
    const char* expected;
};

void PrintTo(const ValueCase& row, std::ostream* out) {
    *out << row.label;
}

class ConnectionTextValue : public testing::TestWithParam<ValueCase> {};

// A missing name and an empty value both come back as empty text, and QString's comparison does
// not tell null from empty, so callers cannot rely on a difference.
TEST_P(ConnectionTextValue, ReadsTheNamedValue) {
    const ValueCase& c = GetParam();
    EXPECT_EQ(ConnectionText(QString::fromUtf8(c.text)).value(QString::fromUtf8(c.name)),
              QString::fromUtf8(c.expected));
}

// A line is split at its first "=", so PASSWORD=a=b==c has the value a=b==c. The name is compared
// whole and untrimmed: PASSWORD2, " PASSWORD" and "PASSWORD " are three other names, and asking
// for PASSWORD finds nothing. The first line with the name decides even when its value is empty,
// but a line without "=" does not count as one, so the bare PASSWORD is passed over and x is
// found.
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
    // With the server's driver SERVER NAME is a libpq connection text: its own "=" and blanks stay in it.
    {"ServerNameIsAConnectionText",
     "SERVER NAME=host=/run/postgresql port=5432 dbname=plant\r\nUSER NAME=R10", "SERVER NAME",
     "host=/run/postgresql port=5432 dbname=plant"},
    {"ServerNameWithAQuotedValue", "SERVER NAME=host='/srv/pg sockets' dbname=plant", "SERVER NAME",
     "host='/srv/pg sockets' dbname=plant"},
    {"ServerNameIsAUri", "server name=postgresql://db1:5432/plant?sslmode=require&application_name=r10",
     "SERVER NAME", "postgresql://db1:5432/plant?sslmode=require&application_name=r10"},
};

INSTANTIATE_TEST_SUITE_P(Lines, ConnectionTextValue, testing::ValuesIn(valueCases), r10::test::RowName());

TEST(DecodeConnectionText, ReadsWindows1252) {
    // "SENHA=çã€" in Windows-1252: ç E7, ã E3, € 80 (a byte Latin-1 would read as a control).
    EXPECT_EQ(decodeConnectionText("SENHA=\xE7\xE3\x80", "Windows-1252"), QStringLiteral("SENHA=çã€"));
}

TEST(DecodeConnectionText, ReadsTheConfiguredCodePage) {
    // In UTF-8 the two bytes are one character; read as Windows-1252 they would be two, so this
    // shows that the page passed in is the one used.
    EXPECT_EQ(decodeConnectionText("SENHA=\xC3\xA7", "UTF-8"), QStringLiteral("SENHA=ç"));
}

TEST(DecodeConnectionText, NullPointerIsEmptyText) {
    // A host may pass no text at all; that reads as an empty text and is not an error.
    EXPECT_EQ(decodeConnectionText(nullptr, "Windows-1252"), QString());
}

TEST(DecodeConnectionText, RefusesAnUnknownCodePage) {
    try {
        decodeConnectionText("A=1", "no-such-page");
        // Reached only when the call above did not throw. FAIL records a failure and throws
        // nothing here, so the handler below does not catch it.
        FAIL() << "an unknown code page was accepted";
    } catch (const std::runtime_error& e) {
        // The text names the environment variable as well as the page, so that whoever reads it
        // knows which setting to correct.
        EXPECT_STREQ(e.what(), "unknown code page for the connection text: no-such-page (R10PH_CODEPAGE)");
    }
}

// Bytes that are not valid in the given code page, with the exact message they must raise.
struct RefusalCase {
    const char* label;
    const char* codePage;
    const char* text;
    const char* message;
};

void PrintTo(const RefusalCase& c, std::ostream* out) {
    *out << c.label;
}

class DecodeConnectionTextRefusal : public testing::TestWithParam<RefusalCase> {};

// The message names the first byte of the sequence that is not text, and never shows the text.
TEST_P(DecodeConnectionTextRefusal, NamesTheFirstByteThatIsNotText) {
    const RefusalCase& c = GetParam();
    try {
        decodeConnectionText(c.text, c.codePage);
        FAIL() << "bytes that are not text were accepted";
    } catch (const std::runtime_error& e) {
        // Compares the complete message, so a piece of the connection text, which can hold a
        // password, would fail the test if it leaked in.
        EXPECT_STREQ(e.what(), c.message);
    }
}

// Bytes count from 1: "PASSWORD=secr" takes 13, so the FF after it is byte 14. For a sequence cut
// short the position is that of its lead byte, not of the place where it breaks off: in
// "A=\xE2\x82" the lead E2 is byte 3 although the text ends after byte 4. A lead byte before a
// line break or a blank is refused as well, instead of swallowing that character and joining two
// lines.
const RefusalCase refusalCases[] = {
    {"Utf8InvalidByte", "UTF-8", "PASSWORD=secr\xFF", "the connection text is not UTF-8 text at byte 14"},
    {"Utf8TruncatedAtTheEnd", "UTF-8", "PASSWORD=abc\xC3",
     "the connection text is not UTF-8 text at byte 13"},
    {"Utf8TruncatedThreeByteSequence", "UTF-8", "A=\xE2\x82",
     "the connection text is not UTF-8 text at byte 3"},
    {"Utf8LeadByteBeforeALineBreak", "UTF-8", "A=\xC3\nB=1",
     "the connection text is not UTF-8 text at byte 3"},
    {"Utf8Overlong", "UTF-8", "A=\xC0\xAF", "the connection text is not UTF-8 text at byte 3"},
    {"ShiftJisLeadByteAtTheEnd", "Shift_JIS", "PASSWORD=\x82",
     "the connection text is not Shift_JIS text at byte 10"},
    {"ShiftJisTrailByteOutOfRange", "Shift_JIS", "A=\x81\x7F",
     "the connection text is not Shift_JIS text at byte 3"},
    {"ShiftJisLeadByteBeforeABlank", "Shift_JIS", "A=\x81 B",
     "the connection text is not Shift_JIS text at byte 3"},
    {"ShiftJisUnassignedSingleByte", "Shift_JIS", "A=\xA0",
     "the connection text is not Shift_JIS text at byte 3"},
    {"ShiftJisUnassignedLeadByte", "Shift_JIS", "A=\xFD\x40",
     "the connection text is not Shift_JIS text at byte 3"},
};

INSTANTIATE_TEST_SUITE_P(Bytes, DecodeConnectionTextRefusal, testing::ValuesIn(refusalCases),
                         r10::test::RowName());

// Mixes a two-byte and a one-byte character, so a decoder that took a fixed width for the bytes
// above 7F would fail.
TEST(DecodeConnectionText, ReadsShiftJis) {
    // "A=あｱ": あ 82 A0 (two bytes), the half-width katakana ｱ B1 (one byte).
    EXPECT_EQ(decodeConnectionText("A=\x82\xA0\xB1", "Shift_JIS"), QStringLiteral("A=あｱ"));
}

// The variable belongs to the whole process and is read again on each call. It is cleared first so
// that the result does not depend on the shell that started the tests, and again at the end so
// that later tests see the default.
TEST(ConnectionCodePage, DefaultsToWindows1252AndFollowsTheEnvironment) {
    qunsetenv("R10PH_CODEPAGE");
    EXPECT_EQ(connectionCodePage(), "Windows-1252");
    // A variable that is set but empty counts as not set.
    qputenv("R10PH_CODEPAGE", "");
    EXPECT_EQ(connectionCodePage(), "Windows-1252");
    // The configured name comes back as it was written.
    qputenv("R10PH_CODEPAGE", "ISO-8859-15");
    EXPECT_EQ(connectionCodePage(), "ISO-8859-15");
    qunsetenv("R10PH_CODEPAGE");
}

}  // namespace
}  // namespace r10::plugin
