// The routines of TF_RMapaRegistroPHV6 that run while the report prints: the header's filter texts and logo,
// the lots of each chamber block, the colour of each reading's status cell, the totals and legend of each
// opening, and the general totals and legends of the summary.
#include <QHash>
#include <utility>
#include <vector>

#include "core/StatementText.h"
#include "core/U_Global_Library.h"
#include "core/U_RotinasBanco.h"
#include "framework/U_Preview7.h"
#include "platform/report/layout/ValueFormatter.h"
#include "platform/ui/RadioGroup.h"
#include "reports/ph_record/FilterText.h"
#include "reports/ph_record/U_RMapaRegistroPHV6.h"
#include "reports/ph_record/U_RMapaRegistroPHV6Sql.h"

namespace r10::ph_record {
namespace {

constexpr int kChaveProcedenciaLegenda = 5;
constexpr int kChaveAnomalia = 6;
constexpr int kTamanhoStatus = 100;
constexpr int kTamanhoDescricao = 88;
constexpr int kTamanhoPh = 39;

const QColor kVermelho(0xFF, 0x00, 0x00);

// An in-memory dataset made anew and empty with the given text and number fields.
void recreate(data::ClientDataSet& dataSet, const std::vector<std::pair<QString, int>>& fields) {
    dataSet.close();
    dataSet.clearFieldDefs();
    for (const auto& [name, size] : fields) {
        if (size > 0)
            dataSet.addFieldDef(name, data::FieldType::String, size);
        else
            dataSet.addFieldDef(name, data::FieldType::Float);
    }
    dataSet.createDataSet();
}

// Codes in the order they first appear, each with the number of times it appeared.
class ContagemDeCodigos {
public:
    void conta(const QString& codigo) {
        const std::size_t posicao = posicoes_.value(codigo, codigos_.size());
        if (posicao == codigos_.size()) {
            posicoes_.insert(codigo, posicao);
            codigos_.emplace_back(codigo, 0.0);
        }
        codigos_[posicao].second += 1.0;
    }
    const std::vector<std::pair<QString, double>>& codigos() const { return codigos_; }

private:
    QHash<QString, std::size_t> posicoes_;
    std::vector<std::pair<QString, double>> codigos_;
};

}  // namespace

void TF_RMapaRegistroPHV6::ppRelatorioBeforePrint() {
    report::Image& logo = ppRelatorio->ppImage1();
    if (logo.visible && !logoCarregado_) {
        // Set first: a logo that fails to load is not tried again while the form lives.
        logoCarregado_ = true;
        if (const std::unique_ptr<QImage> imagem = core::LogotipoEmpresa(Global_Library.DBXConnection))
            logo.picture = *imagem;
    }
    ppRelatorio->ppLblCamara().caption = listaCamaraFiltro;
    ppRelatorio->ppLblLote().caption = listaLoteFiltro;
    ppRelatorio->ppLblProcedencia().caption = listaProcedenciaFiltro;
    recreate(*CDS_LegendaGeral,
             {{QStringLiteral("descricao"), kTamanhoDescricao}, {QStringLiteral("ph"), kTamanhoPh}});
    recreate(*CDS_TotalGeral,
             {{QStringLiteral("status"), kTamanhoStatus}, {QStringLiteral("quantidade"), 0}});
    FTotalGeral = 0.0;
    legendasPreparadas_ = false;
}

void TF_RMapaRegistroPHV6::ppHeaderBand1BeforePrint() {
    ppRelatorio->ppSystemVariable1().visible = ImprimiDataEmissao;
    ppRelatorio->ppLabel7().visible = ImprimiDataEmissao;
}

void TF_RMapaRegistroPHV6::ppFooterBand1BeforePrint() {
    const int item = rgAssinatura->itemIndex();
    ppRelatorio->ppTxtAssinatura().caption = item < 0 ? QString() : rgAssinatura->items().at(item);
}

void TF_RMapaRegistroPHV6::bindOpening(data::Query& query) {
    query.paramByName(QStringLiteral("Id_Historico_Abertura_Camara"))
        .setValue(cds_Relatorio->fieldByName(QStringLiteral("ID_HISTORICO_ABERTURA_CAMARA")).asFloat());
    query.paramByName(QStringLiteral("id_camara"))
        .setValue(cds_Relatorio->fieldByName(QStringLiteral("ID_CAMARA")).asFloat());
}

void TF_RMapaRegistroPHV6::ppGroupHeaderBand1BeforePrint() {
    cds_lotes->close();
    bindOpening(*Q_Lotes);
    bindReadingFilters(*Q_Lotes);
    cds_lotes->open();
}

void TF_RMapaRegistroPHV6::ppDetailBand5BeforePrint() {
    const bool anomalia =
        !trimBlanks(cds_RelatorioItem->fieldByName(QStringLiteral("ANOMALIAS")).asString()).isEmpty();
    ppRelatorio->ppShape18().fill = anomalia ? kVermelho : QColor(Qt::white);
    ppRelatorio->ppDBText24().style.colour = anomalia ? QColor(Qt::white) : QColor(Qt::black);
}

void TF_RMapaRegistroPHV6::ppSummaryBand5BeforePrint() {
    // The readings' summary prints for every opening, with or without readings, so the footer that follows
    // always shows this opening's totals.
    CDS_Total->close();
    bindOpening(*Q_Total);
    bindReadingFilters(*Q_Total);
    CDS_Total->open();
}

void TF_RMapaRegistroPHV6::ppDBText1Print() {
    const QString status = CDS_Total->fieldByName(QStringLiteral("status")).asString().left(kTamanhoStatus);
    const double quantidade = CDS_Total->fieldByName(QStringLiteral("quantidade")).asFloat();
    const data::Field geralQuantidade = CDS_TotalGeral->fieldByName(QStringLiteral("quantidade"));
    if (CDS_TotalGeral->locate(QStringLiteral("status"), status)) {
        CDS_TotalGeral->edit();
    } else {
        CDS_TotalGeral->append();
        CDS_TotalGeral->fieldByName(QStringLiteral("status")).setValue(status);
    }
    geralQuantidade.setValue(geralQuantidade.asFloat() + quantidade);
    CDS_TotalGeral->post();
    FTotalGeral += quantidade;
}

void TF_RMapaRegistroPHV6::ppSummaryBand2BeforePrint() {
    preparaLegendasDaExecucao();
    CDS_Legenda->close();
    bindOpening(*Q_Legenda);
    CDS_Legenda->open();
}

void TF_RMapaRegistroPHV6::preparaLegendasDaExecucao() {
    // Set first: a staging that fails ends the run, and its error is shown once.
    if (std::exchange(legendasPreparadas_, true))
        return;
    preparaLegendas();
}

void TF_RMapaRegistroPHV6::preparaLegendas() {
    data::Connection& connection = Global_Library.DBXConnection;
    core::LimpaClausulaIn(connection, kChaveProcedenciaLegenda);
    core::LimpaClausulaIn(connection, kChaveAnomalia);

    Q_Anomalias->close();
    bindDayFilters(*Q_Anomalias);
    Q_Anomalias->open();
    Q_Anomalias->first();

    // The legends read key 5 through IN and sum the quantities of key 6, so one row per code with its
    // count prints the same figures as one row per occurrence, in a few dozen statements on a busy day.
    ContagemDeCodigos procedencias;
    ContagemDeCodigos anomalias;
    const data::Field sigla = Q_Anomalias->fieldByName(QStringLiteral("SIGLA"));
    const data::Field listaAnomalias = Q_Anomalias->fieldByName(QStringLiteral("ANOMALIAS"));
    for (; !Q_Anomalias->eof(); Q_Anomalias->next()) {
        procedencias.conta(sigla.asString());
        if (!listaAnomalias.isNull()) {
            for (const QString& codigo : splitAnomalias(listaAnomalias.asString()))
                anomalias.conta(codigo);
        }
    }

    // One statement object for every row: the same text, prepared once.
    data::Query insert;
    insert.setConnection(&connection);
    insert.setText(core::statementText(sql::gravaClausulaIn));
    for (const auto& [codigo, quantidade] : procedencias.codigos())
        gravaClausulaIn(insert, kChaveProcedenciaLegenda, codigo, quantidade);
    for (const auto& [codigo, quantidade] : anomalias.codigos()) {
        try {
            gravaClausulaIn(insert, kChaveAnomalia, codigo, quantidade);
        } catch (const std::exception&) {
            // A code the staging table cannot take is left out; the others are still counted.
        }
    }
}

void TF_RMapaRegistroPHV6::gravaClausulaIn(data::Query& insert, int chave, const QString& texto,
                                           double quantidade) {
    insert.paramByName(QStringLiteral("CHAVE")).setValue(chave);
    insert.paramByName(QStringLiteral("HABILITACAO")).setValue(texto);
    insert.paramByName(QStringLiteral("QTDE")).setValue(quantidade);
    insert.execute();
}

void TF_RMapaRegistroPHV6::ppDBText13Print() {
    const bool maturacao =
        CDS_Legenda->fieldByName(QStringLiteral("descricao_ph")).asString() == u"pH Aceito Maturacao";
    // Compared as the general legend stores it, cut to its field, so a long description is found again.
    const QString chave =
        (CDS_Legenda->fieldByName(QStringLiteral("descricao")).asString() +
         (maturacao ? QString::fromUtf8(" com Maturação") : QString::fromUtf8(" sem Maturação")))
            .left(kTamanhoDescricao);
    if (CDS_LegendaGeral->locate(QStringLiteral("descricao"), chave))
        return;
    CDS_LegendaGeral->append();
    CDS_LegendaGeral->fieldByName(QStringLiteral("descricao")).setValue(chave);
    CDS_LegendaGeral->fieldByName(QStringLiteral("ph"))
        .setValue(CDS_Legenda->fieldByName(QStringLiteral("ph")).value());
    CDS_LegendaGeral->post();
}

void TF_RMapaRegistroPHV6::ppSummaryBand1BeforePrint() {
    // A run whose openings print no totals never staged the codes its reason legend reads.
    preparaLegendasDaExecucao();
    cdsLegendaAnomalias->close();
    cdsLegendaAnomalias->open();
    ppRelatorio->ppSubReport5().visible = !cdsLegendaAnomalias->isEmpty();
}

void TF_RMapaRegistroPHV6::ppTitleBand4BeforePrint() {
    CDS_TotalGeral->first();
}

void TF_RMapaRegistroPHV6::ppSummaryBand4BeforePrint() {
    ppRelatorio->ppLblTotalGeral().caption = report::ValueFormatter(framework::reportFormatConventions())
                                                 .formatNumber(FTotalGeral, QStringLiteral("0"));
}

void TF_RMapaRegistroPHV6::ppTitleBand5BeforePrint() {
    CDS_LegendaGeral->setIndexFieldNames(QStringLiteral("descricao"));
    CDS_LegendaGeral->first();
}

}  // namespace r10::ph_record
