// The data-type map rules of a connection: how the declared type of a result column becomes
// the type of a dataset field. Rules are tried in order and the first that matches wins; a
// column that no rule matches takes its kind's own type (whole numbers 64-bit, decimals
// floating point, text, date-time, binary).
#pragma once

#include <optional>
#include <vector>

#include "plantdb/Value.h"
#include "platform/data/FieldDef.h"

namespace r10::data {

struct TypeMapRule {
    struct Bounds {
        int min = 0;
        int max = 0;
    };
    plantdb::ColumnKind source = plantdb::ColumnKind::Decimal;
    std::optional<Bounds> precision;  // none: any precision
    std::optional<Bounds> scale;      // none: any scale
    FieldType target = FieldType::Float;
};

class TypeMap {
public:
    TypeMap() = default;
    explicit TypeMap(std::vector<TypeMapRule> rules) : rules_(std::move(rules)) {}

    // The plant connection's rules: decimals -> floating point; whole numbers of up to 2 / 4 / 8
    // digits -> signed 8 / 16 / 32-bit; dates -> date-time stamps.
    static TypeMap plantRules();

    FieldType fieldType(const plantdb::ColumnType& type) const;
    FieldDef fieldDef(const plantdb::Column& column) const;

private:
    std::vector<TypeMapRule> rules_;
};

}  // namespace r10::data
