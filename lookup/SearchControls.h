// The controls both lookup dialogs share, made with the system's names, captions and sizes: the white
// tool-bar strip ("&OK", "&Cancela", a divider, "&Localizar"), the search fields with the case options,
// the window's context menu, the search box's context menu and the grid's common settings. The dialog owns
// them (Qt parent) and gives the handlers they run.
#pragma once

#include <functional>

#include "lookup/SearchSql.h"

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
struct SearchHandlers {
    std::function<void()> find;          // "&Localizar", Enter in the search box, F3
    std::function<void()> ok;            // "&OK", Enter in the grid
    std::function<void()> cancel;        // "&Cancela", Esc
    std::function<void()> textChanged;   // the search box's text changed
    std::function<void()> findFromMenu;  // the search box's context menu
};

struct SearchControls {
    explicit SearchControls(QDialog& dialog);

    // Starts `dialog`'s window: the form font and a column of panels edge to edge, the tool-bar strip on
    // top. The dialog adds its own panels below it.
    QVBoxLayout* windowColumn(QDialog& dialog) const;

    // Connects the controls to `handlers`, each run guarded in `dialog`.
    void connectHandlers(QDialog& dialog, const SearchHandlers& handlers) const;

    // The dialog's grid `name` on `model` (not owned): read-only, one whole row selected at a time, one-line
    // rows without word wrap; Enter in it confirms as "OK" does.
    QTableView* grid(QDialog& dialog, const char* name, QAbstractItemModel& model) const;

    // Offers `fields` in the column box with entry `selected` chosen (-1: none), and chooses the
    // operator at the 1-based position `operatorPosition` (none outside the list).
    void offerFields(const QStringList& fields, int selected, int operatorPosition) const;

    // The search line for the column, operator, case option and text chosen in the search panel.
    SearchLine searchLine() const;

    QWidget* toolBar;  // the white strip
    QToolButton* B_OK;
    QToolButton* B_Cancela;
    QToolButton* B_Localiza;
    QComboBox* ComboBox1;  // the searchable column names
    QComboBox* ComboBox2;  // the operator list
    QLineEdit* Word_Search;
    QWidget* caseOptions;  // the column of the three case options
    QRadioButton* RadioMaiuscula;
    QRadioButton* RadioMinuscula;
    QRadioButton* RadioIdentico;
    QMenu* PopupMenu1;
    QAction* findEntry;    // "&Localizar" (F3)
    QAction* okEntry;      // "OK" (Enter)
    QAction* cancelEntry;  // "Cancela" (Esc)
    QMenu* PopupMenu2;
    QAction* searchBoxFindEntry;  // "Localizar" (Enter)
};

// The search panel "Panel1" of `dialog`, `height` pixels high; the dialog lays out the search fields in it.
QWidget* searchPanel(QDialog& dialog, int height);

}  // namespace r10::lookup
