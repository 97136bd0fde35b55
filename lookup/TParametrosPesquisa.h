// What a caller hands the lookup dialogs: the style enumeration of the single-selection dialog and the
// search parameters record of the multi-selection dialog.
#pragma once

#include <QString>
#include <QVariant>

namespace r10::lookup {

// pgSingle: browse and pick, no search panel; pgWordSearch: with the search panel.
enum class pgStyle { pgSingle, pgWordSearch };

// The multi-selection dialog's parameters; a default-made record holds the reset values.
struct TParametrosPesquisa {
    QString Sql;
    // Carried for callers; the multi-selection dialog does not consult it.
    QVariant ResultField = 1;
    // 1-based position, among the searchable column names, of the column preselected for the search.
    QVariant DefaultField = 2;
    // 1-based position of the preselected operator (3 is "Contendo").
    QVariant DefaultOperator = 3;
    // Upper-case name of the status column (1 active, 0 inactive); empty: derived from the statement.
    QString nomeCampoAtivo;
    // Carried for callers; the multi-selection dialog always shows its search panel.
    pgStyle Style = pgStyle::pgWordSearch;
    // True: the user checks any number of rows; false: the user picks the current row.
    bool utilizaMultiplasSelecao = false;
};

}  // namespace r10::lookup
