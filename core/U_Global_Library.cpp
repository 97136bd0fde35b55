/*
 * Sets up the session connection without opening it, and hooks the session statements onto its
 * opening. Each open reaches DBXConnectionAfterConnect, which sends role, language settings and
 * company in turn through one query. SetEmpresa sends the same company statement later, through
 * the same helper.
 */
#include "core/U_Global_Library.h"

#include <cmath>
#include <stdexcept>

#include <QLocale>

#include "core/CoreError.h"
#include "core/SessionStatements.h"
#include "core/StatementText.h"
#include "plantdb/RoleStatement.h"
#include "platform/data/Query.h"
#include "platform/ui/FormatSettings.h"

namespace r10::core {
namespace {

const QString defaultCompanyParameter = QStringLiteral("DEFAULT COMPANY");

// A password the statement builder refuses arrives as std::invalid_argument; it is turned into
// CoreError so that callers see one type for configuration errors.
QString setRoleStatement(const QString& password) {
    try {
        return QString::fromStdString(plantdb::setRoleStatement(sql::Role, password.toStdString()));
    } catch (const std::invalid_argument& refused) {
        throw CoreError(QStringLiteral("Plug-in configuration: ") + QString::fromUtf8(refused.what()));
    }
}

// The process's number format: digits, sign, exponent and the workstation's decimal separator,
// and no thousands separator; with a comma as the separator "7.5" is not a number.
double companyFromText(const QString& text) {
    const QChar separator = ui::formatSettings().decimalSeparator;
    // With a comma as separator, "7,5" becomes "7.5" below and gives 7.5. A "7.5" typed as such
    // would pass the C locale unchanged, so it is turned down here and gives 0.
    if (separator != QLatin1Char('.') && text.contains(QLatin1Char('.')))
        return 0.0;
    QString plain = text.trimmed();
    plain.replace(separator, QLatin1Char('.'));
    QLocale c = QLocale::c();
    // The C locale groups with commas; without this option "1,000" could be read as 1000 where the
    // separator is a dot.
    c.setNumberOptions(QLocale::RejectGroupSeparator);
    bool ok = false;
    const double company = c.toDouble(plain, &ok);
    // The text "inf" or "nan" can parse successfully, so a finite result is required as well.
    return ok && std::isfinite(company) ? company : 0.0;
}

void runSetEmpresa(data::Query& query, double empresa) {
    query.setText(statementText(sql::SetEmpresa));
    query.paramByName(QStringLiteral("empresa")).setValue(empresa);
    query.execute();
}

}  // namespace

TGlobal_Library::TGlobal_Library(QObject* parent) : TGlobal_Library(PluginConfiguration::load(), parent) {}

TGlobal_Library::TGlobal_Library(PluginConfiguration configuration, QObject* parent)
    : QObject(parent), configuration_(std::move(configuration)) {
    // Database, user name and password stay empty until the host's login fills them in: there is
    // no built-in login.
    DBXConnection.setDriverName(configuration_.driverName());
    DBXConnection.setTypeMap(data::TypeMap::plantRules());
    DBXConnection.setAfterConnect(
        [this](data::Connection& connection) { DBXConnectionAfterConnect(connection); });
}

TGlobal_Library::~TGlobal_Library() = default;

void TGlobal_Library::DBXConnectionAfterConnect(data::Connection& connection) {
    // Built before any query is set up, so a password problem stops the session before a statement
    // is sent.
    const QString roleStatement = setRoleStatement(configuration_.rolePassword());
    data::Query query;
    query.setConnection(&connection);
    query.setText(roleStatement);
    query.execute();
    query.setText(statementText(sql::SetNlsParameters));
    query.execute();
    runSetEmpresa(query, companyFromText(connection.parameter(defaultCompanyParameter)));
}

void TGlobal_Library::SetEmpresa(double empresa) {
    data::Query query;
    query.setConnection(&DBXConnection);
    runSetEmpresa(query, empresa);
}

}  // namespace r10::core
