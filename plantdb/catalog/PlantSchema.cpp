// The plant's tables and routines as the embedded database defines them, and the SQLite DDL
// that creates them. Column types are Oracle's declared types; SQLite gets the affinity that
// keeps each kind of value as the database layer stores it (numbers NUMERIC, dates as REAL day
// counts, text TEXT, binary BLOB).
#include "plantdb/catalog/PlantSchema.h"

#include <algorithm>
#include <optional>
#include <span>

#include "plantdb/DatabaseError.h"
#include "plantdb/dialect/functions/NumberFormat.h"

namespace plantdb::catalog {
namespace {

// Oracle's spellings, so that the table list below reads like the plant's data dictionary:
// N(10) is NUMBER(10), N(4, 2) NUMBER(4,2), N() NUMBER, V(60) VARCHAR2(60), D DATE, B BLOB.
ColumnType N(int precision = 0, int scale = 0) {
    // The kind follows from the digits: N(10) becomes Integer, N(4, 2) Decimal, and N() also
    // Decimal, because a precision of 0 means undeclared.
    return ColumnType::number(precision, scale);
}
// The size lives only in the ColumnType; sqliteType turns the column into plain TEXT without a
// length.
ColumnType V(int size) {
    return ColumnType::varchar2(size);
}
// The table lists copy these two objects, so the lists must not be built from another source
// file's static initialiser, which may run before they are set.
const ColumnType D = ColumnType::date();
const ColumnType B = ColumnType::blob();

using Index = std::vector<std::string>;

// A column the plant's schema declares NOT NULL beyond its key: a reading always belongs to an
// opening, an animal to a lot, an opening to a chamber, a line and a day.
ColumnDef required(std::string name, ColumnType type) {
    // The false is the nullable flag, which createTable writes as NOT NULL. Columns listed without
    // this helper stay nullable unless table() finds them in the key.
    return {std::move(name), type, false};
}

// Primary-key columns are NOT NULL: SQLite would otherwise accept NULL in a non-integer key.
TableDef table(std::string schema, std::string name, std::vector<ColumnDef> columns,
               std::vector<std::string> primaryKey, std::vector<Index> indexes = {}) {
    // Names are compared exactly, so a key name must be spelled like its column. In
    // DESTINO_REGISTRO_ABATE all three columns belong to the key, and all three become NOT NULL.
    for (auto& column : columns) {
        if (std::find(primaryKey.begin(), primaryKey.end(), column.name) != primaryKey.end()) {
            column.nullable = false;
        }
    }
    // The moves below empty the parameters, so the key check has to come first. The sessionPrivate
    // and requiresRole flags keep their defaults, false and true; dual() and clausulaIn() change
    // them on the result.
    TableDef def;
    def.schema = std::move(schema);
    def.name = std::move(name);
    def.columns = std::move(columns);
    def.primaryKey = std::move(primaryKey);
    def.indexes = std::move(indexes);
    return def;
}

// The arguments are schema, name, columns, key and then the indexes, where each inner list is one
// index. ENDERECO_ALMOXARIFADO therefore gets two indexes of one column each, not one index of two
// columns.
std::vector<TableDef> referenceTables() {
    return {
        table("QUIRA_FIS", "EMPRESA",
              {{"CODIGO_EMPRESA", N(4)},
               {"RAZAO_SOCIAL", V(60)},
               {"NOME_FANTASIA", V(40)},
               {"CNPJ", V(18)},
               {"SIF", V(10)},
               {"CIDADE", V(40)},
               {"UF", V(2)},
               {"LOGOTIPO", B}},
              {"CODIGO_EMPRESA"}),
        table("QUIRA_PCP", "LINHA_PRODUCAO",
              {{"ID_LINHA_PRODUCAO", N(10)},
               {"CODIGO_EMPRESA", N(4)},
               {"DESCRICAO", V(60)},
               {"ATIVA", N(1)},
               {"TIPO_PROCESSO", V(1)},
               {"SIF", V(10)},
               {"LOCAL_PRODUCAO", V(60)}},
              {"ID_LINHA_PRODUCAO"}, {{"CODIGO_EMPRESA"}}),
        table("QUIRA_MAT", "CAMARA",
              {{"ID_CAMARA", N(10)},
               {"CODIGO_CAMARA", N(6)},
               {"NUMERO_CAMARA", N(4)},
               {"DESCRICAO", V(60)},
               {"TIPO_CAMARA", V(1)},
               {"ATIVO", N(1)},
               {"CAPACIDADE_CABECAS", N(5)}},
              {"ID_CAMARA"}, {{"CODIGO_CAMARA"}}),
        table(
            "QUIRA_MAT", "ALMOXARIFADO",
            {{"CODIGO_ALMOXARIFADO", N(6)}, {"CODIGO_EMPRESA", N(4)}, {"DESCRICAO", V(60)}, {"ATIVO", N(1)}},
            {"CODIGO_ALMOXARIFADO"}, {{"CODIGO_EMPRESA"}}),
        table("QUIRA_MAT", "ENDERECO_ALMOXARIFADO",
              {{"ID_ENDERECO_ALMOXARIFADO", N(10)},
               {"CODIGO_ALMOXARIFADO", N(6)},
               {"ID_CAMARA", N(10)},
               {"ENDERECO", V(20)}},
              {"ID_ENDERECO_ALMOXARIFADO"}, {{"ID_CAMARA"}, {"CODIGO_ALMOXARIFADO"}}),
        table("QUIRA_VEN", "ENTIDADE",
              {{"ID_ENTIDADE", N(10)},
               {"CODIGO_ENTIDADE", N(8)},
               {"NOME", V(60)},
               {"TIPO_PESSOA", V(1)},
               {"CPF_CNPJ", V(18)}},
              {"ID_ENTIDADE"}),
    };
}

std::vector<TableDef> slaughterTables() {
    return {
        // The report selects H.*, so the column order is part of its result.
        table("QUIRA_PEC", "HISTORICO_ABERTURA_CAMARA",
              {{"ID_HISTORICO_ABERTURA_CAMARA", N(10)},
               required("ID_LINHA_PRODUCAO", N(10)),
               required("ID_CAMARA", N(10)),
               {"ID_ENTIDADE_FUNCIONARIO", N(10)},
               required("DATA_ABATE", D),
               {"DATA_FECHAMENTO_CAMARA", D},
               {"DATA_ABERTURA_CAMARA", D},
               {"SEQUENCIA_FECHAMENTO", N(6)},
               {"SEQUENCIA_ABERTURA", N(6)},
               {"MATURACAO", N(1)},
               {"DATA_INICIO_COLETA", D},
               {"DATA_FIM_COLETA", D},
               {"LIBERADA", N(1)},
               {"DATA_LIBERACAO", D},
               {"USUARIO_LIBERACAO", V(30)},
               {"TEMPERATURA_ABERTURA", N(5, 2)},
               {"USUARIO_FECHAMENTO_CAMARA", V(30)},
               {"USUARIO_ABERTURA_CAMARA", V(30)},
               {"ID_DESTINO_ABATE", N(10)},
               {"TEMPERATURA_FECHAMENTO", N(5, 2)},
               {"DESATIVAR_MATURACAO_MOTIVO", V(200)}},
              {"ID_HISTORICO_ABERTURA_CAMARA"},
              {{"ID_LINHA_PRODUCAO", "DATA_ABATE", "ID_HISTORICO_ABERTURA_CAMARA"},
               {"ID_CAMARA", "DATA_ABATE"}}),
        table("QUIRA_PEC", "HISTORICO_ABERTURA_CAMARA_ITEM",
              {{"ID_HISTORICO_ABERTURA_CAMARA_ITEM", N(10)},
               required("ID_HISTORICO_ABERTURA_CAMARA", N(10)),
               required("ID_REGISTRO_ABATE", N(10)),
               required("BANDA", N(1)),
               {"VALOR_PH", N(4, 2)},
               {"RESULTADO_CLASSIFICACAO", V(2)},
               {"ID_DESTINO_ABATE", N(10)},
               {"DATA_LEITURA", D},
               {"USUARIO_LEITURA", V(30)}},
              {"ID_HISTORICO_ABERTURA_CAMARA_ITEM"},
              {{"ID_HISTORICO_ABERTURA_CAMARA", "BANDA"}, {"ID_REGISTRO_ABATE"}}),
        table("QUIRA_PEC", "REGISTRO_ABATE",
              {{"ID_REGISTRO_ABATE", N(10)},
               {"CODIGO_EMPRESA", N(4)},
               required("ID_LOTE_ABATE", N(10)),
               {"ID_DIA", N(10)},
               {"SEQUENCIA_ABATE", N(6)},
               {"NUMERO_BRINCO", V(20)},
               {"DATA_ABATE", D},
               {"RESULTADO_CLASSIFICACAO", V(2)},
               {"PROCEDENCIA_PH", N(10)},
               {"PROCEDENCIA_PH_B", N(10)},
               {"ID_TIPIFICACAO", N(10)},
               {"PESO", N(7, 2)},
               {"SEXO", V(1)}},
              {"ID_REGISTRO_ABATE"}, {{"ID_LOTE_ABATE"}}),
        table("QUIRA_PEC", "LOTE_ABATE",
              {{"ID_LOTE_ABATE", N(10)},
               {"ID_ORDEM_COMPRA_GADO", N(10)},
               {"SEQUENCIA", N(4)},
               {"DATA", D},
               {"ID_DESTINO_ABATE", N(10)},
               {"QUANTIDADE_ANIMAIS", N(5)}},
              {"ID_LOTE_ABATE"}, {{"ID_ORDEM_COMPRA_GADO"}, {"DATA"}}),
        table("QUIRA_PEC", "ORDEM_COMPRA_GADO",
              {{"ID_ORDEM_COMPRA_GADO", N(10)},
               {"CODIGO_EMPRESA", N(4)},
               {"NUMERO_ORDEM", N(8)},
               {"ID_ENTIDADE_PECUARISTA", N(10)},
               {"ID_PROPRIEDADE_RURAL", N(10)},
               {"DATA_COMPRA", D}},
              {"ID_ORDEM_COMPRA_GADO"}),
        table("QUIRA_PEC", "PROPRIEDADE_RURAL",
              {{"ID_PROPRIEDADE_RURAL", N(10)},
               {"ID_ENTIDADE", N(10)},
               {"NOME", V(60)},
               {"MUNICIPIO", V(40)},
               {"UF", V(2)}},
              {"ID_PROPRIEDADE_RURAL"}),
        table("QUIRA_PEC", "DIA", {{"ID_DIA", N(10)}, {"NUMERO_DIA", V(20)}, {"DATA_EMISSAO", D}},
              {"ID_DIA"}),
        table("QUIRA_PEC", "DESTINO_ABATE",
              {{"ID_DESTINO_ABATE", N(10)},
               {"SIGLA", V(10)},
               {"DESCRICAO", V(60)},
               {"TIPO_DESTINO", V(1)},
               {"PRIORIDADE", N(4)},
               {"ATIVO", N(1)},
               {"CLASSIFICACAO_RASTREABILIDADE", V(1)},
               {"MINIMO_PH", N(4, 2)},
               {"LIMITE_PH", N(4, 2)},
               {"MINIMO_PH_MATURADO", N(4, 2)},
               {"LIMITE_PH_MATURADO", N(4, 2)}},
              {"ID_DESTINO_ABATE"}),
        table("QUIRA_PEC", "TIPIFICACAO_GADO",
              {{"ID_TIPIFICACAO_GADO", N(10)},
               {"CODIGO", V(5)},
               {"DESCRICAO", V(60)},
               {"GRAXARIA", N(1)},
               {"MOTIVO_DESCLASSIFICACAO", V(100)}},
              {"ID_TIPIFICACAO_GADO"}),
        table("QUIRA_PEC", "MOTIVO_DESCLASSIFICACAO",
              {{"CODIGO", V(10)}, {"DESCRICAO", V(60)}, {"ATIVO", N(1)}}, {"CODIGO"}),
        table("QUIRA_PEC", "PARAMETROS",
              {{"CODIGO_EMPRESA", N(4)},
               {"UTILIZA_DESCLASSIFICACAO_BANDA", N(1)},
               {"DATA_EMISSAO_RELATORIO", N(1)},
               {"OBSERVACAO_CHECAGEM_PH", V(200)}},
              {"CODIGO_EMPRESA"}),
    };
}

// The data behind the package routines (see Routines.cpp). The destination table's key starts
// with ID_REGISTRO_ABATE, so its key index serves the lookups by record.
std::vector<TableDef> routineDataTables() {
    return {
        table("QUIRA_PEC", "DESTINO_REGISTRO_ABATE",
              {{"ID_REGISTRO_ABATE", N(10)}, {"BANDA", V(1)}, {"ID_DESTINO_ABATE", N(10)}},
              {"ID_REGISTRO_ABATE", "BANDA", "ID_DESTINO_ABATE"}),
        table("QUIRA_PEC", "HISTORICO_ANOMALIA",
              {{"ID_HISTORICO_ANOMALIA", N(10)},
               {"ID_REGISTRO_ABATE", N(10)},
               {"PONTO_CONTROLE", V(10)},
               {"BANDA", V(1)},
               {"CODIGO_ANOMALIA", V(10)},
               {"DATA_REGISTRO", D}},
              {"ID_HISTORICO_ANOMALIA"}, {{"ID_REGISTRO_ABATE", "PONTO_CONTROLE", "ID_HISTORICO_ANOMALIA"}}),
        table("QUIRA", "USUARIO_EMPRESA", {{"USUARIO", V(30)}, {"CODIGO_EMPRESA", N(4)}},
              {"USUARIO", "CODIGO_EMPRESA"}),
    };
}

TableDef dual() {
    // The empty schema makes sqliteName() return plain DUAL, and the empty key makes createTable
    // leave out the PRIMARY KEY clause. Its single row is added by statementsOf.
    TableDef def = table("", "DUAL", {{"DUMMY", V(1)}}, {});
    def.requiresRole = false;
    return def;
}

// Oracle's staging table is shared and keyed; here each session gets its own temporary copy,
// so two sessions staging under the same key never see each other's rows.
TableDef clausulaIn() {
    // There is no key, so many rows can share one CHAVE, which is what the index looks up. All
    // columns are nullable, so a row may fill just one of the value columns.
    TableDef def =
        table("QUIRA", "CLAUSULA_IN", {{"CHAVE", N(6)}, {"NUMERO", N()}, {"DATA", D}, {"CARACTER", V(4000)}},
              {}, {{"CHAVE"}});
    // This flag moves the table from schemaStatements to sessionStatements and makes createTable
    // and createIndexes use the temp schema.
    def.sessionPrivate = true;
    return def;
}

// Overwrites the session's defaults, and later calls depend on it: setEmpresa takes its decimal
// character from the same settings. Text such as "7,0" is read with a decimal comma only after
// this has run; a new session starts with a point.
void setNlsParameters(SessionState& session, std::span<const Value>) {
    session.nls.dateFormat = "DD/MM/YYYY";
    session.nls.decimalCharacter = ',';
    session.nls.groupCharacter = '.';
}

// The company code is a NUMBER: text converts as Oracle converts it.
void setEmpresa(SessionState& session, std::span<const Value> arguments) {
    // An empty result means there is no number to use, which is where Null, DateTime and Blob
    // values end. Whole and floating-point values both become double, so 7 and 7.0 select the same
    // company.
    const auto number = [&](const Value& value) -> std::optional<double> {
        if (const auto* whole = std::get_if<std::int64_t>(&value))
            return static_cast<double>(*whole);
        if (const auto* real = std::get_if<double>(&value))
            return *real;
        if (const auto* text = std::get_if<std::string>(&value)) {
            // Text that cannot be converted throws here rather than returning empty, so the caller
            // gets the more specific message.
            const auto converted = dialect::Decimal::fromText(*text, session.nls.decimalCharacter);
            if (!converted) {
                throw DatabaseError("ORA-06502",
                                    "PL/SQL: numeric or value error: character to number conversion error");
            }
            return converted->toDouble();
        }
        return std::nullopt;
    };
    // The count is tested before front() is called, since that needs a non-empty span. A wrong
    // count and a NULL argument both end in the error below.
    const auto company = arguments.size() == 1 ? number(arguments.front()) : std::nullopt;
    if (!company)
        throw DatabaseError("ORA-06502", "PL/SQL: numeric or value error");
    // Assigned last, so a call that throws leaves the previously chosen company in place.
    session.company = *company;
}

// One count fills both the minimum and the maximum, so a procedure takes an exact number of
// arguments. The SQLite name stays empty because the work is done by body.
RoutineDef procedure(std::string qualifiedName, int arguments, ProcedureBody body) {
    RoutineDef def;
    def.qualifiedName = std::move(qualifiedName);
    def.minArguments = arguments;
    def.maxArguments = arguments;
    def.isProcedure = true;
    def.body = std::move(body);
    return def;
}

// Leaves body empty and isProcedure false. Code that runs a routine must test isProcedure first,
// because calling an empty std::function throws.
RoutineDef function(std::string qualifiedName, std::string sqliteName, int minArguments, int maxArguments,
                    ColumnType resultType) {
    RoutineDef def;
    def.qualifiedName = std::move(qualifiedName);
    def.sqliteName = std::move(sqliteName);
    def.minArguments = minArguments;
    def.maxArguments = maxArguments;
    def.resultType = resultType;
    return def;
}

// Doubles any quote inside the name, so a"b becomes "a""b". The outer quotes are needed for names
// like QUIRA_PEC.DIA, whose dot SQLite would otherwise read as separating a schema from a table.
std::string quoted(std::string_view identifier) {
    std::string text = "\"";
    for (const char c : identifier) {
        text += c;
        if (c == '"')
            text += '"';
    }
    return text + '"';
}

// Keeps the given order, which counts for both keys and indexes: USUARIO_EMPRESA's key gives
// "USUARIO", "CODIGO_EMPRESA". An empty list gives empty text.
std::string columnList(const std::vector<std::string>& columns) {
    std::string text;
    for (const auto& column : columns) {
        if (!text.empty())
            text += ", ";
        text += quoted(column);
    }
    return text;
}

// Precision, scale and size play no part, so N(10) and N(4, 2) both give NUMERIC. The affinities
// differ for whole values: NUMERIC stores 2.0 as the integer 2, while REAL returns a midnight date
// as floating point.
const char* sqliteType(const ColumnType& type) {
    switch (type.kind) {
        case ColumnKind::Integer:
        case ColumnKind::Decimal:
            return "NUMERIC";
        case ColumnKind::Text:
            return "TEXT";
        case ColumnKind::DateTime:
            return "REAL";
        case ColumnKind::Binary:
            return "BLOB";
    }
    // Reached only when kind holds none of the listed values. With no default case, a compiler can
    // warn when a new ColumnKind is not handled above.
    throw DatabaseError("ORA-00902", "invalid datatype");
}

// DIA gives CREATE TABLE "QUIRA_PEC.DIA" ("ID_DIA" NUMERIC NOT NULL, "NUMERO_DIA" TEXT,
// "DATA_EMISSAO" REAL, PRIMARY KEY ("ID_DIA")). A NUMERIC key is not an alias for SQLite's rowid,
// so an insert must supply its value.
std::string createTable(const TableDef& def) {
    // A TEMP table belongs to one connection, so this form has to be run on the connection that
    // will use it.
    std::string text = def.sessionPrivate ? "CREATE TEMP TABLE " : "CREATE TABLE ";
    text += quoted(def.sqliteName()) + " (";
    for (std::size_t i = 0; i < def.columns.size(); ++i) {
        const auto& column = def.columns[i];
        if (i > 0)
            text += ", ";
        text += quoted(column.name) + " " + sqliteType(column.type);
        if (!column.nullable)
            text += " NOT NULL";
    }
    // DUAL and CLAUSULA_IN have no key, and an empty PRIMARY KEY () would be a syntax error.
    if (!def.primaryKey.empty())
        text += ", PRIMARY KEY (" + columnList(def.primaryKey) + ")";
    return text + ")";
}

// Columns an index of the embedded file carries after its keys, so that the lookups the report's detail
// statement makes once per reading (its readings of an opening's side, their slaughter records) and the
// anomaly routine's lookup by record never read the table behind the index: the plant's numeric keys are
// not SQLite row ids, so each such read is a second search, of the table's own tree. SQLite has no INCLUDE,
// so the carried columns are keys too, after the real ones: rows of one key come out in their order rather
// than the table's, an order that Oracle does not promise either and that no statement of the report needs.
// Keys that are not one of the table's indexes make an index of their own (the slaughter record's key,
// which only its primary key indexes). Files made before have the narrower indexes and read the same rows.
struct CoveringIndex {
    std::string_view table;  // SCHEMA.NAME
    std::vector<std::string> keys;
    std::vector<std::string> carried;
};

const std::vector<CoveringIndex>& coveringIndexes() {
    static const std::vector<CoveringIndex> indexes{
        {"QUIRA_PEC.HISTORICO_ABERTURA_CAMARA_ITEM",
         {"ID_HISTORICO_ABERTURA_CAMARA", "BANDA"},
         {"ID_REGISTRO_ABATE", "VALOR_PH", "RESULTADO_CLASSIFICACAO"}},
        {"QUIRA_PEC.REGISTRO_ABATE",
         {"ID_REGISTRO_ABATE"},
         {"CODIGO_EMPRESA", "ID_LOTE_ABATE", "ID_TIPIFICACAO", "RESULTADO_CLASSIFICACAO", "PROCEDENCIA_PH",
          "PROCEDENCIA_PH_B", "ID_DIA", "SEQUENCIA_ABATE", "NUMERO_BRINCO"}},
        {"QUIRA_PEC.HISTORICO_ANOMALIA",
         {"ID_REGISTRO_ABATE", "PONTO_CONTROLE", "ID_HISTORICO_ANOMALIA"},
         {"CODIGO_ANOMALIA", "BANDA"}},
    };
    return indexes;
}

// An index of a temporary table must live in the temp schema, named there explicitly. Named by its keys, so
// that an index carrying columns has the name the narrower index of files made before has.
std::string createIndex(const TableDef& def, const Index& keys, const std::vector<std::string>& carried) {
    std::string name = def.sqliteName() + ".";
    for (std::size_t i = 0; i < keys.size(); ++i)
        name += (i > 0 ? "_" : "") + keys[i];
    Index columns = keys;
    columns.insert(columns.end(), carried.begin(), carried.end());
    return "CREATE INDEX " + std::string(def.sessionPrivate ? "temp." : "") + quoted(name) + " ON " +
           quoted(def.sqliteName()) + " (" + columnList(columns) + ")";
}

std::vector<std::string> createIndexes(const TableDef& def) {
    std::vector<const CoveringIndex*> covering;
    for (const auto& index : coveringIndexes()) {
        if (index.table == def.sqliteName())
            covering.push_back(&index);
    }
    std::vector<std::string> statements;
    for (const auto& keys : def.indexes) {
        const auto found = std::find_if(covering.begin(), covering.end(),
                                        [&](const CoveringIndex* index) { return index->keys == keys; });
        if (found == covering.end()) {
            statements.push_back(createIndex(def, keys, {}));
        } else {
            statements.push_back(createIndex(def, keys, (*found)->carried));
            covering.erase(found);
        }
    }
    for (const CoveringIndex* index : covering)
        statements.push_back(createIndex(def, index->keys, index->carried));
    return statements;
}

// The statements must be run in list order, because a table's indexes and DUAL's row need the
// table to exist.
std::vector<std::string> statementsOf(const Catalog& catalog, bool sessionPrivate) {
    std::vector<std::string> statements;
    for (const auto& def : catalog.tables()) {
        // Since the flag is either true or false, a table lands in exactly one of the two lists.
        if (def.sessionPrivate != sessionPrivate)
            continue;
        // The DDL has no IF NOT EXISTS, so running the list again where the tables already exist
        // fails.
        statements.push_back(createTable(def));
        const auto indexes = createIndexes(def);
        statements.insert(statements.end(), indexes.begin(), indexes.end());
        // A query on DUAL returns one row per row stored, so exactly one is inserted; an empty
        // table would make such queries return nothing.
        if (def.schema.empty() && def.name == "DUAL") {
            statements.push_back("INSERT INTO " + quoted(def.sqliteName()) + " VALUES ('X')");
        }
    }
    return statements;
}

}  // namespace

// findTable returns the first match, so a schema and name pair must appear only once across these
// groups.
std::vector<TableDef> plantTables() {
    std::vector<TableDef> tables{dual()};
    // The order of the groups is free as far as the DDL goes, because createTable writes no
    // references between tables.
    for (const auto& group : {referenceTables(), slaughterTables(), routineDataTables()}) {
        tables.insert(tables.end(), group.begin(), group.end());
    }
    tables.push_back(clausulaIn());
    return tables;
}

// The numbers are the minimum and maximum argument counts: CONCATENA_DESTINO takes one or two,
// GET_EMPRESA none. Each SQLite name is the qualified name in lower case with underscores for
// dots; both are written by hand, so change them together.
std::vector<RoutineDef> plantRoutines() {
    return {
        procedure("QUIRA.SET_NLS_PARAMETERS", 0, setNlsParameters),
        procedure("QUIRA.PKG_QUIRA.SET_EMPRESA", 1, setEmpresa),
        function("QUIRA.PKG_QUIRA.GET_EMPRESA", "quira_pkg_quira_get_empresa", 0, 0, N()),
        function("QUIRA.PERMISSAO_EMPRESA", "quira_permissao_empresa", 1, 1, N(1)),
        function("QUIRA.DIFERENCA_DATA_HORA", "quira_diferenca_data_hora", 2, 2, N()),
        function("QUIRA.HORAS", "quira_horas", 1, 1, N()),
        function("QUIRA_PEC.PKG_DESTINO_ABATE.CONCATENA_DESTINO",
                 "quira_pec_pkg_destino_abate_concatena_destino", 1, 2, V(4000)),
        function("QUIRA_PEC.PKG_HISTORICO_ANOMALIA.CONCATENA_ANOMALIAS_PONTO_CTRL",
                 "quira_pec_pkg_historico_anomalia_concatena_anomalias_ponto_ctrl", 5, 5, V(4000)),
        function("QUIRA_PEC.PKG_LOTE_ABATE.NOME_PECUARISTA_LOTE",
                 "quira_pec_pkg_lote_abate_nome_pecuarista_lote", 1, 1, V(60)),
        function("QUIRA_PEC.PKG_LOTE_ABATE.PROPRIEDADE_RURAL_LOTE",
                 "quira_pec_pkg_lote_abate_propriedade_rural_lote", 1, 1, V(200)),
    };
}

const Catalog& Catalog::plant() {
    // Built on the first call, with concurrent first callers waiting for it to finish. It then
    // lives until the program ends, so pointers found through it stay valid.
    static const Catalog catalog(plantTables(), plantRoutines());
    return catalog;
}

// Covers the tables that sessions share, including DUAL with its row.
std::vector<std::string> schemaStatements(const Catalog& catalog) {
    return statementsOf(catalog, false);
}

// Currently yields CLAUSULA_IN and its index. They vanish with the connection, so every new
// session connection needs these statements run again.
std::vector<std::string> sessionStatements(const Catalog& catalog) {
    return statementsOf(catalog, true);
}

}  // namespace plantdb::catalog
