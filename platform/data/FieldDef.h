// The declared shape of one dataset field: its name, type and, for text, its size; and how it takes part
// when changes are saved.
#pragma once

#include <QFlags>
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

// The platform's provider flags: the field is written when a change is saved (pfInUpdate), finds the row
// to change (pfInWhere), belongs to the row's key (pfInKey), or stays on the server side (pfHidden).
enum ProviderFlag { pfInUpdate = 0x1, pfInWhere = 0x2, pfInKey = 0x4, pfHidden = 0x8 };
Q_DECLARE_FLAGS(ProviderFlags, ProviderFlag)
Q_DECLARE_OPERATORS_FOR_FLAGS(ProviderFlags)

struct FieldDef {
    QString name;
    FieldType type = FieldType::String;
    int size = 0;                                           // String: characters; 0 means no limit
    ProviderFlags providerFlags = {pfInUpdate, pfInWhere};  // the platform's default for every field
    bool operator==(const FieldDef&) const = default;
};

// "signed 8-bit integer", ...: for messages.
QString fieldTypeName(FieldType type);

}  // namespace r10::data
