#include "framework/C_Global_Form7.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QScreen>
#include <QTableView>
#include <functional>

#include "platform/ui/DesignFont.h"

namespace r10::framework {
namespace {

constexpr int kToolBarStripHeight = 37;
constexpr int kTopToolBarHeight = 5;
constexpr int kToolBarHeight = 30;
constexpr int kBevelHeight = 3;
constexpr int kToolBarItemHeight = 26;

QFrame* whitePanel(QWidget* parent, const char* name) {
    auto* panel = new QFrame(parent);
    panel->setObjectName(QLatin1String(name));
    panel->setFrameShape(QFrame::NoFrame);
    QPalette palette = panel->palette();
    palette.setColor(QPalette::Window, Qt::white);
    panel->setPalette(palette);
    panel->setAutoFillBackground(true);
    return panel;
}

// The Enter character: Return or the keypad's Enter, alone or with Shift. With Ctrl or Alt the platform
// makes a different character of it, which passes untouched.
bool isEnter(const QKeyEvent& key) {
    const bool enterKey = key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter;
    const Qt::KeyboardModifiers others = key.modifiers() & ~(Qt::KeypadModifier | Qt::ShiftModifier);
    return enterKey && others == Qt::NoModifier;
}

// The form's key preview: sees every key on its way to the form's focused control, before the control does.
// It is an object of its own so that the form's eventFilter stays free for derived forms.
class KeyPreview final : public QObject {
public:
    using Handler = std::function<bool(QWidget* control, const QKeyEvent& key)>;

    KeyPreview(QWidget& form, Handler handler) : QObject(&form), form_(form), handler_(std::move(handler)) {
        QCoreApplication::instance()->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        // A key the focused control ignores travels on to its parents; the preview sees it only once, on its
        // way to the control that has the focus.
        QWidget* control = form_.focusWidget();
        if (event->type() == QEvent::KeyPress && control != nullptr && watched == control) {
            return handler_(control, *static_cast<QKeyEvent*>(event));
        }
        return false;
    }

private:
    QWidget& form_;
    Handler handler_;
};

}  // namespace

TCF_Global_Form7::TCF_Global_Form7(QWidget* parent)
    : QDialog(parent),
      Panel_ToolBar(whitePanel(this, "Panel_ToolBar")),
      Panel_TopToolBar(whitePanel(Panel_ToolBar, "Panel_TopToolBar")),
      ToolBar1(whitePanel(Panel_ToolBar, "ToolBar1")),
      Bevel_Panel(new ui::Bevel(Panel_ToolBar)),
      Panel_Separator_1(whitePanel(ToolBar1, "Panel_Separator_1")),
      Template_Separator1(new QWidget(ToolBar1)) {
    setWindowTitle(QString::fromUtf8("<Inserir um Título>"));
    // A single, non-sizeable border with the system menu and the minimise and maximise boxes.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    setClientSize(615, 335);
    setFont(ui::formFont());
    QPalette formPalette = palette();
    formPalette.setColor(QPalette::WindowText, Qt::black);
    setPalette(formPalette);

    Bevel_Panel->setObjectName(QStringLiteral("Bevel_Panel"));
    Template_Separator1->setObjectName(QStringLiteral("Template_Separator1"));
    auto* toolBarLayout = new QHBoxLayout(ToolBar1);
    const int itemMargin = (kToolBarHeight - kToolBarItemHeight) / 2;
    toolBarLayout->setContentsMargins(0, itemMargin, 0, itemMargin);
    toolBarLayout->setSpacing(0);
    toolBarLayout->addStretch();
    Template_Separator1->setFixedSize(4, kToolBarItemHeight);
    addToolBarItem(Template_Separator1);
    Panel_Separator_1->setFixedSize(1, kToolBarItemHeight);
    addToolBarItem(Panel_Separator_1);
    alignToolBar();

    new KeyPreview(*this,
                   [this](QWidget* control, const QKeyEvent& key) { return FormKeyPress(control, key); });
}

void TCF_Global_Form7::SetFlagField(data::DataSet& dataSet, const QStringList& fieldNames,
                                    data::ProviderFlags flags) {
    for (const QString& name : fieldNames) {
        dataSet.fieldByName(name).setProviderFlags(flags);
    }
}

void TCF_Global_Form7::SetFlagKey(data::DataSet& dataSet, const QStringList& keys) {
    if (keys.isEmpty()) {
        return;
    }
    for (int index = 0; index < dataSet.fieldCount(); ++index) {
        const data::Field field = dataSet.field(index);
        if (keys.contains(field.name(), Qt::CaseSensitive)) {
            field.setProviderFlags(data::pfInUpdate | data::pfInWhere | data::pfInKey);
        } else {
            data::ProviderFlags flags = field.providerFlags();
            flags.setFlag(data::pfInWhere, false);
            field.setProviderFlags(flags);
        }
    }
}

bool TCF_Global_Form7::FormKeyPress(QWidget* sender, const QKeyEvent& key) {
    if (!isEnter(key)) {
        return false;
    }
    for (QWidget* control = sender; control != nullptr && control != this;
         control = control->parentWidget()) {
        if (auto* grid = qobject_cast<QTableView*>(control)) {
            selectNextColumn(*grid);
            // The grid itself also gets the Enter. A cell editor does not: changing the column has already
            // committed and closed it.
            return control != sender;
        }
    }
    focusNextPrevChild(true);
    return true;
}

void TCF_Global_Form7::selectNextColumn(QTableView& grid) {
    QAbstractItemModel* model = grid.model();
    if (model == nullptr || model->rowCount() == 0) {
        return;
    }
    QList<int> shownColumns;
    const QHeaderView& header = *grid.horizontalHeader();
    for (int visual = 0; visual < header.count(); ++visual) {
        const int column = header.logicalIndex(visual);
        if (!grid.isColumnHidden(column)) {
            shownColumns.append(column);
        }
    }
    if (shownColumns.isEmpty()) {
        return;
    }
    const QModelIndex current = grid.currentIndex();
    // Without a current cell the position is -1, so the first column is selected.
    const qsizetype position = shownColumns.indexOf(current.column());
    const int next =
        position < shownColumns.size() - 1 ? shownColumns.at(position + 1) : shownColumns.front();
    grid.setCurrentIndex(model->index(current.isValid() ? current.row() : 0, next));
}

void TCF_Global_Form7::setClientSize(int width, int height) {
    setFixedSize(width, height);
}

void TCF_Global_Form7::addToolBarItem(QWidget* item) {
    auto* layout = static_cast<QHBoxLayout*>(ToolBar1->layout());
    layout->insertWidget(layout->count() - 1, item);
}

void TCF_Global_Form7::keyPressEvent(QKeyEvent* event) {
    // The platform's forms have no default button and no cancel key: Enter and Escape go no further.
    QWidget::keyPressEvent(event);
}

void TCF_Global_Form7::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    alignToolBar();
}

void TCF_Global_Form7::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (!centred_ && screen() != nullptr) {
        QRect frame = frameGeometry();
        frame.moveCenter(screen()->availableGeometry().center());
        move(frame.topLeft());
        centred_ = true;
    }
}

void TCF_Global_Form7::alignToolBar() {
    const int clientWidth = width();
    Panel_ToolBar->setGeometry(0, 0, clientWidth, kToolBarStripHeight);
    Panel_TopToolBar->setGeometry(0, 0, clientWidth, kTopToolBarHeight);
    ToolBar1->setGeometry(0, kTopToolBarHeight, clientWidth, kToolBarHeight);
    Bevel_Panel->setGeometry(0, kToolBarStripHeight - kBevelHeight, clientWidth, kBevelHeight);
}

}  // namespace r10::framework
