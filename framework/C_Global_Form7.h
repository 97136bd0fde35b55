// TCF_Global_Form7: the base window of every framework form. It gives derived forms the white tool-bar strip
// across the top (derived forms add their command buttons to ToolBar1), a fixed, centred frame, the Enter key
// that moves on as Tab does, and two services that set how a dataset's fields take part in saving changes.
//
// It is a QDialog so that a derived form can be shown both ways the plug-in needs: modal (exec, a nested
// event loop with a result) and modeless (show). The dialog's own keys are switched off: Enter presses no
// default button and Escape does not close the form.
#pragma once

#include <QDialog>
#include <QFrame>
#include <QStringList>
#include <QWidget>

#include "platform/data/DataSet.h"
#include "platform/ui/Bevel.h"

class QKeyEvent;
class QTableView;

namespace r10::framework {

class TCF_Global_Form7 : public QDialog {
    Q_OBJECT

public:
    explicit TCF_Global_Form7(QWidget* parent = nullptr);

    // Sets the provider flags of each named field, in order, to `flags`. A name the dataset does not hold
    // throws the data layer's field-not-found error; the fields named before it keep their new flags.
    static void SetFlagField(data::DataSet& dataSet, const QStringList& fieldNames,
                             data::ProviderFlags flags);
    // Makes the named fields (exact names) alone identify a row when changes are saved: they take exactly
    // pfInUpdate, pfInWhere and pfInKey, every other field loses pfInWhere. Names matching no field are
    // ignored; an empty list changes nothing.
    static void SetFlagKey(data::DataSet& dataSet, const QStringList& keys);

protected:
    // The form's key handler (key preview), run before `sender`, the control with the focus, sees the key.
    // Returns true when the key is taken from the control.
    virtual bool FormKeyPress(QWidget* sender, const QKeyEvent& key);

    // Client area of a fixed size; derived forms set their own.
    void setClientSize(int width, int height);
    // Puts `item` (a button, a separator) at the right end of ToolBar1; the tool bar takes it over.
    void addToolBarItem(QWidget* item);

    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

    QFrame* Panel_ToolBar;
    QFrame* Panel_TopToolBar;
    QFrame* ToolBar1;
    ui::Bevel* Bevel_Panel;
    QFrame* Panel_Separator_1;
    QWidget* Template_Separator1;

private:
    void alignToolBar();
    static void selectNextColumn(QTableView& grid);

    bool centred_ = false;
};

}  // namespace r10::framework
