// Statement text through the dialect translator alone (tokenizer, parser, binder, rewrites, printer) on the
// plant catalog, without a database. A DatabaseError is the answer to bad text.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "plantdb/DatabaseError.h"
#include "plantdb/catalog/Catalog.h"
#include "plantdb/dialect/Translator.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    try {
        plantdb::dialect::translate(std::string_view(reinterpret_cast<const char*>(data), size),
                                    plantdb::catalog::Catalog::plant());
    } catch (const plantdb::DatabaseError&) {
    }
    return 0;
}
