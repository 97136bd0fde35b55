#include "plantdb/dialect/functions/Builtins.h"

#include <sqlite3.h>

#include <QList>
#include <QString>
#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <optional>
#include <stdexcept>
#include <vector>

#include "plantdb/DatabaseError.h"
#include "plantdb/dialect/functions/ColumnValue.h"
#include "plantdb/dialect/functions/DateFormat.h"
#include "plantdb/dialect/functions/NumberFormat.h"

namespace plantdb::dialect {
namespace {

[[noreturn]] void inconsistentTypes(const char* expected, const char* got) {
    throw DatabaseError("ORA-00932",
                        std::string("inconsistent datatypes: expected ") + expected + " got " + got);
}

[[noreturn]] void invalidNumber() {
    throw DatabaseError("ORA-01722", "invalid number");
}

// The longest text a SQL expression may give in Oracle (VARCHAR2 in SQL), in bytes. Functions that
// build text check the size a result would reach before they build it, so that text grown by nested
// calls (REPLACE of REPLACE ...) fails at this size instead of asking for gigabytes.
constexpr std::size_t kTextLimit = 4000;

void checkTextSize(std::size_t bytes) {
    if (bytes > kTextLimit) {
        throw DatabaseError("ORA-01489", "result of string concatenation is too long");
    }
}

// A decimal that is a whole number within 64 bits, as SQLite's INTEGER holds it.
std::optional<long long> wholeNumber(const Decimal& value) {
    constexpr int maxDigits = std::numeric_limits<long long>::digits10;
    if (value.exponent < static_cast<int>(value.digits.size()) || value.exponent > maxDigits)
        return std::nullopt;
    long long whole = 0;
    for (int i = 0; i < value.exponent; ++i) {
        const auto index = static_cast<std::size_t>(i);
        whole = whole * 10 + (index < value.digits.size() ? value.digits[index] - '0' : 0);
    }
    return value.negative ? -whole : whole;
}

// A number as SQLite holds it: INTEGER values stay exact.
struct Number {
    std::optional<long long> integer;
    double real = 0;
};

// One call of a function: its arguments read with Oracle's implicit conversions, and its result.
class Call {
public:
    Call(sqlite3_context* context, int count, sqlite3_value** values)
        : context_(context), count_(count), values_(values) {}

    int count() const { return count_; }
    bool isNumber(int i) const {
        const int type = sqlite3_value_type(values_[i]);
        return type == SQLITE_INTEGER || type == SQLITE_FLOAT;
    }
    const SessionState& session() const { return *static_cast<SessionState*>(sqlite3_user_data(context_)); }
    char decimalCharacter() const { return session().nls.decimalCharacter; }
    // The database's current date (SYSDATE, server clock offset included): the defaults of TO_DATE
    // and the century of RR, as Oracle takes them from the database and not from the workstation.
    std::chrono::year_month_day today() const {
        const DateTime::Parts now = DateTime{session().statementTime}.parts();
        return std::chrono::year{now.year} / now.month / now.day;
    }

    // The argument as text; std::nullopt for NULL and '' alike. Numbers read as || prints them.
    std::optional<std::string> text(int i) const {
        sqlite3_value* v = values_[i];
        switch (sqlite3_value_type(v)) {
            case SQLITE_INTEGER:
                return numberToText(sqlite3_value_int64(v));
            case SQLITE_FLOAT:
                return numberToText(sqlite3_value_double(v), decimalCharacter());
            case SQLITE_TEXT:
                return nonEmpty(rawText(v));
            case SQLITE_BLOB:
                inconsistentTypes("CHAR", "BLOB");
        }
        return std::nullopt;
    }

    // Appends the argument as text() reads it; text is appended as it is, with no copy of its own.
    // ORA-01489 when out would grow past the text limit.
    void appendText(int i, std::string& out) const {
        sqlite3_value* v = values_[i];
        if (sqlite3_value_type(v) == SQLITE_TEXT) {
            const auto* bytes = reinterpret_cast<const char*>(sqlite3_value_text(v));
            const auto size = static_cast<std::size_t>(sqlite3_value_bytes(v));
            checkTextSize(out.size() + size);
            out.append(bytes, size);
        } else if (sqlite3_value_type(v) == SQLITE_INTEGER) {
            std::array<char, 24> digits{};
            const auto end = std::to_chars(digits.begin(), digits.end(), sqlite3_value_int64(v)).ptr;
            checkTextSize(out.size() + static_cast<std::size_t>(end - digits.begin()));
            out.append(digits.begin(), end);
        } else if (const std::optional<std::string> t = text(i)) {
            checkTextSize(out.size() + t->size());
            out += *t;
        }
    }

    // The argument as an exact decimal; text must be a number (ORA-01722).
    std::optional<Decimal> decimal(int i) const {
        sqlite3_value* v = values_[i];
        switch (sqlite3_value_type(v)) {
            case SQLITE_INTEGER:
                return Decimal::fromInteger(sqlite3_value_int64(v));
            case SQLITE_FLOAT:
                return Decimal::fromDouble(sqlite3_value_double(v));
            case SQLITE_TEXT:
                return textAsDecimal(v);
            case SQLITE_BLOB:
                inconsistentTypes("NUMBER", "BLOB");
        }
        return std::nullopt;
    }

    // The argument for arithmetic: numbers as SQLite holds them, text converted (ORA-01722).
    std::optional<Number> number(int i) const {
        sqlite3_value* v = values_[i];
        switch (sqlite3_value_type(v)) {
            case SQLITE_INTEGER:
                return Number{sqlite3_value_int64(v), 0};
            case SQLITE_FLOAT:
                return Number{std::nullopt, sqlite3_value_double(v)};
        }
        const std::optional<Decimal> d = decimal(i);
        if (!d) {
            return std::nullopt;
        }
        return Number{wholeNumber(*d), d->toDouble()};
    }

    // The argument as a day count; text converts with the session's date format.
    std::optional<double> date(int i) const {
        sqlite3_value* v = values_[i];
        switch (sqlite3_value_type(v)) {
            case SQLITE_INTEGER:
            case SQLITE_FLOAT:
                return sqlite3_value_double(v);
            case SQLITE_TEXT:
                if (const auto t = nonEmpty(rawText(v))) {
                    return parseDate(*t, session().nls.dateFormat, today()).days;
                }
                return std::nullopt;
            case SQLITE_BLOB:
                inconsistentTypes("DATE", "BLOB");
        }
        return std::nullopt;
    }

    // A format model argument when given, else the session's date format.
    std::optional<std::string> dateModel(int i) const {
        return i < count_ ? text(i) : std::optional<std::string>(session().nls.dateFormat);
    }

    void returnNull() const { sqlite3_result_null(context_); }

    // '' is NULL in Oracle, so an empty result is returned as NULL. No text result is longer than
    // Oracle's limit, whichever function made it.
    void returnText(const std::optional<std::string>& value) const {
        if (!value || value->empty()) {
            returnNull();
            return;
        }
        checkTextSize(value->size());
        sqlite3_result_text64(context_, value->data(), value->size(), SQLITE_TRANSIENT, SQLITE_UTF8);
    }

    void returnDouble(double value) const { sqlite3_result_double(context_, value); }
    // A computed NUMBER: beyond Oracle's range, infinite, or the NaN of two infinities, it is ORA-01426.
    void returnNumber(double value) const {
        if (!(std::fabs(value) < kNumberLimit)) {
            throw DatabaseError("ORA-01426", "numeric overflow");
        }
        returnDouble(value);
    }
    void returnInteger(long long value) const { sqlite3_result_int64(context_, value); }
    void returnArgument(int i) const { sqlite3_result_value(context_, values_[i]); }
    sqlite3_value* value(int i) const { return values_[i]; }

private:
    static std::string rawText(sqlite3_value* v) {
        const auto* bytes = reinterpret_cast<const char*>(sqlite3_value_text(v));
        return std::string(bytes, static_cast<std::size_t>(sqlite3_value_bytes(v)));
    }

    static std::optional<std::string> nonEmpty(std::string s) {
        return s.empty() ? std::nullopt : std::optional<std::string>(std::move(s));
    }

    std::optional<Decimal> textAsDecimal(sqlite3_value* v) const {
        const std::string t = rawText(v);
        if (t.empty()) {
            return std::nullopt;
        }
        std::optional<Decimal> d = Decimal::fromText(t, decimalCharacter());
        if (!d) {
            invalidNumber();
        }
        return d;
    }

    sqlite3_context* context_;
    int count_;
    sqlite3_value** values_;
};

// Code points, so that SUBSTR and LENGTH count characters, not UTF-8 bytes.
QList<uint> characters(const std::string& text) {
    return QString::fromUtf8(text.data(), qsizetype(text.size())).toUcs4();
}

std::string utf8(const QString& text) {
    return text.toUtf8().toStdString();
}

void oraConcat(const Call& call) {
    std::string result;
    for (int i = 0; i < call.count(); ++i) {
        call.appendText(i, result);
    }
    call.returnText(result);
}

double asDouble(const Number& n) {
    return n.integer ? static_cast<double>(*n.integer) : n.real;
}

enum class Operation { Add, Subtract, Multiply };

// The exact result of two integers, or std::nullopt where it leaves 64 bits.
std::optional<long long> integerResult(Operation op, long long a, long long b) {
    long long result = 0;
    bool overflow = false;
    switch (op) {
        case Operation::Add:
            overflow = __builtin_add_overflow(a, b, &result);
            break;
        case Operation::Subtract:
            overflow = __builtin_sub_overflow(a, b, &result);
            break;
        case Operation::Multiply:
            overflow = __builtin_mul_overflow(a, b, &result);
            break;
    }
    return overflow ? std::nullopt : std::optional(result);
}

double realResult(Operation op, double a, double b) {
    switch (op) {
        case Operation::Add:
            return a + b;
        case Operation::Subtract:
            return a - b;
        case Operation::Multiply:
            return a * b;
    }
    return 0;
}

// a op b: integers exactly while they fit in 64 bits, as SQLite computes them, and ORA-01426
// where the result leaves NUMBER's range (SQLite would give infinity, or NULL for the difference
// of two infinities).
Number numberResult(Operation op, const Number& a, const Number& b) {
    if (a.integer && b.integer) {
        if (const auto whole = integerResult(op, *a.integer, *b.integer)) {
            return Number{whole, 0};
        }
    }
    const double real = realResult(op, asDouble(a), asDouble(b));
    if (!(std::fabs(real) < kNumberLimit)) {
        throw DatabaseError("ORA-01426", "numeric overflow");
    }
    return Number{std::nullopt, real};
}

// a op b where the result is a DATE: a day count within Oracle's calendar (ORA-01841 outside it).
Number dateResult(Operation op, const Number& a, const Number& b) {
    return Number{std::nullopt, checkedDate(realResult(op, asDouble(a), asDouble(b))).days};
}

// The operands of a chain from argument first on, every one converted before any NULL makes
// the result NULL (so text that is no number raises ORA-01722 even then); std::nullopt when one
// is NULL.
std::optional<std::vector<Number>> chainOperands(const Call& call, int first) {
    std::vector<Number> operands;
    bool null = false;
    for (int i = first; i < call.count(); ++i) {
        const std::optional<Number> operand = call.number(i);
        null = null || !operand;
        operands.push_back(operand.value_or(Number{}));
    }
    if (null) {
        return std::nullopt;
    }
    return operands;
}

void returnChainResult(const Call& call, const Number& result) {
    if (result.integer) {
        call.returnInteger(*result.integer);
    } else {
        call.returnDouble(result.real);
    }
}

// The operators of ora_sum and ora_date_sum, written by the translator: one '+' or '-' per
// operand after the first.
std::vector<Operation> chainSigns(const Call& call) {
    const std::optional<std::string> signs = call.count() > 0 ? call.text(0) : std::nullopt;
    if (!signs || call.count() < 3 || signs->size() != static_cast<std::size_t>(call.count() - 2) ||
        signs->find_first_not_of("+-") != std::string::npos) {
        throw std::invalid_argument("a sum needs one sign, + or -, per operand after the first");
    }
    std::vector<Operation> operations;
    for (const char sign : *signs) {
        operations.push_back(sign == '+' ? Operation::Add : Operation::Subtract);
    }
    return operations;
}

// a +- b +- c ..., left to right, each partial result checked as a NUMBER or, where Date, as a
// DATE (DATE + n, n + DATE, DATE - n and every later step of such a chain).
template <bool Date>
void oraSum(const Call& call) {
    const std::vector<Operation> operations = chainSigns(call);
    const auto operands = chainOperands(call, 1);
    if (!operands) {
        call.returnNull();
        return;
    }
    Number result = operands->front();
    for (std::size_t i = 0; i < operations.size(); ++i) {
        result = Date ? dateResult(operations[i], result, (*operands)[i + 1])
                      : numberResult(operations[i], result, (*operands)[i + 1]);
    }
    returnChainResult(call, result);
}

// a * b * c ..., left to right, each partial product checked as a NUMBER.
void oraMul(const Call& call) {
    if (call.count() < 2) {
        throw std::invalid_argument("a product needs two operands or more");
    }
    const auto operands = chainOperands(call, 0);
    if (!operands) {
        call.returnNull();
        return;
    }
    Number result = operands->front();
    for (std::size_t i = 1; i < operands->size(); ++i) {
        result = numberResult(Operation::Multiply, result, (*operands)[i]);
    }
    returnChainResult(call, result);
}

void oraDiv(const Call& call) {
    const std::optional<Number> a = call.number(0);
    const std::optional<Number> b = call.number(1);
    if (!a || !b) {
        call.returnNull();
        return;
    }
    if ((b->integer && *b->integer == 0) || (!b->integer && b->real == 0)) {
        throw DatabaseError("ORA-01476", "divisor is equal to zero");
    }
    // An exact quotient of two integers stays an integer. The minimum over -1 overflows (even its
    // remainder traps), so it is tested first and goes the floating-point way.
    if (a->integer && b->integer &&
        !(*a->integer == std::numeric_limits<long long>::min() && *b->integer == -1) &&
        *a->integer % *b->integer == 0) {
        call.returnInteger(*a->integer / *b->integer);
        return;
    }
    call.returnNumber(asDouble(*a) / asDouble(*b));
}

// SUBSTR counts from 1; position 0 means 1, a negative position counts back from the end, and a
// position outside the text or a length below 1 gives NULL. Oracle truncates fractional arguments.
void oraSubstr(const Call& call) {
    const std::optional<std::string> text = call.text(0);
    const std::optional<Decimal> position = call.decimal(1);
    const std::optional<Decimal> length = call.count() > 2 ? call.decimal(2) : std::nullopt;
    if (!text || !position || (call.count() > 2 && !length)) {
        call.returnNull();
        return;
    }
    // In ASCII text every character is one byte: the code points are needed only beyond it.
    const bool ascii =
        std::all_of(text->begin(), text->end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    const QList<uint> chars = ascii ? QList<uint>() : characters(*text);
    const auto size = static_cast<double>(ascii ? text->size() : static_cast<std::size_t>(chars.size()));
    double start = std::trunc(position->toDouble());
    if (start == 0) {
        start = 1;
    } else if (start < 0) {
        start += size + 1;
    }
    const double wanted = length ? std::trunc(length->toDouble()) : size;
    if (start < 1 || start > size || wanted < 1) {
        call.returnNull();
        return;
    }
    const auto first = static_cast<qsizetype>(start) - 1;
    const auto count = static_cast<qsizetype>(std::min(wanted, size - static_cast<double>(first)));
    if (ascii) {
        call.returnText(text->substr(static_cast<std::size_t>(first), static_cast<std::size_t>(count)));
        return;
    }
    const QList<uint> part = chars.mid(first, count);
    call.returnText(
        utf8(QString::fromUcs4(reinterpret_cast<const char32_t*>(part.constData()), part.size())));
}

void oraToChar(const Call& call) {
    if (call.count() == 1) {
        call.returnText(call.text(0));
        return;
    }
    const std::optional<Decimal> value = call.decimal(0);
    const std::optional<std::string> model = call.text(1);
    if (!value || !model) {
        call.returnNull();
        return;
    }
    const NlsSettings& nls = call.session().nls;
    call.returnText(formatNumber(*value, *model, nls.decimalCharacter, nls.groupCharacter));
}

void oraDateToChar(const Call& call) {
    const std::optional<double> value = call.date(0);
    const std::optional<std::string> model = call.dateModel(1);
    if (!value || !model) {
        call.returnNull();
        return;
    }
    call.returnText(formatDate(DateTime{*value}, *model));
}

void oraToDate(const Call& call) {
    const std::optional<std::string> text = call.text(0);
    const std::optional<std::string> model = call.dateModel(1);
    if (!text || !model) {
        call.returnNull();
        return;
    }
    call.returnDouble(parseDate(*text, *model, call.today()).days);
}

// Where a DATE meets another value: text reads with the session's format, numbers are dates already.
void oraAsDate(const Call& call) {
    if (call.isNumber(0)) {
        checkedDate(sqlite3_value_double(call.value(0)));
        call.returnArgument(0);
        return;
    }
    const std::optional<double> value = call.date(0);
    if (value) {
        call.returnDouble(*value);
    } else {
        call.returnNull();
    }
}

// Where text meets a number: the text read as a number (ORA-01722 when it is none); numbers pass.
void oraAsNumber(const Call& call) {
    if (call.isNumber(0)) {
        call.returnArgument(0);
        return;
    }
    const std::optional<Decimal> value = call.decimal(0);
    if (!value) {
        call.returnNull();
    } else if (const auto whole = wholeNumber(*value)) {
        call.returnInteger(*whole);
    } else {
        call.returnDouble(value->toDouble());
    }
}

// A value given to a NUMBER(p, s) column: ora_number_column(x, p, s). Text converts as where it meets
// a number; the stored value is rounded to the scale, a whole number as INTEGER.
void oraNumberColumn(const Call& call) {
    const int precision = sqlite3_value_int(call.value(1));
    const int scale = sqlite3_value_int(call.value(2));
    if (sqlite3_value_type(call.value(0)) == SQLITE_INTEGER) {
        checkIntegerForColumn(sqlite3_value_int64(call.value(0)), precision, scale);
        call.returnArgument(0);
        return;
    }
    const std::optional<Decimal> value = call.decimal(0);
    if (!value) {
        call.returnNull();
        return;
    }
    const Decimal stored = numberForColumn(*value, precision, scale);
    if (const auto whole = wholeNumber(stored)) {
        call.returnInteger(*whole);
    } else {
        call.returnDouble(stored.toDouble());
    }
}

// A value given to a VARCHAR2(n) column: ora_text_column(x, n, 'column'). Numbers become the text Oracle
// gives them, as where they meet text.
void oraTextColumn(const Call& call) {
    const int size = sqlite3_value_int(call.value(1));
    const auto* column = reinterpret_cast<const char*>(sqlite3_value_text(call.value(2)));
    if (sqlite3_value_type(call.value(0)) == SQLITE_TEXT) {
        const auto* bytes = reinterpret_cast<const char*>(sqlite3_value_text(call.value(0)));
        checkTextForColumn(
            std::string_view(bytes, static_cast<std::size_t>(sqlite3_value_bytes(call.value(0)))), size,
            column);
        call.returnArgument(0);
        return;
    }
    const std::optional<std::string> text = call.text(0);
    if (text) {
        checkTextForColumn(*text, size, column);
    }
    call.returnText(text);
}

void oraUpper(const Call& call) {
    const std::optional<std::string> text = call.text(0);
    call.returnText(text ? std::optional(utf8(QString::fromUtf8(*text).toUpper())) : std::nullopt);
}

void oraLower(const Call& call) {
    const std::optional<std::string> text = call.text(0);
    call.returnText(text ? std::optional(utf8(QString::fromUtf8(*text).toLower())) : std::nullopt);
}

// TRIM, LTRIM and RTRIM without a set remove blanks, and only blanks.
template <bool Leading, bool Trailing>
void oraTrim(const Call& call) {
    std::optional<std::string> text = call.text(0);
    if (text && Trailing) {
        text->erase(text->find_last_not_of(' ') + 1);
    }
    if (text && Leading) {
        text->erase(0, text->find_first_not_of(' '));
    }
    call.returnText(text);
}

void oraReplace(const Call& call) {
    const std::optional<std::string> text = call.text(0);
    const std::optional<std::string> from = call.text(1);
    if (!text || !from) {
        call.returnText(text);
        return;
    }
    const std::string to = call.count() > 2 ? call.text(2).value_or("") : "";
    // Byte search is safe on UTF-8: no character's encoding appears inside another's.
    std::string result;
    std::size_t done = 0;
    for (std::size_t hit = text->find(*from); hit != std::string::npos; hit = text->find(*from, done)) {
        checkTextSize(result.size() + (hit - done) + to.size());
        result.append(*text, done, hit - done).append(to);
        done = hit + from->size();
    }
    result.append(*text, done);
    call.returnText(result);
}

void oraLength(const Call& call) {
    const std::optional<std::string> text = call.text(0);
    if (!text) {
        call.returnNull();
        return;
    }
    call.returnInteger(characters(*text).size());
}

void oraSysdate(const Call& call) {
    call.returnDouble(call.session().statementTime);
}

void oraUser(const Call& call) {
    call.returnText(call.session().user);
}

// Exceptions must not cross SQLite's C frames: Oracle errors become the statement's error text
// "ORA-xxxxx: message", which the session turns back into a DatabaseError.
template <void (*Body)(const Call&)>
void entry(sqlite3_context* context, int count, sqlite3_value** values) {
    try {
        Body(Call(context, count, values));
    } catch (const DatabaseError& e) {
        const std::string text = e.code() + ": " + e.message();
        sqlite3_result_error(context, text.c_str(), -1);
    } catch (const std::bad_alloc&) {
        sqlite3_result_error_nomem(context);
    } catch (const std::exception& e) {
        sqlite3_result_error(context, e.what(), -1);
    }
}

struct Builtin {
    const char* name;
    int arguments;  // -1: any number
    void (*function)(sqlite3_context*, int, sqlite3_value**);
};

// One row per accepted argument count, so that a call with another count fails when prepared.
constexpr std::array kBuiltins{
    Builtin{"ora_concat", -1, entry<oraConcat>},
    Builtin{"ora_sum", -1, entry<oraSum<false>>},
    Builtin{"ora_date_sum", -1, entry<oraSum<true>>},
    Builtin{"ora_mul", -1, entry<oraMul>},
    Builtin{"ora_div", 2, entry<oraDiv>},
    Builtin{"ora_substr", 2, entry<oraSubstr>},
    Builtin{"ora_substr", 3, entry<oraSubstr>},
    Builtin{"ora_to_char", 1, entry<oraToChar>},
    Builtin{"ora_to_char", 2, entry<oraToChar>},
    Builtin{"ora_date_to_char", 1, entry<oraDateToChar>},
    Builtin{"ora_date_to_char", 2, entry<oraDateToChar>},
    Builtin{"ora_to_date", 1, entry<oraToDate>},
    Builtin{"ora_to_date", 2, entry<oraToDate>},
    Builtin{"ora_as_date", 1, entry<oraAsDate>},
    Builtin{"ora_as_number", 1, entry<oraAsNumber>},
    Builtin{"ora_number_column", 3, entry<oraNumberColumn>},
    Builtin{"ora_text_column", 3, entry<oraTextColumn>},
    Builtin{"ora_upper", 1, entry<oraUpper>},
    Builtin{"ora_lower", 1, entry<oraLower>},
    Builtin{"ora_trim", 1, entry<oraTrim<true, true>>},
    Builtin{"ora_ltrim", 1, entry<oraTrim<true, false>>},
    Builtin{"ora_rtrim", 1, entry<oraTrim<false, true>>},
    Builtin{"ora_replace", 2, entry<oraReplace>},
    Builtin{"ora_replace", 3, entry<oraReplace>},
    Builtin{"ora_length", 1, entry<oraLength>},
    Builtin{"ora_sysdate", 0, entry<oraSysdate>},
    Builtin{"ora_user", 0, entry<oraUser>},
};

}  // namespace

void registerBuiltins(sqlite3* db, SessionState* state) {
    // Every function is deterministic within one statement, which is all SQLite assumes of the flag
    // when it evaluates a call with constant arguments once per run: the session changes its NLS
    // settings, user and statement time (SYSDATE) only between statements.
    for (const Builtin& builtin : kBuiltins) {
        if (sqlite3_create_function_v2(db, builtin.name, builtin.arguments,
                                       SQLITE_UTF8 | SQLITE_DETERMINISTIC, state, builtin.function, nullptr,
                                       nullptr, nullptr) != SQLITE_OK) {
            throw DatabaseError("",
                                std::string("cannot register ") + builtin.name + ": " + sqlite3_errmsg(db));
        }
    }
    // Oracle's LIKE tells upper from lower case; SQLite's does not unless asked.
    if (sqlite3_exec(db, "PRAGMA case_sensitive_like = ON", nullptr, nullptr, nullptr) != SQLITE_OK) {
        throw DatabaseError("", std::string("cannot make LIKE case-sensitive: ") + sqlite3_errmsg(db));
    }
}

std::string numberToText(double value, char decimalCharacter) {
    return plainNumberText(Decimal::fromDouble(value), decimalCharacter);
}

// A whole number prints in plain digits at any size a 64-bit integer reaches.
std::string numberToText(long long value) {
    return std::to_string(value);
}

}  // namespace plantdb::dialect
