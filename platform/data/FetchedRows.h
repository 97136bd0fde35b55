// Takes a query's result from the database row by row, as it is read, into a dataset's fields and stored
// rows: no whole result of database values is held beside the rows it becomes.
#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include <QString>

#include "plantdb/RowSink.h"
#include "platform/data/DataSet.h"
#include "platform/data/TypeMap.h"

namespace r10::data {

class FetchedRows final : public plantdb::RowSink {
public:
    // The type map gives the fields' types (not owned: it must outlive the fetch); the name is the query's,
    // for messages.
    FetchedRows(const TypeMap& typeMap, QString queryName)
        : typeMap_(typeMap), queryName_(std::move(queryName)) {}

    // Throws DataError for two columns of one name: reading by name could not tell them apart.
    void columns(const std::vector<plantdb::Column>& columns) override;
    // Throws DataError for a value its field cannot hold (FieldValue.h's storedValue).
    void row(std::vector<plantdb::Value>&& values) override;

    // What was fetched, handed over to the caller.
    std::vector<FieldDef> takeFields() { return std::move(fields_); }
    std::vector<Row> takeRows() { return std::move(rows_); }

private:
    // The texts of one column already made, shared by the rows that repeat them: in the day's detail a
    // chamber's name, a side, a status or a destination code repeats in thousands of rows, and one shared
    // QString is one allocation instead of thousands. Bounded, so that a column of texts that never repeat
    // costs no more than a look-up each.
    class SharedTexts {
    public:
        QString text(std::string&& utf8);

    private:
        static constexpr std::size_t kLimit = 64;
        std::unordered_map<std::string, QString> texts_;
    };

    const TypeMap& typeMap_;
    QString queryName_;
    std::vector<FieldDef> fields_;
    std::vector<SharedTexts> texts_;  // one per field
    std::vector<Row> rows_;
};

}  // namespace r10::data
