// The controls both lookup dialogs share, made with the system's names, captions and sizes: the white
// tool-bar strip ("&OK", "&Cancela", a divider, "&Localizar"), the search fields with the case options,
// the window's context menu and the search box's context menu. The dialog owns them (Qt parent) and
// connects them to its own handlers.
#pragma once

#include "lookup/PesquisaSql.h"

class QAction;
class QComboBox;
class QDialog;
class QLineEdit;
class QMenu;
class QRadioButton;
class QToolButton;
class QWidget;

namespace r10::lookup {

struct ControlesPesquisa {
    explicit ControlesPesquisa(QDialog& dialogo);

    // The search line for the column, operator, case option and text chosen in the search panel.
    LinhaPesquisa linhaPesquisa() const;

    QWidget* barra;  // the tool-bar strip
    QToolButton* B_OK;
    QToolButton* B_Cancela;
    QToolButton* B_Localiza;
    QComboBox* ComboBox1;  // the searchable column names
    QComboBox* ComboBox2;  // the operator list
    QLineEdit* Word_Search;
    QWidget* opcoesCaixa;  // the column of the three case options
    QRadioButton* RadioMaiuscula;
    QRadioButton* RadioMinuscula;
    QRadioButton* RadioIdentico;
    QMenu* PopupMenu1;
    QAction* Localizar1;  // "&Localizar" (F3)
    QAction* OK1;         // "OK" (Enter)
    QAction* Cancela1;    // "Cancela" (Esc)
    QMenu* PopupMenu2;
    QAction* Localizar2;  // "Localizar" (Enter)
};

// A grid row's height: one line of the grid's text with a little room.
int alturaLinha(const QWidget& grade);

}  // namespace r10::lookup
