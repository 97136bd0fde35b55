// Every statement text the plug-in sends, assembled as the forms and dialogs assemble them.
#pragma once

#include <string>
#include <vector>

namespace plantdb::dialect::test {

// In the order of the alternatives of ast::Statement.
enum class StatementKind { Query, Insert, Update, Delete, Block, SetRole };

struct CorpusStatement {
    std::string name;
    std::string text;
    StatementKind kind;
};

std::vector<CorpusStatement> corpusStatements();

}  // namespace plantdb::dialect::test
