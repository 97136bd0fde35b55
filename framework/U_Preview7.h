// TCF_Preview7: the window in which a generated report is read on screen and printed. A report form creates
// it, hands it the report through Execute (modal) and releases it afterwards. The pages are generated the
// first time the page field gets the focus in a showing, which happens as the window opens. Ctrl+F (or
// "Localizar" in the context menu) opens a find bar under the viewer; F3 and Shift+F3 go to the next and
// previous match.
#pragma once

#include <QDialog>

#include "framework/NumEdit.h"
#include "platform/report/layout/ValueFormatter.h"
#include "platform/report/template/Report.h"
#include "platform/report/viewer/FindBar.h"
#include "platform/report/viewer/Viewer.h"

class QAction;
class QComboBox;
class QFrame;
class QLabel;
class QMenu;
class QToolButton;

namespace r10::framework {

// The conventions a report formats its values with: the process's formatting settings (ui::formatSettings),
// as every other text of the plug-in, and the workstation's day and month names.
report::FormatConventions reportFormatConventions();

class TCF_Preview7 : public QDialog {
    Q_OBJECT

public:
    explicit TCF_Preview7(QWidget* parent = nullptr);
    ~TCF_Preview7() override;

    // Attaches `report` to the viewer (the window does not take ownership; the report must outlive the
    // window's use of it) and shows the window modally, through the UI layer's modal service; returns when
    // the window closes.
    void Execute(report::Report& report);
    // Shows `document`, a report generated before (a reopened archive), modally as Execute does; nothing is
    // generated.
    void ExecuteDocument(report::Document document);

protected:
    void showEvent(QShowEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildToolBar();
    void buildPopupMenu();
    void connectHandlers();

    void FormShow(QObject* sender);
    void NumEdit1Enter(QObject* sender);
    void NumEdit1Exit(QObject* sender);
    void NumEdit1KeyDown(QObject* sender, int key, Qt::KeyboardModifiers shift);
    void ppViewer1PageChange(QObject* sender);
    void ppViewer1StatusChange(QObject* sender);
    void SpeedButton3Click(QObject* sender);
    void SpeedButton4Click(QObject* sender);
    void SpeedButton5Click(QObject* sender);
    void SpeedButton6Click(QObject* sender);
    void B_ImprimeClick(QObject* sender);
    void B_SairClick(QObject* sender);
    void AdrockComboBox1Change(QObject* sender);
    void Imprime1Click(QObject* sender);
    void Irparapgina1Click(QObject* sender);
    void Zoom1Click(QObject* sender);
    void Localizar1Click(QObject* sender);
    void Localizarproxima1Click(QObject* sender);
    void Localizaranterior1Click(QObject* sender);
    void FindBar1Close(QObject* sender);
    void Sair1Click(QObject* sender);

    QFrame* ToolBar1;
    QToolButton* B_Sair;
    QToolButton* B_Imprime;
    QFrame* ToolButton7;
    QFrame* Panel2;
    QLabel* Label1;
    QToolButton* SpeedButton3;
    QToolButton* SpeedButton4;
    TNumEdit* NumEdit1;
    QToolButton* SpeedButton5;
    QToolButton* SpeedButton6;
    QFrame* Panel3;
    QLabel* Label2;
    QComboBox* AdrockComboBox1;
    report::Viewer* ppViewer1;
    // Under the viewer while the user searches the pages' text.
    report::FindBar* FindBar1;
    QFrame* Panel1;
    QLabel* L_Status;
    QMenu* PopupMenu1;
    QAction* Imprime1;
    QAction* Irparapgina1;
    QAction* Zoom1;
    QAction* Localizar1;
    QAction* Localizarproxima1;
    QAction* Localizaranterior1;
    QAction* Sair1;

    // The report has been generated into the viewer during this showing.
    bool Executed = false;
};

}  // namespace r10::framework
