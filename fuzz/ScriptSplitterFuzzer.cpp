// A script of the command line's "r10 sql" through the splitter that cuts it into statements.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "ScriptSplitter.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    r10::tools::splitScript(std::string_view(reinterpret_cast<const char*>(data), size));
    return 0;
}
