// The framework's modal single-selection lookup dialog: runs a caller's statement on the session
// connection, shows its rows in a read-only grid, offers the word search and ordering by a click on a
// column title, and gives back one value of the row the user picks.
#pragma once

#include <QDialog>
#include <QVariant>

#include "lookup/SearchControls.h"
#include "lookup/SearchData.h"
#include "lookup/SearchSql.h"
#include "lookup/TParametrosPesquisa.h"

class QTableView;
class QWidget;

namespace r10::data {
class Connection;
}  // namespace r10::data

namespace r10::lookup {

class TF_PesquisaGlobal7 : public QDialog {
    Q_OBJECT

public:
    // `connection` is the session's connection (not owned; it outlives the dialog).
    TF_PesquisaGlobal7(data::Connection& connection, QWidget* parent);
    ~TF_PesquisaGlobal7() override;

    // Shows the rows of `SQL` modally. `ResultField` and `DefaultField` are 1-based positions among all
    // result columns (a ROWID column included), `DefaultOperator` a 1-based position in the operator
    // list; `OrderField`, when not blank, orders the rows at first. Gives the value of column
    // `ResultField` of the row the user confirms, or a null QVariant when the user cancels. Errors of
    // the statement or of `ResultField` reach the caller.
    QVariant Open(const QString& SQL, int ResultField, int DefaultField, int DefaultOperator, pgStyle Style,
                  const QString& OrderField);

    // The condition that follows the column expression in the search line, with the value bound to its
    // parameter (never in the statement's text).
    SearchCondition Predicado(const QString& operador, const QString& valor) const;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void buildWindow();
    void connectHandlers();
    void prepareSearch(int DefaultField, int DefaultOperator, pgStyle Style);

    void FormShow();
    void B_LocalizaClick();
    void B_OKClick();
    void B_CancelaClick();
    void Word_SearchChange();
    void DBGrid1DblClick();
    void DBGrid1TitleClick(int column);
    void PopupMenu2LocalizarClick();
    void cdsMainAfterOpen();

    void reopen();
    void showCurrentRow();

    SearchData searchData;
    SearchControls controls;
    QWidget* Panel1;
    QTableView* DBGrid1;

    // 1 with the search panel: the show puts the focus in the search box; 0: in the grid.
    int Tag = 0;
};

}  // namespace r10::lookup
