/*
 * Turns the stored settings into a live database session: open() picks the session class by driver
 * name, logs in and runs the after-connect handler. session_ doubles as the open flag. The
 * settings outlive close(), so a later open() uses them again, while a changed driver, database or
 * login does not touch a session already open.
 */
#include "platform/data/Connection.h"

#include "plantdb/Session.h"
#include "plantdb/server/ServerSession.h"
#include "platform/data/DataError.h"

namespace r10::data {

Connection::~Connection() = default;

void Connection::setParameter(const QString& name, const QString& value) {
    // Upper case on writing and on reading makes "Default Company" and "DEFAULT COMPANY" one
    // entry; a later value replaces the earlier one.
    parameters_[name.toUpper()] = value;
}

QString Connection::parameter(const QString& name) const {
    const auto found = parameters_.find(name.toUpper());
    return found == parameters_.end() ? QString() : found->second;
}

void Connection::open() {
    if (isOpen())
        return;
    if (driverName_.compare(QLatin1String(oracleDriver), Qt::CaseInsensitive) == 0) {
        throw DataError(
            QStringLiteral("Connection: the driver \"%1\" needs the Oracle client, which this build "
                           "does not contain; use the driver \"%2\" (the embedded plant database) or \"%3\" "
                           "(the plant's PostgreSQL server)")
                .arg(QLatin1String(oracleDriver), QLatin1String(embeddedDriver),
                     QLatin1String(serverDriver)));
    }
    if (driverName_.compare(QLatin1String(embeddedDriver), Qt::CaseInsensitive) == 0) {
        // session_ is assigned only when the constructor has returned, so a failed login leaves
        // the connection closed.
        session_ = std::make_unique<plantdb::Session>(database_.toStdString(), userName_.toStdString(),
                                                      password_.toStdString());
    } else if (driverName_.compare(QLatin1String(serverDriver), Qt::CaseInsensitive) == 0) {
        session_ = std::make_unique<plantdb::server::ServerSession>(
            database_.toStdString(), userName_.toStdString(), password_.toStdString());
    } else {
        throw DataError(
            QStringLiteral("Connection: unknown driver \"%1\"; this build has the drivers \"%2\" and \"%3\"")
                .arg(driverName_, QLatin1String(embeddedDriver), QLatin1String(serverDriver)));
    }
    if (!afterConnect_)
        return;
    try {
        // Runs with session_ already set, so the handler can call session() on the connection it
        // is given.
        afterConnect_(*this);
    } catch (...) {
        // A session whose set-up failed (no role, no company) must not be used.
        session_.reset();
        throw;
    }
}

void Connection::close() {
    session_.reset();
}

plantdb::DatabaseSession& Connection::session() {
    if (!session_)
        throw DataError(QStringLiteral("Connection: the connection is not open"));
    // The reference is valid only until close() destroys the session.
    return *session_;
}

}  // namespace r10::data
