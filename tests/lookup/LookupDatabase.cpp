/*
 * Opens a logged-in session on the fixture's plant database and plays a user's part in a dialog
 * without a modal loop. The constructor hands the fixture's role password to the session
 * container, then sets up and opens the container's own connection. A scripted run shows the
 * dialog, performs the actions and returns the dialog's result code.
 */
#include "tests/lookup/LookupDatabase.h"

#include "core/PluginConfiguration.h"

namespace r10::lookup::test {
namespace {

core::PluginConfiguration configurationFor(const r10::test::PlantFixture& fixture) {
    core::PluginConfiguration configuration;
    configuration.setRolePassword(QString::fromStdString(fixture.rolePassword()));
    return configuration;
}

}  // namespace

// fixture_ is declared before library_, so it is already built when its role password is read
// here. The connection's settings must be in place before open().
LookupDatabase::LookupDatabase() : library_(configurationFor(fixture_)) {
    data::Connection& connection = library_.DBXConnection;
    connection.setDatabase(QString::fromStdString(fixture_.path()));
    connection.setUserName(QString::fromLatin1(r10::test::PlantFixture::user.data(),
                                               static_cast<qsizetype>(r10::test::PlantFixture::user.size())));
    connection.setPassword(QString::fromStdString(fixture_.password()));
    connection.setParameter(QStringLiteral("DEFAULT COMPANY"), QStringLiteral("1"));
    connection.open();
}

int answer(QDialog& dialog, const std::function<void()>& actions) {
    dialog.setResult(0);  // as a modal run starts
    dialog.show();
    actions();
    if (dialog.isVisible())
        dialog.reject();
    return dialog.result();
}

}  // namespace r10::lookup::test
