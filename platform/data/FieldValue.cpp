/*
 * Converts, stores and orders dataset values according to the type each QVariant holds. The
 * readers (textOf, integerOf, floatOf, dateTimeOf, bytesOf) turn null into their type's empty or
 * zero value and end in refuse for a type they do not take. storedValue picks the reader for the
 * field's type, but handles null itself so that it stays null. For sorting, OrderKey reads a value
 * once and compareKeys compares like kinds directly, handing the remaining pairs to compareStored.
 * Number text depends on the process's default QLocale.
 */
#include "platform/data/FieldValue.h"

#include <cmath>
#include <limits>

#include <QLocale>

#include "plantdb/Value.h"
#include "platform/data/DataError.h"

namespace r10::data {
namespace {

// bool is not in the list, so the readers refuse it rather than read it as 0 or 1.
bool isIntegral(const QVariant& value) {
    switch (value.typeId()) {
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
        case QMetaType::Short:
        case QMetaType::UShort:
        case QMetaType::Long:
        case QMetaType::ULong:
        case QMetaType::SChar:
        case QMetaType::UChar:
            return true;
        default:
            return false;
    }
}

bool isFloating(const QVariant& value) {
    return value.typeId() == QMetaType::Double || value.typeId() == QMetaType::Float;
}

// An unquoted, human description of the value for messages.
QString describe(const QVariant& value) {
    if (value.typeId() == QMetaType::QString)
        return QLatin1Char('"') + value.toString() + QLatin1Char('"');
    return QStringLiteral("a value of type ") + QString::fromLatin1(value.typeName());
}

// Being noreturn, it lets the readers end in a call to it without a return value.
[[noreturn]] void refuse(const QVariant& value, const QString& fieldName, const QString& asWhat) {
    throw DataError(
        QStringLiteral("Field %1: %2 cannot be read as %3").arg(fieldName, describe(value), asWhat));
}

// The workstation's number format, without thousands separators: "1.234" must not read as
// 1234 where the decimal separator is a comma.
QLocale numberLocale() {
    // A copy of the default locale: the options set here leave the default itself unchanged.
    QLocale locale;
    locale.setNumberOptions(locale.numberOptions() | QLocale::RejectGroupSeparator |
                            QLocale::OmitGroupSeparator);
    return locale;
}

QString floatText(double number) {
    // Fifteen digits hide binary rounding: 0.1 + 0.2 gives 0.3 (or 0,3), not 0.30000000000000004.
    return numberLocale().toString(number, 'g', 15);
}

bool isMidnight(const QDateTime& dateTime) {
    return dateTime.time() == QTime(0, 0);
}

qint64 integerFromFloat(double number, const QVariant& value, const QString& fieldName) {
    // 2^63 is exactly representable; anything at or past it does not fit.
    constexpr double limit = 9223372036854775808.0;
    // These tests must come before the cast, which is undefined for a number out of range. 3.0
    // passes and 2.5 is refused; NaN fails the first test because it differs from itself, and
    // infinity fails a limit. -2^63 itself fits.
    if (std::nearbyint(number) != number || number >= limit || number < -limit)
        refuse(value, fieldName, QStringLiteral("a whole number"));
    return static_cast<qint64>(number);
}

std::pair<qint64, qint64> integerRange(FieldType type) {
    switch (type) {
        case FieldType::Int8:
            return {std::numeric_limits<qint8>::min(), std::numeric_limits<qint8>::max()};
        case FieldType::Int16:
            return {std::numeric_limits<qint16>::min(), std::numeric_limits<qint16>::max()};
        case FieldType::Int32:
            return {std::numeric_limits<qint32>::min(), std::numeric_limits<qint32>::max()};
        default:
            return {std::numeric_limits<qint64>::min(), std::numeric_limits<qint64>::max()};
    }
}

QVariant storedInteger(const QVariant& value, const FieldDef& field) {
    // integerOf reads null as 0, so the caller must deal with null first, as storedValue does. The
    // range is tested on the full 64 bits: 200 in an Int8 field lies outside -128 to 127 and
    // throws instead of wrapping.
    const qint64 number = integerOf(value, field.name);
    const auto [low, high] = integerRange(field.type);
    if (number < low || number > high) {
        throw DataError(QStringLiteral("Field %1: %2 does not fit a %3")
                            .arg(field.name, QString::number(number), fieldTypeName(field.type)));
    }
    if (field.type == FieldType::Int64)
        return QVariant(number);
    return QVariant(static_cast<int>(number));
}

// An integral value read in place: stored values are int or qlonglong, and QVariant::toLongLong converts an
// int through the meta-type system, which ordering thousands of rows pays on every comparison.
qint64 integerIn(const QVariant& value) {
    // constData() is an untyped pointer, so each cast must match exactly the type the QVariant
    // holds.
    switch (value.typeId()) {
        case QMetaType::Int:
            return *static_cast<const int*>(value.constData());
        case QMetaType::LongLong:
            return *static_cast<const qlonglong*>(value.constData());
        default:
            return value.toLongLong();
    }
}

// Needs only operator<. For bool, false comes before true, which is how the callers put null
// first: they pass "is not null" for each side.
template <typename T>
int threeWay(const T& a, const T& b) {
    return a < b ? -1 : (b < a ? 1 : 0);
}

}  // namespace

// The kind says which union member may be read. A Null or Other key is never read through the
// union; Other covers date-times, bytes and single-precision floats. Text keys point into the
// QVariant's own string, so the value must be neither changed nor destroyed while its key is in
// use.
OrderKey::OrderKey(const QVariant& value) : kind_(Kind::Other), integer_(0), value_(&value) {
    if (!value.isValid()) {
        kind_ = Kind::Null;
    } else if (isIntegral(value)) {
        kind_ = Kind::Integer;
        integer_ = integerIn(value);
    } else if (value.typeId() == QMetaType::Double) {
        kind_ = Kind::Number;
        number_ = *static_cast<const double*>(value.constData());
    } else if (value.typeId() == QMetaType::QString) {
        kind_ = Kind::Text;
        text_ = static_cast<const QString*>(value.constData());
    }
}

int compareKeys(const OrderKey& a, const OrderKey& b) {
    using Kind = OrderKey::Kind;
    // Null is settled first, as a null key carries nothing to compare. Two nulls are equal; a null
    // against 5 gives -1.
    if (a.kind_ == Kind::Null || b.kind_ == Kind::Null)
        return threeWay(a.kind_ != Kind::Null, b.kind_ != Kind::Null);
    if (a.kind_ == b.kind_) {
        switch (a.kind_) {
            case Kind::Integer:
                return threeWay(a.integer_, b.integer_);
            case Kind::Number:
                return threeWay(a.number_, b.number_);
            case Kind::Text:
                return threeWay(*a.text_, *b.text_);
            default:
                break;
        }
    }
    // Date-times, bytes, and values of two kinds (a whole number against a floating-point one).
    return compareStored(*a.value_, *b.value_);
}

QDateTime calendarDateTime(const QDate& date, const QTime& time) {
    return date.isValid() ? QDateTime(date, time, Qt::UTC) : QDateTime();
}

// For example, 1.5 is noon on 31/12/1899.
QDateTime dateTimeFromDays(double days) {
    const auto p = plantdb::DateTime{days}.parts();
    return calendarDateTime(QDate(p.year, p.month, p.day), QTime(p.hour, p.minute, p.second));
}

// Counts whole seconds: 10:00:00.500 gives the same number as 10:00:00. The date-time should be
// valid, which dateTimeValue checks before calling.
double daysFromDateTime(const QDateTime& dateTime) {
    const QDate d = dateTime.date();
    const QTime t = dateTime.time();
    return plantdb::DateTime::fromParts(d.year(), d.month(), d.day(), t.hour(), t.minute(), t.second()).days;
}

QString textOf(const QVariant& value, const QString& fieldName) {
    if (!value.isValid())
        return {};
    if (value.typeId() == QMetaType::QString)
        return value.toString();
    if (isIntegral(value))
        return value.toString();
    if (isFloating(value))
        return floatText(value.toDouble());
    if (value.typeId() == QMetaType::QDateTime || value.typeId() == QMetaType::QDate) {
        // Going through dateTimeOf gives a plain QDate a midnight time, so it prints without one.
        const QDateTime dateTime = dateTimeOf(value, fieldName);
        return dateTime.toString(isMidnight(dateTime) ? QStringLiteral("dd/MM/yyyy")
                                                      : QStringLiteral("dd/MM/yyyy hh:mm:ss"));
    }
    if (value.typeId() == QMetaType::QByteArray)
        return QString::fromLatin1(value.toByteArray());
    refuse(value, fieldName, QStringLiteral("text"));
}

qint64 integerOf(const QVariant& value, const QString& fieldName) {
    if (!value.isValid())
        return 0;
    // Must precede the isIntegral branch, which also accepts these types and would pass a value
    // above the signed maximum to toLongLong.
    if (value.typeId() == QMetaType::ULongLong || value.typeId() == QMetaType::ULong) {
        if (value.toULongLong() > static_cast<qulonglong>(std::numeric_limits<qint64>::max()))
            refuse(value, fieldName, QStringLiteral("a signed 64-bit integer"));
        return static_cast<qint64>(value.toULongLong());
    }
    if (isIntegral(value))
        return value.toLongLong();
    if (isFloating(value))
        return integerFromFloat(value.toDouble(), value, fieldName);
    if (value.typeId() == QMetaType::QString) {
        bool ok = false;
        // Surrounding spaces are ignored, but the rest must be a whole number: " 42 " gives 42,
        // while "4.5" is refused.
        const qint64 number = value.toString().trimmed().toLongLong(&ok);
        if (!ok)
            refuse(value, fieldName, QStringLiteral("an integer"));
        return number;
    }
    refuse(value, fieldName, QStringLiteral("an integer"));
}

double floatOf(const QVariant& value, const QString& fieldName) {
    if (!value.isValid())
        return 0.0;
    if (isIntegral(value) || isFloating(value))
        return value.toDouble();
    if (value.typeId() == QMetaType::QDateTime || value.typeId() == QMetaType::QDate)
        return daysFromDateTime(dateTimeOf(value, fieldName));
    if (value.typeId() == QMetaType::QString) {
        bool ok = false;
        // With a decimal comma "1,5" reads as 1.5, and "1.234" is refused because the group
        // separator is rejected.
        const double number = numberLocale().toDouble(value.toString().trimmed(), &ok);
        if (!ok)
            refuse(value, fieldName, QStringLiteral("a number"));
        return number;
    }
    refuse(value, fieldName, QStringLiteral("a number"));
}

QDateTime dateTimeOf(const QVariant& value, const QString& fieldName) {
    if (!value.isValid())
        return {};
    if (value.typeId() == QMetaType::QDateTime) {
        const QDateTime dateTime = value.toDateTime();
        // Relabels the shown date and time as UTC without converting: 10:00 at two hours ahead of
        // UTC stays 10:00, not 08:00.
        return dateTime.isValid() ? calendarDateTime(dateTime.date(), dateTime.time()) : QDateTime();
    }
    if (value.typeId() == QMetaType::QDate)
        return calendarDateTime(value.toDate());
    if (isIntegral(value) || isFloating(value))
        return dateTimeFromDays(value.toDouble());
    refuse(value, fieldName, QStringLiteral("a date-time"));
}

QByteArray bytesOf(const QVariant& value, const QString& fieldName) {
    if (!value.isValid())
        return {};
    if (value.typeId() == QMetaType::QByteArray)
        return value.toByteArray();
    if (value.typeId() == QMetaType::QString)
        return value.toString().toUtf8();
    refuse(value, fieldName, QStringLiteral("bytes"));
}

QVariant storedValue(const QVariant& value, const FieldDef& field) {
    // Without this the readers would turn null into 0 or empty text, and the field would no longer
    // be null.
    if (!value.isValid())
        return {};
    switch (field.type) {
        case FieldType::Int8:
        case FieldType::Int16:
        case FieldType::Int32:
        case FieldType::Int64:
            return storedInteger(value, field);
        case FieldType::Float:
            return QVariant(floatOf(value, field.name));
        case FieldType::DateTime: {
            const QDateTime dateTime = dateTimeOf(value, field.name);
            // An invalid date-time is stored as null, not as a valid QVariant around an invalid
            // QDateTime.
            return dateTime.isValid() ? QVariant(dateTime) : QVariant();
        }
        case FieldType::String:
            return QVariant(textOf(value, field.name));
        case FieldType::Blob:
            return QVariant(bytesOf(value, field.name));
    }
    return {};
}

int compareStored(const QVariant& a, const QVariant& b) {
    if (!a.isValid() || !b.isValid())
        return threeWay(a.isValid(), b.isValid());
    // Whole numbers are compared as integers before the floating-point branch, since a double
    // cannot tell 9007199254740993 from 9007199254740992.
    if (isIntegral(a) && isIntegral(b))
        return threeWay(integerIn(a), integerIn(b));
    // At least one side is floating point here, so both are compared as doubles: 2 comes before
    // 2.5.
    if ((isIntegral(a) || isFloating(a)) && (isIntegral(b) || isFloating(b)))
        return threeWay(a.toDouble(), b.toDouble());
    if (a.typeId() == QMetaType::QDateTime && b.typeId() == QMetaType::QDateTime)
        return threeWay(a.toDateTime(), b.toDateTime());
    if (a.typeId() == QMetaType::QByteArray && b.typeId() == QMetaType::QByteArray)
        return threeWay(a.toByteArray(), b.toByteArray());
    if (a.typeId() == QMetaType::QString && b.typeId() == QMetaType::QString)  // read in place, not copied
        return threeWay(*static_cast<const QString*>(a.constData()),
                        *static_cast<const QString*>(b.constData()));
    // Values of kinds with no common order above, such as text against a number, are ordered by
    // their QVariant text.
    return threeWay(a.toString(), b.toString());
}

}  // namespace r10::data
