// The declared shape of one dataset field: its name, type and, for text, its size.
#pragma once

#include <QString>

namespace r10::data {

enum class FieldType {
    Int8,      // signed 8-bit
    Int16,     // signed 16-bit
    Int32,     // signed 32-bit
    Int64,     // signed 64-bit
    Float,     // 64-bit floating point
    DateTime,  // date-time stamp
    String,    // text, cut to its size when the size is not 0
    Blob,      // binary
};

struct FieldDef {
    QString name;
    FieldType type = FieldType::String;
    int size = 0;  // String: characters; 0 means no limit
    bool operator==(const FieldDef&) const = default;
};

// "signed 8-bit integer", ...: for messages.
QString fieldTypeName(FieldType type);

}  // namespace r10::data
