/*
 * Holds the demo plant's registers as arrays of structs and writes them to the database.
 * writeReferenceData runs four writers, each of which prepares one inserter per table and feeds it
 * row by row. Rows refer to each other by plain ids that have to agree between the arrays, as when
 * a property names its producer. The accessors hand out the same data read-only, so other code can
 * use ids that match the stored rows. Chambers differ from the other registers: their list is
 * built by a function on first use.
 */
#include "plantdb/demo/ReferenceData.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <stdexcept>
#include <vector>

#include "plantdb/demo/CompanyLogo.h"
#include "plantdb/demo/RowInserter.h"

namespace plantdb::demo {
namespace {

// One row of QUIRA_FIS.EMPRESA. The logo is kept as a flag, not as bytes, because the bitmap comes
// from a function that cannot run at compile time, while this table is constexpr.
struct DemoCompany {
    std::int64_t codigo;
    const char* razaoSocial;
    const char* nomeFantasia;
    const char* cnpj;
    const char* sif;
    const char* cidade;
    const char* uf;
    bool withLogo;
};

// One row of QUIRA_PEC.PARAMETROS; a negative flag is NULL.
struct DemoParameters {
    std::int64_t company;
    int desclassificacaoBanda;
    int dataEmissao;
    const char* observacao;
};

// One row of QUIRA_MAT.ALMOXARIFADO. Chambers refer to it by codigo, through
// DemoChamber::warehouse.
struct DemoWarehouse {
    std::int64_t codigo;
    std::int64_t company;
    const char* descricao;
};

// One row of QUIRA_PEC.MOTIVO_DESCLASSIFICACAO, identified by its three-letter codigo; there is no
// numeric id.
struct DemoReason {
    const char* codigo;
    const char* descricao;
    bool ativo;
};

// Only company 1 has a logo, so LOGOTIPO occurs both filled and NULL. The codes 1 and 2 are
// repeated as plain numbers in kParameters, kLines and kWarehouses, so a changed code has to be
// changed there as well.
constexpr std::array kCompanies{
    DemoCompany{1, "Frigorífico Serra Azul S.A.", "Serra Azul Carnes", "07.481.326/0001-52", "2417", "Lages",
                "SC", true},
    DemoCompany{2, "Frigorífico Vale do Araguaia Ltda.", "Araguaia Beef", "15.902.118/0001-07", "3896",
                "Barra do Garças", "MT", false},
    DemoCompany{kHiddenCompany, "Cooperativa Agroindustrial Campos Gerais", "Coop Campos Gerais",
                "81.244.730/0001-66", "1542", "Ponta Grossa", "PR", false},
};

// One row for each company, with a different mix of settings: both flags on for company 1, both
// off for company 2, and for the hidden company one flag off, the other NULL by way of -1, and no
// remark.
constexpr std::array kParameters{
    DemoParameters{1, 1, 1,
                   "pH medido no contrafilé entre 24 e 36 horas após o abate; meias carcaças fora do limite "
                   "seguem para reinspeção."},
    DemoParameters{2, 0, 0,
                   "Checagem de pH conforme procedimento PAC 07 - verificação pela garantia da qualidade."},
    DemoParameters{kHiddenCompany, 0, -1, nullptr},
};

// Line 101 names both its inspection number and its place; 102 only its place, 201 and 202 neither
// both, so every form of the inspection text of the report appears.
constexpr std::array kLines{
    DemoLine{101, 1, "Abate Bovinos - Linha 1", true, 'M', "2417", "Lages/SC - Unidade Matriz"},
    DemoLine{102, 1, "Abate Bovinos - Linha 2", true, 'M', nullptr, "Unidade Correia Pinto/SC"},
    DemoLine{103, 1, "Desossa e Cortes Especiais", true, 'D', "2417", "Lages/SC - Unidade Matriz"},
    DemoLine{104, 1, "Abate Bovinos - Linha Antiga", false, 'M', "2417", nullptr},
    DemoLine{201, 2, "Abate Bovinos Araguaia", true, 'M', nullptr, nullptr},
    DemoLine{202, 2, "Abate de Búfalos", true, 'M', "3897", nullptr},
    DemoLine{301, kHiddenCompany, "Abate Campos Gerais", true, 'M', "1542", "Ponta Grossa/PR"},
};

// The codes 10, 11, 20 and 30 are written out again in buildChambers, which places each chamber in
// one of these warehouses. Renumbering one here without the other leaves addresses that point to
// no warehouse.
constexpr std::array kWarehouses{
    DemoWarehouse{10, 1, "Câmaras de Resfriamento - Matriz"},
    DemoWarehouse{11, 1, "Estocagem e Túnel de Congelamento"},
    DemoWarehouse{20, 2, "Câmaras Frias - Araguaia"},
    DemoWarehouse{30, kHiddenCompany, "Câmaras Frias - Campos Gerais"},
};

// Limits in hundredths. Some destinations give only a minimum or only a maximum; the domestic
// market has neither and no traceability class; the inactive and the non-'P' destinations are
// never an origin.
const std::array kDestinations{
    DemoDestination{1, "UE", "União Europeia - Cota Hilton", 'P', 1, true, {'A', {540, 580}, {540, 600}}, 30},
    DemoDestination{2, "CHN", "China", 'P', 2, true, {'B', {540, 595}, {540, 610}}, 30},
    DemoDestination{3, "CHL", "Chile", 'P', 3, true, {'B', {{}, 590}, {{}, 600}}, 15},
    DemoDestination{4, "RUS", "Rússia", 'P', 4, true, {'C', {550, {}}, {545, {}}}, 10},
    DemoDestination{5, "EUA", "Estados Unidos", 'P', 5, false, {'A', {540, 580}, {540, 590}}, 0},
    DemoDestination{6, "MI", "Mercado Interno", 'P', 9, true, {{}, {}, {}}, 15},
    DemoDestination{7, "GRX", "Graxaria e Subprodutos", 'S', 99, true, {{}, {}, {}}, 0},
};

// The last number of each row is its weight. They add up to 100 (40 + 14 + 20 + 20 + 3 + 2 + 1),
// so each reads as a percentage; changing one shifts the share of all the others. The two rows
// with the graxaria flag set are also the ones that carry a reason text.
constexpr std::array kTypifications{
    DemoTypification{1, "MC", "Macho castrado", false, nullptr, 'M', 40},
    DemoTypification{2, "MI", "Macho inteiro", false, nullptr, 'M', 14},
    DemoTypification{3, "NOV", "Novilha", false, nullptr, 'F', 20},
    DemoTypification{4, "VCA", "Vaca", false, nullptr, 'F', 20},
    DemoTypification{5, "TOU", "Touro", false, nullptr, 'M', 3},
    DemoTypification{6, "GX1", "Condenada - graxaria", true, "Carcaça condenada pelo SIF - destino graxaria",
                     'M', 2},
    DemoTypification{7, "GX2", "Contaminação gastrointestinal", true,
                     "Contaminação por conteúdo ruminal - aproveitamento condicional", 'F', 1},
};

// The last reason is inactive, so the register holds a row of either state.
constexpr std::array kReasons{
    DemoReason{"PHA", "pH acima do limite do destino", true},
    DemoReason{"PHB", "pH abaixo do limite do destino", true},
    DemoReason{"DFD", "Carne escura, firme e seca (DFD)", true},
    DemoReason{"HEM", "Hematoma no contrafilé", true},
    DemoReason{"CON", "Contusão profunda no traseiro", true},
    DemoReason{"ABS", "Abscesso de vacinação", true},
    DemoReason{"GOR", "Acabamento de gordura insuficiente", true},
    DemoReason{"FRA", "Fratura com hemorragia", true},
    DemoReason{"CND", "Condenação pela inspeção federal", true},
    DemoReason{"PSE", "Carne pálida, mole e exsudativa", false},
};

// Ids here start at 1001 and those of the producers at 2001, because both lists go into the same
// table, QUIRA_VEN.ENTIDADE, and share its id column. The login is not written there; other code
// gets it through demoEmployees.
constexpr std::array kEmployees{
    DemoPerson{1001, 5001, "João Carlos da Silva", 'F', "318.402.559-04", "JCSILVA"},
    DemoPerson{1002, 5002, "Maria Aparecida Souza", 'F', "402.117.638-21", "MASOUZA"},
    DemoPerson{1003, 5003, "Antônio Pereira Lima", 'F', "077.985.214-60", "APLIMA"},
    DemoPerson{1004, 5004, "Luíza Helena Fagundes", 'F', "552.630.871-12", "LHFAGUNDES"},
    DemoPerson{1005, 5005, "Sebastião Rodrigues Neto", 'F', "219.744.306-85", "SRNETO"},
    DemoPerson{1006, 5006, "Cláudia Regina Martins", 'F', "640.213.997-38", "CRMARTINS"},
};

// Companies ('J') and private persons ('F') are mixed, so CPF_CNPJ holds both forms of number. The
// login is null throughout, since it belongs to employees only.
constexpr std::array kProducers{
    DemoPerson{2001, 30011, "Agropecuária Santa Fé Ltda.", 'J', "04.112.889/0001-30", nullptr},
    DemoPerson{2002, 30012, "José Antônio Ribeiro", 'F', "123.456.789-09", nullptr},
    DemoPerson{2003, 30013, "Fazendas Reunidas Boa Vista S.A.", 'J', "29.557.102/0001-44", nullptr},
    DemoPerson{2004, 30014, "Ana Cristina Bortolini", 'F', "845.210.337-50", nullptr},
    DemoPerson{2005, 30015, "Pecuária Três Irmãos Ltda.", 'J', "11.803.645/0001-91", nullptr},
    DemoPerson{2006, 30016, "Olavo Müller", 'F', "390.662.114-27", nullptr},
    DemoPerson{2007, 30017, "Condomínio Rural Águas Claras", 'J', "33.410.902/0001-18", nullptr},
    DemoPerson{2008, 30018, "Geraldo Magalhães Cunha", 'F', "508.771.293-02", nullptr},
    DemoPerson{2009, 30019, "Lúcia Fernandes de Araújo", 'F', "266.035.480-73", nullptr},
    DemoPerson{2010, 30020, "Agropastoril Cerrado Verde Ltda.", 'J', "45.006.231/0001-85", nullptr},
    DemoPerson{2011, 30021, "Romeu Zanella", 'F', "701.349.526-16", nullptr},
    DemoPerson{2012, 30022, "Sítio São João Batista", 'J', "18.274.553/0001-09", nullptr},
};

// The second field is the id of a row in kProducers. Producers 2001 and 2005 own two properties
// and the other ten one each, so the 14 rows cover all 12 producers. A producer added above needs
// a property here to keep that true.
constexpr std::array kProperties{
    DemoProperty{1, 2001, "Fazenda Santa Fé", "Lages", "SC"},
    DemoProperty{2, 2001, "Fazenda Santa Fé II", "Capão Alto", "SC"},
    DemoProperty{3, 2002, "Fazenda Boa Esperança", "Curitibanos", "SC"},
    DemoProperty{4, 2003, "Fazenda Boa Vista", "São Joaquim", "SC"},
    DemoProperty{5, 2004, "Estância Bortolini", "Campos Novos", "SC"},
    DemoProperty{6, 2005, "Fazenda Três Irmãos", "Barra do Garças", "MT"},
    DemoProperty{7, 2005, "Retiro do Araguaia", "Pontal do Araguaia", "MT"},
    DemoProperty{8, 2006, "Fazenda Müller", "Urubici", "SC"},
    DemoProperty{9, 2007, "Fazenda Águas Claras", "Nova Xavantina", "MT"},
    DemoProperty{10, 2008, "Fazenda São Sebastião", "Água Boa", "MT"},
    DemoProperty{11, 2009, "Sítio Recanto Feliz", "Castro", "PR"},
    DemoProperty{12, 2010, "Fazenda Cerrado Verde", "Canarana", "MT"},
    DemoProperty{13, 2011, "Fazenda Zanella", "Palmas", "PR"},
    DemoProperty{14, 2012, "Sítio São João", "Bom Retiro", "SC"},
};

// Formats one number into a short text: "CF-%03d" with 107 gives "CF-107". The pattern must hold
// exactly one int conversion, and snprintf cuts any result longer than 79 bytes instead of
// overrunning the buffer.
std::string numbered(const char* pattern, int n) {
    char buffer[80];
    std::snprintf(buffer, sizeof buffer, pattern, n);
    return buffer;
}

// Company 1: thirty cooling chambers ('C'), one of them closed down, a storage chamber and a
// freezing tunnel of other types; company 2 eight cooling chambers; the hidden company four.
std::vector<DemoChamber> buildChambers() {
    std::vector<DemoChamber> chambers;
    for (int n = 1; n <= 30; ++n) {
        // Chamber 7 gets id 7, warehouse 10, code 107 and number 7. The id is unique over all
        // companies, while the number starts again at 1 for each of them.
        chambers.push_back({n, 10, 100 + n, n, numbered("Câmara de Resfriamento %02d", n), 'C', true, 320});
    }
    // These three are written out singly because they break the pattern of the loop: their ids go
    // on from 30, but type, state or capacity differ.
    chambers.push_back({31, 10, 131, 31, "Câmara de Resfriamento 31 - interditada", 'C', false, 320});
    chambers.push_back({32, 11, 140, 40, "Câmara de Estocagem de Congelados", 'E', true, 1500});
    chambers.push_back({33, 11, 150, 50, "Túnel de Congelamento", 'T', false, 400});
    for (int n = 1; n <= 8; ++n) {
        // Ids start at 41, clear of the 33 above: n = 8 gives id 48 and code 208. The hidden
        // company's start at 51, so more than ten chambers here would run into them.
        chambers.push_back(
            {40 + n, 20, 200 + n, n, numbered("Câmara Fria %02d - Araguaia", n), 'C', true, 260});
    }
    for (int n = 1; n <= 4; ++n) {
        chambers.push_back(
            {50 + n, 30, 300 + n, n, numbered("Câmara %02d - Campos Gerais", n), 'C', true, 200});
    }
    return chambers;
}

Value flag(bool on) {
    return number(on ? 1 : 0);
}

// Tells three states apart in one int: -1 becomes NULL, 0 stays 0 and 1 stays 1.
Value optionalFlag(int value) {
    return value < 0 ? Value{Null{}} : number(value);
}

// Turns the exact whole hundredths used for comparing into the decimal value of the column: 595
// becomes 5.95. Dividing by 100.0 matters, as integer division would give 5. A missing limit
// becomes NULL, not 0, which would read as a real bound.
Value hundredths(const std::optional<int>& value) {
    return value ? decimal(*value / 100.0) : Value{Null{}};
}

// Oracle keeps unquoted user names in upper case; USER returns them so.
std::string databaseUserName(std::string name) {
    // Only the ASCII letters a to z change, whatever the locale: "r10" becomes "R10", while digits
    // and the bytes of accented letters stay as they are.
    for (char& c : name) {
        if (c >= 'a' && c <= 'z') {
            c = static_cast<char>(c - 'a' + 'A');
        }
    }
    return name;
}

Value oneLetter(char c) {
    return text(std::string(1, c));
}

void writeCompanies(sqlite3* db, const std::string& user) {
    RowInserter empresa(
        db, "QUIRA_FIS.EMPRESA",
        {"CODIGO_EMPRESA", "RAZAO_SOCIAL", "NOME_FANTASIA", "CNPJ", "SIF", "CIDADE", "UF", "LOGOTIPO"});
    RowInserter rights(db, "QUIRA.USUARIO_EMPRESA", {"USUARIO", "CODIGO_EMPRESA"});
    for (const DemoCompany& c : kCompanies) {
        // Both branches are wrapped in Value because the conditional operator needs one common
        // type, and a Blob and a Null have none.
        empresa.insert({number(c.codigo), text(c.razaoSocial), text(c.nomeFantasia), text(c.cnpj),
                        text(c.sif), text(c.cidade), text(c.uf),
                        c.withLogo ? Value{companyLogoBitmap()} : Value{Null{}}});
        // The hidden company gets its row, lines and chambers like the others but no rights row,
        // and that is the only thing that sets it apart for the user.
        if (c.codigo != kHiddenCompany) {
            rights.insert({text(databaseUserName(user)), number(c.codigo)});
        }
    }
    RowInserter parametros(db, "QUIRA_PEC.PARAMETROS",
                           {"CODIGO_EMPRESA", "UTILIZA_DESCLASSIFICACAO_BANDA", "DATA_EMISSAO_RELATORIO",
                            "OBSERVACAO_CHECAGEM_PH"});
    for (const DemoParameters& p : kParameters) {
        parametros.insert({number(p.company), optionalFlag(p.desclassificacaoBanda),
                           optionalFlag(p.dataEmissao), text(p.observacao)});
    }
}

void writeLinesAndChambers(sqlite3* db) {
    RowInserter linha(db, "QUIRA_PCP.LINHA_PRODUCAO",
                      {"ID_LINHA_PRODUCAO", "CODIGO_EMPRESA", "DESCRICAO", "ATIVA", "TIPO_PROCESSO", "SIF",
                       "LOCAL_PRODUCAO"});
    for (const DemoLine& l : kLines) {
        linha.insert({number(l.id), number(l.company), text(l.descricao), flag(l.ativa),
                      oneLetter(l.tipoProcesso), text(l.sif), text(l.localProducao)});
    }
    RowInserter almoxarifado(db, "QUIRA_MAT.ALMOXARIFADO",
                             {"CODIGO_ALMOXARIFADO", "CODIGO_EMPRESA", "DESCRICAO", "ATIVO"});
    // Warehouses go in before the chamber addresses below, which name them by code. DemoWarehouse
    // has no state field, so all are stored as active.
    for (const DemoWarehouse& w : kWarehouses) {
        almoxarifado.insert({number(w.codigo), number(w.company), text(w.descricao), flag(true)});
    }
    RowInserter camara(db, "QUIRA_MAT.CAMARA",
                       {"ID_CAMARA", "CODIGO_CAMARA", "NUMERO_CAMARA", "DESCRICAO", "TIPO_CAMARA", "ATIVO",
                        "CAPACIDADE_CABECAS"});
    RowInserter endereco(db, "QUIRA_MAT.ENDERECO_ALMOXARIFADO",
                         {"ID_ENDERECO_ALMOXARIFADO", "CODIGO_ALMOXARIFADO", "ID_CAMARA", "ENDERECO"});
    // Each chamber yields two rows in one pass: the chamber itself and its address in a warehouse.
    // The address reuses the chamber's id as its own, so the two tables match one to one; a second
    // address for a chamber would need ids of its own.
    for (const DemoChamber& c : demoChambers()) {
        camara.insert({number(c.id), number(c.codigo), number(c.numero), text(c.descricao), oneLetter(c.tipo),
                       flag(c.ativo), number(c.capacidade)});
        endereco.insert(
            {number(c.id), number(c.warehouse), number(c.id), text(numbered("CF-%03d", c.codigo))});
    }
}

void writeClassificationRegisters(sqlite3* db) {
    RowInserter destino(db, "QUIRA_PEC.DESTINO_ABATE",
                        {"ID_DESTINO_ABATE", "SIGLA", "DESCRICAO", "TIPO_DESTINO", "PRIORIDADE", "ATIVO",
                         "CLASSIFICACAO_RASTREABILIDADE", "MINIMO_PH", "LIMITE_PH", "MINIMO_PH_MATURADO",
                         "LIMITE_PH_MATURADO"});
    // A destination without a class or a limit stores NULL in that column. For Chile the four pH
    // columns become NULL, 5.90, NULL and 6.00. originWeight has no column: it only steers how
    // often the destination is drawn.
    for (const DemoDestination& d : kDestinations) {
        destino.insert({number(d.id), text(d.sigla), text(d.descricao), oneLetter(d.tipo),
                        number(d.prioridade), flag(d.ativo),
                        d.ph.traceability ? oneLetter(*d.ph.traceability) : Value{Null{}},
                        hundredths(d.ph.plain.minimum), hundredths(d.ph.plain.maximum),
                        hundredths(d.ph.matured.minimum), hundredths(d.ph.matured.maximum)});
    }
    RowInserter tipificacao(
        db, "QUIRA_PEC.TIPIFICACAO_GADO",
        {"ID_TIPIFICACAO_GADO", "CODIGO", "DESCRICAO", "GRAXARIA", "MOTIVO_DESCLASSIFICACAO"});
    // sexo and weight are left out on purpose of the row layout: the table has no column for them
    // in this insert, and they are reached through demoTypifications.
    for (const DemoTypification& t : kTypifications) {
        tipificacao.insert(
            {number(t.id), text(t.codigo), text(t.descricao), flag(t.graxaria), text(t.motivo)});
    }
    RowInserter motivo(db, "QUIRA_PEC.MOTIVO_DESCLASSIFICACAO", {"CODIGO", "DESCRICAO", "ATIVO"});
    for (const DemoReason& r : kReasons) {
        motivo.insert({text(r.codigo), text(r.descricao), flag(r.ativo)});
    }
}

void writePeople(sqlite3* db) {
    RowInserter entidade(db, "QUIRA_VEN.ENTIDADE",
                         {"ID_ENTIDADE", "CODIGO_ENTIDADE", "NOME", "TIPO_PESSOA", "CPF_CNPJ"});
    // The two arrays differ in length and therefore in type; viewing both as spans gives the list
    // one element type, so a single loop can write them. They are stored before the properties,
    // whose ID_ENTIDADE refers to a producer.
    for (const auto people :
         {std::span<const DemoPerson>(kEmployees), std::span<const DemoPerson>(kProducers)}) {
        for (const DemoPerson& p : people) {
            entidade.insert(
                {number(p.id), number(p.codigo), text(p.nome), oneLetter(p.tipoPessoa), text(p.cpfCnpj)});
        }
    }
    RowInserter propriedade(db, "QUIRA_PEC.PROPRIEDADE_RURAL",
                            {"ID_PROPRIEDADE_RURAL", "ID_ENTIDADE", "NOME", "MUNICIPIO", "UF"});
    for (const DemoProperty& p : kProperties) {
        propriedade.insert({number(p.id), number(p.producer), text(p.nome), text(p.municipio), text(p.uf)});
    }
}

}  // namespace

std::span<const DemoLine> demoLines() {
    return kLines;
}

// Finds a line by its id, not by its position. An unknown id throws instead of returning a null
// pointer, so callers need no check; the reference stays valid for the whole run because kLines is
// static.
const DemoLine& demoLine(std::int64_t id) {
    const auto* found =
        std::find_if(kLines.begin(), kLines.end(), [id](const DemoLine& l) { return l.id == id; });
    if (found == kLines.end()) {
        throw std::out_of_range("demo data: no production line " + std::to_string(id));
    }
    return *found;
}

std::span<const DemoChamber> demoChambers() {
    // Built on the first call and kept until the program ends, so every span returned refers to
    // the same elements. The descriptions are std::string, some of them formatted at run time,
    // which is why this is no constexpr array like the lines.
    static const std::vector<DemoChamber> chambers = buildChambers();
    return chambers;
}

// Returns all seven rows, including the two whose origin weight is 0. The weights add up to 100
// (30 + 30 + 15 + 10 + 0 + 15 + 0), so each reads as a percentage.
std::span<const DemoDestination> demoDestinations() {
    return kDestinations;
}

std::span<const DemoTypification> demoTypifications() {
    return kTypifications;
}

std::span<const DemoPerson> demoEmployees() {
    return kEmployees;
}

std::span<const DemoPerson> demoProducers() {
    return kProducers;
}

std::span<const DemoProperty> demoProperties() {
    return kProperties;
}

// Companies come first because lines, warehouses and parameters carry their codes. No transaction
// is opened here; loadDemoData holds one around the call, so a failure halfway takes back the
// earlier registers too.
void writeReferenceData(sqlite3* db, const std::string& user) {
    writeCompanies(db, user);
    writeLinesAndChambers(db);
    writeClassificationRegisters(db);
    writePeople(db);
}

}  // namespace plantdb::demo
