// The hand-made plant database with the plug-in's session on it, as the lookup dialogs receive it:
// user TESTE, role enabled, language settings made, company 1.
#pragma once

#include <functional>

#include <QDialog>

#include "PlantFixture.h"
#include "platform/data/Connection.h"

namespace r10::lookup::test {

class LookupDatabase {
public:
    LookupDatabase();
    data::Connection& connection() { return connection_; }

private:
    r10::test::PlantFixture fixture_;
    data::Connection connection_;
};

// A scripted answer for the modal dialog: shows it (so that its show runs), lets `acoes` work on it as
// a user would, and closes it with Cancel when the actions left it open.
int responde(QDialog& dialogo, const std::function<void()>& acoes);

}  // namespace r10::lookup::test
