/*
 * Works out, from a result's field names alone, what a lookup dialog lists as searchable and what
 * its grid shows. Fields count from 0, while the default entry a caller asks for counts from 1, so
 * the functions mostly translate between positions. They keep no state and can be called in any
 * order.
 */
#include "lookup/CamposPesquisa.h"

#include "lookup/LookupError.h"

namespace r10::lookup {
namespace {

constexpr int kColunaAtivo = 10;  // the hidden status column, last of the grid
constexpr int kUltimaColunaDados = 9;

// Only `nome` is folded, so `procurado` must already be in upper case to match.
bool mesmoNome(const QString& nome, const QString& procurado) {
    return nome.toUpper() == procurado;
}

}  // namespace

GradeReport gradeReport(const QStringList& campos, const QString& nomeCampoAtivo, bool multipla) {
    GradeReport grade;
    int campoSel = -1;
    for (qsizetype i = 0; i < campos.size(); ++i) {
        // Without SEL the fields start at grid column 1, leaving the check column 0 unbound; so
        // eleven fields fit with SEL and ten without.
        const int coluna = static_cast<int>(multipla ? i : i + 1);
        if (coluna > kColunaAtivo) {
            throw LookupError(QStringLiteral("The statement has %1 columns; the grid shows at most nine data "
                                             "columns besides SEL and the status column")
                                  .arg(campos.size()));
        }
        if (!nomeCampoAtivo.isEmpty() && mesmoNome(campos[i], nomeCampoAtivo))
            grade.campoAtivo = static_cast<int>(i);
        if (multipla && mesmoNome(campos[i], QStringLiteral("SEL")))
            campoSel = static_cast<int>(i);
    }
    // Columns past the count of names less the status column hide: with the status column last, this
    // hides the data column bound to it.
    const qsizetype nomes = campos.size() - (grade.campoAtivo >= 0 ? 1 : 0);
    grade.ajusteAoConteudo = nomes > 3;
    for (qsizetype i = 0; i < campos.size(); ++i) {
        const qsizetype coluna = multipla ? i : i + 1;
        // Example: SEL, NOME, UF, ATIVO in multiple mode, with ATIVO as status, give nomes = 3;
        // fields 0 to 2 show, and the list keeps NOME and UF.
        grade.visivel.push_back(coluna <= kUltimaColunaDados && i < nomes);
        if (i != grade.campoAtivo && i != campoSel)
            grade.camposPesquisa.append(campos[i]);
    }
    return grade;
}

ListaCampos listaCampos(const QStringList& campos, int defaultField) {
    ListaCampos lista{campos, entradaSelecionada(defaultField, campos.size())};
    qsizetype rowid = -1;
    for (qsizetype i = 0; i < campos.size(); ++i) {
        if (colunaOculta(campos[i]))
            rowid = i;
    }
    if (rowid < 0)
        return lista;
    lista.nomes.removeAt(rowid);
    // Entries after ROWID move down one: for ROWID, NOME, UF and defaultField 3, entry 2 becomes
    // 1, still UF.
    if (lista.selecionado == rowid)
        lista.selecionado = -1;
    else if (lista.selecionado > rowid)
        --lista.selecionado;
    return lista;
}

bool colunaOculta(const QString& nome) {
    return mesmoNome(nome, QStringLiteral("ROWID"));
}

int entradaSelecionada(int posicao, qsizetype tamanho) {
    return posicao >= 1 && posicao <= tamanho ? posicao - 1 : -1;
}

}  // namespace r10::lookup
