#include "LookupDatabase.h"

#include <string>

#include "core/SessionStatements.h"
#include "platform/data/Query.h"

namespace r10::lookup::test {
namespace {

void run(data::Connection& connection, const std::string& statement, const QVariantList& parameters = {}) {
    data::Query query;
    query.setConnection(&connection);
    query.setText(QString::fromStdString(statement));
    for (qsizetype i = 0; i + 1 < parameters.size(); i += 2)
        query.paramByName(parameters[i].toString()).setValue(parameters[i + 1]);
    query.execute();
}

}  // namespace

LookupDatabase::LookupDatabase() {
    connection_.setDatabase(QString::fromStdString(fixture_.path()));
    connection_.setUserName(QString::fromLatin1(
        r10::test::PlantFixture::user.data(), static_cast<qsizetype>(r10::test::PlantFixture::user.size())));
    connection_.setPassword(QString::fromStdString(fixture_.password()));
    connection_.setTypeMap(data::TypeMap::plantRules());
    const std::string rolePassword = fixture_.rolePassword();
    connection_.setAfterConnect([rolePassword](data::Connection& opened) {
        std::string setRole(core::sql::SetRolePrefix);
        setRole.append("\"");
        setRole.append(rolePassword);
        setRole.append("\"");
        run(opened, setRole);
        run(opened, std::string(core::sql::SetNlsParameters));
        run(opened, std::string(core::sql::SetEmpresa), {QStringLiteral("empresa"), 1.0});
    });
    connection_.open();
}

int responde(QDialog& dialogo, const std::function<void()>& acoes) {
    dialogo.setResult(0);  // as a modal run starts
    dialogo.show();
    acoes();
    if (dialogo.isVisible())
        dialogo.reject();
    return dialogo.result();
}

}  // namespace r10::lookup::test
