// TF_RMapaRegistroPHV6, the form of "R10 - Registro de pH em Meias Carcaças": the filters (production line,
// slaughter date, destinations, lots, chambers, status, signature) with their pick dialogs, the staging of
// the multi-valued filters, the master and detail data of a run, the template and the routines that run
// while the report prints. A run ends in the preview window (Visualiza), on a printer (Imprime) or in a
// file (writeReport, for runs without a window).
#pragma once

#include <QString>
#include <functional>
#include <memory>

#include "framework/C_Print_Form7.h"
#include "platform/data/ClientDataSet.h"
#include "platform/data/DataSetProvider.h"
#include "platform/data/Query.h"
#include "platform/report/layout/DisplayList.h"
#include "platform/report/template/DataSetPipeline.h"
#include "reports/ph_record/R10Template.h"

class QLabel;
class QPlainTextEdit;
class QToolButton;

namespace r10::core {
class TGlobal_Library;
}  // namespace r10::core

namespace r10::lookup {
class TF_PesquisaGlobal7Report;
}  // namespace r10::lookup

namespace r10::ui {
class DateEdit;
class DBLookupComboBox;
class RadioGroup;
}  // namespace r10::ui

namespace r10::ph_record {

// Where a run without a window writes the report: a PDF, PNG pages ("NAME-1.png", "NAME-2.png"...) at
// `dotsPerInch`, or the engine's archive (".raf"), chosen by the path's extension.
struct ReportFile {
    QString path;
    int dotsPerInch = 150;
    // Called after each page is complete, with the number of pages complete so far.
    std::function<void(int)> onPageCompleted;
};

class TF_RMapaRegistroPHV6 : public framework::TCF_Print_Form7 {
    Q_OBJECT

public:
    // `library` holds the session connection and `pesquisa` is the shared multi-selection dialog; neither is
    // owned and both outlive the form.
    TF_RMapaRegistroPHV6(core::TGlobal_Library& library, lookup::TF_PesquisaGlobal7Report& pesquisa,
                         QWidget* parent = nullptr);
    ~TF_RMapaRegistroPHV6() override;

    // Visualiza: runs the report and shows it in a new preview window.
    void B_VisualizaClick(QObject* sender) override;
    // Imprime: runs the report and prints it through the print dialog (a printer or a file), with no
    // preview.
    void B_ImprimeClick(QObject* sender) override;

    enum class RunOutcome { Written, NothingFound };
    // Runs the report with the filters as they stand and writes it to `file`. NothingFound after the
    // message "Nenhum Mapeamento Encontrado Nesta Data! " when no chamber opening passes the filters.
    // Errors (a filter line that is no integer, the database, a file that cannot be written) reach the
    // caller; an extension other than .pdf, .png or .raf is refused before anything runs.
    RunOutcome writeReport(const ReportFile& file);

    // The routines the report run calls, public so a run can be followed step by step.
    void preparaFiltroCamara();
    void preparaFiltroLote();
    void preparaFiltroProcedencia();
    void abreItensRelatorio();

    // Filter state of the last run (see preparaFiltro*), the emission-date setting and the general total.
    bool ImprimiDataEmissao = false;
    qint16 filtrarProcedencia = 0;
    qint16 filtrarLote = 0;
    qint16 filtrarCamara = 0;
    QString listaProcedenciaFiltro;
    QString listaLoteFiltro;
    QString listaCamaraFiltro;
    double FTotalGeral = 0.0;

    // The data of the last run: one row per chamber opening, one row per half carcass.
    data::ClientDataSet& relatorio() { return *cds_Relatorio; }
    data::ClientDataSet& relatorioItem() { return *cds_RelatorioItem; }
    R10Template& template_() { return *ppRelatorio; }

protected:
    void showEvent(QShowEvent* event) override;
    bool FormKeyPress(QWidget* sender, const QKeyEvent& key) override;
    // The filter fields' exit handlers run when the focus leaves them.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Building the form.
    void buildControls();
    void buildDataChains();
    void connectHandlers();
    R10Hooks printHooks();

    // Event handlers.
    void FormShow();
    void DBLookupComboBoxLinhaCloseUp();
    void b_pesquisaDestinoClick();
    void btnLoteClick();
    void btnCamaraClick();
    void edtDestinosExit();
    void edtLoteExit();
    void edtCamaraExit();

    // Filter helpers.
    void leDataEmissao();
    QString empresaDaLinha() const;
    // What the report's files say they are: the line and day of this run, and the line's company.
    void propriedadesDoDocumento();
    // Clears the key and stages the field's non-blank lines as typed (integers or text); `onStaged` hears of
    // each line once its row is in. A line that is no integer stops there, the rows before it staged.
    void stageLines(const QPlainTextEdit& field, int chave, bool asInteger,
                    const std::function<void(const QString&)>& onStaged = {});
    void pick(QPlainTextEdit& field, const QString& sql);
    void updateCaption(const QPlainTextEdit& field, QLabel& label, const QString& none);
    void stageFilter(const QPlainTextEdit& field, int chave, bool asInteger, qint16& flag, QString& list);

    // The report run: staging, master, detail; false after the nothing-found message.
    bool prepareRun();
    // The status index and the lot and destination flags; with the line, the date and the chamber flag.
    void bindReadingFilters(data::Query& query);
    void bindDayFilters(data::Query& query);
    void showPreview();
    void printReport();
    report::Document generate(const std::function<void(int)>& onPageCompleted);

    // Print-time routines, called by the template's hooks.
    void ppRelatorioBeforePrint();
    void ppHeaderBand1BeforePrint();
    void ppFooterBand1BeforePrint();
    void ppGroupHeaderBand1BeforePrint();
    void ppDetailBand5BeforePrint();
    void ppSummaryBand5BeforePrint();
    void ppDBText1Print();
    void ppSummaryBand2BeforePrint();
    void ppDBText13Print();
    void ppSummaryBand1BeforePrint();
    void ppTitleBand4BeforePrint();
    void ppSummaryBand4BeforePrint();
    void ppTitleBand5BeforePrint();
    void preparaLegendasDaExecucao();
    void preparaLegendas();
    void gravaClausulaIn(data::Query& insert, int chave, const QString& texto, double quantidade);
    void bindOpening(data::Query& query);

    core::TGlobal_Library& Global_Library;
    lookup::TF_PesquisaGlobal7Report& F_PesquisaGlobal7Report;

    // Controls, in tab order.
    ui::DBLookupComboBox* DBLookupComboBoxLinha;
    ui::DateEdit* cxDateEditDataAbate;
    QPlainTextEdit* edtDestinos;
    QToolButton* b_pesquisaDestino;
    QLabel* lblDestinos;
    QPlainTextEdit* edtLote;
    QToolButton* btnLote;
    QLabel* txtLote;
    QPlainTextEdit* edtCamara;
    QToolButton* btnCamara;
    QLabel* txtCamara;
    ui::RadioGroup* rgSituacao;
    ui::RadioGroup* rgAssinatura;

    // Data chains: query, provider, client dataset.
    data::Query* Q_LinhaProducao;
    data::DataSetProvider* dsp_LinhaProducao;
    data::ClientDataSet* cds_LinhaProducao;
    data::Query* Q_Relatorio;
    data::DataSetProvider* dsp_Relatorio;
    data::ClientDataSet* cds_Relatorio;
    data::Query* Q_RelatorioItem;
    data::DataSetProvider* dsp_RelatorioItem;
    data::ClientDataSet* cds_RelatorioItem;
    data::Query* Q_Lotes;
    data::DataSetProvider* Dsp_Lotes;
    data::ClientDataSet* cds_lotes;
    data::Query* Q_Total;
    data::DataSetProvider* dsp_Total;
    data::ClientDataSet* CDS_Total;
    data::Query* Q_Legenda;
    data::DataSetProvider* DSP_Legenda;
    data::ClientDataSet* CDS_Legenda;
    data::Query* qLegendaAnomalias;
    data::DataSetProvider* dspLegendaAnomalias;
    data::ClientDataSet* cdsLegendaAnomalias;
    data::Query* Q_Anomalias;
    data::ClientDataSet* CDS_TotalGeral;
    data::ClientDataSet* CDS_LegendaGeral;

    // The report's pipelines and template.
    std::unique_ptr<report::DataSetPipeline> ppBDEPipeline1;
    std::unique_ptr<report::DataSetPipeline> ppBDEPipeline2;
    std::unique_ptr<report::DataSetPipeline> ppBDEPipeline3;
    std::unique_ptr<report::DataSetPipeline> ppBDEPipeline4;
    std::unique_ptr<report::DataSetPipeline> ppBDEPipeline5;
    std::unique_ptr<report::DataSetPipeline> ppBDEPipeline6;
    std::unique_ptr<report::DataSetPipeline> ppBDEPipeline7;
    std::unique_ptr<report::DataSetPipeline> ppBDEPipeline8;
    std::unique_ptr<R10Template> ppRelatorio;

    // The logo is tried once in the life of the form, loaded or not.
    bool logoCarregado_ = false;
    // Keys 5 and 6 hold the same rows for every footer of a run: staged once a run, at the first footer
    // or, when no opening prints its totals, at the report's summary.
    bool legendasPreparadas_ = false;
};

}  // namespace r10::ph_record
