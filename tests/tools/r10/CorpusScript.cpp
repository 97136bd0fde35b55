// Writes every statement the plug-in sends as one r10 sql script (each ended by a "/" line), for
// the end-to-end run of the command line on a demo database. SET ROLE is left out: r10 --role
// enables the role with the password of the run.
#include <iostream>

#include "tests/support/PlugInCorpus.h"

int main() {
    for (const auto& statement : r10::test::plugInStatements()) {
        if (statement.kind == plantdb::dialect::StatementKind::SetRole)
            continue;
        std::cout << "-- " << statement.name << '\n' << statement.text << "\n/\n";
    }
    return 0;
}
