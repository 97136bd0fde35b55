// The R10 template, "Registro de pH em Meias Carcaças": page set-up, bands, the group, the subreports and
// every printed object, built in code from tables. It reads its rows through the eight pipelines and calls
// the report form's print-time routines through the hooks; it knows neither the form nor the database.
//
// The group breaks on the chamber opening (ID_HISTORICO_ABERTURA_CAMARA): each opening starts a page with
// its own chamber block, its readings and a footer with its own totals and legend. A chamber opened once
// prints as one block, as designed; one opened twice prints two blocks instead of mixing the openings.
#pragma once

#include <functional>
#include <memory>

#include "platform/report/template/DBText.h"
#include "platform/report/template/Image.h"
#include "platform/report/template/Label.h"
#include "platform/report/template/Pipeline.h"
#include "platform/report/template/Report.h"
#include "platform/report/template/Shape.h"
#include "platform/report/template/SubReport.h"
#include "platform/report/template/SystemVariable.h"

namespace r10::ph_record {

// The pipelines the template reads; not owned, each must outlive the template.
struct R10Pipelines {
    report::Pipeline* ppBDEPipeline1 = nullptr;  // master: one row per chamber opening
    report::Pipeline* ppBDEPipeline2 = nullptr;  // readings of the current opening
    report::Pipeline* ppBDEPipeline3 = nullptr;  // totals of the opening
    report::Pipeline* ppBDEPipeline4 = nullptr;  // pH legend of the opening
    report::Pipeline* ppBDEPipeline5 = nullptr;  // lots of the opening
    report::Pipeline* ppBDEPipeline6 = nullptr;  // legend of disqualification reasons
    report::Pipeline* ppBDEPipeline7 = nullptr;  // general totals
    report::Pipeline* ppBDEPipeline8 = nullptr;  // general pH legend
};

// The print-time routines the template calls; an empty one is not called.
struct R10Hooks {
    std::function<void()> ppRelatorioBeforePrint;
    std::function<void()> ppHeaderBand1BeforePrint;
    std::function<void()> ppGroupHeaderBand1BeforePrint;
    std::function<void()> ppDetailBand5BeforePrint;
    std::function<void()> ppSummaryBand5BeforePrint;
    std::function<void()> ppDBText1Print;
    std::function<void()> ppSummaryBand2BeforePrint;
    std::function<void()> ppDBText13Print;
    std::function<void()> ppFooterBand1BeforePrint;
    std::function<void()> ppSummaryBand1BeforePrint;
    std::function<void()> ppTitleBand4BeforePrint;
    std::function<void()> ppSummaryBand4BeforePrint;
    std::function<void()> ppTitleBand5BeforePrint;
};

class R10Template {
public:
    R10Template(const R10Pipelines& pipelines, const R10Hooks& hooks);
    ~R10Template();
    R10Template(const R10Template&) = delete;
    R10Template& operator=(const R10Template&) = delete;

    report::Report& ppRelatorio() { return *report_; }

    // The objects the print-time routines change; valid as long as the template.
    report::Image& ppImage1() const { return *ppImage1_; }
    report::Label& ppLblProcedencia() const { return *ppLblProcedencia_; }
    report::Label& ppLblLote() const { return *ppLblLote_; }
    report::Label& ppLblCamara() const { return *ppLblCamara_; }
    report::Label& ppTxtAssinatura() const { return *ppTxtAssinatura_; }
    report::Label& ppLblTotalGeral() const { return *ppLblTotalGeral_; }
    report::Label& ppLabel7() const { return *ppLabel7_; }
    report::SystemVariable& ppSystemVariable1() const { return *ppSystemVariable1_; }
    report::SubReport& ppSubReport5() const { return *ppSubReport5_; }
    report::Shape& ppShape18() const { return *ppShape18_; }
    report::DBText& ppDBText24() const { return *ppDBText24_; }

private:
    std::unique_ptr<report::Report> report_;
    report::Image* ppImage1_ = nullptr;
    report::Label* ppLblProcedencia_ = nullptr;
    report::Label* ppLblLote_ = nullptr;
    report::Label* ppLblCamara_ = nullptr;
    report::Label* ppTxtAssinatura_ = nullptr;
    report::Label* ppLblTotalGeral_ = nullptr;
    report::Label* ppLabel7_ = nullptr;
    report::SystemVariable* ppSystemVariable1_ = nullptr;
    report::SubReport* ppSubReport5_ = nullptr;
    report::Shape* ppShape18_ = nullptr;
    report::DBText* ppDBText24_ = nullptr;
};

}  // namespace r10::ph_record
