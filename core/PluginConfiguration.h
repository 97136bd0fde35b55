// The plug-in's own settings: which database driver the session uses and the password of the
// database role QUIRA_USER. The host does not send either.
//
// The file is an INI file read with QSettings: the one named by the environment variable
// R10PH_CONFIG, otherwise r10ph/r10ph.ini in the user's configuration folder
// (~/.config/r10ph/r10ph.ini on Linux). A missing default file is an empty configuration.
//
//     [database]
//     ; "PlantDB" (the embedded plant database, the default; the login's SERVER NAME is its file),
//     ; "PostgreSQL" (the plant's PostgreSQL server; SERVER NAME is a libpq connection text such as
//     ; host=/run/postgresql port=5432 dbname=plant, without a password) or "Ora" (the plant's Oracle client)
//     driver=PlantDB
//     ; the password of the role QUIRA_USER; write it in double quotes when it holds a comma, a
//     ; semicolon, a backslash or blanks at either end (QSettings reads those specially)
//     rolePassword="..."
//
// A non-empty environment variable R10_ROLE_PASSWORD gives the role password instead of the
// file. The file holds a secret: keep it readable by its owner only. Keys other than these two
// are refused, so a misspelt key is not silently ignored.
#pragma once

#include <QString>

#include "platform/data/Connection.h"

namespace r10::core {

class PluginConfiguration {
public:
    static constexpr const char* fileVariable = "R10PH_CONFIG";
    static constexpr const char* rolePasswordVariable = "R10_ROLE_PASSWORD";

    // Nothing configured: the embedded driver and no role password.
    PluginConfiguration() = default;

    // The configuration file (see above) and the environment. Never throws: a file that cannot
    // be read, or that holds an unknown key or a value QSettings read as a list, is kept as a
    // problem that rolePassword() raises. The driver such a file names is still taken.
    static PluginConfiguration load();
    // The file load() reads.
    static QString filePath();

    // The driver name for the connection; the embedded driver when not configured.
    const QString& driverName() const { return driverName_; }
    void setDriverName(const QString& driverName) { driverName_ = driverName; }

    // Throws CoreError when the configuration could not be read or holds no role password; the
    // message says where to set it and never carries a value.
    const QString& rolePassword() const;
    void setRolePassword(const QString& rolePassword) { rolePassword_ = rolePassword; }

private:
    void readFile();

    QString source_;  // the file read, for messages
    QString problem_;
    QString driverName_ = QString::fromLatin1(r10::data::Connection::embeddedDriver);
    QString rolePassword_;
};

}  // namespace r10::core
