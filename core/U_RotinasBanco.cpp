/*
 * Runs the shared statements, each through a local query on the caller's connection. Reading the
 * clock and the two staging routines let errors through, while the logo routine turns every
 * failure into a null pointer. For staging, the kind of the value picks both the column in the
 * insert and the form in which it is bound.
 */
#include "core/U_RotinasBanco.h"

#include <string_view>

#include <QDateTime>

#include "core/CoreError.h"
#include "core/SessionStatements.h"
#include "core/StatementText.h"
#include "platform/data/FieldValue.h"
#include "platform/data/Query.h"

namespace r10::core {
namespace {

// The column line of the insert for a value of this kind; empty for a refused kind.
std::string_view columnLine(const QVariant& dados) {
    // Matches the exact stored type and tries no conversion: a bool or a 64-bit integer falls to
    // the default and is refused, though QVariant could turn either into an int.
    switch (dados.typeId()) {
        case QMetaType::Short:
        case QMetaType::Int:
        case QMetaType::Float:
        case QMetaType::Double:
        case QMetaType::UChar:
            return sql::InsereClausulaInNumero;
        case QMetaType::QDateTime:
            // An invalid date-time still has this type id, so validity is tested apart; the empty
            // view makes the caller refuse it.
            return dados.toDateTime().isValid() ? sql::InsereClausulaInData : std::string_view();
        case QMetaType::QDate:
            return dados.toDate().isValid() ? sql::InsereClausulaInData : std::string_view();
        case QMetaType::QString:
        case QMetaType::QByteArray:
            return sql::InsereClausulaInCaracter;
        default:
            return {};
    }
}

// Bytes are 8-bit text here, not binary: they go to a text column.
QVariant boundValue(const QVariant& dados) {
    if (dados.typeId() == QMetaType::QByteArray)
        return QString::fromLocal8Bit(dados.toByteArray());
    return dados;
}

std::unique_ptr<QImage> readLogo(r10::data::Connection& connection) {
    data::Query query;
    query.setConnection(&connection);
    query.setSql({statementText(sql::LogotipoEmpresaLinha1), statementText(sql::LogotipoEmpresaLinha2)});
    query.open();
    // No row has to be ruled out before the field is read.
    if (query.isEmpty())
        return nullptr;
    const data::Field logotipo = query.fieldByName(QStringLiteral("LOGOTIPO"));
    if (logotipo.isNull())
        return nullptr;
    auto image = std::make_unique<QImage>();
    // Bytes that do not decode give null too, so a returned image has always been loaded.
    if (!image->loadFromData(logotipo.asBytes(), "BMP"))
        return nullptr;
    return image;
}

}  // namespace

double DataHoraServidor(r10::data::Connection& connection) {
    data::Query query;
    query.setConnection(&connection);
    query.setText(statementText(sql::DataHoraServidor));
    query.open();
    // Taken before the query closes. Noon on 01/01/1900 gives 2.5: two days after 30/12/1899 and
    // half a day.
    const double agora = data::daysFromDateTime(query.fieldByName(QStringLiteral("Data")).asDateTime());
    query.close();
    return agora;
}

std::unique_ptr<QImage> LogotipoEmpresa(r10::data::Connection& connection) noexcept {
    // The function is noexcept, so an exception that got past this block would end the process.
    try {
        return readLogo(connection);
    } catch (...) {
        // A report without its logo is still the report: nothing here may stop it.
        return nullptr;
    }
}

void LimpaClausulaIn(r10::data::Connection& connection, int chave) {
    data::Query query;
    query.setConnection(&connection);
    query.setText(statementText(sql::LimpaClausulaIn));
    query.paramByName(QStringLiteral("Chave")).setValue(chave);
    query.execute();
}

void InsereClausulaIn(r10::data::Connection& connection, int chave, const QVariant& dados) {
    const std::string_view coluna = columnLine(dados);
    // Refused before the query is made, so nothing reaches the table for a kind without a column.
    if (coluna.empty())
        throw CoreError(QStringLiteral("Tipo de dado inválido!"));
    data::Query query;
    query.setConnection(&connection);
    // For the int 7 the text reads INSERT INTO QUIRA.CLAUSULA_IN ( CHAVE , NUMERO ) VALUES (
    // :CHAVE , :DADOS ), with 7 bound to DADOS. Only the column name varies; the value itself
    // never becomes part of the text.
    query.setSql({statementText(sql::InsereClausulaInLinha1), statementText(coluna),
                  statementText(sql::InsereClausulaInLinha3)});
    query.paramByName(QStringLiteral("CHAVE")).setValue(chave);
    query.paramByName(QStringLiteral("DADOS")).setValue(boundValue(dados));
    query.execute();
}

}  // namespace r10::core
