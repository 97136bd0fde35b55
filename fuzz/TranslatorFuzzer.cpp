// Statement text through the dialect translator alone (tokenizer, parser, binder, rewrites, printer) on the
// plant catalog, without a database, for each engine. A DatabaseError is the answer to bad text.
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string_view>

#include "plantdb/DatabaseError.h"
#include "plantdb/catalog/Catalog.h"
#include "plantdb/dialect/Translator.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    for (const auto engine : {plantdb::dialect::Engine::Sqlite, plantdb::dialect::Engine::Postgres}) {
        try {
            plantdb::dialect::translate(std::string_view(reinterpret_cast<const char*>(data), size),
                                        plantdb::catalog::Catalog::plant(), {}, engine);
        } catch (const plantdb::DatabaseError&) {
        }
    }
    return 0;
}
