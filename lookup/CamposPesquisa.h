// Which result columns the lookup dialogs offer in their field list and show in their grids. Plain
// rules over the result's field names, kept apart from the widgets that follow them.
#pragma once

#include <vector>

#include <QString>
#include <QStringList>

namespace r10::lookup {

// The multi-selection dialog's grid has a check column, nine data columns and a hidden status
// column, bound to the result's fields by position.
struct GradeReport {
    QStringList camposPesquisa;     // the field list: every name less the status column and SEL
    std::vector<bool> visivel;      // per result field: whether its grid column shows
    bool ajusteAoConteudo = false;  // columns sized to their content (true) or stretched
    int campoAtivo = -1;            // result field of the status column, -1 without one
};

// `multipla`: multiple-selection mode, in which the first field is the check column SEL. Throws
// LookupError when the result has more fields than the grid has columns.
GradeReport gradeReport(const QStringList& campos, const QString& nomeCampoAtivo, bool multipla);

// The single-selection dialog's field list: every name less a column named ROWID, and the entry
// that `defaultField` (1-based, counting the ROWID column) names; -1 when it names the ROWID column
// or no column at all.
struct ListaCampos {
    QStringList nomes;
    int selecionado = -1;
    bool operator==(const ListaCampos&) const = default;
};
ListaCampos listaCampos(const QStringList& campos, int defaultField);

// Whether the single-selection grid hides a column of this name.
bool colunaOculta(const QString& nome);

// The entry that a 1-based position selects in a list of `tamanho` entries; -1 outside the list.
int entradaSelecionada(int posicao, qsizetype tamanho);

}  // namespace r10::lookup
