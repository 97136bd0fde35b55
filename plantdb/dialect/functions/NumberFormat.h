// Oracle's number texts: the plain text of a number (what || and TO_CHAR without a model print)
// and number format models (TO_CHAR(x, 'FM999G999G999D90')). Pure functions, no database.
//
// Numbers are handled as decimal digits rather than doubles, because Oracle rounds the decimal
// value a user sees: 26.505 rounds to 26.51 although the double nearest 26.505 lies below it.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace plantdb::dialect {

// A finite decimal number: value = 0.digits * 10^exponent, with the sign apart.
struct Decimal {
    bool negative = false;
    std::string digits;  // significant digits, no leading or trailing zeros; empty for zero
    int exponent = 0;

    bool isZero() const { return digits.empty(); }
    // The nearest double (for arithmetic on a number that arrived as text).
    double toDouble() const;

    // The double's value to its 15 reliable significant digits, so binary noise does not show
    // (0.1 + 0.2 gives .3; 26.505 stays 26.505); whole numbers below 2^53 exactly. A non-finite
    // value raises ORA-01426.
    static Decimal fromDouble(double value);
    static Decimal fromInteger(long long value);

    // Oracle's conversion of text to a number: blanks around, an optional sign, digits with at most
    // one decimalCharacter, an optional exponent (1.5E3). std::nullopt when the text is not a number.
    static std::optional<Decimal> fromText(std::string_view text, char decimalCharacter);

    bool operator==(const Decimal&) const = default;
};

// value rounded to fractionDigits (0 or more) places after the point, half away from zero, as Oracle's
// decimal numbers round: 1.005 to two places is 1.01, -2.5 to none is -3.
Decimal roundedDecimal(const Decimal& value, int fractionDigits);

// The text Oracle prints for a number without a model: "125", "7.5", ".5", "-.5",
// "100000000000000000000"; scientific ("1.5E+70") only when the plain text would pass 64 characters.
std::string plainNumberText(const Decimal& value, char decimalCharacter);

// TO_CHAR(value, model) for the models built of 9, 0, D, G, '.', ',' with an optional leading FM.
// Without FM the text is as wide as the model plus one position for the sign; with FM leading blanks
// go and fraction zeros beyond the model's last '0' are dropped. A value too large for the model
// gives '#' over the model's width plus one. Any other model element raises ORA-01481.
std::string formatNumber(const Decimal& value, std::string_view model, char decimalCharacter,
                         char groupCharacter);

}  // namespace plantdb::dialect
