/*
 * Test helpers that point a connection at one shared plant fixture and then ask the database what
 * state the session is in. The login functions only fill in the connection's settings; the probes
 * and the statement runner take that same connection afterwards.
 */
#include "tests/core/CoreDatabase.h"

#include "plantdb/DatabaseError.h"
#include "platform/data/Query.h"

namespace r10::core::test {

// Built on the first call and then reused, so path and passwords agree between callers.
const r10::test::PlantFixture& plant() {
    static const r10::test::PlantFixture fixture;
    return fixture;
}

PluginConfiguration plantConfiguration() {
    PluginConfiguration configuration;
    configuration.setRolePassword(QString::fromStdString(plant().rolePassword()));
    return configuration;
}

void loginWithoutSetUp(r10::data::Connection& connection) {
    connection.setDatabase(QString::fromStdString(plant().path()));
    connection.setUserName(QString::fromLatin1(r10::test::PlantFixture::user));
    connection.setPassword(QString::fromStdString(plant().password()));
}

void login(TGlobal_Library& library, const QString& defaultCompany) {
    loginWithoutSetUp(library.DBXConnection);
    // A null string leaves the parameter unset, while an empty but non-null one is still passed
    // on.
    if (!defaultCompany.isNull())
        library.DBXConnection.setParameter(QStringLiteral("DEFAULT COMPANY"), defaultCompany);
}

std::optional<double> sessionCompany(r10::data::Connection& connection) {
    r10::data::Query query;
    query.setConnection(&connection);
    query.setText(QStringLiteral(R"(SELECT QUIRA.PKG_QUIRA.GET_EMPRESA "EMPRESA" FROM DUAL)"));
    query.open();
    const r10::data::Field empresa = query.fieldByName(QStringLiteral("EMPRESA"));
    if (empresa.isNull())
        return std::nullopt;
    return empresa.asFloat();
}

bool roleEnabled(r10::data::Connection& connection) {
    try {
        connection.session().execute("SELECT COUNT(*) FROM QUIRA_FIS.EMPRESA");
        return true;
    } catch (const plantdb::DatabaseError& error) {
        // Oracle reports a table the session has no privilege on as nonexistent, so this code
        // means false; other errors propagate.
        if (error.code() == "ORA-00942")
            return false;
        throw;
    }
}

QString sessionDateText(r10::data::Connection& connection) {
    r10::data::Query query;
    query.setConnection(&connection);
    // Without a format mask the session's date format decides: DD/MM/YYYY gives 03/12/2026.
    query.setText(QStringLiteral(R"(SELECT TO_CHAR(TO_DATE('2026-12-03', 'YYYY-MM-DD')) "D" FROM DUAL)"));
    query.open();
    return query.fieldByName(QStringLiteral("D")).asString();
}

void run(r10::data::Connection& connection, const QString& statement, const QVariantList& parameters) {
    r10::data::Query query;
    query.setConnection(&connection);
    query.setText(statement);
    // Names and values alternate; a trailing name without a value is skipped.
    for (qsizetype i = 0; i + 1 < parameters.size(); i += 2)
        query.paramByName(parameters[i].toString()).setValue(parameters[i + 1]);
    query.execute();
}

}  // namespace r10::core::test
