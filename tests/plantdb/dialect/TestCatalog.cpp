/*
 * Builds by hand the schema that the SQLite translation tests resolve their names against. Short
 * helpers produce column types and fill in table and routine definitions; two lists are made from
 * them, and both go into one Catalog, constructed on the first call of the accessor and shared by
 * its callers from then on. The details carry weight: column order, declared sizes, NOT NULL
 * flags, keys and argument ranges all show in the expected SQL of TranslationTableTest.cpp, so a
 * change to an existing definition can alter the text of rows that seem to have nothing to do with
 * it.
 */
#include "tests/plantdb/dialect/TestCatalog.h"

namespace plantdb::dialect::test {
namespace {

using catalog::RoutineDef;
using catalog::TableDef;

// With the scale left out the column holds whole numbers; n(7, 2), as PESO has it, allows five
// digits before the point and two after it. Precision and scale can reach the SQL: CHAVE is n(6),
// and a parameter inserted into it is expected as ora_number_column(?, 6, 0).
ColumnType n(int precision, int scale = 0) {
    return ColumnType::number(precision, scale);
}
// The size can end up in the translated text: DESCRICAO of CAMARA is v(60), so an UPDATE that
// assigns a concatenation to it is expected to wrap the value in ora_text_column with 60 as the
// limit.
ColumnType v(int size) {
    return ColumnType::varchar2(size);
}
// A column of this type makes the translator convert what it is compared with: l.data =
// '15/12/2026' is expected with ora_as_date around the literal.
ColumnType d() {
    return ColumnType::date();
}

// Takes its arguments by value and moves them into the definition, so a caller may pass
// temporaries without a further copy. Leaving out the key gives an empty list, meaning that none
// is declared. Flags outside this parameter list, such as requiresRole and sessionPrivate, keep
// the defaults of TableDef, and a caller that needs another value sets it on the result.
TableDef table(std::string schema, std::string name, std::vector<catalog::ColumnDef> columns,
               std::vector<std::string> primaryKey = {}) {
    TableDef def;
    def.schema = std::move(schema);
    def.name = std::move(name);
    // The order given here is the order in which a star is spelt out and in which an INSERT
    // without a column list assigns its values: VALUES (1, 2.5, NULL, '') fills CHAVE, NUMERO,
    // DATA and CARACTER of the staging table.
    def.columns = std::move(columns);
    // The key matters for counted rows: DESTINO_ABATE declares ID_DESTINO_ABATE, and the
    // CountedRows case groups the joined rows by that column and then reads the table again
    // through it.
    def.primaryKey = std::move(primaryKey);
    return def;
}

// A third value of false in a column entry declares it NOT NULL, which the Nvl rows depend on:
// NVL(R.ID_LOTE_ABATE, 0) becomes the bare column, while NVL(R.PESO, 0) keeps its ifnull because
// PESO may be NULL. Being listed in a primary key is a separate declaration: ID_DESTINO_ABATE is
// the key of its table yet has no such flag.
std::vector<TableDef> tables() {
    // The empty schema is why the expected text names this table plain "DUAL", where the others
    // carry a prefix, as in "QUIRA_MAT.CAMARA".
    TableDef dual = table("", "DUAL", {{"DUMMY", v(1)}});
    dual.requiresRole = false;
    TableDef clausulaIn =
        table("QUIRA", "CLAUSULA_IN",
              {{"CHAVE", n(6)}, {"NUMERO", ColumnType::number()}, {"DATA", d()}, {"CARACTER", v(4000)}});
    // This flag is what places the table in SQLite's temp schema: the expected SQL says
    // temp."QUIRA.CLAUSULA_IN", while tables without it are printed with no schema in front.
    clausulaIn.sessionPrivate = true;
    // The braced list copies the two named tables into the vector, so their flags have to be set
    // before this point; a change to dual or clausulaIn made later would not reach the result.
    return {
        dual,
        table("QUIRA_PEC", "REGISTRO_ABATE",
              {{"ID_REGISTRO_ABATE", n(10), false},
               {"CODIGO_EMPRESA", n(4)},
               {"ID_LOTE_ABATE", n(10), false},
               {"SEQUENCIA_ABATE", n(6)},
               {"NUMERO_BRINCO", v(20)},
               {"DATA_ABATE", d()},
               {"RESULTADO_CLASSIFICACAO", v(2)},
               {"PROCEDENCIA_PH", n(10)},
               {"PESO", n(7, 2)}}),
        table("QUIRA_PEC", "LOTE_ABATE",
              {{"ID_LOTE_ABATE", n(10), false},
               {"SEQUENCIA", n(4)},
               {"DATA", d()},
               {"ID_DESTINO_ABATE", n(10)}},
              {"ID_LOTE_ABATE"}),
        table("QUIRA_PEC", "DESTINO_ABATE",
              {{"ID_DESTINO_ABATE", n(10)},
               {"SIGLA", v(10)},
               {"DESCRICAO", v(60)},
               {"PRIORIDADE", n(4)},
               {"ATIVO", n(1)},
               {"MINIMO_PH", n(4, 2)}},
              {"ID_DESTINO_ABATE"}),
        table("QUIRA_MAT", "CAMARA", {{"ID_CAMARA", n(10)}, {"CODIGO_CAMARA", n(6)}, {"DESCRICAO", v(60)}}),
        clausulaIn,
    };
}

// The qualified name is what a statement is matched by, whatever its case:
// quira.pkg_quira.get_empresa in lower case finds the entry written here in capitals. The SQLite
// name is what is printed instead, always followed by parentheses in the expected rows, even where
// the Oracle text has none. Equal bounds mean a fixed number of arguments; 1 and 2, as for
// CONCATENA_DESTINO, make the second one optional.
RoutineDef function(std::string name, std::string sqliteName, int minArguments, int maxArguments,
                    ColumnType resultType) {
    RoutineDef routine;
    routine.qualifiedName = std::move(name);
    routine.sqliteName = std::move(sqliteName);
    routine.minArguments = minArguments;
    routine.maxArguments = maxArguments;
    routine.resultType = resultType;
    return routine;
}

// A procedure takes an exact number of arguments, so one value fills both bounds. Its SQLite name
// and result type stay at the defaults of RoutineDef, since it is given neither.
RoutineDef procedure(std::string name, int arguments) {
    RoutineDef routine;
    routine.qualifiedName = std::move(name);
    routine.minArguments = arguments;
    routine.maxArguments = arguments;
    // This is what tells a procedure from a function in the list; function() leaves the flag at
    // its default.
    routine.isProcedure = true;
    return routine;
}

// Both forms of CONCATENA_DESTINO are needed by the RoutineViews rows: the call with one argument
// and the call with 'A' added are different texts, so their views are materialized separately,
// while two views with the same call share one.
std::vector<RoutineDef> routines() {
    return {
        function("QUIRA.PKG_QUIRA.GET_EMPRESA", "quira_pkg_quira_get_empresa", 0, 0, n(0)),
        function("QUIRA_PEC.PKG_DESTINO_ABATE.CONCATENA_DESTINO",
                 "quira_pec_pkg_destino_abate_concatena_destino", 1, 2, v(4000)),
        function("QUIRA.HORAS", "quira_horas", 1, 1, n(0)),
        procedure("QUIRA.PKG_QUIRA.SET_EMPRESA", 1),
        procedure("QUIRA.SET_NLS_PARAMETERS", 0),
    };
}

}  // namespace

// Returns a reference to an object that lives until the program ends, so a caller may hold on to
// it without owning it. It is const, which keeps one test from changing the schema seen by the
// next.
const catalog::Catalog& testCatalog() {
    // A function-local static is built once, on the first call, and the language makes that
    // construction safe against concurrent first calls. It also avoids depending on the order in
    // which globals of different source files are initialized.
    static const catalog::Catalog catalog(tables(), routines());
    return catalog;
}

}  // namespace plantdb::dialect::test
