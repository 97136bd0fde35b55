// The session's database connection: stored settings (driver, database, login, after-connect
// handler, type map rules, extra parameters), open, close and open again.
//
// Drivers: the embedded plant database (the default; the database setting is the path of its
// file), the plant's PostgreSQL server (the database setting is a libpq connection text or URI
// without a password) and "Ora", the plant's Oracle client, which this build does not contain. The password
// is kept only to log in: there is no way to read it back, and no message carries it.
#pragma once

#include <functional>
#include <map>
#include <memory>

#include <QString>

#include "plantdb/DatabaseSession.h"
#include "platform/data/TypeMap.h"

namespace r10::data {

class Connection {
public:
    static constexpr const char* embeddedDriver = "PlantDB";
    static constexpr const char* serverDriver = "PostgreSQL";
    static constexpr const char* oracleDriver = "Ora";

    // Runs on every open, after the login; an exception closes the connection again and
    // reaches whoever opened it.
    using AfterConnect = std::function<void(Connection&)>;

    Connection() = default;
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    const QString& driverName() const { return driverName_; }
    void setDriverName(const QString& driverName) { driverName_ = driverName; }
    void setDatabase(const QString& database) { database_ = database; }
    void setUserName(const QString& userName) { userName_ = userName; }
    void setPassword(const QString& password) { password_ = password; }
    void setAfterConnect(AfterConnect handler) { afterConnect_ = std::move(handler); }

    // How result columns become dataset fields; no rules unless set.
    const TypeMap& typeMap() const { return typeMap_; }
    void setTypeMap(TypeMap typeMap) { typeMap_ = std::move(typeMap); }

    // Extra parameters kept beside the driver's ("DEFAULT COMPANY"); names without regard to
    // case. A missing parameter reads as a null QString.
    void setParameter(const QString& name, const QString& value);
    QString parameter(const QString& name) const;

    // Opening an open connection does nothing. Login errors are the database's (DatabaseError).
    void open();
    void close();
    bool isOpen() const { return session_ != nullptr; }

    // The open session; throws DataError when the connection is closed.
    plantdb::DatabaseSession& session();

private:
    QString driverName_ = QString::fromLatin1(embeddedDriver);
    QString database_;
    QString userName_;
    QString password_;
    AfterConnect afterConnect_;
    TypeMap typeMap_;
    std::map<QString, QString> parameters_;  // keyed by the upper-case name
    std::unique_ptr<plantdb::DatabaseSession> session_;
};

}  // namespace r10::data
