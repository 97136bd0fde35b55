// A script of the command line's "r10 sql" through the splitter that cuts it into statements. Statements
// come in the script's order, each from a line of its own: their first lines rise and stay inside the script.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <string_view>

#include "tools/r10/ScriptSplitter.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view script(reinterpret_cast<const char*>(data), size);
    const auto lines = std::count(script.begin(), script.end(), '\n') + 1;
    int previousLine = 0;
    for (const r10::tools::ScriptStatement& statement : r10::tools::splitScript(script)) {
        if (statement.firstLine <= previousLine || statement.firstLine > lines) {
            std::cerr << "statement at line " << statement.firstLine << " after line " << previousLine
                      << " of " << lines << '\n';
            std::abort();
        }
        previousLine = statement.firstLine;
    }
    return 0;
}
