// The controls both lookup dialogs share, made with the system's names, captions and sizes: the white
// tool-bar strip ("&OK", "&Cancela", a divider, "&Localizar"), the search fields with the case options,
// the window's context menu, the search box's context menu and the grid's common settings. The dialog owns
// them (Qt parent) and gives the handlers they run.
#pragma once

#include <functional>

#include "lookup/PesquisaSql.h"

class QAbstractItemModel;
class QAction;
class QComboBox;
class QDialog;
class QLineEdit;
class QMenu;
class QRadioButton;
class QTableView;
class QToolButton;
class QVBoxLayout;
class QWidget;

namespace r10::lookup {

// The dialog's handlers of the shared controls.
struct TratadoresPesquisa {
    std::function<void()> localiza;          // "&Localizar", Enter in the search box, F3
    std::function<void()> ok;                // "&OK", Enter in the grid
    std::function<void()> cancela;           // "&Cancela", Esc
    std::function<void()> textoMudou;        // the search box's text changed
    std::function<void()> localizaPeloMenu;  // the search box's context menu
};

struct ControlesPesquisa {
    explicit ControlesPesquisa(QDialog& dialogo);

    // Starts `dialogo`'s window: the form font and a column of panels edge to edge, the tool-bar strip on
    // top. The dialog adds its own panels below it.
    QVBoxLayout* colunaJanela(QDialog& dialogo) const;

    // Connects the controls to `tratadores`, each run guarded in `dialogo`.
    void liga(QDialog& dialogo, const TratadoresPesquisa& tratadores) const;

    // The dialog's grid `nome` on `modelo` (not owned): read-only, one row selected at a time, one-line rows
    // without word wrap; Enter in it confirms as "OK" does.
    QTableView* grade(QDialog& dialogo, const char* nome, QAbstractItemModel& modelo) const;

    // Offers `campos` in the column box with entry `selecionado` chosen (-1: none), and chooses the
    // operator at the 1-based position `operador` (none outside the list).
    void ofereceCampos(const QStringList& campos, int selecionado, int operador) const;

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

// The search panel "Panel1" of `dialogo`, `altura` pixels high; the dialog lays out the search fields in it.
QWidget* painelPesquisa(QDialog& dialogo, int altura);

}  // namespace r10::lookup
