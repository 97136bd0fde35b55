/*
 * Builds a throwaway plant database and sets up connections to it. The constructor creates the
 * file, then adds the login user and the role password; configure() hands the login to a
 * connection and has the role enabled after each connect. That handler uses run(), which tests
 * also call for single statements with parameters.
 */
#include "tests/platform/data/PlantDatabase.h"

#include <stdexcept>

#include <QUuid>

#include "plantdb/Database.h"
#include "plantdb/RoleStatement.h"
#include "platform/data/Query.h"

namespace r10::data::test {
namespace {

QString randomPassword() {
    return QUuid::createUuid().toString(QUuid::Id128);
}

}  // namespace

// The initializers rely on the header's member order: folder_ must exist before path_ is built
// from it.
PlantDatabase::PlantDatabase()
    : path_(folder_.filePath(QStringLiteral("plant.db"))),
      password_(randomPassword()),
      rolePassword_(randomPassword()) {
    if (!folder_.isValid())
        throw std::runtime_error("no temporary folder for the test database");
    plantdb::Database::create(path_.toStdString());
    plantdb::Database database(path_.toStdString());
    database.addUser(user, password_.toStdString());
    database.setRolePassword("QUIRA_USER", rolePassword_.toStdString());
}

void PlantDatabase::configure(Connection& connection, const QString& rolePassword, int* opens) const {
    connection.setDriverName(QString::fromLatin1(Connection::embeddedDriver));
    connection.setDatabase(path_);
    connection.setUserName(QString::fromLatin1(user));
    connection.setPassword(password_);
    connection.setTypeMap(TypeMap::plantRules());
    // The handler keeps its own copy of the role password but only the address of the counter,
    // which must outlive the connection's opens.
    connection.setAfterConnect([rolePassword, opens](Connection& opened) {
        run(opened,
            QString::fromStdString(plantdb::setRoleStatement("QUIRA_USER", rolePassword.toStdString())));
        // Counted after the role statement, so an open where that statement throws does not count.
        if (opens != nullptr)
            ++*opens;
    });
}

qint64 run(Connection& connection, const QString& statement, const QVariantList& parameters) {
    Query query;
    query.setConnection(&connection);
    query.setText(statement);
    // Values come in pairs; a last name without a value is skipped.
    for (qsizetype i = 0; i + 1 < parameters.size(); i += 2)
        query.paramByName(parameters[i].toString()).setValue(parameters[i + 1]);
    return query.execute();
}

}  // namespace r10::data::test
