#include "tools/r10/UnattendedReport.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <stdexcept>
#include <utility>

#include "core/PluginConfiguration.h"
#include "core/U_Global_Library.h"
#include "core/U_RotinasBanco.h"
#include "lookup/C_PesquisaGlobal7Report.h"
#include "platform/ui/DBLookupComboBox.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/RadioGroup.h"
#include "plugin/ClockCheck.h"

namespace r10::tools {
namespace {

// Finds a control by object name and type at any depth of the form; a control of that name but
// another type counts as missing.
template <typename Control>
Control& control(QWidget& form, const char* name) {
    auto* found = form.findChild<Control*>(QLatin1String(name));
    if (found == nullptr)
        throw std::logic_error(std::string("the report form has no control ") + name);
    return *found;
}

// A key pressed and released on `widget` as the window system delivers it: a shortcut override first, which
// an open list takes for its Enter, then the press unless the override consumed it.
void pressKey(QWidget& widget, Qt::Key key) {
    QKeyEvent override(QEvent::ShortcutOverride, key, Qt::NoModifier);
    // Events start out accepted, so without this isAccepted() could be true although no handler
    // took the key.
    override.ignore();
    if (QCoreApplication::sendEvent(&widget, &override) && override.isAccepted())
        return;
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QCoreApplication::sendEvent(&widget, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
    QCoreApplication::sendEvent(&widget, &release);
}

// Opens the list, moves to `row` with the arrow keys and takes it with Enter; the close-up runs once the
// events that follow are handled.
void pickInOpenList(QComboBox& list, int row) {
    list.showPopup();
    QAbstractItemView& items = *list.view();
    // With no current item row() is -1, so the first loop also covers that case: from -1 to row 1
    // takes two Downs.
    while (items.currentIndex().row() < row)
        pressKey(items, Qt::Key_Down);
    while (items.currentIndex().row() > row)
        pressKey(items, Qt::Key_Up);
    pressKey(items, Qt::Key_Return);
    // Runs the queued close-up, so that the check below sees the final state.
    QCoreApplication::processEvents();
    if (items.isVisible() || list.currentIndex() != row)
        throw std::logic_error("the production line list did not take the line chosen in it");
}

void setLines(QWidget& form, const char* field, const QStringList& lines) {
    // Lots 12 and 15 become two lines; an empty list empties the field.
    control<QPlainTextEdit>(form, field).setPlainText(lines.join(QLatin1Char('\n')));
}

}  // namespace

void UnattendedReport::Dialogs::showMessage(QWidget*, ui::MessageKind kind, const QString& text) {
    if (kind != ui::MessageKind::Error) {
        messages << text;
    } else if (error_.isEmpty()) {
        // Later errors are dropped, so the one reported is the first.
        error_ = text;
    }
}

int UnattendedReport::Dialogs::execModal(QDialog& dialog) {
    if (error_.isEmpty())
        error_ =
            QStringLiteral("the report opened the window \"%1\", which a run without a user cannot answer")
                .arg(dialog.windowTitle());
    // The form carries on as if the user had cancelled; the recorded error surfaces at the next
    // throwShownError().
    return QDialog::Rejected;
}

void UnattendedReport::Dialogs::throwShownError() {
    // The exchange empties error_ while throwing, so one error is not reported twice.
    if (!error_.isEmpty())
        throw std::runtime_error(std::exchange(error_, QString()).toStdString());
}

UnattendedReport::UnattendedReport(const Login& login) : dialogsInstalled_(dialogs_) {
    core::PluginConfiguration configuration;
    configuration.setDriverName(login.driver);
    configuration.setRolePassword(login.rolePassword);
    // The role password has to be in the configuration by now, since the library is built from it.
    library_ = std::make_unique<core::TGlobal_Library>(configuration);
    data::Connection& connection = library_->DBXConnection;
    connection.setDatabase(login.database);
    connection.setUserName(login.user);
    connection.setPassword(login.password);
    connection.setParameter(QStringLiteral("DEFAULT COMPANY"), QStringLiteral("1"));
    connection.open();
    library_->SetEmpresa(login.company);
    if (!plugin::clocksAgree(core::DataHoraServidor(connection), plugin::localNowDays()))
        throw std::runtime_error(plugin::kClockMismatchMessage);
    pesquisa_ = std::make_unique<lookup::TF_PesquisaGlobal7Report>(connection, nullptr);
}

UnattendedReport::~UnattendedReport() = default;

UnattendedReport::RunOutcome UnattendedReport::write(const ReportFilters& filters,
                                                     const ph_record::ReportFile& file) {
    ph_record::TF_RMapaRegistroPHV6 form(*library_, *pesquisa_);
    // Showing the form loads its lines and sets its defaults, before any filter is set.
    form.show();
    dialogs_.throwShownError();

    // Choosing in the open list, as a user does: the close-up reads the emission-date setting of the
    // chosen line's company.
    auto& line = control<ui::DBLookupComboBox>(form, "DBLookupComboBoxLinha");
    const int row = line.rowOfKey(filters.line);
    if (row < 0) {
        throw std::runtime_error(
            QStringLiteral("production line %1 is not one the report form lists (the active slaughter lines "
                           "of the companies the user may see)")
                .arg(filters.line, 0, 'f', 0)
                .toStdString());
    }
    pickInOpenList(line, row);
    dialogs_.throwShownError();

    control<ui::DateEdit>(form, "cxDateEditDataAbate").setDate(filters.date);
    setLines(form, "edtDestinos", filters.destinos);
    setLines(form, "edtLote", filters.lotes);
    setLines(form, "edtCamara", filters.camaras);
    // Tests whether a value was given, not the value itself, so 0 still selects the first choice.
    if (filters.situacao)
        control<ui::RadioGroup>(form, "rgSituacao").setItemIndex(*filters.situacao);
    if (filters.assinatura)
        control<ui::RadioGroup>(form, "rgAssinatura").setItemIndex(*filters.assinatura);

    const RunOutcome outcome = form.writeReport(file);
    // An error shown during the run takes precedence over the outcome.
    dialogs_.throwShownError();
    return outcome;
}

}  // namespace r10::tools
