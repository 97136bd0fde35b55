#include "plantdb/TranslationCache.h"

#include "plantdb/dialect/Translator.h"

namespace plantdb {

std::shared_ptr<const dialect::Translation> TranslationCache::translate(std::string_view text) {
    if (const auto found = entries_.find(text); found != entries_.end())
        return found->second;
    auto translation = std::make_shared<const dialect::Translation>(dialect::translate(text, catalog_));
    if (translation->kind != dialect::StatementKind::SetRole) {
        entries_.emplace(std::string(text), translation);
    }
    return translation;
}

}  // namespace plantdb
