/*
 * Turns a database result into field definitions and stored rows as the database delivers it.
 * columns() must run before row(), since it makes the fields and the text caches that row() uses
 * by column position. Text for a String field goes through its column's cache, other values
 * through storedFromDatabase.
 */
#include "platform/data/FetchedRows.h"

#include "platform/data/DataError.h"
#include "platform/data/DatabaseValue.h"

namespace r10::data {

void FetchedRows::columns(const std::vector<plantdb::Column>& columns) {
    fields_.clear();
    for (const auto& column : columns) {
        FieldDef field = typeMap_.fieldDef(column);
        for (const auto& earlier : fields_) {
            if (earlier.name.compare(field.name, Qt::CaseInsensitive) == 0) {
                throw DataError(QStringLiteral("%1: the result has two columns named \"%2\"")
                                    .arg(queryName_, field.name));
            }
        }
        fields_.push_back(std::move(field));
    }
    texts_.assign(fields_.size(), SharedTexts());
}

void FetchedRows::row(std::vector<plantdb::Value>&& values) {
    Row stored;
    stored.reserve(values.size());
    for (std::size_t i = 0; i < values.size(); ++i) {
        std::string* text = std::get_if<std::string>(&values[i]);
        if (text != nullptr && fields_[i].type == FieldType::String) {
            stored.emplace_back(texts_[i].text(std::move(*text)));
        } else {
            stored.push_back(storedFromDatabase(values[i], fields_[i]));
        }
    }
    rows_.push_back(std::move(stored));
}

QString FetchedRows::SharedTexts::text(std::string&& utf8) {
    if (const auto known = texts_.find(utf8); known != texts_.end())
        return known->second;
    QString text = QString::fromStdString(utf8);
    // A 65th distinct text is returned but not kept, while the first 64 stay shared. utf8 is moved
    // last, after the conversion has read it.
    if (texts_.size() < kLimit)
        texts_.emplace(std::move(utf8), text);
    return text;
}

}  // namespace r10::data
