// A fresh plant database file in a temporary folder, with a login user and the role's
// password (both random), and a connection on it whose after-connect handler enables the role,
// as the plug-in's session does.
#pragma once

#include <QString>
#include <QTemporaryDir>

#include "platform/data/Connection.h"

namespace r10::data::test {

class PlantDatabase {
public:
    PlantDatabase();

    static constexpr const char* user = "R10";

    const QString& path() const { return path_; }
    const QString& password() const { return password_; }
    const QString& rolePassword() const { return rolePassword_; }

    // Settings for a connection on this file: driver, database, login, the plant's type map
    // rules and an after-connect handler that enables the role with `rolePassword` and counts
    // the opens in `opens`.
    void configure(Connection& connection, const QString& rolePassword, int* opens = nullptr) const;

private:
    QTemporaryDir folder_;
    QString path_;
    QString password_;
    QString rolePassword_;
};

// Runs one statement with named parameters (name, value, name, value, ...) on the connection.
qint64 run(Connection& connection, const QString& statement, const QVariantList& parameters = {});

}  // namespace r10::data::test
