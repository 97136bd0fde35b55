// TCF_Print_Form7: the base of every report request form. It adds the "Visualiza", "Imprime" and "Sair"
// commands to the base form's tool bar. A derived form supplies the report commands by overriding
// B_VisualizaClick and B_ImprimeClick. The two report commands run guarded: the field being edited is left
// first (its exit handling runs before the command), a command that is already running refuses a second one
// silently (a click that arrives through the nested event loop of a modal preview), and a failure is shown
// in the standard error box with the form left usable.
#pragma once

#include <QToolButton>
#include <functional>

#include "framework/C_Global_Form7.h"

namespace r10::framework {

class TCF_Print_Form7 : public TCF_Global_Form7 {
    Q_OBJECT

public:
    explicit TCF_Print_Form7(QWidget* parent = nullptr);

    // The commands, each given the button pressed. The report commands are empty here; B_SairClick closes
    // the form.
    virtual void B_VisualizaClick(QObject* sender);
    virtual void B_ImprimeClick(QObject* sender);
    virtual void B_SairClick(QObject* sender);

protected:
    // Derived forms that filter events of their own pass the others on to this one.
    bool eventFilter(QObject* watched, QEvent* event) override;

    QToolButton* B_Visualiza;
    QToolButton* B_Imprime;
    QFrame* Template_Separator2;
    QToolButton* B_Sair;

private:
    using ClickHandler = std::function<void(QObject* sender)>;

    void FormCreate();
    void comandoProtegido(QObject* sender, const ClickHandler& evento);

    ClickHandler EventoVisualizaFilho;
    ClickHandler EventoImprimeFilho;
    bool BotaoClicado = false;
};

}  // namespace r10::framework
