/*
 * Chooses a dataset field's type from a result column's kind, precision and scale. fieldType
 * returns the target of the first matching rule and falls back on ownType, so every column gets a
 * type; fieldDef adds the name and the size.
 */
#include "platform/data/TypeMap.h"

namespace r10::data {
namespace {

// Both ends belong to the range.
bool within(const std::optional<TypeMapRule::Bounds>& bounds, int value) {
    return !bounds || (value >= bounds->min && value <= bounds->max);
}

bool matches(const TypeMapRule& rule, const plantdb::ColumnType& type) {
    return rule.source == type.kind && within(rule.precision, type.precision) &&
           within(rule.scale, type.scale);
}

FieldType ownType(plantdb::ColumnKind kind) {
    switch (kind) {
        case plantdb::ColumnKind::Integer:
            return FieldType::Int64;
        case plantdb::ColumnKind::Decimal:
            return FieldType::Float;
        case plantdb::ColumnKind::Text:
            return FieldType::String;
        case plantdb::ColumnKind::DateTime:
            return FieldType::DateTime;
        case plantdb::ColumnKind::Binary:
            return FieldType::Blob;
    }
    return FieldType::Float;
}

}  // namespace

TypeMap TypeMap::plantRules() {
    using plantdb::ColumnKind;
    using Bounds = TypeMapRule::Bounds;
    // Each digit limit fits its target: 99 in 8 bits, 9999 in 16, 99999999 in 32. With scale 0, an
    // Integer column of precision 3 fails the Int8 rule and becomes Int16; one of precision 9
    // matches no rule and becomes Int64 through ownType.
    return TypeMap({
        {ColumnKind::Decimal, Bounds{0, 38}, Bounds{1, 38}, FieldType::Float},
        {ColumnKind::Integer, Bounds{0, 2}, Bounds{0, 0}, FieldType::Int8},
        {ColumnKind::Integer, Bounds{3, 4}, Bounds{0, 0}, FieldType::Int16},
        {ColumnKind::Integer, Bounds{5, 8}, Bounds{0, 0}, FieldType::Int32},
        {ColumnKind::DateTime, std::nullopt, std::nullopt, FieldType::DateTime},
    });
}

FieldType TypeMap::fieldType(const plantdb::ColumnType& type) const {
    for (const auto& rule : rules_) {
        if (matches(rule, type))
            return rule.target;
    }
    return ownType(type.kind);
}

FieldDef TypeMap::fieldDef(const plantdb::Column& column) const {
    const FieldType type = fieldType(column.type);
    // The size is kept for text only; other types get 0.
    return {QString::fromStdString(column.name), type, type == FieldType::String ? column.type.size : 0};
}

}  // namespace r10::data
