// r10: the plant database and the R10 report from the command line (create a demo database, run statements,
// write the report without a window, view an archived report).
#include <iostream>

#include "plantdb/DatabaseError.h"
#include "platform/ui/PlatformNotices.h"
#include "tools/r10/CommandLine.h"

namespace {

// Printed verbatim, line breaks and indentation included: on standard output when help is asked
// for, on standard error after a usage error. The options are parsed by the commands themselves,
// so a change there has to be repeated here by hand.
constexpr const char* kUsage = R"(usage:
  r10 demo-db --out FILE|--server CONNINFO [--seed N] [--size small|large|<readings>] [--user NAME]
              [--force] [--password-file FILE] [--role-password-file FILE]
  r10 sql --db FILE|--server CONNINFO [--user NAME] [--password-file FILE]
          [--role [--role-password-file FILE]] [--param NAME[:int|float|date|text]=VALUE]...
          [--format tsv|table] [SCRIPT|-]
  r10 report --db FILE|--server CONNINFO [--user NAME] [--password-file FILE] [--role-password-file FILE]
             [--company N] --line ID --date dd/mm/yyyy [--situacao 0|1|2] [--destinos A,B] [--lotes 1,2]
             [--camaras 3,4] [--assinatura 0|1] [--dpi N] --out FILE.pdf|FILE.png|FILE.raf
  r10 view FILE.raf

CONNINFO names a PostgreSQL server as libpq does ("host=db.plant port=5432 dbname=plant"), never a password.
Passwords come from R10_DB_PASSWORD and R10_ROLE_PASSWORD, or from the files named above.
The user defaults to R10_DB_USER, else R10.
r10 report exits with 0 when the report is written, 3 when nothing is found, 1 on errors, 2 on usage errors.
)";

}  // namespace

// Picks the command by its first word and passes on its return value as the exit code; exceptions
// that escape a command become 2 for wrong usage and 1 for other errors.
int main(int argc, char** argv) {
    using namespace r10::tools;
    // Comes before the dispatch, and so before view sets up the Qt application.
    r10::ui::dropPlatformNotices();
    std::vector<std::string> words(argv + 1, argv + argc);
    try {
        if (words.empty())
            throw UsageError("missing command");
        const std::string command = words.front();
        // The command word is left out: for "r10 view a.raf" the command sees only a.raf.
        Arguments arguments(std::vector<std::string>(words.begin() + 1, words.end()));
        if (command == "sql")
            return runSql(std::move(arguments));
        if (command == "demo-db")
            return runDemoDb(std::move(arguments));
        if (command == "report")
            return runReport(std::move(arguments));
        if (command == "view")
            return runView(std::move(arguments));
        if (command == "--help" || command == "help") {
            std::cout << kUsage;
            return 0;
        }
        // Thrown inside the try, so a mistyped command also gets the usage text and exit code 2.
        throw UsageError("unknown command '" + command + "'");
    } catch (const UsageError& error) {
        // Handlers are tried in order, so this one has to stay ahead of the general one.
        std::cerr << "r10: " << error.what() << "\n" << kUsage;
        return 2;
    } catch (const std::exception& error) {
        std::cerr << "r10: " << error.what() << "\n";
        return 1;
    }
}
