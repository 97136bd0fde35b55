#include "plantdb/dialect/functions/ColumnValue.h"

#include <string>

#include "plantdb/DatabaseError.h"

namespace plantdb::dialect {
namespace {

[[noreturn]] void tooManyDigits() {
    throw DatabaseError("ORA-01438", "value larger than specified precision allowed for this column");
}

// UTF-8 continuation bytes are 10xxxxxx; every other byte starts a character.
std::size_t characterCount(std::string_view text) {
    std::size_t count = 0;
    for (const char c : text) {
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80)
            ++count;
    }
    return count;
}

}  // namespace

Decimal numberForColumn(const Decimal& value, int precision, int scale) {
    Decimal rounded = roundedDecimal(value, scale);
    // 0.digits * 10^exponent has exactly `exponent` digits before the point.
    if (!rounded.isZero() && rounded.exponent > precision - scale)
        tooManyDigits();
    return rounded;
}

void checkIntegerForColumn(long long value, int precision, int scale) {
    const unsigned long long magnitude =
        value < 0 ? 0ULL - static_cast<unsigned long long>(value) : static_cast<unsigned long long>(value);
    int digits = 0;
    for (unsigned long long rest = magnitude; rest > 0; rest /= 10)
        ++digits;
    if (digits > precision - scale)
        tooManyDigits();
}

void checkTextForColumn(std::string_view text, int size, std::string_view column) {
    // A character takes at least one byte, so text no longer in bytes than the size fits.
    if (text.size() <= static_cast<std::size_t>(size))
        return;
    const std::size_t characters = characterCount(text);
    if (characters > static_cast<std::size_t>(size)) {
        throw DatabaseError("ORA-12899", "value too large for column " + std::string(column) +
                                             " (actual: " + std::to_string(characters) +
                                             ", maximum: " + std::to_string(size) + ")");
    }
}

}  // namespace plantdb::dialect
