// What the sessions of both engines share: a statement is translated for the session's engine (once per text,
// in the session's cache), a statement on a protected object is refused as Oracle refuses it before the role
// is on, and the statement goes to the engine by its kind. Each engine only runs the translated text.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "plantdb/DatabaseSession.h"
#include "plantdb/TranslationCache.h"
#include "plantdb/catalog/Catalog.h"
#include "plantdb/dialect/Translation.h"

namespace plantdb {

class TranslatingSession : public DatabaseSession {
public:
    using DatabaseSession::execute;
    std::int64_t execute(std::string_view statement, const Parameters& parameters, RowSink& rows) final;
    std::vector<std::string> parameterNames(std::string_view statement) final;

    // Whether SET ROLE has put the plant's role on in this session.
    bool roleEnabled() const { return roleEnabled_; }

protected:
    TranslatingSession(const catalog::Catalog& catalog, dialect::Engine engine)
        : translations_(catalog, engine) {}

    // A query, INSERT, UPDATE or DELETE, as DatabaseSession::execute runs it.
    virtual std::int64_t runStatement(const dialect::Translation& translation, const Parameters& parameters,
                                      RowSink& rows) = 0;
    // A BEGIN ... END; block: its routine calls, in order.
    virtual void runBlock(const dialect::Translation& translation, const Parameters& parameters) = 0;
    // Checks SET ROLE's role and password, throwing what Oracle says when they are refused; the role is on
    // once it returns.
    virtual void checkRole(const dialect::Translation& translation) = 0;

private:
    TranslationCache translations_;
    // Known here, whatever the engine, so that a statement on a plant table is refused before the role is on
    // as Oracle refuses it, with the position of the first protected name.
    bool roleEnabled_ = false;
};

}  // namespace plantdb
