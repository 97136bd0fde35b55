/*
 * Composes the lookup statements as a list of lines that the dialogs edit between searches.
 * sqlBase or sqlBaseReport makes the list, with the caller's statement as a subquery and two
 * marker lines after it; trocaCondicao and trocaOrdem then find those markers again and replace
 * what follows them. linhaPesquisa builds the line to insert out of identificador and condicao.
 * The typed value never enters the text: it is returned beside the line, for binding to the
 * parameter.
 */
#include "lookup/PesquisaSql.h"

#include "lookup/LookupError.h"
#include "lookup/PesquisaStatements.h"

namespace r10::lookup {
namespace {

QString textoDe(std::string_view linha) {
    return QString::fromUtf8(linha.data(), static_cast<qsizetype>(linha.size()));
}

// The last line that contains `marcador`; 0 when none does, as the dialogs always count it.
qsizetype ultimaLinhaCom(const QStringList& linhas, std::string_view marcador) {
    const QString procurado = textoDe(marcador);
    // Searching from the end finds the dialog's own markers even if the caller's statement, which
    // comes before them, contains the same text.
    for (qsizetype i = linhas.size() - 1; i >= 0; --i) {
        if (linhas[i].contains(procurado))
            return i;
    }
    return 0;
}

QString parametro() {
    QString nome = QStringLiteral(":");
    nome.append(parametroPesquisa());
    return nome;
}

}  // namespace

QString parametroPesquisa() {
    return textoDe(sql::ParametroPesquisa);
}

const QStringList& operadoresPesquisa() {
    // The order matters: condicao takes the entries from index 3 on as the plain comparison
    // operators.
    static const QStringList operadores{
        QStringLiteral("Iniciado"), QStringLiteral("Finalizado"), QStringLiteral("Contendo"),
        QStringLiteral("="),        QStringLiteral("<"),          QStringLiteral("<="),
        QStringLiteral(">"),        QStringLiteral(">="),         QStringLiteral("<>")};
    return operadores;
}

QString identificador(const QString& nome) {
    QString quoted = nome;
    // Inner quotes are doubled before the outer ones are added, or those would be doubled as well:
    // a"b becomes "a""b".
    quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    quoted.prepend(QLatin1Char('"'));
    quoted.append(QLatin1Char('"'));
    return quoted;
}

CondicaoPesquisa condicao(const QString& operador, const QString& valor) {
    // Trimming comes before the percent signs, so " ana " with "Contendo" gives "%ana%".
    const QString limpo = valor.trimmed();
    const QString percent = QStringLiteral("%");
    const QString like = QStringLiteral("LIKE ") + parametro();
    if (operador == QLatin1String("Iniciado"))
        return {like, limpo + percent};
    if (operador == QLatin1String("Finalizado"))
        return {like, percent + limpo};
    if (operador == QLatin1String("Contendo"))
        return {like, percent + limpo + percent};
    // The operator is copied into the statement as it stands, so only the six listed comparisons
    // pass.
    if (!operadoresPesquisa().mid(3).contains(operador))
        throw LookupError(QStringLiteral("Unknown search operator \"%1\"").arg(operador));
    return {operador + QLatin1Char(' ') + parametro(), limpo};
}

LinhaPesquisa linhaPesquisa(const QString& coluna, OpcaoCaixa opcao, const QString& operador,
                            const QString& texto) {
    QString expressao = identificador(coluna);
    QString valor = texto;
    // Column and value must be turned to the same case, or they would not meet: "ana" with
    // Maiusculas and "Iniciado" is compared as "ANA%" with the UPPER of the column.
    switch (opcao) {
        case OpcaoCaixa::Maiusculas:
            expressao = QStringLiteral("UPPER(") + expressao + QLatin1Char(')');
            valor = valor.toUpper();
            break;
        case OpcaoCaixa::Minusculas:
            expressao = QStringLiteral("LOWER(") + expressao + QLatin1Char(')');
            valor = valor.toLower();
            break;
        case OpcaoCaixa::Identico:
            break;
    }
    const CondicaoPesquisa resultado = condicao(operador, valor);
    QString linha = textoDe(sql::WherePrefixo);
    linha.append(expressao);
    linha.append(QLatin1Char(' '));
    linha.append(resultado.texto);
    return {linha, resultado.valor};
}

QStringList sqlBaseReport(const QString& sql) {
    // The whole statement is one entry, whatever line breaks it has, so the markers stand at
    // indexes 3 and 4.
    return {textoDe(sql::BaseReportInicio), sql, textoDe(sql::BaseReportFim), textoDe(sql::MarcadorWhere),
            textoDe(sql::MarcadorOrderBy)};
}

QStringList sqlBase(const QString& sql, const QString& orderField) {
    QStringList linhas{textoDe(sql::BaseInicio), sql, textoDe(sql::BaseFim), textoDe(sql::MarcadorWhere),
                       textoDe(sql::MarcadorOrderBy)};
    // The order line goes after its marker, where trocaOrdem later replaces it.
    if (!orderField.trimmed().isEmpty())
        linhas.append(textoDe(sql::OrderByPrefixo) + identificador(orderField.trimmed()));
    return linhas;
}

void trocaCondicao(QStringList& linhas, const QString& linha) {
    const qsizetype where = ultimaLinhaCom(linhas, sql::MarcadorWhere);
    const qsizetype orderBy = ultimaLinhaCom(linhas, sql::MarcadorOrderBy);
    // On a fresh list where = 3 and orderBy = 4, so just the marker goes and is put back with
    // `linha` at 4. The next search finds orderBy = 5 and removes both. A status line between the
    // markers goes too and has to be added again.
    if (orderBy > where)
        linhas.remove(where, orderBy - where);
    linhas.insert(where, textoDe(sql::MarcadorWhere));
    linhas.insert(where + 1, linha);
}

void trocaOrdem(QStringList& linhas, const QString& coluna) {
    linhas.resize(ultimaLinhaCom(linhas, sql::MarcadorOrderBy));
    linhas.append(textoDe(sql::MarcadorOrderBy));
    linhas.append(textoDe(sql::OrderByPrefixo) + identificador(coluna));
}

QString linhaSituacao(const QString& campoAtivo, bool ativos, bool inativos) {
    // Equal flags mean no filter, so asking for neither kind gives the same empty line as asking
    // for both.
    if (ativos == inativos)
        return {};
    QString linha = textoDe(sql::SituacaoE);
    linha.append(campoAtivo);
    linha.append(textoDe(ativos ? sql::SituacaoAtivos : sql::SituacaoInativos));
    return linha;
}

QString campoAtivo(const QString& sql, const QString& nomeCampoAtivo) {
    if (!nomeCampoAtivo.isEmpty())
        return nomeCampoAtivo;
    const QString ativo = QStringLiteral("ATIVO");
    // The fallback name is in upper case, the form gradeReport needs for its comparison.
    return sql.toUpper().contains(ativo) ? ativo : QString();
}

}  // namespace r10::lookup
