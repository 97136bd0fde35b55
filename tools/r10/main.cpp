// r10: the plant database from the command line (create a demo database, run statements).
#include <iostream>

#include "CommandLine.h"
#include "plantdb/DatabaseError.h"

namespace {

constexpr const char* kUsage = R"(usage:
  r10 demo-db --out FILE [--seed N] [--size small|large|<readings>] [--user NAME] [--force]
              [--password-file FILE] [--role-password-file FILE]
  r10 sql --db FILE [--user NAME] [--password-file FILE] [--role [--role-password-file FILE]]
          [--param NAME[:int|float|date|text]=VALUE]... [--format tsv|table] [SCRIPT|-]

Passwords come from R10_DB_PASSWORD and R10_ROLE_PASSWORD, or from the files named above.
The user defaults to R10_DB_USER, else R10.
)";

}  // namespace

int main(int argc, char** argv) {
    using namespace r10::tools;
    std::vector<std::string> words(argv + 1, argv + argc);
    try {
        if (words.empty())
            throw UsageError("missing command");
        const std::string command = words.front();
        Arguments arguments(std::vector<std::string>(words.begin() + 1, words.end()));
        if (command == "sql")
            return runSql(std::move(arguments));
        if (command == "demo-db")
            return runDemoDb(std::move(arguments));
        if (command == "--help" || command == "help") {
            std::cout << kUsage;
            return 0;
        }
        throw UsageError("unknown command '" + command + "'");
    } catch (const UsageError& error) {
        std::cerr << "r10: " << error.what() << "\n" << kUsage;
        return 2;
    } catch (const std::exception& error) {
        std::cerr << "r10: " << error.what() << "\n";
        return 1;
    }
}
