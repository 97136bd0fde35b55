// The query text of the lookup dialogs as plain lines: the wrapped base statement, the search line
// placed between the two markers, the status filter line and the order line of a title click. No
// widget and no database here; the dialogs bind the search value themselves.
#pragma once

#include <QString>
#include <QStringList>

namespace r10::lookup {

// The operator list of the search, in the order of the operator box: "Iniciado", "Finalizado",
// "Contendo", "=", "<", "<=", ">", ">=", "<>".
const QStringList& operadoresPesquisa();

// The case options of the search box.
enum class OpcaoCaixa { Maiusculas, Minusculas, Identico };

// A condition that follows the column expression, and the value bound to its parameter.
struct CondicaoPesquisa {
    QString texto;  // "LIKE :P1", "<= :P1", ...
    QString valor;
    bool operator==(const CondicaoPesquisa&) const = default;
};

// The search line and the value bound to its parameter.
struct LinhaPesquisa {
    QString linha;  // WHERE UPPER("Descrição") LIKE :P1
    QString valor;
    bool operator==(const LinhaPesquisa&) const = default;
};

// The name of the search value's parameter, without the colon.
QString parametroPesquisa();

// A column name as a double-quoted identifier, double quotes inside it doubled.
QString identificador(const QString& nome);

// The condition for one operator of the list on the value without its outer blanks. The three LIKE
// operators add the percent signs to the value; a percent sign or underscore the user typed keeps its
// LIKE meaning. Any other text is refused (LookupError): it would go into the statement's text.
CondicaoPesquisa condicao(const QString& operador, const QString& valor);

// The search line on `coluna`: UPPER or LOWER around the column with the value turned to that case
// letter by letter (accented letters included), or the bare column and the value as typed.
LinhaPesquisa linhaPesquisa(const QString& coluna, OpcaoCaixa opcao, const QString& operador,
                            const QString& texto);

// The multi-selection dialog's base text: "SELECT T.*  FROM (", the statement, ") T " and the markers.
QStringList sqlBaseReport(const QString& sql);
// The single-selection dialog's base text: "SELECT * FROM (", the statement, ")", the markers and,
// when `orderField` is not blank, the order line on that column.
QStringList sqlBase(const QString& sql, const QString& orderField);

// Puts `linha` right after the WHERE marker, replacing the lines an earlier search put between the
// markers. The markers are found as the last lines that contain them (line 0 when missing).
void trocaCondicao(QStringList& linhas, const QString& linha);

// Replaces the last ORDER BY marker and every line after it by the marker and an order line on `coluna`.
void trocaOrdem(QStringList& linhas, const QString& coluna);

// The status filter line: " AND <campo> = 1 " with only the active rows asked for, " AND <campo> = 0 "
// with only the inactive ones, an empty line with both.
QString linhaSituacao(const QString& campoAtivo, bool ativos, bool inativos);

// The status column's name: `nomeCampoAtivo` when given, else "ATIVO" when the statement holds those
// letters in any case anywhere, else empty (no status filter).
QString campoAtivo(const QString& sql, const QString& nomeCampoAtivo);

}  // namespace r10::lookup
