// The modal multi-selection lookup dialog of the report filter forms: runs a caller's statement on the
// session connection, shows its rows in a grid with a check column, narrows them by a word search and
// by active/inactive status, and gives back the texts of one column of the confirmed rows.
#pragma once

#include <cstdint>
#include <optional>

#include <QDialog>
#include <QStringList>

#include "lookup/KeptChecks.h"
#include "lookup/SearchColumns.h"
#include "lookup/SearchControls.h"
#include "lookup/SearchData.h"
#include "lookup/SearchSql.h"
#include "lookup/TParametrosPesquisa.h"

class QCheckBox;
class QTableView;
class QToolButton;
class QWidget;

namespace r10::data {
class Connection;
}  // namespace r10::data

namespace r10::lookup {

class SearchGridModel;

class TF_PesquisaGlobal7Report : public QDialog {
    Q_OBJECT

public:
    // `connection` is the session's connection (not owned; it outlives the dialog).
    TF_PesquisaGlobal7Report(data::Connection& connection, QWidget* parent);
    ~TF_PesquisaGlobal7Report() override;

    // Set before each Open; back at the reset values whenever Open returns.
    TParametrosPesquisa parametrosPesquisa;
    // Zero-based position of the returned column among the data columns (after SEL in multiple
    // selection).
    std::int32_t ResultField = 0;

    // Shows the dialog modally. Nothing when the user cancels or closes it, or when the statement or
    // the grid fails (without a message); on confirmation a list the caller owns (a value): the returned
    // column of every checked row in the result's order, of the only row when there is one, or of the
    // current row in single selection. A row whose returned column is NULL adds no entry.
    std::optional<QStringList> Open();

    // The condition that follows the column expression in the search line, with the value bound to its
    // parameter (never in the statement's text).
    SearchCondition Predicado(const QString& operador, const QString& valor) const;

    // Puts `parametrosPesquisa` back at its reset values.
    void LimpaParametros();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void buildWindow();
    void connectHandlers();
    void MontaSqlBase();
    void prepareGrid();
    void fitColumns();
    QStringList confirmedList();

    void FormShow();
    void B_LocalizaClick();
    void B_OKClick();
    void B_CancelaClick();
    void Word_SearchChange();
    void chkAtivosClick();
    void b_SelecionarTodosClick();
    void b_DesmarcarTodosClick();
    void b_InverterSelecaoClick();
    void cxGrid1DBTableView1DblClick();
    void PopupMenu2LocalizarClick();

    void setChecks(int (*newValue)(qint64 current));
    KeptChecks checkedRows() const;
    void restoreChecks(KeptChecks kept);
    QVariantList valuesBesideSel(int row, int sel) const;
    void confirmSearch();
    void showCurrentRow();
    bool statusRowShown() const;

    SearchData searchData;
    SearchGridModel* gridModel;

    SearchControls controls;
    QWidget* Panel1;
    QWidget* pnlAtivo;
    QCheckBox* chkAtivos;
    QCheckBox* chkInativos;
    QTableView* cxGrid1;
    QWidget* pnlMultiplasSelecao;
    QToolButton* b_SelecionarTodos;
    QToolButton* b_DesmarcarTodos;
    QToolButton* b_InverterSelecao;

    // The grid's columns for the statement of the running Open; set again on every reopen, as the grid
    // forgets them when its rows are replaced.
    MultiSelectionColumns gridColumns;

    // Set while a search started by a status box runs: such a search never confirms the dialog.
    bool vAtualizandoCheck = false;
    // Set while the dialog's show runs: its searches never confirm the dialog.
    bool showing = false;
};

}  // namespace r10::lookup
