// The plant database the core tests share (one PlantFixture for the whole program: building it
// is the slow part) and the steps the host's login takes on a session container.
#pragma once

#include <optional>

#include <QString>
#include <QVariant>

#include "core/PluginConfiguration.h"
#include "core/U_Global_Library.h"
#include "tests/support/PlantFixture.h"

namespace r10::core::test {

const r10::test::PlantFixture& plant();

// The embedded driver and the plant's role password.
PluginConfiguration plantConfiguration();

// What DBSyncXE stores before it opens: database, user, password and, unless `defaultCompany` is
// a null QString, the parameter "DEFAULT COMPANY".
void login(TGlobal_Library& library, const QString& defaultCompany);

// A connection logged in on the plant database with no after-connect handler: role off, no
// language settings, no company.
void loginWithoutSetUp(r10::data::Connection& connection);

// QUIRA.PKG_QUIRA.GET_EMPRESA in the connection's session; nothing while no company is set.
std::optional<double> sessionCompany(r10::data::Connection& connection);

// Whether the session has the plant's rights: a plant table answers instead of "table or view does
// not exist".
bool roleEnabled(r10::data::Connection& connection);

// 03/12/2026 as the session writes a date without a format (its NLS_DATE_FORMAT): "03/12/2026" once
// the plug-in's language settings are set, "03-DEC-26" in a new session.
QString sessionDateText(r10::data::Connection& connection);

// Runs one statement with named parameters (name, value, name, value, ...).
void run(r10::data::Connection& connection, const QString& statement, const QVariantList& parameters = {});

}  // namespace r10::core::test
