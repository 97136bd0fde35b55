/*
 * Reads a value of the current row by field name through the source's virtual methods, converting
 * it when fields are declared. value() checks for the end of the rows, resolve() turns the name
 * into a declaration and a source position, and convert() applies the declared type. Positions are
 * kept from row to row until a declaration is added or the source reports changed fields.
 */
#include "platform/report/template/Pipeline.h"

#include <QDateTime>

#include "platform/report/template/ReportError.h"

namespace r10::report {

namespace {

[[noreturn]] void fail(const QString& pipeline, const QString& why) {
    throw ReportError(QStringLiteral("pipeline %1: %2").arg(pipeline, why).toStdString());
}

// Converts a source value to the declared type; a value that does not convert is an error, never a zero.
QVariant convert(const QString& pipeline, const FieldDeclaration& field, const QVariant& value) {
    // Null stays null whatever the declared type, so callers can tell a missing value from a zero;
    // DBCalc relies on this to skip such rows.
    if (value.isNull()) {
        return value;
    }
    QVariant converted = value;
    bool ok = true;
    switch (field.type) {
        case FieldType::Number:
            converted = value.toDouble(&ok);
            break;
        case FieldType::Integer:
            converted = value.toLongLong(&ok);
            break;
        case FieldType::DateTime:
            // A date is a calendar day: its midnight taken without a time zone, because a local midnight
            // does not exist on the day some zones start summer time.
            converted = value.typeId() == QMetaType::QDate ? QDateTime(value.toDate(), QTime(0, 0), Qt::UTC)
                                                           : value.toDateTime();
            ok = converted.toDateTime().isValid();
            break;
        case FieldType::Text: {
            QString text = value.toString();
            // With a length of 3, "ABCDE" becomes "ABC"; a length of 0 keeps the whole text.
            if (field.length > 0) {
                text.truncate(field.length);
            }
            converted = text;
            break;
        }
    }
    if (!ok) {
        fail(pipeline, QStringLiteral("value \"%1\" of field %2 does not convert to its declared type")
                           .arg(value.toString(), field.name));
    }
    return converted;
}

}  // namespace

void Pipeline::declareField(FieldDeclaration field) {
    declared_.push_back(std::move(field));
    // A name resolved while nothing was declared is cached with declaration -1, and keeping that
    // entry would let its values go on bypassing conversion.
    resolved_.clear();
}

QStringList Pipeline::fieldNames() const {
    if (declared_.empty()) {
        return sourceFieldNames();
    }
    QStringList names;
    for (const FieldDeclaration& field : declared_) {
        names.append(field.name);
    }
    return names;
}

Pipeline::ResolvedField Pipeline::resolve(const QString& field) const {
    // The key is the spelling the caller used, so "Total" and "TOTAL" get separate entries that
    // lead to the same field.
    const auto found = resolved_.constFind(field);
    if (found != resolved_.constEnd()) {
        return *found;
    }
    ResolvedField resolved;
    for (std::size_t i = 0; i < declared_.size(); ++i) {
        if (declared_[i].name.compare(field, Qt::CaseInsensitive) == 0) {
            resolved.declaration = static_cast<int>(i);
            break;
        }
    }
    if (!declared_.empty() && resolved.declaration < 0) {
        fail(name_, QStringLiteral("field %1 is not declared").arg(field));
    }
    resolved.index = sourceFieldIndex(field);
    if (resolved.index < 0) {
        fail(name_, QStringLiteral("the data has no field %1").arg(field));
    }
    resolved_.insert(field, resolved);
    return resolved;
}

QVariant Pipeline::value(const QString& field) const {
    // Must come before sourceValue(), which has no row to read at the end: MemoryPipeline would
    // index beyond its rows.
    if (eof()) {
        fail(name_, QStringLiteral("field %1 read past the last row").arg(field));
    }
    const ResolvedField resolved = resolve(field);
    const QVariant value = sourceValue(resolved.index);
    return resolved.declaration < 0
               ? value
               : convert(name_, declared_[static_cast<std::size_t>(resolved.declaration)], value);
}

}  // namespace r10::report
