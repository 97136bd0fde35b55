#include "tests/plantdb/corpus/CorpusSupport.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <stdexcept>
#include <type_traits>
#include <variant>

#include "core/SessionStatements.h"

namespace r10::test::corpus {
namespace {

std::string numberText(double v) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.12g", v);
    return buffer;
}

std::string dateText(const plantdb::DateTime& date) {
    const auto p = date.parts();
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "DATE %04d-%02d-%02d %02d:%02d:%02d", p.year, p.month, p.day, p.hour,
                  p.minute, p.second);
    return buffer;
}

std::string_view middleLine(const plantdb::Value& value) {
    if (std::holds_alternative<std::int64_t>(value) || std::holds_alternative<double>(value))
        return core::sql::InsereClausulaInNumero;
    if (std::holds_alternative<plantdb::DateTime>(value))
        return core::sql::InsereClausulaInData;
    if (std::holds_alternative<std::string>(value))
        return core::sql::InsereClausulaInCaracter;
    throw std::invalid_argument("a staged value is a number, a date-time or a text");
}

}  // namespace

plantdb::DateTime at(int year, int month, int day, int hour, int minute) {
    return plantdb::DateTime::fromParts(year, month, day, hour, minute);
}

std::string describe(const plantdb::Value& value) {
    return std::visit(
        [](const auto& v) -> std::string {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, plantdb::Null>) {
                return "NULL";
            } else if constexpr (std::is_same_v<T, std::int64_t>) {
                return std::to_string(v);
            } else if constexpr (std::is_same_v<T, double>) {
                return numberText(v);
            } else if constexpr (std::is_same_v<T, std::string>) {
                return "'" + v + "'";
            } else if constexpr (std::is_same_v<T, plantdb::DateTime>) {
                return dateText(v);
            } else {
                return "BLOB(" + std::to_string(v.size()) + " bytes)";
            }
        },
        value);
}

Table table(const std::vector<Row>& rows) {
    Table result;
    for (const auto& row : rows) {
        auto& line = result.emplace_back();
        for (const auto& value : row) {
            line.push_back(describe(value));
        }
    }
    return result;
}

std::vector<std::string> columnNames(const plantdb::ResultSet& result) {
    std::vector<std::string> names;
    for (const auto& column : result.columns) {
        names.push_back(column.name);
    }
    return names;
}

Table rowsOf(const plantdb::ResultSet& result, const std::vector<std::string>& names) {
    const auto all = columnNames(result);
    std::vector<std::size_t> positions;
    for (const auto& name : names) {
        const auto found = std::find(all.begin(), all.end(), name);
        if (found == all.end())
            throw std::invalid_argument("the result has no column " + name);
        positions.push_back(static_cast<std::size_t>(found - all.begin()));
    }
    Table rows;
    for (const auto& row : result.rows) {
        auto& line = rows.emplace_back();
        for (const auto position : positions) {
            line.push_back(describe(row.at(position)));
        }
    }
    return rows;
}

Table rowsOf(const plantdb::ResultSet& result) {
    return table(result.rows);
}

Table sorted(Table rows) {
    std::sort(rows.begin(), rows.end());
    return rows;
}

void stageList(plantdb::Session& session, int key, const std::vector<plantdb::Value>& values) {
    session.execute(core::sql::LimpaClausulaIn, {{"Chave", std::int64_t{key}}});
    for (const auto& value : values) {
        session.execute(
            lines({core::sql::InsereClausulaInLinha1, middleLine(value), core::sql::InsereClausulaInLinha3}),
            {{"CHAVE", std::int64_t{key}}, {"DADOS", value}});
    }
}

}  // namespace r10::test::corpus
