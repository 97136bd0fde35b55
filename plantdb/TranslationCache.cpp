#include "plantdb/TranslationCache.h"

#include "plantdb/dialect/Translator.h"

namespace plantdb {

namespace {

// The text alone where no parameter is a date, as nearly every statement binds; else the text
// followed by the date parameters' names, each after a NUL byte, which no statement text holds
// (the tokenizer refuses it), so that no two keys of different meaning are equal.
std::string cacheKey(std::string_view text, const dialect::DateParameters& dates) {
    std::string key(text);
    for (const std::string& name : dates) {
        key += '\0';
        key += name;
    }
    return key;
}

}  // namespace

std::shared_ptr<const dialect::Translation> TranslationCache::translate(
    std::string_view text, const dialect::DateParameters& dates) {
    const std::string datedKey = dates.empty() ? std::string() : cacheKey(text, dates);
    const std::string_view key = dates.empty() ? text : std::string_view(datedKey);
    if (const auto* found = entries_.find(key))
        return *found;
    auto translation =
        std::make_shared<const dialect::Translation>(dialect::translate(text, catalog_, dates, engine_));
    if (translation->kind != dialect::StatementKind::SetRole) {
        entries_.insert(std::string(key), translation);
    }
    return translation;
}

}  // namespace plantdb
