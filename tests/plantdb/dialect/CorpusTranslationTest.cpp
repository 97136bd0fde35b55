// Every statement the plug-in sends translates against the plant catalog, with Oracle's result
// column names and parameters, into SQLite text that SQLite itself accepts (prepared on a
// connection holding the plant schema and every function the translation calls).
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <memory>

#include "plantdb/SessionState.h"
#include "plantdb/catalog/PlantSchema.h"
#include "plantdb/dialect/Translator.h"
#include "plantdb/dialect/functions/Builtins.h"
#include "tests/support/PlugInCorpus.h"
#include "tests/support/RowNames.h"

namespace plantdb::dialect {
namespace {

using r10::test::PlugInStatement;

// An in-memory SQLite database with the plant's functions and schema, on which translated text can
// be prepared without being run. Members are destroyed in reverse order of declaration, so db_
// closes before state_ goes away. Keep state_ declared first: the functions registered on the
// connection were given a pointer to it.
class PlantConnection {
public:
    // Functions and routines are registered before the schema and session statements run, so those
    // statements may already call them.
    PlantConnection() {
        sqlite3* raw = nullptr;
        sqlite3_open(":memory:", &raw);
        db_.reset(raw);
        registerBuiltins(raw, &state_);
        catalog::registerRoutines(raw, &state_, catalog::Catalog::plant());
        for (const auto& statement : catalog::schemaStatements(catalog::Catalog::plant()))
            exec(statement);
        for (const auto& statement : catalog::sessionStatements(catalog::Catalog::plant()))
            exec(statement);
    }

    // SQLite's complaint about the text, empty when it prepares.
    std::string prepareError(const std::string& sql) {
        sqlite3_stmt* statement = nullptr;
        const int rc = sqlite3_prepare_v2(db_.get(), sql.c_str(), -1, &statement, nullptr);
        // Finalizing a null statement does nothing, which is what a failed prepare leaves behind,
        // so the message read next is still the one from the prepare.
        sqlite3_finalize(statement);
        return rc == SQLITE_OK ? std::string() : sqlite3_errmsg(db_.get());
    }

private:
    void exec(const std::string& sql) {
        // ASSERT_EQ returns from the enclosing function and so needs a void one; a constructor
        // cannot hold it directly. A failure is recorded and ends this call only, and the
        // constructor goes on to the next statement.
        ASSERT_EQ(sqlite3_exec(db_.get(), sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sql;
    }

    struct Closer {
        void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
    };
    SessionState state_;
    std::unique_ptr<sqlite3, Closer> db_;
};

class CorpusTranslationTest : public ::testing::TestWithParam<PlugInStatement> {};

TEST_P(CorpusTranslationTest, TranslatesIntoTextSqlitePrepares) {
    const Translation translation = translate(GetParam().text, catalog::Catalog::plant());
    EXPECT_EQ(translation.kind, GetParam().kind);
    EXPECT_EQ(translation.parameters, GetParam().parameters);
    std::vector<std::string> columns;
    for (const auto& column : translation.columns)
        columns.push_back(column.name);
    EXPECT_EQ(columns, GetParam().columns);
    PlantConnection connection;
    // A translation may carry no text of its own, only calls; these are checked below through the
    // queries that compute their arguments.
    if (!translation.sql.empty()) {
        EXPECT_EQ(connection.prepareError(translation.sql), "") << translation.sql;
    }
    for (const auto& call : translation.calls) {
        ASSERT_NE(call.routine, nullptr);
        if (!call.argumentsQuery.empty()) {
            EXPECT_EQ(connection.prepareError(call.argumentsQuery), "");
        }
    }
}

// The same statements translate for the server, with the same result columns and parameters (the text
// runs on the server where the server's schema is, in tests/plantdb/server).
TEST_P(CorpusTranslationTest, TranslatesForTheServerWithTheSameColumnsAndParameters) {
    const Translation translation =
        translate(GetParam().text, catalog::Catalog::plant(), {}, Engine::Postgres);
    EXPECT_EQ(translation.kind, GetParam().kind);
    EXPECT_EQ(translation.parameters, GetParam().parameters);
    std::vector<std::string> columns;
    for (const auto& column : translation.columns)
        columns.push_back(column.name);
    EXPECT_EQ(columns, GetParam().columns);
    EXPECT_EQ(translation.sql.empty(),
              translation.kind == StatementKind::Block || translation.kind == StatementKind::SetRole);
    for (const auto& call : translation.calls)
        EXPECT_FALSE(call.serverCall.empty());
}

INSTANTIATE_TEST_SUITE_P(Corpus, CorpusTranslationTest, ::testing::ValuesIn(r10::test::plugInStatements()),
                         r10::test::RowName());

}  // namespace
}  // namespace plantdb::dialect
