/*
 * Turns a statement's text into a cached translation, refuses it if it names a protected object
 * before the role is on, and hands it to the engine's method for its kind; roleEnabled_ carries a
 * successful SET ROLE over to later statements.
 */
#include "plantdb/TranslatingSession.h"

#include "plantdb/DatabaseError.h"
#include "plantdb/ParameterMatch.h"

namespace plantdb {

std::int64_t TranslatingSession::execute(std::string_view statement, const Parameters& parameters,
                                         RowSink& rows) {
    const auto translation = translations_.translate(statement, dateParameters(parameters));
    if (translation->firstProtectedObject && !roleEnabled_) {
        const auto& use = *translation->firstProtectedObject;
        throw DatabaseError("ORA-00942", "table or view does not exist", use.line, use.column);
    }
    switch (translation->kind) {
        case dialect::StatementKind::SetRole:
            // checkRole throws on refusal, so the flag is set only after it returns; a refused SET
            // ROLE leaves a role enabled earlier on.
            checkRole(*translation);
            roleEnabled_ = true;
            return 0;
        case dialect::StatementKind::Block:
            runBlock(*translation, parameters);
            return 0;
        default:
            return runStatement(*translation, parameters, rows);
    }
}

std::vector<std::string> TranslatingSession::parameterNames(std::string_view statement) {
    return translations_.translate(statement)->parameters;
}

}  // namespace plantdb
