// The session container: owns the plug-in's only database connection, DBXConnection, with its
// stored settings, and runs the session statements (role, national-language settings, company)
// every time the connection opens. Never shown; it exists from library load to LibExit.
#pragma once

#include <QObject>
#include <QString>

#include "core/PluginConfiguration.h"
#include "platform/data/Connection.h"

namespace r10::core {

class TGlobal_Library : public QObject {
    Q_OBJECT

public:
    // Reads the plug-in's configuration (PluginConfiguration::load). Never throws: a
    // configuration that cannot be read is reported when the connection opens.
    explicit TGlobal_Library(QObject* parent = nullptr);
    // With a configuration given by the caller (tools and tests).
    explicit TGlobal_Library(PluginConfiguration configuration, QObject* parent = nullptr);
    ~TGlobal_Library() override;

    // Stored settings: the configured driver (default the embedded plant database), placeholder
    // database and login (the host's login replaces them before the first open), the plant's type
    // map rules and DBXConnectionAfterConnect as after-connect handler. Every dataset and
    // statement of the plug-in works on this connection. Destroying the container closes it.
    r10::data::Connection DBXConnection;

    // Runs on every open, on the connection that has just opened: enables the role QUIRA_USER
    // with the configured role password, runs QUIRA.SET_NLS_PARAMETERS, then sets the company
    // from the connection parameter "DEFAULT COMPANY" (0 when missing, empty or not a number in
    // the process's number format). Each statement runs only when the one before succeeded; the
    // first error reaches whoever opened the connection. A missing role password, or one holding
    // a double quote, is a CoreError before any statement runs; no message carries the password.
    void DBXConnectionAfterConnect(r10::data::Connection& connection);

    // The company switch: QUIRA.PKG_QUIRA.SET_EMPRESA with the company code, on the session
    // connection. Database errors reach the caller. Reopening the connection goes back to
    // "DEFAULT COMPANY".
    void SetEmpresa(double empresa);

private:
    PluginConfiguration configuration_;
};

}  // namespace r10::core
