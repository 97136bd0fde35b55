/*
 * Shows a report or a finished document in a modal preview window, with a toolbar, a find bar, a
 * status line and a context menu around one viewer. The page field is the hub: gaining the focus
 * starts the generation, leaving it or pressing Enter goes to its page, and its key signal scrolls
 * and pages the viewer. Results come back as viewer signals, which rewrite the page field and the
 * status text. Each showing clears `Executed`, so a report is generated once per showing however
 * often the field is entered again. The constructor builds the toolbar and the menu before it
 * connects the handlers, since the connections need those objects.
 */
#include "framework/U_Preview7.h"

#include <QAbstractItemView>

#include <QAction>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>
#include <QScrollBar>
#include <QShowEvent>
#include <QToolButton>
#include <QVBoxLayout>
#include <initializer_list>
#include <iterator>
#include <stdexcept>

#include "platform/ui/Bevel.h"
#include "platform/ui/DesignFont.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/FormatSettings.h"
#include "platform/ui/Guarded.h"

namespace r10::framework {
namespace {

using ZoomSetting = report::Viewer::ZoomSetting;

// `text` is both the entry shown in the zoom list and the key by which a choice is looked up, so
// it must be UTF-8 and unique. `percentage` is not read for the two fitting modes, hence their 0.
struct ZoomItem {
    const char* text;
    ZoomSetting setting;
    int percentage;  // for ZoomSetting::Percentage
};

// The zoom list, in the order its text is matched.
constexpr ZoomItem kZoomItems[] = {
    {"Largura da Página", ZoomSetting::PageWidth, 0},
    {"Página Inteira", ZoomSetting::WholePage, 0},
    {"Tamanho Normal", ZoomSetting::Percentage, 100},
    {"10%", ZoomSetting::Percentage, 10},
    {"25%", ZoomSetting::Percentage, 25},
    {"50%", ZoomSetting::Percentage, 50},
    {"75%", ZoomSetting::Percentage, 75},
    {"100%", ZoomSetting::Percentage, 100},
    {"150%", ZoomSetting::Percentage, 150},
};

// Page Up and Page Down move by this many line steps of the scroll bar.
constexpr int kPageKeySteps = 10;

// Shared by the page arrows, the command captions and the group titles.
const QColor kNavy(0x00, 0x00, 0x80);

enum class Picture { Exit, Print, First, Prior, Next, Last };

// The toolbar's pictures, drawn rather than loaded: a door with an arrow, a printer, and the four page
// arrows.
QIcon pictureOf(Picture picture) {
    // The two command pictures are drawn at 24 pixels, the icon size `commandButton` sets; the
    // page arrows are drawn at 16.
    const int size = picture == Picture::Exit || picture == Picture::Print ? 24 : 16;
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(0x20, 0x20, 0x20), 1));
    // Fills a triangle that leaves 3 pixels free above and below, with its tip at mid height. With
    // size 16, `triangle(4, 12, true)` has its base at x = 4 from y = 3 to y = 13 and its tip at
    // (12, 8).
    const auto triangle = [&](double left, double right, bool pointingRight) {
        QPainterPath path;
        const double tip = pointingRight ? right : left;
        const double base = pointingRight ? left : right;
        path.moveTo(base, 3);
        path.lineTo(tip, size / 2.0);
        path.lineTo(base, size - 3);
        path.closeSubpath();
        painter.fillPath(path, kNavy);
    };
    switch (picture) {
        case Picture::Exit:
            painter.setBrush(QColor(0xA0, 0x70, 0x40));
            // The half-pixel coordinates centre the 1-pixel pen on whole pixels, so the
            // antialiased outline stays sharp.
            painter.drawRect(QRectF(3.5, 2.5, 11, 19));
            painter.setPen(QPen(QColor(0xC0, 0x00, 0x00), 2.5));
            painter.drawLine(QPointF(11, 12), QPointF(21, 12));
            painter.drawLine(QPointF(17, 8), QPointF(21, 12));
            painter.drawLine(QPointF(17, 16), QPointF(21, 12));
            break;
        case Picture::Print:
            // Painted from back to front: the body, starting at y = 9.5, covers the lower edge of
            // the paper that ends at y = 10.5, and the printed sheet then lies over the body.
            painter.setBrush(Qt::white);
            painter.drawRect(QRectF(6.5, 2.5, 11, 8));
            painter.setBrush(QColor(0x90, 0x90, 0x90));
            painter.drawRect(QRectF(2.5, 9.5, 19, 9));
            painter.setBrush(Qt::white);
            painter.drawRect(QRectF(6.5, 15.5, 11, 6));
            break;
        case Picture::First:
            // The bar covers x = 3 to 5 and the triangle's tip starts at 5, so they touch. `Last`
            // mirrors this, with the tip at 11 and the bar from 11 to 13.
            painter.fillRect(QRectF(3, 3, 2, size - 6), kNavy);
            triangle(5, 13, false);
            break;
        case Picture::Prior:
            triangle(4, 12, false);
            break;
        case Picture::Next:
            triangle(4, 12, true);
            break;
        case Picture::Last:
            triangle(3, 11, true);
            painter.fillRect(QRectF(11, 3, 2, size - 6), kNavy);
            break;
    }
    return QIcon(pixmap);
}

// Base of the toolbar's buttons; the parent widget owns the result. `name` must be Latin-1, while
// `hint` may hold accented text.
QToolButton* speedButton(QWidget* parent, const char* name, const QString& hint, Picture picture) {
    auto* button = new QToolButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setToolTip(hint);
    button->setIcon(pictureOf(picture));
    button->setAutoRaise(true);
    // A speed button never takes the focus, which stays in the page field.
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

// Builds on `speedButton`, so a command button does not take the focus either. A click on it
// therefore does not make the page field report `exited`.
QToolButton* commandButton(QWidget* parent, const char* name, const QString& caption, const QString& hint,
                           Picture picture) {
    QToolButton* button = speedButton(parent, name, hint, picture);
    button->setText(caption);
    button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    button->setIconSize(QSize(24, 24));
    button->setFixedSize(65, 50);
    button->setFont(ui::designFont(8, true));
    // The palette is copied, changed and set again, because `palette()` gives no access for
    // changing it in place.
    QPalette palette = button->palette();
    palette.setColor(QPalette::ButtonText, kNavy);
    button->setPalette(palette);
    return button;
}

// The top and the size are fixed so that the buttons line up with the page field: at left 8 and 34
// two buttons of 25 pixels leave a pixel between them, and the field follows at 60.
QToolButton* pageButton(QWidget* parent, const char* name, const QString& hint, Picture picture, int left) {
    QToolButton* button = speedButton(parent, name, hint, picture);
    button->setGeometry(left, 20, 25, 25);
    return button;
}

// A group of the toolbar: a lowered panel with its title at the top.
QFrame* groupPanel(QWidget* parent, const char* name, QSize size, QLabel*& title, const char* titleName,
                   const QString& caption) {
    // `title` is an output: the caller's member receives the label, which the panel owns. The
    // title occupies y = 2 to 17, so the controls placed at y = 20 and below stay clear of it.
    auto* panel = new QFrame(parent);
    panel->setObjectName(QLatin1String(name));
    panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    panel->setFixedSize(size);
    title = new QLabel(caption, panel);
    title->setObjectName(QLatin1String(titleName));
    title->setGeometry(2, 2, size.width() - 4, 15);
    title->setAlignment(Qt::AlignCenter);
    title->setFont(ui::designFont(8, false));
    QPalette palette = title->palette();
    palette.setColor(QPalette::WindowText, kNavy);
    title->setPalette(palette);
    return panel;
}

// Masks the modifiers first, so that Ctrl with a key of the numeric keypad still counts as Ctrl
// alone, while Ctrl+Shift does not.
bool exactlyCtrl(Qt::KeyboardModifiers shift) {
    return (shift & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier)) == Qt::ControlModifier;
}

// The page field's value as the process writes a number, read back as a whole number.
int pageNumberOf(long double value) {
    // Fifteen significant digits print any value in the range of int in full: 12 gives "12". A
    // fraction such as 2.5 keeps its separator, so `toInt` rejects it, as it does a number too
    // large for int, and the function throws.
    QString text = QString::number(static_cast<double>(value), 'g', 15);
    // Put in before the conversion so that the error message shows the number with the process's
    // decimal separator, for example '2,5' where that is a comma.
    text.replace(QLatin1Char('.'), ui::formatSettings().decimalSeparator);
    bool whole = false;
    const int number = text.toInt(&whole);
    if (!whole) {
        throw std::runtime_error(
            QString::fromUtf8("'%1' não é um número inteiro válido").arg(text).toStdString());
    }
    return number;
}

}  // namespace

// Starts from the default locale and then overrides the separators and the short date format with
// the process's settings, so these three agree with the rest of the program; the other conventions
// stay those of the locale.
report::FormatConventions reportFormatConventions() {
    const ui::FormatSettings& process = ui::formatSettings();
    report::FormatConventions conventions = report::FormatConventions::fromLocale(QLocale());
    conventions.decimalSeparator = process.decimalSeparator;
    conventions.thousandSeparator = process.thousandSeparator;
    conventions.shortDateFormat = process.shortDateFormat;
    return conventions;
}

// Members are initialised in the order of their declaration, not of this list. `FindBar1` uses
// `ppViewer1` and `L_Status` uses `Panel1`, so the viewer and the panel must be declared before
// them.
TCF_Preview7::TCF_Preview7(QWidget* parent)
    : QDialog(parent),
      ToolBar1(new QFrame(this)),
      ppViewer1(new report::Viewer(this)),
      FindBar1(new report::FindBar(ppViewer1, this)),
      Panel1(new QFrame(this)),
      L_Status(new QLabel(QStringLiteral("..."), Panel1)),
      PopupMenu1(new QMenu(this)) {
    setWindowTitle(QString::fromUtf8("Visualização"));
    setFont(ui::designFont(8, false));
    setWindowFlag(Qt::WindowMaximizeButtonHint, true);
    setWindowFlag(Qt::WindowMinimizeButtonHint, true);
    resize(941, 658);

    buildToolBar();
    ppViewer1->setObjectName(QStringLiteral("ppViewer1"));
    // The page field keeps the focus, so the keyboard pages and scrolls through its key handler.
    ppViewer1->setFocusPolicy(Qt::NoFocus);

    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFixedHeight(15);
    L_Status->setObjectName(QStringLiteral("L_Status"));
    L_Status->setFont(ui::designFont(8, true));
    QPalette statusPalette = L_Status->palette();
    statusPalette.setColor(QPalette::WindowText, Qt::black);
    L_Status->setPalette(statusPalette);
    auto* statusLayout = new QHBoxLayout(Panel1);
    statusLayout->setContentsMargins(4, 0, 4, 0);
    statusLayout->addWidget(L_Status);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(ToolBar1);
    // The only stretch in the column: the viewer takes the height left over by the toolbar, the
    // find bar and the status line, and gets it back when the find bar hides.
    layout->addWidget(ppViewer1, 1);
    layout->addWidget(FindBar1);
    layout->addWidget(Panel1);

    buildPopupMenu();
    // Comes last because it takes the controls and actions made by the two build methods as
    // senders. It also means that the page field's first `setValue` runs with no handler attached.
    connectHandlers();
}

void TCF_Preview7::buildToolBar() {
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    // The height is the sum of its parts: 50 for the command buttons, 2 + 1 for the row's margins
    // and 2 for the bevel line.
    ToolBar1->setFixedHeight(55);
    auto* buttons = new QWidget(ToolBar1);
    B_Sair = commandButton(buttons, "B_Sair", QStringLiteral("&Sair"), QStringLiteral("Fechar a janela"),
                           Picture::Exit);
    B_Imprime = commandButton(buttons, "B_Imprime", QStringLiteral("&Imprime"),
                              QString::fromUtf8("Imprimir o relatório"), Picture::Print);
    ToolButton7 = new QFrame(buttons);
    ToolButton7->setObjectName(QStringLiteral("ToolButton7"));
    ToolButton7->setFrameStyle(QFrame::VLine | QFrame::Sunken);
    ToolButton7->setFixedSize(8, 50);

    Panel2 = groupPanel(buttons, "Panel2", QSize(155, 49), Label1, "Label1", QString::fromUtf8("Paginação"));
    SpeedButton3 =
        pageButton(Panel2, "SpeedButton3", QString::fromUtf8("Primeira página"), Picture::First, 8);
    SpeedButton4 =
        pageButton(Panel2, "SpeedButton4", QString::fromUtf8("Página anterior"), Picture::Prior, 34);
    NumEdit1 = new TNumEdit(Panel2);
    NumEdit1->setObjectName(QStringLiteral("NumEdit1"));
    NumEdit1->setGeometry(60, 21, 34, 24);
    NumEdit1->setAlignment(NumEditAlignment::Center);
    // Page numbers are whole, so the default of two decimals is dropped. No range is set, which
    // for this control means no range check: whatever number is in the field is handed on when it
    // loses the focus.
    NumEdit1->setDecimals(0);
    NumEdit1->setShowSeparator(true);
    NumEdit1->setFont(ui::designFont(10, true));
    NumEdit1->setToolTip(QString::fromUtf8("Ir para a página ..."));
    NumEdit1->setValue(1);
    SpeedButton5 = pageButton(Panel2, "SpeedButton5", QString::fromUtf8("Próxima página"), Picture::Next, 95);
    SpeedButton6 = pageButton(Panel2, "SpeedButton6", QString::fromUtf8("Última página"), Picture::Last, 121);

    Panel3 = groupPanel(buttons, "Panel3", QSize(138, 49), Label2, "Label2", QStringLiteral("Zoom"));
    AdrockComboBox1 = new QComboBox(Panel3);
    AdrockComboBox1->setObjectName(QStringLiteral("AdrockComboBox1"));
    AdrockComboBox1->setGeometry(7, 21, 124, 22);
    AdrockComboBox1->setToolTip(QStringLiteral("Zoom"));
    AdrockComboBox1->setEditable(false);
    // Filled in table order, so the index of an entry is its index in `kZoomItems`; `FormShow`
    // relies on this when it selects entry 0.
    for (const ZoomItem& item : kZoomItems) {
        AdrockComboBox1->addItem(QString::fromUtf8(item.text));
    }
    // Makes the list tall enough for the whole table, so it opens without scrolling.
    AdrockComboBox1->setMaxVisibleItems(static_cast<int>(std::size(kZoomItems)));

    auto* row = new QHBoxLayout(buttons);
    row->setContentsMargins(2, 2, 2, 1);
    row->setSpacing(2);
    for (QWidget* item : std::initializer_list<QWidget*>{B_Sair, B_Imprime, ToolButton7, Panel2, Panel3}) {
        row->addWidget(item, 0, Qt::AlignVCenter);
    }
    // Takes the spare width at the right end, which keeps the groups together at the left.
    row->addStretch(1);
    auto* line = new ui::Bevel(ToolBar1);
    line->setFixedHeight(2);
    auto* column = new QVBoxLayout(ToolBar1);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(buttons, 1);
    column->addWidget(line);

    // The keys of the window's shortcuts reach the shortcuts even while the page field or the zoom list has
    // the focus (a line edit would take Ctrl+Z as its own undo).
    NumEdit1->installEventFilter(this);
    AdrockComboBox1->installEventFilter(this);
    // The open list is a widget of its own that receives the keys while it is shown, so it needs
    // the filter besides the combo box.
    AdrockComboBox1->view()->installEventFilter(this);
}

void TCF_Preview7::buildPopupMenu() {
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    ui::useParentFont(*PopupMenu1);
    // The menu owns the action and the window only refers to it as well. An action added here with
    // a shortcut also belongs in the list in `eventFilter`; otherwise the focused page field may
    // consume its key.
    const auto item = [this](const char* name, const QString& text, QKeySequence shortcut) {
        QAction* action = PopupMenu1->addAction(text);
        action->setObjectName(QLatin1String(name));
        action->setShortcut(shortcut);
        // Also a shortcut of the whole window, not only while the menu is open.
        addAction(action);
        return action;
    };
    Imprime1 = item("Imprime1", QStringLiteral("Imprime"), QKeySequence(Qt::CTRL | Qt::Key_P));
    PopupMenu1->addSeparator();
    Irparapgina1 =
        item("Irparapgina1", QString::fromUtf8("Ir para página ..."), QKeySequence(Qt::CTRL | Qt::Key_G));
    Zoom1 = item("Zoom1", QStringLiteral("Zoom"), QKeySequence(Qt::CTRL | Qt::Key_Z));
    PopupMenu1->addSeparator();
    Localizar1 = item("Localizar1", QStringLiteral("Localizar"), QKeySequence(Qt::CTRL | Qt::Key_F));
    Localizarproxima1 =
        item("Localizarproxima1", QString::fromUtf8("Localizar próxima"), QKeySequence(Qt::Key_F3));
    Localizaranterior1 = item("Localizaranterior1", QStringLiteral("Localizar anterior"),
                              QKeySequence(Qt::SHIFT | Qt::Key_F3));
    PopupMenu1->addSeparator();
    Sair1 = item("Sair1", QStringLiteral("Sair"), QKeySequence(Qt::Key_Escape));
}

// QDialog's destructor hides the window after this class's part is gone: the viewer then stops its
// generation and reports its status, which must not reach the handlers of a half-destroyed window.
TCF_Preview7::~TCF_Preview7() {
    // `findChildren` searches recursively, so controls nested in the panels and the menu's actions
    // are covered too. Only connections to this window are cut; those between the children stay.
    for (QObject* child : findChildren<QObject*>())
        QObject::disconnect(child, nullptr, this, nullptr);
}

void TCF_Preview7::connectHandlers() {
    ui::connectGuarded(NumEdit1, &TNumEdit::entered, this, [this] { NumEdit1Enter(NumEdit1); });
    ui::connectGuarded(NumEdit1, &TNumEdit::exited, this, [this] { NumEdit1Exit(NumEdit1); });
    ui::connectGuarded(NumEdit1, &TNumEdit::keyDown, this, [this](int key, Qt::KeyboardModifiers shift) {
        NumEdit1KeyDown(NumEdit1, key, shift);
    });
    // The viewer drives the page field and the status line through these two signals, so the
    // handlers that page or generate need not update them.
    ui::connectGuarded(ppViewer1, &report::Viewer::pageChanged, this,
                       [this] { ppViewer1PageChange(ppViewer1); });
    ui::connectGuarded(ppViewer1, &report::Viewer::statusChanged, this,
                       [this] { ppViewer1StatusChange(ppViewer1); });
    ui::connectGuarded(SpeedButton3, &QToolButton::clicked, this,
                       [this] { SpeedButton3Click(SpeedButton3); });
    ui::connectGuarded(SpeedButton4, &QToolButton::clicked, this,
                       [this] { SpeedButton4Click(SpeedButton4); });
    ui::connectGuarded(SpeedButton5, &QToolButton::clicked, this,
                       [this] { SpeedButton5Click(SpeedButton5); });
    ui::connectGuarded(SpeedButton6, &QToolButton::clicked, this,
                       [this] { SpeedButton6Click(SpeedButton6); });
    ui::connectGuarded(B_Imprime, &QToolButton::clicked, this, [this] { B_ImprimeClick(B_Imprime); });
    ui::connectGuarded(B_Sair, &QToolButton::clicked, this, [this] { B_SairClick(B_Sair); });
    // Only a choice of the user changes the zoom; selecting an item from code does not.
    ui::connectGuarded(AdrockComboBox1, &QComboBox::activated, this,
                       [this] { AdrockComboBox1Change(AdrockComboBox1); });
    ui::connectGuarded(Imprime1, &QAction::triggered, this, [this] { Imprime1Click(Imprime1); });
    ui::connectGuarded(Irparapgina1, &QAction::triggered, this, [this] { Irparapgina1Click(Irparapgina1); });
    ui::connectGuarded(Zoom1, &QAction::triggered, this, [this] { Zoom1Click(Zoom1); });
    ui::connectGuarded(Sair1, &QAction::triggered, this, [this] { Sair1Click(Sair1); });
    ui::connectGuarded(Localizar1, &QAction::triggered, this, [this] { Localizar1Click(Localizar1); });
    ui::connectGuarded(Localizarproxima1, &QAction::triggered, this,
                       [this] { Localizarproxima1Click(Localizarproxima1); });
    ui::connectGuarded(Localizaranterior1, &QAction::triggered, this,
                       [this] { Localizaranterior1Click(Localizaranterior1); });
    ui::connectGuarded(FindBar1, &report::FindBar::closed, this, [this] { FindBar1Close(FindBar1); });
}

// Does not generate anything itself: the report runs when the page field gets the focus, so the
// report and its conventions must be in the viewer before the window opens. The viewer receives
// the address of the caller's object, which must stay alive while the window shows.
void TCF_Preview7::Execute(report::Report& report) {
    ppViewer1->setReport(&report);
    ppViewer1->setFormatConventions(reportFormatConventions());
    setWindowState(windowState() | Qt::WindowMaximized);
    ui::execModal(*this);
}

// Takes the document by value and moves it into the viewer. Format conventions are handed over
// only in `Execute`, where a report is still to be generated.
void TCF_Preview7::ExecuteDocument(report::Document document) {
    ppViewer1->setDocument(std::move(document));
    setWindowState(windowState() | Qt::WindowMaximized);
    ui::execModal(*this);
}

void TCF_Preview7::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // A spontaneous show event comes from the window system, for example when a minimised window
    // is restored. It must not reset the window, or the next entry into the page field would
    // generate the report again.
    if (!event->spontaneous()) {
        // A showing opens on the page field, whose focus generates the report: a find bar left open by the
        // last showing would keep the focus from it.
        if (FindBar1->isAncestorOf(focusWidget())) {
            // Done before the bar is hidden, so that the focus goes to the page field and not to
            // whichever widget Qt would pick when the focused one disappears.
            NumEdit1->setFocus(Qt::OtherFocusReason);
        }
        FindBar1->hide();
        ui::runGuarded(this, [this] { FormShow(this); });
    }
}

void TCF_Preview7::contextMenuEvent(QContextMenuEvent* event) {
    // `popup` returns at once; the chosen action arrives later through its `triggered` signal.
    PopupMenu1->popup(event->globalPos());
}

// Qt sends `ShortcutOverride` to the focused widget before it looks for a shortcut. If the event
// is accepted, the key is delivered as an ordinary key press; if it is ignored, a matching
// shortcut may fire. Both branches below steer that decision.
bool TCF_Preview7::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::ShortcutOverride && watched == AdrockComboBox1->view()) {
        // Esc in the open zoom list closes the list, as in every other list and menu, not the window.
        if (static_cast<QKeyEvent*>(event)->matches(QKeySequence::Cancel)) {
            // Accepting keeps Esc from firing the shortcut of `Sair1`; the key press that follows
            // then reaches the list.
            event->accept();
            return true;
        }
        return QDialog::eventFilter(watched, event);
    }
    if (event->type() == QEvent::ShortcutOverride) {
        // Key and modifiers are compared together, so Shift+F3 matches `Localizaranterior1` and
        // not `Localizarproxima1`, whose shortcut is plain F3.
        const QKeySequence pressed(static_cast<QKeyEvent*>(event)->keyCombination());
        for (const QAction* action :
             {Imprime1, Irparapgina1, Zoom1, Localizar1, Localizarproxima1, Localizaranterior1, Sair1}) {
            if (action->shortcut() == pressed) {
                // Ignoring leaves the key to the shortcut, and returning true keeps the event from
                // the watched widget, which could otherwise accept it.
                event->ignore();
                return true;
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TCF_Preview7::FormShow(QObject*) {
    // Lets the next entry into the page field generate again, since the window object can be shown
    // more than once.
    Executed = false;
    // The viewer starts at page width already: no zoom handler.
    AdrockComboBox1->setCurrentIndex(0);
}

void TCF_Preview7::NumEdit1Enter(QObject*) {
    // A document shown as it was generated has no report to run.
    if (!Executed && ppViewer1->report() != nullptr) {
        // The flag is set only after `generate` returns, so if it throws, the next entry into the
        // field tries again.
        ppViewer1->generate();
        Executed = true;
    }
}

void TCF_Preview7::NumEdit1Exit(QObject*) {
    // Also called for the Enter key, which goes to the page while the focus stays in the field. An
    // empty field reads 0, and that 0 is passed on as it is.
    ppViewer1->gotoPage(pageNumberOf(NumEdit1->value()));
}

// Runs before the field handles the same key and does not consume it, so an arrow key scrolls the
// page and still moves the caret. Targets beyond the ends need no check, because `QScrollBar`
// clamps the value to its range.
void TCF_Preview7::NumEdit1KeyDown(QObject*, int key, Qt::KeyboardModifiers shift) {
    QScrollBar* vertical = ppViewer1->verticalScrollBar();
    QScrollBar* horizontal = ppViewer1->horizontalScrollBar();
    // The bar's maximum is already the height of the page's area less the scroll box's client height.
    const auto bottom = [vertical] { return vertical->maximum(); };
    switch (key) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            NumEdit1Exit(NumEdit1);
            break;
        case Qt::Key_PageUp:
            if (vertical->value() != 0) {
                // With a single step of 20 this moves up by 200; from 150 the result of -50 is
                // clamped to 0, and the next Page Up turns the page. On a page that fits the
                // window the value is already 0, so the key turns the page at once.
                vertical->setValue(vertical->value() - kPageKeySteps * vertical->singleStep());
            } else {
                ppViewer1->priorPage();
                // Continues at the foot of the page, as when reading backwards. `bottom()` is
                // evaluated after the page change, because the maximum belongs to the page shown
                // at that moment.
                vertical->setValue(bottom());
            }
            break;
        case Qt::Key_PageDown:
            // Mirrors Page Up: the page turns only from the very bottom, and reading goes on at
            // the top. If the page fits, the maximum is 0 and equals the value, so the key turns
            // the page directly.
            if (vertical->value() == bottom()) {
                ppViewer1->nextPage();
                vertical->setValue(0);
            } else {
                vertical->setValue(vertical->value() + kPageKeySteps * vertical->singleStep());
            }
            break;
        case Qt::Key_End:
            // Ctrl+End goes to the last page; End with any other modifiers, Ctrl+Shift included,
            // goes to the foot of the current page. Home works the same way towards the start.
            if (exactlyCtrl(shift)) {
                ppViewer1->lastPage();
            } else {
                vertical->setValue(bottom());
            }
            break;
        case Qt::Key_Home:
            if (exactlyCtrl(shift)) {
                ppViewer1->firstPage();
            } else {
                vertical->setValue(0);
            }
            break;
        case Qt::Key_Left:
            horizontal->setValue(horizontal->value() - horizontal->singleStep());
            break;
        case Qt::Key_Right:
            horizontal->setValue(horizontal->value() + horizontal->singleStep());
            break;
        case Qt::Key_Up:
            vertical->setValue(vertical->value() - vertical->singleStep());
            break;
        case Qt::Key_Down:
            vertical->setValue(vertical->value() + vertical->singleStep());
            break;
        default:
            break;
    }
}

void TCF_Preview7::ppViewer1PageChange(QObject*) {
    // Replaces a number being typed. It does not lead back to `gotoPage`, since `setValue` does
    // not move the focus and `exited` is emitted only when the focus is lost.
    NumEdit1->setValue(ppViewer1->absolutePageNo());
}

void TCF_Preview7::ppViewer1StatusChange(QObject*) {
    L_Status->setText(ppViewer1->status());
}

void TCF_Preview7::SpeedButton3Click(QObject*) {
    // The page buttons leave the focus in the field, so a number typed but not confirmed is not
    // visited first. The field gets its new number through `pageChanged`.
    ppViewer1->firstPage();
}

void TCF_Preview7::SpeedButton4Click(QObject*) {
    ppViewer1->priorPage();
}

void TCF_Preview7::SpeedButton5Click(QObject*) {
    ppViewer1->nextPage();
}

void TCF_Preview7::SpeedButton6Click(QObject*) {
    ppViewer1->lastPage();
}

void TCF_Preview7::B_ImprimeClick(QObject*) {
    ppViewer1->print();
}

void TCF_Preview7::B_SairClick(QObject*) {
    close();
}

void TCF_Preview7::AdrockComboBox1Change(QObject*) {
    const QString text = AdrockComboBox1->currentText();
    // Searches by text and stops at the first match. "Tamanho Normal" and "100%" both set 100
    // percent, yet each stays selected under its own name.
    for (const ZoomItem& item : kZoomItems) {
        if (text == QString::fromUtf8(item.text)) {
            if (item.setting == ZoomSetting::Percentage) {
                ppViewer1->setZoomPercentage(item.percentage);
            } else {
                ppViewer1->setZoomSetting(item.setting);
            }
            break;
        }
    }
    // Returns the keyboard to paging and scrolling after a choice. The field reports `entered`
    // again, but `Executed` keeps a finished report from being generated a second time.
    NumEdit1->setFocus(Qt::OtherFocusReason);
}

void TCF_Preview7::Imprime1Click(QObject* sender) {
    B_ImprimeClick(sender);
}

void TCF_Preview7::Irparapgina1Click(QObject*) {
    // Has no effect if the field already has the focus; coming from another control it counts as
    // an entry.
    NumEdit1->setFocus(Qt::ShortcutFocusReason);
}

void TCF_Preview7::Zoom1Click(QObject*) {
    // Takes the focus from the page field, whose `exited` then goes to the number in it before a
    // zoom is chosen.
    AdrockComboBox1->setFocus(Qt::ShortcutFocusReason);
}

void TCF_Preview7::Sair1Click(QObject* sender) {
    // Esc arrives here as the action's shortcut, so it takes the same path as the button.
    B_SairClick(sender);
}

void TCF_Preview7::Localizar1Click(QObject*) {
    FindBar1->open();
}

void TCF_Preview7::Localizarproxima1Click(QObject*) {
    FindBar1->findNext();
}

void TCF_Preview7::Localizaranterior1Click(QObject*) {
    FindBar1->findPrevious();
}

// The keyboard goes back to the page field, which pages and scrolls.
void TCF_Preview7::FindBar1Close(QObject*) {
    // Counts as a new entry into the field; `Executed` prevents another generation.
    NumEdit1->setFocus(Qt::OtherFocusReason);
}

}  // namespace r10::framework
