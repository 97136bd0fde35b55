// The R10 report run without a window: the session opened as the plug-in opens it, the report form filled
// in as a user fills it in, and the form's own run writing the report to a file. What `r10 report` and the
// end-to-end benchmark run.
#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

#include "platform/ui/Dialogs.h"
#include "reports/ph_record/U_RMapaRegistroPHV6.h"

namespace r10::core {
class TGlobal_Library;
}  // namespace r10::core

namespace r10::lookup {
class TF_PesquisaGlobal7Report;
}  // namespace r10::lookup

namespace r10::tools {

struct Login {
    QString driver;    // the connection's driver: the embedded database or the plant's server
    QString database;  // the plant database file, or the server's connection text
    QString user;
    QString password;      // secret: never shown
    QString rolePassword;  // of the role QUIRA_USER; secret: never shown
    double company = 1;    // as SetEmpresa sets it
};

// The form's filters. What is not given keeps the form's default.
struct ReportFilters {
    double line = 0;  // ID_LINHA_PRODUCAO, one of the lines the form lists
    QDate date;       // slaughter date
    std::optional<int> situacao;
    // One line each in the form's fields, as typed: the form judges them as it judges a user's lines.
    QStringList destinos;
    QStringList lotes;
    QStringList camaras;
    std::optional<int> assinatura;
};

class UnattendedReport {
public:
    using RunOutcome = ph_record::TF_RMapaRegistroPHV6::RunOutcome;

    // Needs a QApplication. Logs in with DEFAULT COMPANY 1 (the role and the language settings follow, as
    // after every connect), sets the company with SetEmpresa, and refuses a server clock more than 3 hours
    // off the workstation's, as the plug-in refuses to show the form. Errors are exceptions whose message
    // never carries a password.
    explicit UnattendedReport(const Login& login);
    ~UnattendedReport();
    UnattendedReport(const UnattendedReport&) = delete;
    UnattendedReport& operator=(const UnattendedReport&) = delete;

    // Opens a new report form, sets `filters` in its controls and runs the report into `file`. An error the
    // form shows in its error box, a dialog the run would open, a line the form does not list and every
    // error of the run are exceptions.
    RunOutcome write(const ReportFilters& filters, const ph_record::ReportFile& file);

    // The messages the form showed (information and warnings), oldest first.
    const QStringList& messages() const { return dialogs_.messages; }

private:
    // Takes the place of message boxes and modal dialogs: no one is there to close them.
    class Dialogs final : public ui::DialogService {
    public:
        void showMessage(QWidget* parent, ui::MessageKind kind, const QString& text) override;
        int execModal(QDialog& dialog) override;
        // Throws the first error shown since the last call, if any.
        void throwShownError();

        QStringList messages;

    private:
        QString error_;
    };

    Dialogs dialogs_;
    ui::ScopedDialogService dialogsInstalled_;
    std::unique_ptr<core::TGlobal_Library> library_;
    std::unique_ptr<lookup::TF_PesquisaGlobal7Report> pesquisa_;
};

}  // namespace r10::tools
