/*
 * Puts each field type into words that can be shown to a reader.
 */
#include "platform/data/FieldDef.h"

namespace r10::data {

QString fieldTypeName(FieldType type) {
    // Without a default label, compilers that check switches over enums can warn when a new type
    // has no name here.
    switch (type) {
        case FieldType::Int8:
            return QStringLiteral("signed 8-bit integer");
        case FieldType::Int16:
            return QStringLiteral("signed 16-bit integer");
        case FieldType::Int32:
            return QStringLiteral("signed 32-bit integer");
        case FieldType::Int64:
            return QStringLiteral("signed 64-bit integer");
        case FieldType::Float:
            return QStringLiteral("floating point");
        case FieldType::DateTime:
            return QStringLiteral("date-time");
        case FieldType::String:
            return QStringLiteral("text");
        case FieldType::Blob:
            return QStringLiteral("binary");
    }
    // Reached when the value matches none of the cases above, such as a number cast to the enum.
    return QStringLiteral("unknown");
}

}  // namespace r10::data
