/*
 * Turns date text into a DateTime and back under an Oracle format model. Both directions first
 * split the model into elements. Reading then rejects models that set a part twice, walks the text
 * once with DateReader and builds the date from the collected parts, filling gaps from the given
 * current date. Writing checks the date's range and appends the text of one element after another.
 * Failures leave as DatabaseError with Oracle's code, and no state is kept between calls apart
 * from constants.
 */
#include "plantdb/dialect/functions/DateFormat.h"

#include <algorithm>
#include <array>
#include <bitset>
#include <cctype>
#include <optional>
#include <vector>

#include "plantdb/DatabaseError.h"

namespace plantdb::dialect {
namespace {

// Several spellings can share a kind: HH and HH12 are both Hour12, AM and PM are both Meridian.
enum class Kind {
    Day,
    Month,
    MonthAbbreviation,
    MonthName,
    Year4,
    Year2,
    RoundYear,
    RoundYear4,
    Hour12,
    Hour24,
    Minute,
    Second,
    Meridian,
    Separator,
    Literal
};

// The part of a date an element sets; reading refuses a model that sets one part twice.
enum class Field { Day, Month, Year, Hour, Minute, Second, Meridian, None };

// How the keyword was typed in the model; it affects only written names and AM/PM, since reading
// ignores case.
enum class LetterCase { Upper, Capitalized, Lower };

struct Element {
    Kind kind;
    std::string text;  // separator character or quoted text
    LetterCase letterCase = LetterCase::Upper;
};

struct Keyword {
    std::string_view name;
    Kind kind;
};

// Longer names first, so that MONTH wins over MON and HH24 over HH.
constexpr std::array<Keyword, 15> kKeywords{{
    {"MONTH", Kind::MonthName},
    {"MON", Kind::MonthAbbreviation},
    {"MM", Kind::Month},
    {"MI", Kind::Minute},
    {"DD", Kind::Day},
    {"YYYY", Kind::Year4},
    {"YY", Kind::Year2},
    {"RRRR", Kind::RoundYear4},
    {"RR", Kind::RoundYear},
    {"HH24", Kind::Hour24},
    {"HH12", Kind::Hour12},
    {"HH", Kind::Hour12},
    {"SS", Kind::Second},
    {"AM", Kind::Meridian},
    {"PM", Kind::Meridian},
}};

constexpr std::array<std::string_view, 12> kMonthNames{"JANUARY",   "FEBRUARY", "MARCH",    "APRIL",
                                                       "MAY",       "JUNE",     "JULY",     "AUGUST",
                                                       "SEPTEMBER", "OCTOBER",  "NOVEMBER", "DECEMBER"};
constexpr std::size_t kMonthNameWidth = 9;  // SEPTEMBER: MONTH pads every name to this width

// These are the separators a model may contain. Text being read is treated more loosely, see the
// Separator case in readElement.
constexpr std::string_view kSeparators = "-/,.;: ";

// Being noreturn, it lets functions such as readMonthName end in a failure without a return value.
[[noreturn]] void fail(const char* code, const char* message) {
    throw DatabaseError(code, message);
}

// The cast to unsigned char is needed here and in the helpers below: a negative char passed to the
// cctype functions is undefined behaviour.
char upper(char c) {
    return static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
}
char lower(char c) {
    return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
}
bool isDigit(char c) {
    return c >= '0' && c <= '9';
}
bool isLetter(char c) {
    return std::isalpha(static_cast<unsigned char>(c)) != 0;
}

// An empty prefix matches any text, so an empty quoted literal in a model reads nothing and
// succeeds.
bool startsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) {
        return false;
    }
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        if (upper(text[i]) != upper(prefix[i])) {
            return false;
        }
    }
    return true;
}

// Judges by the first two characters: "month" is Lower, "Month" is Capitalized, "MONTH" is Upper.
// It must be called only after a keyword matched, because every keyword has at least two letters
// and so written[1] exists.
LetterCase caseOf(std::string_view written) {
    if (std::islower(static_cast<unsigned char>(written[0]))) {
        return LetterCase::Lower;
    }
    return std::islower(static_cast<unsigned char>(written[1])) ? LetterCase::Capitalized : LetterCase::Upper;
}

// Splits the model from left to right, taking the first keyword in table order that fits.
// "Mon-YYYY" becomes MonthAbbreviation (Capitalized), Separator '-', Year4. Anything that is no
// separator, quoted text or keyword raises ORA-01821, as does the leftover Y of "YYY" after YY has
// matched.
std::vector<Element> parseModel(std::string_view model) {
    std::vector<Element> elements;
    std::size_t i = 0;
    while (i < model.size()) {
        const std::string_view rest = model.substr(i);
        if (kSeparators.find(rest[0]) != std::string_view::npos) {
            elements.push_back({Kind::Separator, std::string(1, rest[0])});
            ++i;
            continue;
        }
        if (rest[0] == '"') {
            const std::size_t close = rest.find('"', 1);
            if (close == std::string_view::npos) {
                fail("ORA-01821", "date format not recognized");
            }
            elements.push_back({Kind::Literal, std::string(rest.substr(1, close - 1))});
            // close is the index of the second quote within rest, so adding 1 steps past both
            // quotes and the text between them.
            i += close + 1;
            continue;
        }
        const auto keyword = std::find_if(kKeywords.begin(), kKeywords.end(),
                                          [&](const Keyword& k) { return startsWithNoCase(rest, k.name); });
        if (keyword == kKeywords.end()) {
            fail("ORA-01821", "date format not recognized");
        }
        elements.push_back({keyword->kind, {}, caseOf(rest)});
        i += keyword->name.size();
    }
    return elements;
}

Field fieldOf(Kind kind) {
    switch (kind) {
        case Kind::Day:
            return Field::Day;
        case Kind::Month:
        case Kind::MonthAbbreviation:
        case Kind::MonthName:
            return Field::Month;
        case Kind::Year4:
        case Kind::Year2:
        case Kind::RoundYear:
        case Kind::RoundYear4:
            return Field::Year;
        case Kind::Hour12:
        case Kind::Hour24:
            return Field::Hour;
        case Kind::Minute:
            return Field::Minute;
        case Kind::Second:
            return Field::Second;
        case Kind::Meridian:
            return Field::Meridian;
        case Kind::Separator:
        case Kind::Literal:
            break;
    }
    return Field::None;
}

// Sets the case of every letter whatever the input's case, so it also normalizes user text for
// readMonthName.
std::string inCase(std::string_view name, LetterCase letterCase) {
    std::string text(name);
    for (std::size_t i = 0; i < text.size(); ++i) {
        const bool keepUpper =
            letterCase == LetterCase::Upper || (letterCase == LetterCase::Capitalized && i == 0);
        text[i] = keepUpper ? upper(text[i]) : lower(text[i]);
    }
    return text;
}

// Oracle's RR: a two-digit year lands in the century that puts it nearest to the current year.
int roundYear(int twoDigits, int currentYear) {
    // With a current year of 2024 the base century is 2000: 30 gives 2030 and 99 gives 1999. With
    // 1975 the base is 1900: 10 gives 2010 and 80 gives 1980.
    const int currentTwoDigits = currentYear % 100;
    int century = currentYear - currentTwoDigits;
    if (twoDigits < 50 && currentTwoDigits >= 50) {
        century += 100;
    } else if (twoDigits >= 50 && currentTwoDigits < 50) {
        century -= 100;
    }
    return century + twoDigits;
}

// A model for reading sets each part of the date once, and a 24-hour clock has no AM/PM.
void checkReadable(const std::vector<Element>& model) {
    std::bitset<static_cast<std::size_t>(Field::None)> seen;
    for (const Element& element : model) {
        const Field field = fieldOf(element.kind);
        if (field == Field::None) {
            continue;
        }
        // The enumerator is the bit index. None must stay last in Field, because its value is the
        // size of the set.
        const auto bit = static_cast<std::size_t>(field);
        if (seen.test(bit)) {
            fail("ORA-01810", "format code appears twice");
        }
        seen.set(bit);
    }
    const auto has = [&](Kind kind) {
        return std::any_of(model.begin(), model.end(), [kind](const Element& e) { return e.kind == kind; });
    };
    // Refusing this pair also keeps the hour valid in compose, which adds 12 for PM and relies on
    // hour_ being below 12 then.
    if (has(Kind::Hour24) && has(Kind::Meridian)) {
        fail("ORA-01818", "'HH24' precludes use of meridian indicator");
    }
}

// Reads date text element by element, collecting the parts it finds.
class DateReader {
public:
    // Keeps a view of the text, so the caller's characters must outlive the reader. The position
    // is not reset, so one reader serves one read.
    DateReader(std::string_view text, std::chrono::year_month_day today) : text_(text), today_(today) {}

    DateTime read(const std::vector<Element>& model) {
        for (const Element& element : model) {
            readElement(element);
        }
        // Trailing blanks are accepted; any other leftover character is an error.
        skipBlanks();
        if (position_ < text_.size()) {
            fail("ORA-01830", "date format picture ends before converting entire input string");
        }
        return compose();
    }

private:
    void readElement(const Element& element) {
        switch (element.kind) {
            case Kind::Separator:
                // Skips any run of characters that are neither digits nor letters, even an empty
                // one. So "2024/01/05" and "20240105" both read under YYYY-MM-DD.
                while (position_ < text_.size() && !isDigit(text_[position_]) &&
                       !isLetter(text_[position_])) {
                    ++position_;
                }
                break;
            case Kind::Literal:
                readLiteral(element.text);
                break;
            case Kind::Day:
                // Only the general limit is checked here, since the month may come later in the
                // text; compose checks the day against the actual month.
                day_ = inRange(readNumber(2), 1, 31, "ORA-01847",
                               "day of month must be between 1 and last day of month");
                break;
            case Kind::Month:
                month_ = inRange(readNumber(2), 1, 12, "ORA-01843", "not a valid month");
                break;
            case Kind::MonthAbbreviation:
            case Kind::MonthName:
                month_ = readMonthName();
                break;
            case Kind::Year4:
                year_ = fullYear(readNumber(4));
                break;
            case Kind::Year2:
                // Always the current century, unlike RR: in 2024 the text 99 gives 2099.
                year_ = static_cast<int>(today_.year()) / 100 * 100 + readNumber(2);
                break;
            case Kind::RoundYear:
            case Kind::RoundYear4:
                readRoundYear();
                break;
            case Kind::Hour12:
                // The remainder turns 12 into 0, so that compose can simply add 12 for PM: 12 AM
                // becomes 0, 12 PM becomes 12 and 1 PM becomes 13.
                hour_ = inRange(readNumber(2), 1, 12, "ORA-01849", "hour must be between 1 and 12") % 12;
                break;
            case Kind::Hour24:
                hour_ = inRange(readNumber(2), 0, 23, "ORA-01850", "hour must be between 0 and 23");
                break;
            case Kind::Minute:
                minute_ = inRange(readNumber(2), 0, 59, "ORA-01851", "minutes must be between 0 and 59");
                break;
            case Kind::Second:
                second_ = inRange(readNumber(2), 0, 59, "ORA-01852", "seconds must be between 0 and 59");
                break;
            case Kind::Meridian:
                readMeridian();
                break;
        }
    }

    static int inRange(int value, int low, int high, const char* code, const char* message) {
        if (value < low || value > high) {
            fail(code, message);
        }
        return value;
    }

    static int fullYear(int year) {
        if (year == 0) {
            fail("ORA-01841", "(full) year must be between -4713 and +9999, and not be 0");
        }
        return year;
    }

    void skipBlanks() {
        while (position_ < text_.size() && text_[position_] == ' ') {
            ++position_;
        }
    }

    // Blanks before a number, month name or meridian are skipped, and text that ends there raises
    // ORA-01840.
    void requireMore() {
        skipBlanks();
        if (position_ == text_.size()) {
            fail("ORA-01840", "input value not long enough for date format");
        }
    }

    // Up to maxDigits digits; fewer are fine when a non-digit ends them.
    int readNumber(std::size_t maxDigits) {
        requireMore();
        const std::size_t start = position_;
        int value = 0;
        // The digit limit is what splits unseparated text: from "20240105", YYYY takes 2024, MM
        // takes 01 and DD takes 05.
        while (position_ < text_.size() && position_ - start < maxDigits && isDigit(text_[position_])) {
            value = value * 10 + (text_[position_++] - '0');
        }
        if (position_ == start) {
            fail("ORA-01858", "a non-numeric character was found where a numeric was expected");
        }
        // The value alone cannot tell "05" from "0005"; readRoundYear needs the count for that.
        digitsRead_ = position_ - start;
        return value;
    }

    // RR and RRRR take a typed four-digit year as it is and apply the RR rule to two digits.
    void readRoundYear() {
        const int value = readNumber(4);
        // In 2024 "05" gives 2005, while "0005" is taken as year 5 and "0000" raises ORA-01841.
        year_ = digitsRead_ > 2 ? fullYear(value) : roundYear(value, static_cast<int>(today_.year()));
    }

    int readMonthName() {
        requireMore();
        const std::size_t start = position_;
        // Takes the whole run of letters, so the word must match completely: JAN and JANUARY are
        // accepted for both MON and MONTH, JANU is not.
        while (position_ < text_.size() && isLetter(text_[position_])) {
            ++position_;
        }
        const std::string word = inCase(text_.substr(start, position_ - start), LetterCase::Upper);
        for (std::size_t m = 0; m < kMonthNames.size(); ++m) {
            if (word == kMonthNames[m] || word == kMonthNames[m].substr(0, 3)) {
                return static_cast<int>(m) + 1;
            }
        }
        fail("ORA-01843", "not a valid month");
    }

    void readMeridian() {
        requireMore();
        const std::string_view rest = text_.substr(position_);
        // Either spelling of either marker is accepted, whichever the model used; the text decides
        // between morning and afternoon. A letter directly after the marker rules it out.
        for (const std::string_view marker : {"AM", "A.M.", "PM", "P.M."}) {
            if (startsWithNoCase(rest, marker) &&
                (rest.size() == marker.size() || !isLetter(rest[marker.size()]))) {
                pm_ = upper(marker[0]) == 'P';
                position_ += marker.size();
                return;
            }
        }
        fail("ORA-01855", "AM/A.M. or PM/P.M. required");
    }

    // Compares without regard to case and, unlike the other readers, does not skip blanks first.
    // Text that has run out also fails here with ORA-01861 unless the literal is empty.
    void readLiteral(std::string_view literal) {
        if (!startsWithNoCase(text_.substr(position_), literal)) {
            fail("ORA-01861", "literal does not match format string");
        }
        position_ += literal.size();
    }

    // A missing year or month comes from the current date, a missing day is 1 and a missing time
    // is midnight. Under HH24:MI on 17 May 2024, "08:30" gives 1 May 2024 08:30.
    DateTime compose() const {
        const int year = year_.value_or(static_cast<int>(today_.year()));
        const int month = month_.value_or(static_cast<int>(static_cast<unsigned>(today_.month())));
        const int day = day_.value_or(1);
        const std::chrono::year_month_day date{std::chrono::year{year} / month / day};
        // Catches days the month lacks, such as 30 February, or 29 February outside a leap year.
        if (!date.ok()) {
            fail("ORA-01839", "date not valid for month specified");
        }
        return DateTime::fromParts(year, month, day, hour_ + (pm_ ? 12 : 0), minute_, second_);
    }

    std::string_view text_;
    std::chrono::year_month_day today_;
    // Index of the next unread character; it never passes the end of the text, which keeps the
    // substr calls valid.
    std::size_t position_ = 0;
    std::size_t digitsRead_ = 0;
    // Empty means the model did not set the part, which compose must tell apart from a value that
    // was read.
    std::optional<int> year_, month_, day_;
    int hour_ = 0, minute_ = 0, second_ = 0;
    bool pm_ = false;
};

// Pads with zeros on the left; a value already wider than width is returned uncut.
std::string padded(int value, std::size_t width) {
    std::string digits = std::to_string(value);
    return digits.size() < width ? std::string(width - digits.size(), '0') + digits : digits;
}

std::string formatElement(const Element& element, const DateTime::Parts& p) {
    switch (element.kind) {
        case Kind::Day:
            return padded(p.day, 2);
        case Kind::Month:
            return padded(p.month, 2);
        case Kind::MonthAbbreviation:
            return inCase(kMonthNames[p.month - 1].substr(0, 3), element.letterCase);
        case Kind::MonthName: {
            std::string name = inCase(kMonthNames[p.month - 1], element.letterCase);
            // The longest name has exactly this width, so resize only adds blanks and never cuts.
            name.resize(kMonthNameWidth, ' ');
            return name;
        }
        case Kind::Year4:
        case Kind::RoundYear4:
            return padded(p.year, 4);
        case Kind::Year2:
        case Kind::RoundYear:
            return padded(p.year % 100, 2);
        case Kind::Hour12:
            // Hours 0 and 12 both print as 12, and 13 prints as 01.
            return padded(p.hour % 12 == 0 ? 12 : p.hour % 12, 2);
        case Kind::Hour24:
            return padded(p.hour, 2);
        case Kind::Minute:
            return padded(p.minute, 2);
        case Kind::Second:
            return padded(p.second, 2);
        case Kind::Meridian:
            // The model's AM or PM only marks the place and the case; the hour picks the word, so
            // "am" prints "pm" at 15:00.
            return inCase(p.hour < 12 ? "AM" : "PM", element.letterCase);
        case Kind::Separator:
        case Kind::Literal:
            break;
    }
    return element.text;
}

}  // namespace

// The model is parsed and checked before the text is looked at, so an error in the model is
// reported ahead of one in the text.
DateTime parseDate(std::string_view text, std::string_view model, std::chrono::year_month_day today) {
    const std::vector<Element> elements = parseModel(model);
    checkReadable(elements);
    return DateReader(text, today).read(elements);
}

// Accepts days from the start of year 1 to the last second of 9999, both ends included, and
// returns them unchanged as a DateTime.
DateTime checkedDate(double days) {
    static const DateTime first = DateTime::fromParts(1, 1, 1);
    static const DateTime last = DateTime::fromParts(9999, 12, 31, 23, 59, 59);
    const DateTime value{days};
    // Written as "not inside" so that a value for which either comparison is false is refused.
    if (!(value >= first && value <= last)) {
        fail("ORA-01841", "(full) year must be between -4713 and +9999, and not be 0");
    }
    return value;
}

// The range check comes first, so a date outside the calendar is reported even when the model is
// bad too. checkReadable is not applied: a model may repeat a part when writing, as in "DD DD".
std::string formatDate(DateTime value, std::string_view model) {
    const DateTime::Parts parts = checkedDate(value.days).parts();
    std::string text;
    for (const Element& element : parseModel(model)) {
        text += formatElement(element, parts);
    }
    return text;
}

}  // namespace plantdb::dialect
