/*
 * Converts values in both directions between the database's variant type and QVariant. A fetched
 * value enters through storedFromDatabase, which makes the common kinds directly and passes the
 * rest through fromDatabaseValue and then storedValue, where conversions and ranges are checked. A
 * value to bind leaves through toDatabaseValue, which picks the database kind from the QVariant's
 * type and throws for a type it does not list. Date-times cross as day counts, using the calendar
 * functions of FieldValue.
 */
#include "platform/data/DatabaseValue.h"

#include <limits>

#include <QDateTime>

#include "platform/data/DataError.h"
#include "platform/data/FieldValue.h"

namespace r10::data {
namespace {

plantdb::Value dateTimeValue(const QDateTime& dateTime) {
    // An invalid date-time has no day count, so it must become null before daysFromDateTime takes
    // its parts.
    if (!dateTime.isValid())
        return plantdb::Null{};
    return plantdb::DateTime{daysFromDateTime(dateTime)};
}

[[noreturn]] void refuse(const QVariant& value, const QString& parameterName) {
    throw DataError(QStringLiteral("Parameter :%1: a value of type %2 cannot be bound")
                        .arg(parameterName, QString::fromLatin1(value.typeName())));
}

}  // namespace

QVariant fromDatabaseValue(const plantdb::Value& value) {
    return std::visit(
        [](const auto& v) -> QVariant {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, plantdb::Null>) {
                return {};
            } else if constexpr (std::is_same_v<T, std::int64_t>) {
                return QVariant(static_cast<qlonglong>(v));
            } else if constexpr (std::is_same_v<T, double>) {
                return QVariant(v);
            } else if constexpr (std::is_same_v<T, std::string>) {
                return QVariant(QString::fromStdString(v));
            } else if constexpr (std::is_same_v<T, plantdb::DateTime>) {
                return QVariant(dateTimeFromDays(v.days));
            } else {
                return QVariant(
                    QByteArray(reinterpret_cast<const char*>(v.data()), static_cast<qsizetype>(v.size())));
            }
        },
        value);
}

QVariant storedFromDatabase(const plantdb::Value& value, const FieldDef& field) {
    if (plantdb::isNull(value))
        return {};
    switch (field.type) {
        case FieldType::Float:
            if (const double* number = std::get_if<double>(&value))
                return QVariant(*number);
            // A mismatch leaves the switch for the general path below: the whole number 5 in a
            // Float field is stored by storedValue as 5.0.
            break;
        case FieldType::String:
            if (const std::string* text = std::get_if<std::string>(&value))
                return QVariant(QString::fromStdString(*text));
            break;
        case FieldType::DateTime:
            if (const plantdb::DateTime* dateTime = std::get_if<plantdb::DateTime>(&value)) {
                const QDateTime stored = dateTimeFromDays(dateTime->days);
                // A QVariant that holds an invalid QDateTime is itself valid and would not count
                // as null, so an empty QVariant replaces it.
                return stored.isValid() ? QVariant(stored) : QVariant();
            }
            break;
        default:
            break;
    }
    // Whole numbers, which must fit their field, and a value of another kind than its field's.
    return storedValue(fromDatabaseValue(value), field);
}

plantdb::Value toDatabaseValue(const QVariant& value, const QString& parameterName) {
    switch (value.typeId()) {
        case QMetaType::UnknownType:
            return plantdb::Null{};
        case QMetaType::Int:
        case QMetaType::LongLong:
        case QMetaType::Short:
        case QMetaType::Long:
        case QMetaType::SChar:
        case QMetaType::UInt:
        case QMetaType::UShort:
        case QMetaType::UChar:
            return static_cast<std::int64_t>(value.toLongLong());
        case QMetaType::ULongLong:
        case QMetaType::ULong:
            // Checked before the cast: 9223372036854775808, one past the signed maximum, would
            // turn negative, so it is refused.
            if (value.toULongLong() > static_cast<qulonglong>(std::numeric_limits<std::int64_t>::max()))
                refuse(value, parameterName);
            return static_cast<std::int64_t>(value.toULongLong());
        case QMetaType::Double:
        case QMetaType::Float:
            return value.toDouble();
        case QMetaType::QDate:
            return dateTimeValue(calendarDateTime(value.toDate()));
        case QMetaType::QDateTime:
            return dateTimeValue(value.toDateTime());
        case QMetaType::QString:
            // Even a null QString binds as empty text; only an invalid QVariant or an invalid date
            // binds as null.
            return value.toString().toStdString();
        case QMetaType::QByteArray: {
            // Held in a local so that both iterators below point into one live array.
            const QByteArray bytes = value.toByteArray();
            return plantdb::Blob(bytes.begin(), bytes.end());
        }
        default:
            refuse(value, parameterName);
    }
}

}  // namespace r10::data
