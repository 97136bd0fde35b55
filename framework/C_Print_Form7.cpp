#include "framework/C_Print_Form7.h"

#include <QCoreApplication>
#include <QScopeGuard>
#include <QShortcutEvent>

#include "platform/ui/DesignFont.h"
#include "platform/ui/Guarded.h"

namespace r10::framework {
namespace {

QToolButton* commandButton(const char* name, const QString& caption, const QString& hint) {
    auto* button = new QToolButton;
    button->setObjectName(QLatin1String(name));
    button->setText(caption);
    button->setToolTip(hint);
    button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    button->setAutoRaise(true);
    // A speed button never takes the focus: the field being edited keeps it until the command leaves it.
    button->setFocusPolicy(Qt::NoFocus);
    button->setFixedSize(65, 26);
    button->setFont(ui::designFont(8, true));
    QPalette palette = button->palette();
    palette.setColor(QPalette::ButtonText, QColor(0x00, 0x00, 0x80));
    button->setPalette(palette);
    return button;
}

QFrame* divider(const char* name) {
    auto* line = new QFrame;
    line->setObjectName(QLatin1String(name));
    line->setFrameShape(QFrame::VLine);
    line->setFrameShadow(QFrame::Sunken);
    line->setFixedSize(8, 26);
    return line;
}

}  // namespace

TCF_Print_Form7::TCF_Print_Form7(QWidget* parent)
    : TCF_Global_Form7(parent),
      B_Visualiza(commandButton("B_Visualiza", QStringLiteral("&Visualiza"),
                                QString::fromUtf8("Exibir o relatório em vídeo"))),
      B_Imprime(
          commandButton("B_Imprime", QStringLiteral("&Imprime"), QString::fromUtf8("Imprimir o relatório"))),
      Template_Separator2(divider("Template_Separator2")),
      B_Sair(commandButton("B_Sair", QStringLiteral("&Sair"), QStringLiteral("Fechar a janela"))) {
    addToolBarItem(B_Visualiza);
    addToolBarItem(B_Imprime);
    addToolBarItem(Template_Separator2);
    addToolBarItem(B_Sair);
    for (QToolButton* button : {B_Visualiza, B_Imprime, B_Sair}) {
        button->installEventFilter(this);
    }
    setWindowTitle(QStringLiteral("Relatorio"));
    setClientSize(481, 199);
    setWindowFlag(Qt::WindowMinimizeButtonHint, false);
    setWindowFlag(Qt::WindowMaximizeButtonHint, false);
    ui::connectGuarded(B_Sair, &QToolButton::clicked, this, [this] { B_SairClick(B_Sair); });
    FormCreate();
}

void TCF_Print_Form7::B_VisualizaClick(QObject*) {}

void TCF_Print_Form7::B_ImprimeClick(QObject*) {}

void TCF_Print_Form7::B_SairClick(QObject*) {
    close();
}

void TCF_Print_Form7::FormCreate() {
    QCoreApplication::processEvents();
    // The handlers of the derived form: virtual calls reach its overrides once it is built.
    EventoVisualizaFilho = [this](QObject* sender) { B_VisualizaClick(sender); };
    EventoImprimeFilho = [this](QObject* sender) { B_ImprimeClick(sender); };
    ui::connectGuarded(B_Visualiza, &QToolButton::clicked, this,
                       [this] { comandoProtegido(B_Visualiza, EventoVisualizaFilho); });
    ui::connectGuarded(B_Imprime, &QToolButton::clicked, this,
                       [this] { comandoProtegido(B_Imprime, EventoImprimeFilho); });
    BotaoClicado = false;
}

void TCF_Print_Form7::comandoProtegido(QObject* sender, const ClickHandler& evento) {
    if (QWidget* ativo = focusWidget()) {
        ativo->clearFocus();
    }
    if (BotaoClicado) {
        return;
    }
    BotaoClicado = true;
    // Cleared before a failure travels on to the error box, so the next click runs.
    const auto liberaBotao = qScopeGuard([this] { BotaoClicado = false; });
    evento(sender);
}

bool TCF_Print_Form7::eventFilter(QObject* watched, QEvent* event) {
    // An access key presses its speed button at once, as the platform does; Qt's own buttons would animate
    // the press and click only when the animation ends.
    if (event->type() == QEvent::Shortcut &&
        (watched == B_Visualiza || watched == B_Imprime || watched == B_Sair) &&
        !static_cast<QShortcutEvent*>(event)->isAmbiguous()) {
        static_cast<QToolButton*>(watched)->click();
        return true;
    }
    return TCF_Global_Form7::eventFilter(watched, event);
}

}  // namespace r10::framework
