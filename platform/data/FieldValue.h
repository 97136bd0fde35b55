// How values live in a dataset and how they read as other types.
//
// A stored value is a QVariant in its field type's own form: an invalid QVariant is null;
// Int8, Int16 and Int32 hold int, Int64 qlonglong, Float double, DateTime a calendar QDateTime
// (see calendarDateTime), String QString and Blob QByteArray. The readers accept any QVariant that has an
// obvious meaning in the asked type and throw DataError, naming the field, for the rest: a value never
// silently reads as something else.
#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QVariant>

#include "platform/data/FieldDef.h"

namespace r10::data {

// The readers behind Field's typed reads. A null value reads as "", 0, 0.0, an invalid
// QDateTime and no bytes. Numbers read as date-times through the plant's day count (days since
// 30/12/1899, the time of day as the fraction), and date-times as floating point the same way.
// Date-times read as text "dd/MM/yyyy", followed by " hh:mm:ss" when the time is not midnight;
// floating point as up to 15 significant digits with the decimal separator of the process's
// default locale and no thousands separators (text reads back as a number the same way).
QString textOf(const QVariant& value, const QString& fieldName);
qint64 integerOf(const QVariant& value, const QString& fieldName);
double floatOf(const QVariant& value, const QString& fieldName);
QDateTime dateTimeOf(const QVariant& value, const QString& fieldName);
QByteArray bytesOf(const QVariant& value, const QString& fieldName);

// The value in its field's stored form; throws DataError when it does not fit the field (an
// integer out of range, text that is not a number, ...). Text is not cut here.
QVariant storedValue(const QVariant& value, const FieldDef& field);

// Orders two stored values of one field: null first, numbers by value, date-times by time, text
// by UTF-16 code unit (case-sensitive), bytes by byte. Negative, zero or positive.
int compareStored(const QVariant& a, const QVariant& b);

// A stored value read out of its QVariant once, for ordering it against many others (a dataset's index
// orders thousands of rows): compareKeys orders two keys exactly as compareStored orders their values. It
// refers to the value, which must outlive it.
class OrderKey {
public:
    explicit OrderKey(const QVariant& value);
    friend int compareKeys(const OrderKey& a, const OrderKey& b);

private:
    enum class Kind : char { Null, Integer, Number, Text, Other };
    Kind kind_;
    union {
        qint64 integer_;
        double number_;
        const QString* text_;
    };
    const QVariant* value_;
};

// A date-time of the plant is a day and a time of day in no time zone, as the database keeps it.
// It is held as a QDateTime in UTC, which has no transitions: in local time a day on which a zone
// starts its summer time at midnight has no midnight, and that date would turn into an invalid
// QDateTime, a NULL. An invalid date gives an invalid QDateTime.
QDateTime calendarDateTime(const QDate& date, const QTime& time = QTime(0, 0));

// Between the plant's day count and calendar date-times. A QDateTime counts by the date and time of day
// it shows, whether it is held in local time, in UTC or at an offset.
QDateTime dateTimeFromDays(double days);
double daysFromDateTime(const QDateTime& dateTime);

}  // namespace r10::data
