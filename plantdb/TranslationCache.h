// Translations of statement texts for one engine, kept by text and by which parameters are bound as dates (a
// parameter's type changes the translation): the plug-in sends the same few texts over and over,
// so each is translated once per session. The cache keeps the texts used most recently,
// so a session that sends ever new texts holds a bounded amount of memory.
#pragma once

#include <cstddef>
#include <memory>
#include <string_view>

#include "plantdb/LruCache.h"
#include "plantdb/catalog/Catalog.h"
#include "plantdb/dialect/Translation.h"

namespace plantdb {

class TranslationCache {
public:
    // Far more texts than the plug-in's reports use.
    static constexpr std::size_t kDefaultCapacity = 256;

    explicit TranslationCache(const catalog::Catalog& catalog,
                              dialect::Engine engine = dialect::Engine::Sqlite,
                              std::size_t capacity = kDefaultCapacity)
        : catalog_(catalog), engine_(engine), entries_(capacity) {}

    // The translation of text; translated on first use. SET ROLE texts carry a password and are
    // translated every time, never kept. Throws DatabaseError for invalid texts (not kept either).
    std::shared_ptr<const dialect::Translation> translate(std::string_view text,
                                                          const dialect::DateParameters& dates = {});

    // The number of translations kept.
    std::size_t size() const { return entries_.size(); }

private:
    const catalog::Catalog& catalog_;
    dialect::Engine engine_;
    LruCache<std::shared_ptr<const dialect::Translation>> entries_;
};

}  // namespace plantdb
