// Translations of statement texts, kept by text: the plug-in sends the same few texts over and
// over, so each is translated once per session.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "plantdb/catalog/Catalog.h"
#include "plantdb/dialect/Translation.h"

namespace plantdb {

class TranslationCache {
public:
    explicit TranslationCache(const catalog::Catalog& catalog) : catalog_(catalog) {}

    // The translation of text; translated on first use. SET ROLE texts carry a password and are
    // translated every time, never kept. Throws DatabaseError for invalid texts (not kept either).
    std::shared_ptr<const dialect::Translation> translate(std::string_view text);

private:
    struct TextHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
    };
    const catalog::Catalog& catalog_;
    std::unordered_map<std::string, std::shared_ptr<const dialect::Translation>, TextHash, std::equal_to<>>
        entries_;
};

}  // namespace plantdb
