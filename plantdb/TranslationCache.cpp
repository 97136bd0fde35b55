/*
 * Serves a translation from the kept entries or builds one; callers share ownership, so a
 * translation in use survives its removal from the cache.
 */
#include "plantdb/TranslationCache.h"

#include "plantdb/dialect/Translator.h"

namespace plantdb {

std::shared_ptr<const dialect::Translation> TranslationCache::translate(std::string_view text) {
    if (const auto* found = entries_.find(text))
        return *found;
    auto translation = std::make_shared<const dialect::Translation>(dialect::translate(text, catalog_));
    if (translation->kind != dialect::StatementKind::SetRole) {
        entries_.insert(std::string(text), translation);
    }
    return translation;
}

}  // namespace plantdb
