/*
 * Builds the controls of a lookup window and turns what the user chose in them into a search line.
 * The constructor creates the widgets, menus and shortcuts as children of the dialog, but lays out
 * only the tool bar and the case options; the search fields wait for the dialog to place them.
 * After that, colunaJanela sets the font and the outer layout, grade adds the table, ofereceCampos
 * fills the boxes and liga attaches the dialog's handlers. Nothing here runs a query:
 * linhaPesquisa only reads the controls and passes their texts to the free function of the same
 * name.
 */
#include "lookup/ControlesPesquisa.h"

#include <QAction>
#include <QComboBox>
#include <QDialog>
#include <QFontMetrics>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QRadioButton>
#include <QStyle>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

#include "lookup/CamposPesquisa.h"
#include "platform/ui/DesignFont.h"
#include "platform/ui/Guarded.h"

namespace r10::lookup {
namespace {

constexpr int kAlturaBarra = 37;
constexpr int kLarguraBotao = 65;

QToolButton* botaoBarra(QWidget* barra, const char* nome, const QString& texto,
                        QStyle::StandardPixmap icone) {
    auto* botao = new QToolButton(barra);
    botao->setObjectName(QLatin1String(nome));
    botao->setText(texto);
    botao->setIcon(barra->style()->standardIcon(icone));
    botao->setAutoRaise(true);
    botao->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    // The strip's layout has margins of 2 pixels above and below, so a button gets 37 - 4 = 33
    // pixels of height.
    botao->setFixedSize(kLarguraBotao, kAlturaBarra - 4);
    // A click leaves the keyboard focus where it was, for instance in the search box.
    botao->setFocusPolicy(Qt::NoFocus);
    return botao;
}

QRadioButton* opcao(QWidget* coluna, const char* nome, const QString& texto) {
    auto* radio = new QRadioButton(texto, coluna);
    radio->setObjectName(QLatin1String(nome));
    // Made at run time, not a literal: Qt's font cache keeps the name after the host unloads the plug-in.
    QFont fonte(QString::fromLatin1("Tahoma"));
    fonte.setPixelSize(9);
    fonte.setBold(true);
    radio->setFont(fonte);
    // `coluna` must already have its layout, which is why the constructor makes colunaOpcoes
    // before the first call. The common parent also makes the radio buttons exclude one another.
    coluna->layout()->addWidget(radio);
    return radio;
}

QAction* entrada(QMenu* menu, const char* nome, const QString& texto, const QKeySequence& atalho) {
    QAction* acao = menu->addAction(texto);
    acao->setObjectName(QLatin1String(nome));
    acao->setShortcut(atalho);
    return acao;
}

// A grid row's height: one line of the grid's text with a little room.
int alturaLinha(const QWidget& grade) {
    return grade.fontMetrics().height() + 6;
}

}  // namespace

ControlesPesquisa::ControlesPesquisa(QDialog& dialogo) {
    auto* faixa = new QFrame(&dialogo);
    faixa->setObjectName(QStringLiteral("ToolBar1"));
    faixa->setFixedHeight(kAlturaBarra);
    // Without this the strip would not fill itself with its palette's Window colour, and the white
    // set below would not show.
    faixa->setAutoFillBackground(true);
    QPalette branco = faixa->palette();
    branco.setColor(QPalette::Window, Qt::white);
    faixa->setPalette(branco);
    auto* linhaBarra = new QHBoxLayout(faixa);
    linhaBarra->setContentsMargins(2, 2, 2, 2);
    linhaBarra->setSpacing(0);
    B_OK = botaoBarra(faixa, "B_OK", QStringLiteral("&OK"), QStyle::SP_DialogOkButton);
    B_Cancela = botaoBarra(faixa, "B_Cancela", QStringLiteral("&Cancela"), QStyle::SP_DialogCancelButton);
    auto* divisor = new QFrame(faixa);
    divisor->setObjectName(QStringLiteral("ToolButton1"));
    divisor->setFrameShape(QFrame::VLine);
    divisor->setFrameShadow(QFrame::Sunken);
    B_Localiza =
        botaoBarra(faixa, "B_Localiza", QStringLiteral("&Localizar"), QStyle::SP_FileDialogContentsView);
    B_Localiza->setToolTip(QStringLiteral("Localiza um registro"));
    // The search box starts empty, so the button starts disabled. None of these methods enables it
    // again; that is left to the dialog.
    B_Localiza->setEnabled(false);
    linhaBarra->addWidget(B_OK);
    linhaBarra->addWidget(B_Cancela);
    linhaBarra->addWidget(divisor);
    linhaBarra->addWidget(B_Localiza);
    linhaBarra->addStretch();
    barra = faixa;

    ComboBox1 = new QComboBox(&dialogo);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox1->setFixedWidth(145);
    ComboBox2 = new QComboBox(&dialogo);
    ComboBox2->setObjectName(QStringLiteral("ComboBox2"));
    ComboBox2->setFixedWidth(81);
    // The order of this list is what the 1-based `operador` of ofereceCampos counts in.
    ComboBox2->addItems(operadoresPesquisa());
    Word_Search = new QLineEdit(&dialogo);
    Word_Search->setObjectName(QStringLiteral("Word_Search"));
    Word_Search->setFixedWidth(196);

    opcoesCaixa = new QWidget(&dialogo);
    opcoesCaixa->setObjectName(QStringLiteral("pnlOpcoes"));
    opcoesCaixa->setFixedWidth(87);
    auto* colunaOpcoes = new QVBoxLayout(opcoesCaixa);
    colunaOpcoes->setContentsMargins(0, 0, 0, 0);
    colunaOpcoes->setSpacing(0);
    RadioMaiuscula = opcao(opcoesCaixa, "RadioMaiuscula", QStringLiteral("&Maiúsculas"));
    RadioMinuscula = opcao(opcoesCaixa, "RadioMinuscula", QStringLiteral("Mi&núsculas"));
    RadioIdentico = opcao(opcoesCaixa, "RadioIdentico", QStringLiteral("&Idêntico"));
    // Agrees with linhaPesquisa, which takes upper case as the option when neither of the other
    // two is checked.
    RadioMaiuscula->setChecked(true);

    PopupMenu1 = new QMenu(&dialogo);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    Localizar1 = entrada(PopupMenu1, "Localizar1", QStringLiteral("&Localizar"), QKeySequence(Qt::Key_F3));
    PopupMenu1->addSeparator();
    OK1 = entrada(PopupMenu1, "OK1", QStringLiteral("OK"), QKeySequence(Qt::Key_Return));
    Cancela1 = entrada(PopupMenu1, "Cancela1", QStringLiteral("Cancela"), QKeySequence(Qt::Key_Escape));
    PopupMenu2 = new QMenu(&dialogo);
    PopupMenu2->setObjectName(QStringLiteral("PopupMenu2"));
    Localizar2 = entrada(PopupMenu2, "Localizar2", QStringLiteral("Localizar"), QKeySequence(Qt::Key_Return));

    // F3 runs the search anywhere in the window; Enter confirms from the grid (the dialog adds OK1 to
    // it); Esc is the dialog's own cancel. Enter in the search box is the search box's.
    dialogo.addAction(Localizar1);
    dialogo.setContextMenuPolicy(Qt::CustomContextMenu);
    // The signal gives the point in the widget's own coordinates, while popup wants screen
    // coordinates, hence mapToGlobal here and for the search box below.
    QObject::connect(&dialogo, &QWidget::customContextMenuRequested, PopupMenu1,
                     [menu = PopupMenu1, janela = &dialogo](const QPoint& ponto) {
                         menu->popup(janela->mapToGlobal(ponto));
                     });
    // Replaces the line edit's standard editing menu by PopupMenu2.
    Word_Search->setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(Word_Search, &QWidget::customContextMenuRequested, PopupMenu2,
                     [menu = PopupMenu2, campo = Word_Search](const QPoint& ponto) {
                         menu->popup(campo->mapToGlobal(ponto));
                     });
}

// Call it once per dialog, as the new layout installs itself as the dialog's own and a widget
// takes only one. Call it before grade too, which measures its row height from the font set here.
QVBoxLayout* ControlesPesquisa::colunaJanela(QDialog& dialogo) const {
    dialogo.setFont(ui::formFont());
    auto* coluna = new QVBoxLayout(&dialogo);
    coluna->setContentsMargins(0, 0, 0, 0);
    coluna->setSpacing(0);
    coluna->addWidget(barra);
    return coluna;
}

void ControlesPesquisa::liga(QDialog& dialogo, const TratadoresPesquisa& tratadores) const {
    using ui::connectGuarded;
    connectGuarded(B_OK, &QToolButton::clicked, &dialogo, tratadores.ok);
    connectGuarded(B_Cancela, &QToolButton::clicked, &dialogo, tratadores.cancela);
    connectGuarded(B_Localiza, &QToolButton::clicked, &dialogo, tratadores.localiza);
    connectGuarded(Word_Search, &QLineEdit::textChanged, &dialogo, tratadores.textoMudou);
    // Enter does not go through the button, so `localiza` can run with an empty search box and has
    // to cope with that itself.
    connectGuarded(Word_Search, &QLineEdit::returnPressed, &dialogo, tratadores.localiza);
    // The menu entries act as their buttons do, also while "&Localizar" is disabled (empty search box).
    connectGuarded(Localizar1, &QAction::triggered, &dialogo, tratadores.localiza);
    connectGuarded(OK1, &QAction::triggered, &dialogo, tratadores.ok);
    connectGuarded(Cancela1, &QAction::triggered, &dialogo, tratadores.cancela);
    connectGuarded(Localizar2, &QAction::triggered, &dialogo, tratadores.localizaPeloMenu);
}

QTableView* ControlesPesquisa::grade(QDialog& dialogo, const char* nome, QAbstractItemModel& modelo) const {
    auto* tabela = new QTableView(&dialogo);
    tabela->setObjectName(QLatin1String(nome));
    tabela->setModel(&modelo);
    tabela->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tabela->setSelectionMode(QAbstractItemView::SingleSelection);
    tabela->setWordWrap(false);
    // Measured once, from the font the grid has now; a later change of font would leave the row
    // height as it is.
    tabela->verticalHeader()->setDefaultSectionSize(alturaLinha(*tabela));
    // With the default window-wide context, Enter would confirm from other controls too, the
    // search box among them. Limited to the widget, it acts only while the grid has the focus.
    OK1->setShortcutContext(Qt::WidgetShortcut);
    tabela->addAction(OK1);
    return tabela;
}

void ControlesPesquisa::ofereceCampos(const QStringList& campos, int selecionado, int operador) const {
    // The choice has to be set after the filling: a combo box that gets its first items selects
    // entry 0 by itself, and `selecionado` = -1 must undo that.
    ComboBox1->clear();
    ComboBox1->addItems(campos);
    ComboBox1->setCurrentIndex(selecionado);
    // Position 3 selects index 2, "Contendo"; 0 or 10 gives -1 and leaves the box without a
    // choice.
    ComboBox2->setCurrentIndex(entradaSelecionada(operador, ComboBox2->count()));
}

// With no operator chosen, its text is empty and condicao refuses it, so a LookupError can come
// out of here.
LinhaPesquisa ControlesPesquisa::linhaPesquisa() const {
    OpcaoCaixa opcao = OpcaoCaixa::Maiusculas;
    if (RadioMinuscula->isChecked())
        opcao = OpcaoCaixa::Minusculas;
    else if (RadioIdentico->isChecked())
        opcao = OpcaoCaixa::Identico;
    // The full qualification is needed because this method's own name hides the free function.
    return ::r10::lookup::linhaPesquisa(ComboBox1->currentText(), opcao, ComboBox2->currentText(),
                                        Word_Search->text());
}

QWidget* painelPesquisa(QDialog& dialogo, int altura) {
    auto* painel = new QWidget(&dialogo);
    painel->setObjectName(QStringLiteral("Panel1"));
    painel->setFixedHeight(altura);
    return painel;
}

}  // namespace r10::lookup
