/*
 * Gathers the SQL texts that the plug-in sends to the database and pairs each with a name, a kind,
 * its result columns and its parameters, so that tests can go through them as one table. Fixed
 * texts are taken from the program's own constants, and completed ones from the functions in
 * R10Statements that the program uses, so a change there reaches the corpus by itself. The search
 * dialogs' texts are put together here from the lookup fragments, one fragment to a line. Nothing
 * is kept between calls: each list or text is built anew from constants, the plant catalog and the
 * arguments.
 */
#include "tests/support/PlugInCorpus.h"

#include <string_view>

#include "core/SessionStatements.h"
#include "lookup/SearchStatements.h"
#include "plantdb/RoleStatement.h"
#include "plantdb/catalog/Catalog.h"
#include "reports/ph_record/R10Statements.h"
#include "reports/ph_record/U_RMapaRegistroPHV6Sql.h"

namespace r10::test {
namespace {

namespace sql = r10::ph_record::sql;
namespace session = r10::core::sql;
namespace lookup = r10::lookup::sql;

// Appends the parts (GCC 12 mistakes chains of string + for overlapping copies at -O3).
std::string concat(std::initializer_list<std::string_view> parts) {
    // Joins without a separator, unlike lines(), so it suits the pieces of a single line.
    std::string text;
    for (const std::string_view part : parts)
        text += part;
    return text;
}

// The single-selection dialog after a search and a click on a column title.
std::string singleSelectionSearch(const std::string& pick, const std::string& searchColumn) {
    // For the column Código the condition reads WHERE UPPER("Código") LIKE :P1, and the same
    // quoted name follows the order prefix. The double quotes are needed because the titles have
    // lower-case letters, accents and blanks, which an unquoted name would not keep. The search
    // adds one parameter, P1.
    return lines({lookup::SingleSelectionStart, pick, lookup::SingleSelectionEnd, lookup::WhereMarker,
                  concat({"WHERE UPPER(\"", searchColumn, "\") LIKE :P1"}), lookup::OrderByMarker,
                  concat({lookup::OrderByPrefix, "\"", searchColumn, "\""})});
}

// The master statement selects H.*: the opening table's columns, as the catalog defines them.
std::vector<std::string> openingColumns() {
    // The names keep the catalog's order, so a column added to the table there appears here
    // without an edit.
    std::vector<std::string> names;
    for (const auto& column :
         plantdb::catalog::Catalog::plant().findTable("QUIRA_PEC", "HISTORICO_ABERTURA_CAMARA")->columns)
        names.push_back(column.name);
    return names;
}

// The long entry belongs to a column without an alias: the database names it after its expression,
// in upper case and with the blanks removed. It has to follow the statement's text letter by
// letter.
const std::vector<std::string> kDetailColumns{
    "ID_CAMARA",
    "CODIGO_CAMARA",
    "DESCRICAO_CAMARA",
    "LOTE",
    "SEQUENCIAL",
    "BANDA",
    "NUMERO_DIA",
    "VALOR_PH",
    "STATUS1",
    "STATUS",
    "SEQUENCIA_ABATE",
    "CLASSIFICACAO_RASTREABILIDADE",
    "PROCEDENCIA",
    "ANOMALIAS",
    "ID_HISTORICO_ABERTURA_CAMARA",
    "MAX(T.LOTE)OVER(PARTITIONBYT.LOTE,T.SEQUENCIAL,T.BANDAORDERBYT.LOTE,T.SEQUENCIAL,T.BANDA)",
    "TOTAL_CABECAS"};

}  // namespace

std::vector<std::string> masterColumns() {
    // The opening table's columns come first and the twelve selected beside H.* follow, so the
    // order is that of the result.
    std::vector<std::string> columns = openingColumns();
    for (const char* name : {"SIF", "DESCRICAO_LINHA", "CODIGO_CAMARA", "DESCRICAO_CAMARA", "CODIGO_ENTIDADE",
                             "NOME_ENTIDADE", "USUARIO", "TOTAL_HORAS", "DESC_MATURACA", "SITUACAO_FILTRO",
                             "OBSERVACAO_CHECAGEM_PH", "TOTAL_CABECAS_CAMARA"}) {
        columns.push_back(name);
    }
    return columns;
}

std::vector<std::string> detailColumns() {
    return kDetailColumns;
}

std::string lines(std::initializer_list<std::string_view> parts) {
    std::string text;
    for (const std::string_view part : parts) {
        // A line break goes in only once there is text, so empty parts at the start leave no
        // trace. Later ones do: "a", "", "b" gives a, an empty line and b, and an empty last part
        // leaves a line break at the end.
        if (!text.empty())
            text += '\n';
        text += part;
    }
    return text;
}

std::string replaceIgnoringCase(std::string_view text, std::string_view from, std::string_view to) {
    // The qualified name is essential: a plain call would find this function itself and never
    // return.
    return ph_record::replaceIgnoringCase(text, from, to);
}

std::string lotPick(std::string_view company, std::string_view date) {
    return ph_record::lotPickStatement(company, date);
}

std::string chamberPick(std::string_view company, std::string_view date) {
    return ph_record::chamberPickStatement(company, date);
}

// Both arguments are finished lists, ids separated by commas, that take the place of the opening
// and chamber parameters.
std::string detailAsRun(const std::string& openings, const std::string& chambers) {
    return ph_record::detailStatement(openings, chambers);
}

// Unlike the single-selection text this one has no order clause. Its last line either extends the
// WHERE condition to active rows or is empty. A pick without an ATIVO column, such as the lots,
// has to pass false.
std::string multiSelectionSearch(const std::string& pick, const std::string& searchColumn, bool activeOnly) {
    return lines({lookup::MultiSelectionStart, pick, lookup::MultiSelectionEnd, lookup::WhereMarker,
                  concat({"WHERE UPPER(\"", searchColumn, "\") LIKE :P1"}), lookup::OrderByMarker,
                  activeOnly ? " AND ATIVO = 1 " : ""});
}

std::vector<PlugInStatement> plugInStatements() {
    using K = StatementKind;
    const std::vector<std::string> flags{"FILTRARPROCEDENCIA", "FILTRARLOTE"};
    // A dialog wraps the pick without changing its columns, so each of these lists serves the
    // plain pick and its search forms alike.
    const std::vector<std::string> destinationPick{"SEL", "Destino", "Descrição", "ATIVO"};
    const std::vector<std::string> lotPickColumns{"SEL", "Sequência", "Propriedade Rural"};
    const std::vector<std::string> chamberPickColumns{"SEL", "Código", "Descrição", "ATIVO"};
    // The three inserts for numbers, dates and characters share their first and third lines and
    // differ only in the middle one.
    const std::string insertLine1(session::InsereClausulaInLinha1);
    const std::string insertLine3(session::InsereClausulaInLinha3);
    // A row gives name, text, kind, result columns and parameters, in that order. Statements that
    // return no rows have an empty column list. The detail query stands twice: as written, with
    // five parameters, and as run, where the opening and chamber ids have become lists and three
    // parameters remain. The lists "11,12,12" and "3,4,4" repeat an id on purpose, since the
    // rewrite keeps repeats.
    return {
        {"Q_LinhaProducao",
         std::string(sql::Q_LinhaProducao),
         K::Query,
         {"ID_LINHA_PRODUCAO", "CODIGO_EMPRESA", "DESCRICAO", "CAMPO_ORDEM"},
         {}},
        {"Q_DataEmissao",
         std::string(sql::Q_DataEmissao),
         K::Query,
         {"DATA_EMISSAO_RELATORIO"},
         {"CODIGO_EMPRESA"}},
        {"PesquisaDestino", std::string(sql::PesquisaDestino), K::Query, destinationPick, {}},
        {"PesquisaLote", lotPick(), K::Query, lotPickColumns, {}},
        {"PesquisaCamara", chamberPick(), K::Query, chamberPickColumns, {}},
        {"Q_Relatorio",
         std::string(sql::Q_Relatorio),
         K::Query,
         masterColumns(),
         {"SITUACAO", "ID_LINHA_PRODUCAO", "DATA_ABATE", "FILTRARCAMARA", "FILTRARPROCEDENCIA",
          "FILTRARLOTE"}},
        {"Q_RelatorioItem",
         std::string(sql::Q_RelatorioItem),
         K::Query,
         detailColumns(),
         {"SITUACAO", "ID_HISTORICO_ABERTURA_CAMARA", "FILTRARPROCEDENCIA", "FILTRARLOTE", "ID_CAMARA"}},
        {"Q_RelatorioItemAsRun",
         detailAsRun("11,12,12", "3,4,4"),
         K::Query,
         detailColumns(),
         {"SITUACAO", "FILTRARPROCEDENCIA", "FILTRARLOTE"}},
        {"gravaClausulaIn",
         std::string(sql::gravaClausulaIn),
         K::Insert,
         {},
         {"CHAVE", "HABILITACAO", "QTDE"}},
        {"Q_Lotes",
         std::string(sql::Q_Lotes),
         K::Query,
         {"LOTE"},
         {"SITUACAO", "ID_HISTORICO_ABERTURA_CAMARA", "FILTRARPROCEDENCIA", "FILTRARLOTE", "ID_CAMARA"}},
        {"Q_Total",
         std::string(sql::Q_Total),
         K::Query,
         {"STATUS", "SITUACAO", "QUANTIDADE", "QTDE_TOTAL"},
         {"ID_HISTORICO_ABERTURA_CAMARA", "SITUACAO", "FILTRARPROCEDENCIA", "FILTRARLOTE", "ID_CAMARA"}},
        {"Q_Legenda",
         std::string(sql::Q_Legenda),
         K::Query,
         {"CLASSIFICACAO_RASTREABILIDADE", "DESCRICAO", "PH", "MINIMO_PH", "LIMITE_PH", "MINIMO_PH_MATURADO",
          "LIMITE_PH_MATURADO", "ID_CAMARA", "DESCRICAO_PH", "MATURACAO"},
         {"ID_CAMARA", "ID_HISTORICO_ABERTURA_CAMARA"}},
        {"Q_Anomalias",
         std::string(sql::Q_Anomalias),
         K::Query,
         {"ANOMALIAS", "SIGLA"},
         {"ID_LINHA_PRODUCAO", "DATA_ABATE", "SITUACAO", "FILTRARCAMARA", "FILTRARPROCEDENCIA",
          "FILTRARLOTE"}},
        {"qLegendaAnomalias",
         std::string(sql::qLegendaAnomalias),
         K::Query,
         {"CODIGO", "DESCRICAO", "QTDE"},
         {}},
        {"SetRole", plantdb::setRoleStatement(session::Role, "segredo"), K::SetRole, {}, {}},
        {"SetNlsParameters", std::string(session::SetNlsParameters), K::Block, {}, {}},
        {"SetEmpresa", std::string(session::SetEmpresa), K::Block, {}, {"EMPRESA"}},
        {"DataHoraServidor", std::string(session::DataHoraServidor), K::Query, {"Data"}, {}},
        {"LogotipoEmpresa",
         lines({session::LogotipoEmpresaLinha1, session::LogotipoEmpresaLinha2}),
         K::Query,
         {"LOGOTIPO"},
         {}},
        {"LimpaClausulaIn", std::string(session::LimpaClausulaIn), K::Delete, {}, {"CHAVE"}},
        {"InsereClausulaInNumero",
         lines({insertLine1, session::InsereClausulaInNumero, insertLine3}),
         K::Insert,
         {},
         {"CHAVE", "DADOS"}},
        {"InsereClausulaInData",
         lines({insertLine1, session::InsereClausulaInData, insertLine3}),
         K::Insert,
         {},
         {"CHAVE", "DADOS"}},
        {"InsereClausulaInCaracter",
         lines({insertLine1, session::InsereClausulaInCaracter, insertLine3}),
         K::Insert,
         {},
         {"CHAVE", "DADOS"}},
        {"MultiSelectionBase",
         lines({lookup::MultiSelectionStart, sql::PesquisaDestino, lookup::MultiSelectionEnd,
                lookup::WhereMarker, lookup::OrderByMarker}),
         K::Query,
         destinationPick,
         {}},
        {"MultiSelectionDestino",
         multiSelectionSearch(std::string(sql::PesquisaDestino), "Destino", true),
         K::Query,
         destinationPick,
         {"P1"}},
        {"MultiSelectionLote",
         multiSelectionSearch(lotPick(), "Propriedade Rural", false),
         K::Query,
         lotPickColumns,
         {"P1"}},
        {"MultiSelectionCamara",
         multiSelectionSearch(chamberPick(), "Descrição", true),
         K::Query,
         chamberPickColumns,
         {"P1"}},
        {"SingleSelectionDestino",
         singleSelectionSearch(std::string(sql::PesquisaDestino), "Destino"),
         K::Query,
         destinationPick,
         {"P1"}},
        {"SingleSelectionCamara",
         singleSelectionSearch(chamberPick(), "Código"),
         K::Query,
         chamberPickColumns,
         {"P1"}},
    };
}

}  // namespace r10::test
