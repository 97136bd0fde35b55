/*
 * Builds the data of a table-driven test: the rows to plant, then tables of Oracle statements,
 * each with its bound values and the rows or ORA- code it must give. plantStatements comes first,
 * since the expected rows are worked out by hand from those inserts; a change to a planted value
 * can alter expectations in several tables. Most tables suppose a session with decimal comma,
 * group dot and DD/MM/YYYY dates, while newSessionRows supposes a session with decimal point and
 * DD-MON-RR dates, so the two kinds cannot share session settings. The PrintTo overloads follow
 * GoogleTest's printing hook and shape its failure messages.
 */
#include "tests/plantdb/dialect/SemanticRowsCases.h"

namespace plantdb {

// Prints the alternative held together with its type, so that an expected 2 and an actual 2.0 can
// be told apart in a failure: the first shows as "2 (integer)", the second as "2 (double)". Text
// goes in quotes, which makes leading and trailing blanks visible, as in ' 05'. It is declared in
// plantdb, beside the value types, where argument-dependent lookup can reach it.
void PrintTo(const Value& value, std::ostream* os) {
    // One generic lambda serves all the alternatives and is instantiated once for each. The final
    // else takes whatever the earlier branches do not name and labels it an integer unless it is a
    // double, so a new alternative in Value needs a branch of its own here.
    std::visit(
        [&](const auto& v) {
            using V = std::decay_t<decltype(v)>;
            // The choice has to be made at compile time: with a plain if, the last branch's stream
            // insertion would also have to compile for Null, DateTime and Blob. A date prints as
            // its day count, with the time of day in the fraction, and a blob prints without its
            // contents.
            if constexpr (std::is_same_v<V, Null>) {
                *os << "NULL";
            } else if constexpr (std::is_same_v<V, DateTime>) {
                *os << "date " << v.days;
            } else if constexpr (std::is_same_v<V, Blob>) {
                *os << "blob";
            } else if constexpr (std::is_same_v<V, std::string>) {
                *os << '\'' << v << '\'';
            } else {
                *os << v << (std::is_same_v<V, double> ? " (double)" : " (integer)");
            }
        },
        value);
}

namespace test {

// Names a failing case by its statement alone; the bound values and the expected rows are left
// out. Two cases with the same SQL and different bound values would therefore print alike.
void PrintTo(const RowsCase& row, std::ostream* os) {
    *os << row.oracle;
}

// The same form as for RowsCase, so that both kinds of case are found in a log by searching for
// their SQL.
void PrintTo(const ErrorCase& row, std::ostream* os) {
    *os << row.oracle;
}

namespace {

// Stands for Oracle's NULL in the expected rows, and for empty text as well, because Oracle makes
// no difference between the two: TRIM('  ') is expected as null, not as text of length zero.
const Value null = Null{};
// Builds the std::string first, so the value holds text and not a pointer. The literal must end in
// a zero byte and must not be null, as std::string's constructor requires.
Value text(const char* value) {
    return std::string(value);
}
// The 64-bit parameter settles which alternative is held, where a bare int literal might also
// convert to double. It also leaves room for 2147483648, which functionsRows expects from
// 2147483647 + 1. Fractional results are written in the tables as plain double literals, such as
// 3.5.
Value integer(std::int64_t value) {
    return value;
}
// The time defaults to midnight, which is what a date model without time elements gives;
// date(2026, 12, 15, 14, 5) is five past two in the afternoon of that day.
Value date(int year, int month, int dayOfMonth, int hour = 0, int minute = 0, int second = 0) {
    return DateTime::fromParts(year, month, dayOfMonth, hour, minute, second);
}

}  // namespace

// Gives midnight of the day as the bare day count that DateTime holds, for callers that build a
// DateTime themselves, as datesRows does for a bound value. Unlike the helpers above it has
// external linkage, so other files can call it.
double day(int year, int month, int dayOfMonth) {
    return DateTime::fromParts(year, month, dayOfMonth).days;
}

// Every date is written with an explicit TO_DATE model, so the inserts mean the same under either
// session's date format. The lots go in before the orders and destinations they refer to, an order
// that a foreign key checked at each insert would refuse.
std::vector<std::string> plantStatements() {
    // The gaps are as important as the values. Lot 10 goes to EU and lot 20 has no destination,
    // which gives outer joins a missing side. EU has priority 2, CN priority 1 and MI none; CN
    // alone is inactive. Lot 1 leads through order 1 to 'abel' and lot 2 through order 2 to
    // 'Bruno'. The nine names mix upper case, lower case and accented initials, so that byte order
    // differs from dictionary order.
    return {
        "INSERT INTO QUIRA_PEC.LOTE_ABATE (ID_LOTE_ABATE, ID_ORDEM_COMPRA_GADO, SEQUENCIA, DATA, "
        "ID_DESTINO_ABATE) VALUES (1, 1, 10, TO_DATE('15/12/2026', 'DD/MM/YYYY'), 100)",
        "INSERT INTO QUIRA_PEC.LOTE_ABATE (ID_LOTE_ABATE, ID_ORDEM_COMPRA_GADO, SEQUENCIA, DATA, "
        "ID_DESTINO_ABATE) VALUES (2, 2, 20, TO_DATE('16/12/2026', 'DD/MM/YYYY'), NULL)",
        "INSERT INTO QUIRA_PEC.ORDEM_COMPRA_GADO (ID_ORDEM_COMPRA_GADO, ID_ENTIDADE_PECUARISTA) VALUES (1, "
        "1)",
        "INSERT INTO QUIRA_PEC.ORDEM_COMPRA_GADO (ID_ORDEM_COMPRA_GADO, ID_ENTIDADE_PECUARISTA) VALUES (2, "
        "2)",
        "INSERT INTO QUIRA_PEC.DESTINO_ABATE (ID_DESTINO_ABATE, SIGLA, DESCRICAO, TIPO_DESTINO, PRIORIDADE, "
        "ATIVO) VALUES (100, 'EU', 'União Europeia', 'P', 2, 1)",
        "INSERT INTO QUIRA_PEC.DESTINO_ABATE (ID_DESTINO_ABATE, SIGLA, DESCRICAO, TIPO_DESTINO, PRIORIDADE, "
        "ATIVO) VALUES (200, 'CN', 'China', 'P', 1, 0)",
        "INSERT INTO QUIRA_PEC.DESTINO_ABATE (ID_DESTINO_ABATE, SIGLA, DESCRICAO, TIPO_DESTINO, PRIORIDADE, "
        "ATIVO) VALUES (300, 'MI', 'Mercado interno', 'X', NULL, 1)",
        "INSERT INTO QUIRA_VEN.ENTIDADE (ID_ENTIDADE, CODIGO_ENTIDADE, NOME, TIPO_PESSOA) VALUES (1, 1, "
        "'abel', 'F')",
        "INSERT INTO QUIRA_VEN.ENTIDADE (ID_ENTIDADE, CODIGO_ENTIDADE, NOME, TIPO_PESSOA) VALUES (2, 2, "
        "'Bruno', 'F')",
        "INSERT INTO QUIRA_VEN.ENTIDADE (ID_ENTIDADE, CODIGO_ENTIDADE, NOME, TIPO_PESSOA) VALUES (3, 3, "
        "'Érica', 'F')",
        "INSERT INTO QUIRA_VEN.ENTIDADE (ID_ENTIDADE, CODIGO_ENTIDADE, NOME, TIPO_PESSOA) VALUES (4, 4, "
        "'Fábio', 'F')",
        "INSERT INTO QUIRA_VEN.ENTIDADE (ID_ENTIDADE, CODIGO_ENTIDADE, NOME, TIPO_PESSOA) VALUES (5, 5, "
        "'elza', 'F')",
        "INSERT INTO QUIRA_VEN.ENTIDADE (ID_ENTIDADE, CODIGO_ENTIDADE, NOME, TIPO_PESSOA) VALUES (6, 6, "
        "'Ana', 'F')",
        "INSERT INTO QUIRA_VEN.ENTIDADE (ID_ENTIDADE, CODIGO_ENTIDADE, NOME, TIPO_PESSOA) VALUES (7, 7, "
        "'Ângela', 'F')",
        "INSERT INTO QUIRA_VEN.ENTIDADE (ID_ENTIDADE, CODIGO_ENTIDADE, NOME, TIPO_PESSOA) VALUES (8, 8, "
        "'ana', 'F')",
        "INSERT INTO QUIRA_VEN.ENTIDADE (ID_ENTIDADE, CODIGO_ENTIDADE, NOME, TIPO_PESSOA) VALUES (9, 9, "
        "'Zebu Agro', 'J')",
    };
}

// Each entry gives the statement, its bound values and the expected rows in order, one inner list
// per row and one value per column. The company and user test counts 1 only in a session whose
// company is 7 and whose user is RELATORIO, so both must be set before this table runs.
std::vector<RowsCase> expressionsRows() {
    // DECODE takes the first search value that matches, so 2 gives 'dois' and not 'outro dois',
    // and it gives NULL when nothing matches and no default is written. It also holds NULL equal
    // to NULL, unlike the = operator: MI, without priority, gives 'sem' and 'igual'. With
    // PRIORIDADE + 1, EU has 2 + 1 = 3 and gives 'tres'. SUBSTR from position 0 reads as from 1.
    // LIKE heeds case, so 'c%' does not find 'China', while the underscore in 'Uni_o%' stands for
    // the single letter ã.
    return {
        // The session's numeric characters are ",." after SET_NLS_PARAMETERS.
        {"SELECT 'a' || NULL || 1.5 || '' || 7 X FROM DUAL", {}, {{text("a1,57")}}},
        {"SELECT 7 / 2 X FROM DUAL", {}, {{3.5}}},
        {"SELECT DECODE(NULL, NULL, 'nulo', 'outro') X, DECODE(2, 1, 'um', 2, 'dois', 2, 'outro dois') Y, "
         "DECODE(3, 1, 'um') Z FROM DUAL",
         {},
         {{text("nulo"), text("dois"), null}}},
        {"SELECT SIGLA, DECODE(PRIORIDADE, NULL, 'sem', 'com') A, DECODE(PRIORIDADE, PRIORIDADE, "
         "'igual') B "
         "FROM QUIRA_PEC.DESTINO_ABATE ORDER BY SIGLA",
         {},
         {{text("CN"), text("com"), text("igual")},
          {text("EU"), text("com"), text("igual")},
          {text("MI"), text("sem"), text("igual")}}},
        // The operand of a DECODE evaluated once may be NULL and meet a NULL search value.
        {"SELECT SIGLA, DECODE(PRIORIDADE + 1, NULL, 'sem', 3, 'tres', 'outra') P FROM "
         "QUIRA_PEC.DESTINO_ABATE "
         "ORDER BY SIGLA",
         {},
         {{text("CN"), text("outra")}, {text("EU"), text("tres")}, {text("MI"), text("sem")}}},
        {"SELECT NVL('', 'vazio') X, SUBSTR('abcdef', 0, 2) Y FROM DUAL WHERE '' IS NULL",
         {},
         {{text("vazio"), text("ab")}}},
        {"SELECT COUNT(*) N FROM DUAL WHERE QUIRA.PKG_QUIRA.GET_EMPRESA = 7 AND USER = 'RELATORIO'",
         {},
         {{integer(1)}}},
        {"SELECT SIGLA FROM QUIRA_PEC.DESTINO_ABATE WHERE DESCRICAO LIKE 'c%' OR DESCRICAO LIKE 'Uni_o%'",
         {},
         {{text("EU")}}}};
}

// Where text meets a number, the text converts to a number; DECODE converts to the type of its
// first search value.
std::vector<RowsCase> conversionsRows() {
    // In DECODE('x', 'y', 1, 2, 2) the first search value is text, so 2 is compared as '2' and
    // nothing fails; read as a number, 'x' would be an error. The count for '8' > 9 is 0 because 8
    // is compared as a number, where an engine that ranks any text above any number, as SQLite
    // does, would count 1. In DECODE(3, 1, 7, 2, 'x', ' 9 ') the unreached 'x' is not converted,
    // and the default becomes 9 with its blanks dropped. Lot 20's default '01/01/2027' becomes a
    // DATE because the first result is one.
    return {
        {"SELECT DECODE('1', 1, 'match', 'no') A, DECODE(1, '1', 'texto') B, DECODE('x', 'y', 1, 2, 2) C, "
         "CASE WHEN '0' = 0 THEN 'zero' ELSE 'outro' END D FROM DUAL",
         {},
         {{text("match"), text("texto"), null, text("zero")}}},
        // Every result converts to the type of the first; a NULL first result is text.
        {"SELECT DECODE(1, 1, 'um', 2) A, DECODE(2, 1, 'um', 2.5) B, DECODE(2, 1, NULL, 0) C, DECODE(2, 1, "
         "7, "
         "'8') D, DECODE(3, 1, 7, 2, 'x', ' 9 ') E FROM DUAL",
         {},
         {{text("um"), text("2,5"), text("0"), integer(8), integer(9)}}},
        {"SELECT DECODE(SEQUENCIA, 10, DATA, '01/01/2027') A, DECODE(SEQUENCIA, 10, 'dia ' || SEQUENCIA, "
         "DATA) "
         "B FROM QUIRA_PEC.LOTE_ABATE ORDER BY SEQUENCIA",
         {},
         {{date(2026, 12, 15), text("dia 10")}, {date(2027, 1, 1), text("16/12/2026")}}},
        {"SELECT COUNT(*) N FROM DUAL WHERE '8' > 9", {}, {{integer(0)}}},
        {"SELECT COUNT(*) N FROM DUAL WHERE '10' IN (9, 10) AND ' 10 ' BETWEEN 9 AND 11 AND '1E1' = 10",
         {},
         {{integer(1)}}},
        {"SELECT SIGLA FROM QUIRA_PEC.DESTINO_ABATE WHERE :P = ID_DESTINO_ABATE + 0",
         {{"P", std::string("100")}},
         {{text("EU")}}},
        {"SELECT SIGLA FROM QUIRA_PEC.DESTINO_ABATE WHERE ID_DESTINO_ABATE + 0 IN (SELECT '200' FROM "
         "DUAL) OR '300' IN (SELECT ID_DESTINO_ABATE + 0 FROM DUAL) ORDER BY 1",
         {},
         {{text("CN")}, {text("MI")}}}};
}

// The order of the expected rows counts, and a missing priority sorts as Oracle sorts NULL: last
// when ascending, first when descending, which is why MI changes ends. In the (+) ATIVO = 0 case
// lot 10's destination EU is active, so the match is dropped, yet the lot stays with a NULL. In
// the EXISTS case the inner alias C hides the outer one, and the unqualified SIGLA is found in the
// outer table because the lots have no such column.
std::vector<RowsCase> queriesRows() {
    // Windows count before DISTINCT. Two lots by three destinations make 6 rows, so each priority
    // counts 2; running by SIGLA over the active ones, EU counts 2 and MI 4. With the two active
    // rows of X there are 12 rows: CN's sums 11 and 21 occur twice each, whereas MI's NULL sum
    // gathers 2 x 2 = 4. For X.PRIORIDADE >= D.PRIORIDADE, CN pairs with CN and EU, EU with itself
    // and MI with none, hence the total of 3. A count divided by 4 keeps its fraction: 1 / 4 is
    // 0.25.
    return {
        {"SELECT SIGLA FROM QUIRA_PEC.DESTINO_ABATE ORDER BY PRIORIDADE",
         {},
         {{text("CN")}, {text("EU")}, {text("MI")}}},
        {"SELECT SIGLA FROM QUIRA_PEC.DESTINO_ABATE ORDER BY PRIORIDADE DESC",
         {},
         {{text("MI")}, {text("EU")}, {text("CN")}}},
        {"SELECT L.SEQUENCIA, D.SIGLA FROM QUIRA_PEC.LOTE_ABATE L, QUIRA_PEC.DESTINO_ABATE D "
         "WHERE D.ID_DESTINO_ABATE (+) = L.ID_DESTINO_ABATE ORDER BY L.SEQUENCIA",
         {},
         {{integer(10), text("EU")}, {integer(20), null}}},
        // A (+) condition on a constant filters the joined rows, not the lots.
        {"SELECT L.SEQUENCIA, D.SIGLA FROM QUIRA_PEC.LOTE_ABATE L, QUIRA_PEC.DESTINO_ABATE D "
         "WHERE L.ID_DESTINO_ABATE = D.ID_DESTINO_ABATE (+) AND D.ATIVO (+) = 0 ORDER BY 1",
         {},
         {{integer(10), null}, {integer(20), null}}},
        {"SELECT C.SIGLA FROM QUIRA_PEC.DESTINO_ABATE C WHERE EXISTS (SELECT 1 FROM "
         "QUIRA_PEC.LOTE_ABATE C "
         "WHERE C.SEQUENCIA = 10 AND SIGLA = 'EU')",
         {},
         {{text("EU")}}},
        {"SELECT SIGLA FROM QUIRA_PEC.DESTINO_ABATE MINUS SELECT 'EU' FROM DUAL ORDER BY 1",
         {},
         {{text("CN")}, {text("MI")}}},
        {"SELECT SIGLA, COUNT(*) OVER (PARTITION BY ATIVO) / 4 N FROM QUIRA_PEC.DESTINO_ABATE ORDER "
         "BY SIGLA",
         {},
         {{text("CN"), 0.25}, {text("EU"), 0.5}, {text("MI"), 0.5}}},
        // The outer-joined item's condition names the first item, past one joined without condition.
        {"SELECT L.SEQUENCIA, X.SIGLA, D.SIGLA FROM QUIRA_PEC.LOTE_ABATE L, QUIRA_PEC.DESTINO_ABATE X, "
         "QUIRA_PEC.DESTINO_ABATE D WHERE D.ID_DESTINO_ABATE (+) = L.ID_DESTINO_ABATE AND X.SIGLA = 'MI' "
         "ORDER BY 1",
         {},
         {{integer(10), text("MI"), text("EU")}, {integer(20), text("MI"), null}}},
        // MAX of a partition column is the row's own value, NULL in the partition of NULLs; a window
        // ordered by its partition column counts its whole partition, not the rows up to the current one.
        {"SELECT SIGLA, MAX(PRIORIDADE) OVER (PARTITION BY PRIORIDADE) P, COUNT(*) OVER (PARTITION BY "
         "ATIVO ORDER BY ATIVO) N FROM QUIRA_PEC.DESTINO_ABATE ORDER BY SIGLA",
         {},
         {{text("CN"), integer(1), integer(1)},
          {text("EU"), integer(2), integer(2)},
          {text("MI"), null, integer(2)}}},
        // A window's count before DISTINCT removes the copies: every lot with every destination, the
        // partition of NULL priorities counted as one; the lot without destination in its own partition
        // of the outer join; a running count up to each SIGLA and its peers, not the whole partition.
        {"SELECT DISTINCT D.PRIORIDADE, COUNT(*) OVER (PARTITION BY D.PRIORIDADE) N FROM "
         "QUIRA_PEC.LOTE_ABATE L, QUIRA_PEC.DESTINO_ABATE D ORDER BY 1",
         {},
         {{integer(1), integer(2)}, {integer(2), integer(2)}, {null, integer(2)}}},
        {"SELECT DISTINCT D.SIGLA, COUNT(*) OVER (PARTITION BY D.SIGLA) N FROM QUIRA_PEC.LOTE_ABATE L, "
         "QUIRA_PEC.DESTINO_ABATE D WHERE L.ID_DESTINO_ABATE = D.ID_DESTINO_ABATE (+) ORDER BY 1",
         {},
         {{text("EU"), integer(1)}, {null, integer(1)}}},
        {"SELECT DISTINCT D.SIGLA, COUNT(*) OVER (PARTITION BY D.ATIVO ORDER BY D.SIGLA) N FROM "
         "QUIRA_PEC.DESTINO_ABATE D, QUIRA_PEC.LOTE_ABATE L ORDER BY 1",
         {},
         {{text("CN"), integer(2)}, {text("EU"), integer(2)}, {text("MI"), integer(4)}}},
        // Counts summed from the joined rows counted by the keys of the tables the select list reads: the
        // partition of NULL sums (every lot with the destination without priority, twice over the active
        // ones) in one; several windows over the same counted rows, one of them over every row; a count
        // beside another window, which reads every joined row as it stands.
        {"SELECT DISTINCT D.SIGLA, COUNT(*) OVER (PARTITION BY D.PRIORIDADE + L.SEQUENCIA) N FROM "
         "QUIRA_PEC.LOTE_ABATE L, QUIRA_PEC.DESTINO_ABATE D, QUIRA_PEC.DESTINO_ABATE X WHERE X.ATIVO = 1 "
         "ORDER BY 1",
         {},
         {{text("CN"), integer(2)}, {text("EU"), integer(2)}, {text("MI"), integer(4)}}},
        {"SELECT DISTINCT D.ATIVO, COUNT(*) OVER (PARTITION BY D.ATIVO) A, COUNT(*) OVER (PARTITION BY "
         "D.SIGLA) S, COUNT(*) OVER () T FROM QUIRA_PEC.DESTINO_ABATE D, QUIRA_PEC.DESTINO_ABATE X WHERE "
         "X.PRIORIDADE >= D.PRIORIDADE ORDER BY 1",
         {},
         {{integer(0), integer(2), integer(2), integer(3)},
          {integer(1), integer(1), integer(1), integer(3)}}},
        {"SELECT DISTINCT D.ATIVO, COUNT(*) OVER (PARTITION BY D.ATIVO) N, MIN(D.SIGLA) OVER (PARTITION BY "
         "D.ATIVO) M FROM QUIRA_PEC.LOTE_ABATE L, QUIRA_PEC.DESTINO_ABATE D ORDER BY 1",
         {},
         {{integer(0), integer(2), text("CN")}, {integer(1), integer(4), text("EU")}}},
        // A select list computed on the distinct rows of its columns: rows of columns that give the same
        // value are one row; a count of the joined rows before DISTINCT; an outer join's missing side.
        {"SELECT DISTINCT UPPER(SUBSTR(D.SIGLA, 3)) X FROM QUIRA_PEC.DESTINO_ABATE D", {}, {{null}}},
        {"SELECT DISTINCT NVL(D.SIGLA, '-') || D.ATIVO S, COUNT(*) OVER (PARTITION BY D.ATIVO) N FROM "
         "QUIRA_PEC.LOTE_ABATE L, QUIRA_PEC.DESTINO_ABATE D ORDER BY 1",
         {},
         {{text("CN0"), integer(2)}, {text("EU1"), integer(4)}, {text("MI1"), integer(4)}}},
        {"SELECT DISTINCT L.SEQUENCIA || '-' || D.SIGLA FROM QUIRA_PEC.LOTE_ABATE L, "
         "QUIRA_PEC.DESTINO_ABATE D "
         "WHERE L.ID_DESTINO_ABATE = D.ID_DESTINO_ABATE (+) ORDER BY 1",
         {},
         {{text("10-EU")}, {text("20-")}}},
        // The multi-selection dialog around the destination pick, searching "u" in upper case.
        {"SELECT T.*  FROM (\nselect 0 SEL, d.sigla \"Destino\", d.ativo from quira_pec.destino_abate d "
         "order by prioridade \n) T \n/* Clausula WHERE */\nWHERE UPPER(\"Destino\") LIKE :P1\n"
         "/* Clausula ORDER BY */\n AND ATIVO = 1 ",
         {{"p1", std::string("%U%")}},
         {{integer(0), text("EU"), integer(1)}}}};
}

// NVL left out where its value can never be NULL gives Oracle's rows; where an outer join or a
// union branch can make it NULL, it still applies.
std::vector<RowsCase> nvlRows() {
    // LOTE_ABATE's own id comes through as 1 and 2, but lot 20 has no joined destination, so its
    // second NVL must give 0. In the union the column is named by the first branch, while the NULL
    // comes from the second: ids 1 and 2, then destinations 100 and NULL, which turns into -1 and
    // sorts first. In the last case X.ID is 1 or 2, so each lot meets only its own id and appears
    // once; a fallback that applied there would let lots repeat.
    return {{"SELECT L.SEQUENCIA, NVL(L.ID_LOTE_ABATE, 0) A, NVL(D.ID_DESTINO_ABATE, 0) B "
             "FROM QUIRA_PEC.LOTE_ABATE L, QUIRA_PEC.DESTINO_ABATE D "
             "WHERE D.ID_DESTINO_ABATE (+) = L.ID_DESTINO_ABATE ORDER BY 1",
             {},
             {{integer(10), integer(1), integer(100)}, {integer(20), integer(2), integer(0)}}},
            {"SELECT NVL(X.ID, -1) ID FROM (SELECT ID_LOTE_ABATE ID FROM QUIRA_PEC.LOTE_ABATE "
             "UNION ALL SELECT ID_DESTINO_ABATE FROM QUIRA_PEC.LOTE_ABATE) X ORDER BY 1",
             {},
             {{integer(-1)}, {integer(1)}, {integer(2)}, {integer(100)}}},
            {"SELECT L.SEQUENCIA FROM (SELECT ID_LOTE_ABATE ID FROM QUIRA_PEC.LOTE_ABATE) X, "
             "QUIRA_PEC.LOTE_ABATE L WHERE L.ID_LOTE_ABATE = NVL(X.ID, L.ID_LOTE_ABATE) ORDER BY 1",
             {},
             {{integer(10)}, {integer(20)}}}};
}

// A DATE compared with text turns the text into a date by the session's format, whichever side the
// text stands on and whether it is written or bound. Joined to text, the DATE is written in that
// same format.
std::vector<RowsCase> datesRows() {
    // The placeholder :D is bound once as ":d" and once as "D", so a bound name has to be found
    // with or without its colon and in either case. The first holds a DateTime made from day(),
    // the second holds text; both must find lot 20.
    return {{"SELECT SEQUENCIA FROM QUIRA_PEC.LOTE_ABATE l WHERE l.data = '15/12/2026'", {}, {{integer(10)}}},
            {"SELECT SEQUENCIA FROM QUIRA_PEC.LOTE_ABATE l WHERE l.data = :D",
             {{":d", DateTime{day(2026, 12, 16)}}},
             {{integer(20)}}},
            {"SELECT SEQUENCIA FROM QUIRA_PEC.LOTE_ABATE l WHERE :D = l.data",
             {{"D", std::string("16/12/2026")}},
             {{integer(20)}}},
            {"SELECT 'Lote ' || SEQUENCIA || ' de ' || DATA X FROM QUIRA_PEC.LOTE_ABATE WHERE SEQUENCIA = 10",
             {},
             {{text("Lote 10 de 15/12/2026")}}}};
}

// The session's numeric characters are ",." and its date format DD/MM/YYYY.
std::vector<RowsCase> functionsRows() {
    // SUBSTR counts from the end for a negative start, gives NULL when the start lies outside the
    // text, as with -9 in six letters, and cuts fractions off: 2.9, 2.9 reads as 2, 2 and gives
    // 'bc'. LENGTH counts letters, so 'ação' is 4 though it takes 6 bytes in UTF-8. The bound -0.5
    // joined to 1 is '-,5' then '1', that is '-,51'. DATA + 1.5 is noon on the 16th, written
    // without its time. In '9,999.99' the comma and point are literal and stay so under the
    // decimal comma, whereas G and D follow the session.
    return {
        {"SELECT SUBSTR('abcdef', -2) A, SUBSTR('abc', 5) B, SUBSTR('abcdef', 2, 0) C, SUBSTR(12345, 2, 3) "
         "D, "
         "SUBSTR('abcdef', -9, 2) E FROM DUAL",
         {},
         {{text("ef"), null, null, text("234"), null}}},
        {"SELECT TRIM('  ') A, LTRIM('  x ') B, RTRIM(' x  ') C, LENGTH('ação') D FROM DUAL",
         {},
         {{null, text("x "), text(" x"), integer(4)}}},
        {"SELECT UPPER('ação') A, LOWER('ÉCRAN') B, REPLACE('banana', 'a') C, REPLACE('banana', NULL, 'x') D "
         "FROM DUAL",
         {},
         {{text("AÇÃO"), text("écran"), text("bnn"), text("banana")}}},
        {"SELECT '1,5' + 1 X, 2147483647 + 1 Y, 1 / 4 Z FROM DUAL", {}, {{2.5, integer(2147483648), 0.25}}},
        {"SELECT TO_CHAR(SYSDATE - SYSDATE) X, TO_CHAR(1.5) Y, 0.5 || '' Z, :P || 1 W FROM DUAL",
         {{"P", -0.5}},
         {{text("0"), text("1,5"), text(",5"), text("-,51")}}},
        {"SELECT TO_CHAR(DATA, 'DD/MM/YYYY HH24:MI') A, TO_CHAR(DATA + 1.5) B, TO_CHAR(DATA - "
         "TO_DATE('1/12/2026', "
         "'DD/MM/YYYY')) C, TO_CHAR(DATA + 1 / 24, 'HH24:MI:SS') D FROM QUIRA_PEC.LOTE_ABATE WHERE SEQUENCIA "
         "= 10",
         {},
         {{text("15/12/2026 00:00"), text("16/12/2026"), text("14"), text("01:00:00")}}},
        // The models the report's statements use, with the session's characters.
        {"SELECT TO_CHAR(5.8, 'FM999G999G999D90') A, TO_CHAR(1234.5, 'FM999G999G999D90') B, TO_CHAR(0.5, "
         "'FM999G999G999D90') C, TO_CHAR(5, '00') D, TO_CHAR(125, '0000') E, TO_CHAR(-26.505, 'fm999900d00') "
         "F FROM "
         "DUAL",
         {},
         {{text("5,80"), text("1.234,50"), text(",50"), text(" 05"), text(" 0125"), text("-26,51")}}},
        {"SELECT TO_CHAR(12345, '999') A, TO_CHAR(1E20, 'FM999G999G999D90') B, TO_CHAR(1234.5, '9,999.99') "
         "C, "
         "TO_CHAR('7', '00') D FROM DUAL",
         {},
         {{text("####"), text("###############"), text(" 1,234.50"), text(" 07")}}},
        {"SELECT SUBSTR('Câmara', 2, 3) A, SUBSTR('Inspeção', -3) B, SUBSTR('abcdef', 2.9, 2.9) C, "
         "SUBSTR('abc', 1, "
         "100) D, SUBSTR(0.5, 1, 1) E, SUBSTR('abc', -4) F, SUBSTR('abc', 1, NULL) G FROM DUAL",
         {},
         {{text("âma"), text("ção"), text("bc"), text("abc"), text(","), null, null}}},
        {"SELECT TO_CHAR(5, NULL) A, TO_CHAR('26,505', 'FM999900D00') B, TO_CHAR(' -1,5E2 ' + 0) C, "
         "TO_CHAR(',25' "
         "+ 0) D, TO_CHAR(NULL, '99') E FROM DUAL",
         {},
         {{null, text("26,51"), text("-150"), text(",25"), null}}},
        // Oracle's LIKE has no escape character unless one is written.
        {"SELECT COUNT(*) N FROM DUAL WHERE 'a\\b' LIKE 'a\\b' AND '10%' LIKE '10!%' ESCAPE '!' AND 'Ab' NOT "
         "LIKE 'a%'",
         {},
         {{integer(1)}}},
    };
}

// Reads text with a model and then writes dates with one. The two-digit years tie the table to the
// clock: 49 as 2049 and 50 as 1950 hold only while the current year lies between 2000 and 2049.
// The cases with missing parts take the month from SYSDATE inside the same statement, so they need
// no fixed date.
std::vector<RowsCase> dateModelRows() {
    // A 12-hour clock counts 12 as hour 0, so 12:05 a.m. and 12:05 without a marker are both
    // 00:05, and 02:05 PM is 2 + 12 = 14. The marker in the text decides, not the one in the
    // model: 'a.m.' is read under PM, and 00:05 is written 'am' under pm. MON also accepts a full
    // month name. On writing, MONTH fills nine places: 'DECEMBER' gets one blank, 'May' six before
    // the model's own blank, and 'SEPTEMBER' none. A quoted part of the model, such as "T", is
    // copied as it stands.
    return {
        {"SELECT TO_DATE('15-DEC-26', 'DD-MON-RR') X FROM DUAL", {}, {{date(2026, 12, 15)}}},
        {"SELECT TO_DATE('15-dec-1999', 'DD-MON-RR') X FROM DUAL", {}, {{date(1999, 12, 15)}}},
        // RR puts two digits in the century nearest to this year.
        {"SELECT TO_DATE('15-Dec-49', 'DD-MON-RR') X, TO_DATE('15-Dec-50', 'DD-MON-RR') Y FROM DUAL",
         {},
         {{date(2049, 12, 15), date(1950, 12, 15)}}},
        {"SELECT TO_DATE('15-DEC-26', 'DD-MON-YY') X, TO_DATE('15-DEC-26', 'DD-MON-RRRR') Y FROM DUAL",
         {},
         {{date(2026, 12, 15), date(2026, 12, 15)}}},
        {"SELECT TO_DATE('15-DECEMBER-26', 'DD-MON-RR') X FROM DUAL", {}, {{date(2026, 12, 15)}}},
        {"SELECT TO_DATE('December 15, 2026', 'MONTH DD, YYYY') X FROM DUAL", {}, {{date(2026, 12, 15)}}},
        {"SELECT TO_DATE('1/2/2026', 'DD/MM/YYYY') X FROM DUAL", {}, {{date(2026, 2, 1)}}},
        // Any punctuation or blanks in the text stand for a separator of the model.
        {"SELECT TO_DATE('15.12.2026', 'DD/MM/YYYY') X FROM DUAL", {}, {{date(2026, 12, 15)}}},
        {"SELECT TO_DATE('15 - 12 - 2026', 'DD-MM-YYYY') X FROM DUAL", {}, {{date(2026, 12, 15)}}},
        {"SELECT TO_DATE('  15/12/2026  ', 'DD/MM/YYYY') X FROM DUAL", {}, {{date(2026, 12, 15)}}},
        {"SELECT TO_DATE('20261215', 'YYYYMMDD') X FROM DUAL", {}, {{date(2026, 12, 15)}}},
        {"SELECT TO_DATE('2026-12-15', 'YYYY-MM-DD') X FROM DUAL", {}, {{date(2026, 12, 15)}}},
        {"SELECT TO_DATE('15/12/2026 14:05:09', 'DD/MM/YYYY HH24:MI:SS') X FROM DUAL",
         {},
         {{date(2026, 12, 15, 14, 5, 9)}}},
        {"SELECT TO_DATE('15/12/2026 02:05 PM', 'DD/MM/YYYY HH:MI AM') X FROM DUAL",
         {},
         {{date(2026, 12, 15, 14, 5)}}},
        {"SELECT TO_DATE('15/12/2026 12:05 a.m.', 'DD/MM/YYYY HH12:MI PM') X FROM DUAL",
         {},
         {{date(2026, 12, 15, 0, 5)}}},
        {"SELECT TO_DATE('15/12/2026 12:05', 'DD/MM/YYYY HH:MI') X FROM DUAL",
         {},
         {{date(2026, 12, 15, 0, 5)}}},
        {"SELECT TO_DATE('29/02/2024', 'DD/MM/YYYY') X FROM DUAL", {}, {{date(2024, 2, 29)}}},
        {"SELECT TO_DATE('15 de 12 2026', 'DD \"de\" MM YYYY') X FROM DUAL", {}, {{date(2026, 12, 15)}}},
        // What the model lacks: the statement's year and month, day 1, midnight.
        {"SELECT CASE WHEN TO_CHAR(TO_DATE('10:30', 'HH24:MI'), 'DD/MM/YYYY HH24:MI:SS') = '01/' || "
         "TO_CHAR(SYSDATE, 'MM/YYYY') || ' 10:30:00' THEN 'este mes' END X FROM DUAL",
         {},
         {{text("este mes")}}},
        {"SELECT CASE WHEN TO_DATE('2020', 'YYYY') = TO_DATE('01/' || TO_CHAR(SYSDATE, 'MM') || '/2020', "
         "'DD/MM/YYYY') THEN 'mes de hoje' END X FROM DUAL",
         {},
         {{text("mes de hoje")}}},
        {"SELECT CASE WHEN TO_CHAR(TO_DATE('15', 'DD'), 'DD/MM/YYYY') = '15/' || TO_CHAR(SYSDATE, 'MM/YYYY') "
         "THEN 'este mes' END X FROM DUAL",
         {},
         {{text("este mes")}}},
        // Writing: names in the case of their element, MONTH padded to the longest name.
        {"SELECT TO_CHAR(TO_DATE('15/12/2026 14:05:09', 'DD/MM/YYYY HH24:MI:SS'), 'DD-MON-RR') A, "
         "TO_CHAR(TO_DATE('15/12/2026', 'DD/MM/YYYY'), 'Dd-Mon-yyyy') B, TO_CHAR(TO_DATE('15/12/2026', "
         "'DD/MM/YYYY'), 'dd mon yy') C, TO_CHAR(TO_DATE('15/12/2026', 'DD/MM/YYYY'), 'MONTH') D FROM DUAL",
         {},
         {{text("15-DEC-26"), text("15-Dec-2026"), text("15 dec 26"), text("DECEMBER ")}}},
        {"SELECT TO_CHAR(TO_DATE('03/05/2026 00:05', 'DD/MM/YYYY HH24:MI'), 'Month DD') A, "
         "TO_CHAR(TO_DATE('03/05/2026 00:05', 'DD/MM/YYYY HH24:MI'), 'HH12:MI pm') B, "
         "TO_CHAR(TO_DATE('15/12/2026 14:05', 'DD/MM/YYYY HH24:MI'), 'HH:MI AM') C FROM DUAL",
         {},
         {{text("May       03"), text("12:05 am"), text("02:05 PM")}}},
        {"SELECT TO_CHAR(TO_DATE('15/12/2026 14:05:09', 'DD/MM/YYYY HH24:MI:SS'), "
         "'YYYY-MM-DD\"T\"HH24;RRRR') A, TO_CHAR(TO_DATE('02/01/0099', 'DD/MM/YYYY'), 'DD/MM/YYYY') B, "
         "TO_CHAR(TO_DATE('31/12/9999 23:59:59', 'DD/MM/YYYY HH24:MI:SS'), 'DD/MM/YYYY HH24:MI:SS') C FROM "
         "DUAL",
         {},
         {{text("2026-12-15T14;2026"), text("02/01/0099"), text("31/12/9999 23:59:59")}}},
        {"SELECT TO_CHAR(TO_DATE('01/09/2026', 'DD/MM/YYYY'), 'Mon MONTH month') X FROM DUAL",
         {},
         {{text("Sep SEPTEMBER september")}}},
    };
}

// Needs a session in which the number characters and the date format have not been set to those of
// the other tables. The same text changes meaning between the two: '16-DEC-26' finds lot 20 here,
// while dateModelErrorRows expects ORA-01858 for text of that form.
std::vector<RowsCase> newSessionRows() {
    // The planted dates are unchanged; only their text differs, so lot 10 reads 'de 15-DEC-26'
    // here and 'de 15/12/2026' in datesRows. '1.5' + 1 is 2.5 here, whereas runTimeErrorRows
    // expects ORA-01722 for '1.5' + 0. SUBSTR(0.5, 1, 1) shows that a number becomes text without
    // its leading zero, the first character being the decimal one.
    return {
        {"SELECT TO_CHAR(TO_DATE('2026-12-03', 'YYYY-MM-DD')) X FROM DUAL", {}, {{text("03-DEC-26")}}},
        {"SELECT TO_DATE('15-dec-26') X FROM DUAL", {}, {{date(2026, 12, 15)}}},
        {"SELECT SEQUENCIA FROM QUIRA_PEC.LOTE_ABATE l WHERE l.data = '16-DEC-26'", {}, {{integer(20)}}},
        {"SELECT 'Lote ' || SEQUENCIA || ' de ' || DATA X FROM QUIRA_PEC.LOTE_ABATE WHERE SEQUENCIA = 10",
         {},
         {{text("Lote 10 de 15-DEC-26")}}},
        // Decimal '.' and group ','.
        {"SELECT 7.5 || '' A, 0.5 || '|' || -0.5 B, TO_CHAR(1234.5, 'FM999G999G999D90') C, '1.5' + 1 D, "
         "SUBSTR(0.5, 1, 1) E FROM DUAL",
         {},
         {{text("7.5"), text(".5|-.5"), text("1,234.50"), 2.5, text(".")}}},
    };
}

// Plain uses of the operators and text functions, many of them with NULL in each position: joining
// text skips a NULL, arithmetic passes it on. An exact quotient is expected as an integer, 4 / 2
// as 2, and an inexact one as a double, 7 / 2 as 3.5.
std::vector<RowsCase> builtinRows() {
    // Chains go from left to right: 10 - 3 + 2 - 1 is 8. Noon less 0.5 day is midnight of the same
    // date. REPLACE moves past what it has replaced, so 'aaa' with 'aa' to 'b' leaves 'ba', and a
    // result with nothing left, as from 'aa' without 'a', is NULL. A date compared with '' matches
    // no lot, because '' is NULL. The last case fills the 4000-byte limit exactly;
    // builtinErrorRows repeats it with more text joined on and expects the error, so the two fix
    // the limit from both sides.
    return {
        {"SELECT NULL || NULL A, '' || '' B, 'a' || NULL || 'b' C, NULL || 'b' D, 'x' || 125 E FROM DUAL",
         {},
         {{null, null, text("ab"), text("b"), text("x125")}}},
        {"SELECT 7 / 2 A, 4 / 2 B, -9 / 3 C, '7' / 2 D, NULL / 2 E, 2 / NULL F, '7,5' / 2 G FROM DUAL",
         {},
         {{3.5, integer(2), integer(-3), 3.5, null, null, 3.75}}},
        {"SELECT 2 + 3 A, '7' - 2 B, 10 - 3 + 2 - 1 C, 2 * 3 * 4 D, NULL + 2 E, 2 * 3 * NULL F FROM DUAL",
         {},
         {{integer(5), integer(5), integer(8), integer(24), null, null}}},
        {"SELECT TO_DATE('15/12/2026', 'DD/MM/YYYY') + 1 A, TO_DATE('15/12/2026 12:00', 'DD/MM/YYYY "
         "HH24:MI') "
         "- 0.5 B, TO_DATE('15/12/2026', 'DD/MM/YYYY') + 1 - 3 + 2 C FROM DUAL",
         {},
         {{date(2026, 12, 16), date(2026, 12, 15), date(2026, 12, 15)}}},
        {"SELECT SUBSTR('abc', 0, 2) A, SUBSTR('abc', 1, 2) B, SUBSTR('abcdef', -3) C, SUBSTR('abcdef', -3, "
         "2) "
         "D, SUBSTR(NULL, 1) E, SUBSTR(7.25, 2) F FROM DUAL",
         {},
         {{text("ab"), text("ab"), text("def"), text("de"), null, text(",25")}}},
        {"SELECT TO_CHAR(125) A, TO_CHAR('abc') B, TO_CHAR('') C, REPLACE(TO_CHAR(26.5, 'FM999900D00'), ',', "
         "':') D FROM DUAL",
         {},
         {{text("125"), text("abc"), null, text("26:50")}}},
        {"SELECT TO_CHAR(TO_DATE('15/12/2026 12:00', 'DD/MM/YYYY HH24:MI'), 'DD/MM/YYYY HH24:MI') A, "
         "TO_CHAR(TO_DATE('15/12/2026', 'DD/MM/YYYY'), NULL) B, TO_DATE(NULL, 'DD/MM/YYYY') C, "
         "TO_CHAR(TO_DATE("
         "'15/12/2026 06:00', 'DD/MM/YYYY HH24:MI')) D FROM DUAL",
         {},
         {{text("15/12/2026 12:00"), null, null, text("15/12/2026")}}},
        {"SELECT COUNT(*) N FROM QUIRA_PEC.LOTE_ABATE l WHERE l.data = ''", {}, {{integer(0)}}},
        {"SELECT UPPER('ação') A, LOWER('AÇÃO') B, UPPER(NULL) C, TRIM('  a b  ') D, LTRIM('  a b  ') E, "
         "RTRIM('  a b  ') F, TRIM('   ') G FROM DUAL",
         {},
         {{text("AÇÃO"), text("ação"), null, text("a b"), text("a b  "), text("  a b"), null}}},
        {"SELECT REPLACE('26,50', ',', ':') A, REPLACE('abc', NULL) B, REPLACE('abcb', 'b', NULL) C, "
         "REPLACE('abcb', 'b') D, REPLACE(NULL, 'a', 'b') E, REPLACE('aa', 'a') F, REPLACE('ação', 'ç', 'c') "
         "G, REPLACE('aaa', 'aa', 'b') H FROM DUAL",
         {},
         {{text("26:50"), text("abc"), text("ac"), text("ac"), null, null, text("acão"), text("ba")}}},
        {"SELECT LENGTH('Câmara') A, LENGTH(125) B, LENGTH('') C FROM DUAL",
         {},
         {{integer(6), integer(3), null}}},
        // 4 x 10 x 10 x 10 letters: Oracle's limit of 4000 bytes exactly.
        {"SELECT LENGTH(REPLACE(REPLACE(REPLACE('xxxx', 'x', 'xxxxxxxxxx'), 'x', 'xxxxxxxxxx'), 'x', "
         "'xxxxxxxxxx')) N FROM DUAL",
         {},
         {{integer(4000)}}},
    };
}

// Covers both directions between numbers and text. On writing, a fraction has no zero before its
// comma and a whole number has no decimal part; on reading, blanks around the number, a sign, an
// exponent and a missing digit on one side of the comma are accepted.
std::vector<RowsCase> numberTextRows() {
    // 0.1 + 0.2 must read ',3', although the sum of the two binary doubles is not exactly 0.3, so
    // the digits have to be rounded before they are written. 9007199254740991 is 2^53 - 1 and
    // -9223372036854775808 the lowest 64-bit integer, both kept to the last digit. 1E20 takes 21
    // digits and stays plain, whereas 1E70 would take 71 and turns scientific. Neither -0.0 nor
    // '-0' keeps its sign.
    return {
        {"SELECT 125 || '' A, 7.5 || '' B, 0.5 || '' C, -0.5 || '' D, 0 || '' E, -0.0 || '' F FROM DUAL",
         {},
         {{text("125"), text("7,5"), text(",5"), text("-,5"), text("0"), text("0")}}},
        {"SELECT 1E20 || '' A, 0.1 + 0.2 || '' B, 26.505 || '' C, 1E-5 || '' D, 2.0 || '' E FROM DUAL",
         {},
         {{text("100000000000000000000"), text(",3"), text("26,505"), text(",00001"), text("2")}}},
        {"SELECT 9007199254740991 || '' A, 123456.789012345 || '' B, -9223372036854775808 || '' C, 1200 || "
         "'' "
         "D FROM DUAL",
         {},
         {{text("9007199254740991"), text("123456,789012345"), text("-9223372036854775808"), text("1200")}}},
        // Scientific only where the plain text would pass 64 characters.
        {"SELECT 1E70 || '' A, -1.5E-70 || '' B FROM DUAL", {}, {{text("1E+70"), text("-1,5E-70")}}},
        {"SELECT TO_CHAR('  -12,50 ' + 0) A, TO_CHAR('1,5E3' + 0) B, TO_CHAR('1,5e-3' + 0) C, TO_CHAR('2E+2' "
         "+ "
         "0) D, TO_CHAR('+,5' + 0) E, TO_CHAR('5,' + 0) F, TO_CHAR('007' + 0) G, TO_CHAR('-0' + 0) H FROM "
         "DUAL",
         {},
         {{text("-12,5"), text("1500"), text(",0015"), text("200"), text(",5"), text("5"), text("7"),
           text("0")}}},
        {"SELECT '101' + 0 A, ',25' + 0 B FROM DUAL", {}, {{integer(101), 0.25}}},
    };
}

// In a number model 9 is an optional digit, 0 a forced one, G the group separator and D the
// decimal character; FM drops the padding. The expected texts suppose the decimal comma and group
// dot.
std::vector<RowsCase> numberModelRows() {
    // Rounding works on the decimal value: 26.505 gives 26,51 though a binary double cannot hold
    // it exactly, and 0.125 gives 0,13 where rounding halves to even would give 0,12. Without FM
    // the text is as wide as the model plus the sign's place: 1234 under '9G999G999' takes 9 + 1 =
    // 10 characters, five of them blanks. With FM, optional zeros after the comma vanish but the
    // comma stays, so 6 under 'FM99D99' is '6,'. 999.996 rounds to 1000,00, too wide for '999D99',
    // and gives 6 + 1 = 7 marks.
    return {
        // Hours of an opening: zero-fill from the leftmost 0, rounding half away from zero.
        {"SELECT TO_CHAR(1.5, 'FM999900D00') A, TO_CHAR(26.5, 'FM999900D00') B, TO_CHAR(26.505, "
         "'FM999900D00') "
         "C, TO_CHAR(26.504, 'FM999900D00') D, TO_CHAR(-26.505, 'FM999900D00') E, TO_CHAR(123456.5, "
         "'FM999900D00') F FROM DUAL",
         {},
         {{text("01,50"), text("26,50"), text("26,51"), text("26,50"), text("-26,51"), text("123456,50")}}},
        // pH limits: FM keeps the fraction zeros the model's 0 asks for, and groups only between digits.
        {"SELECT TO_CHAR(6, 'FM999G999G999D90') A, TO_CHAR(5.8, 'FM999G999G999D90') B FROM DUAL",
         {},
         {{text("6,00"), text("5,80")}}},
        // Lot and sequence numbers: a blank holds the sign's place without FM.
        {"SELECT TO_CHAR(-5, '00') A, TO_CHAR(-5, '999') B, TO_CHAR(2.5, '0') C, TO_CHAR(-2.5, '0') D, "
         "TO_CHAR(1234, '9G999G999') E, TO_CHAR(1234567, '9G999G999') F FROM DUAL",
         {},
         {{text("-05"), text("  -5"), text(" 3"), text("-3"), text("     1.234"), text(" 1.234.567")}}},
        // Zero and fractions below one.
        {"SELECT TO_CHAR(0, '999') A, TO_CHAR(0.4, '999') B, TO_CHAR(0.5, '99D99') C, TO_CHAR(0, '99D99') D, "
         "TO_CHAR(0, 'FM99D99') E, TO_CHAR(6, 'FM99D99') F, TO_CHAR(5.8, 'FM99D99') G FROM DUAL",
         {},
         {{text("   0"), text("   0"), text("   ,50"), text("   ,00"), text("0,"), text("6,"), text("5,8")}}},
        {"SELECT TO_CHAR(0.125, '0D00') A, TO_CHAR(-0.5, 'fm990d00') B FROM DUAL",
         {},
         {{text(" 0,13"), text("-0,50")}}},
        // A model with no digit before its decimal character writes a number below one without its zero.
        {"SELECT TO_CHAR(0.5, 'D99') A, TO_CHAR(-0.5, 'D99') B, TO_CHAR(0, 'D99') C, TO_CHAR(0.5, 'FMD90') D "
         "FROM DUAL",
         {},
         {{text(" ,50"), text("-,50"), text(" ,00"), text(",50")}}},
        // Too large for the model: '#' over its width plus one, also when rounding carries over.
        {"SELECT TO_CHAR(12345, 'FM999') A, TO_CHAR(999.996, '999D99') B, TO_CHAR(1.5, 'D99') C FROM DUAL",
         {},
         {{text("####"), text("#######"), text("####")}}},
    };
}

// Text sorts and compares by its bytes, as with Oracle's NLS_SORT BINARY: upper-case letters before
// lower-case ones, accented letters after both, whatever the order of the server's language.
std::vector<RowsCase> textOrderRows() {
    // In UTF-8 the accented capitals begin with a byte above all ASCII letters, and Â comes before
    // É by its second byte. BETWEEN 'F' AND 'b' therefore takes in 'Zebu Agro', 'abel' and 'ana'
    // but leaves out 'elza'. Upper-casing keeps the accent, so Â stays a group apart from A. ',5'
    // sorts before '-1' because the comma's byte is the lower one. The lots give 'Bruno' before
    // 'abel' by the names of their orders' entities. The comparison of two bound texts has a
    // fourth member, which states how the server differs there.
    return {
        {"SELECT NOME FROM QUIRA_VEN.ENTIDADE ORDER BY NOME",
         {},
         {{text("Ana")},
          {text("Bruno")},
          {text("Fábio")},
          {text("Zebu Agro")},
          {text("abel")},
          {text("ana")},
          {text("elza")},
          {text("Ângela")},
          {text("Érica")}}},
        {"SELECT NOME FROM QUIRA_VEN.ENTIDADE ORDER BY NOME DESC",
         {},
         {{text("Érica")},
          {text("Ângela")},
          {text("elza")},
          {text("ana")},
          {text("abel")},
          {text("Zebu Agro")},
          {text("Fábio")},
          {text("Bruno")},
          {text("Ana")}}},
        {"SELECT MIN(NOME) PRIMEIRO, MAX(NOME) ULTIMO FROM QUIRA_VEN.ENTIDADE",
         {},
         {{text("Ana"), text("Érica")}}},
        {"SELECT NOME FROM QUIRA_VEN.ENTIDADE WHERE NOME < 'a' ORDER BY CODIGO_ENTIDADE",
         {},
         {{text("Bruno")}, {text("Fábio")}, {text("Ana")}, {text("Zebu Agro")}}},
        {"SELECT NOME FROM QUIRA_VEN.ENTIDADE WHERE NOME BETWEEN 'F' AND 'b' ORDER BY CODIGO_ENTIDADE",
         {},
         {{text("abel")}, {text("Fábio")}, {text("ana")}, {text("Zebu Agro")}}},
        {"SELECT NOME FROM QUIRA_VEN.ENTIDADE WHERE NOME >= :INICIO ORDER BY NOME",
         {{"INICIO", std::string("e")}},
         {{text("elza")}, {text("Ângela")}, {text("Érica")}}},
        // A grouped query without ORDER BY gives its groups in key order.
        {"SELECT SUBSTR(NOME, 1, 1) INICIAL, COUNT(*) N FROM QUIRA_VEN.ENTIDADE GROUP BY SUBSTR(NOME, 1, 1)",
         {},
         {{text("A"), integer(1)},
          {text("B"), integer(1)},
          {text("F"), integer(1)},
          {text("Z"), integer(1)},
          {text("a"), integer(2)},
          {text("e"), integer(1)},
          {text("Â"), integer(1)},
          {text("É"), integer(1)}}},
        {"SELECT DISTINCT UPPER(SUBSTR(NOME, 1, 1)) INICIAL FROM QUIRA_VEN.ENTIDADE ORDER BY 1",
         {},
         {{text("A")}, {text("B")}, {text("E")}, {text("F")}, {text("Z")}, {text("Â")}, {text("É")}}},
        {"SELECT NOME || ' (' || TIPO_PESSOA || ')' N FROM QUIRA_VEN.ENTIDADE WHERE CODIGO_ENTIDADE < 5 "
         "ORDER BY N",
         {},
         {{text("Bruno (F)")}, {text("Fábio (F)")}, {text("abel (F)")}, {text("Érica (F)")}}},
        // The lookup dialogs search in upper case: accented letters change case as Oracle changes them.
        {"SELECT UPPER(NOME) MAIUSCULAS, LOWER(NOME) MINUSCULAS FROM QUIRA_VEN.ENTIDADE WHERE UPPER(NOME) "
         "LIKE "
         "'%Á%' OR CODIGO_ENTIDADE = 7 ORDER BY 1",
         {},
         {{text("FÁBIO"), text("fábio")}, {text("ÂNGELA"), text("ângela")}}},
        // Text made of literals, or of numbers alone, sorts by its bytes too.
        {"SELECT DISTINCT DECODE(TIPO_PESSOA, 'F', 'física', 'Jurídica') PESSOA FROM QUIRA_VEN.ENTIDADE "
         "ORDER BY PESSOA",
         {},
         {{text("Jurídica")}, {text("física")}}},
        {"SELECT CASE WHEN 'a' < 'B' THEN 'sim' ELSE 'não' END X, CASE WHEN 'É' > 'F' THEN 'sim' ELSE 'não' "
         "END Y FROM DUAL",
         {},
         {{text("não"), text("sim")}}},
        {"SELECT CASE WHEN :A < :B THEN 'sim' ELSE 'não' END X FROM DUAL",
         {{"A", std::string("a")}, {"B", std::string("B")}},
         {{text("não")}},
         "text parameters take the database's collation: the session types them as text, and only a column, "
         "a literal or a function of them tells the server to compare in binary order"},
        {"SELECT MAX(X) X FROM (SELECT 'Zebu' X FROM DUAL UNION ALL SELECT 'abel' FROM DUAL UNION ALL "
         "SELECT 'Ângela' FROM DUAL)",
         {},
         {{text("Ângela")}}},
        {"SELECT QUIRA_PEC.PKG_LOTE_ABATE.NOME_PECUARISTA_LOTE(ID_LOTE_ABATE) PECUARISTA FROM "
         "QUIRA_PEC.LOTE_ABATE ORDER BY 1",
         {},
         {{text("Bruno")}, {text("abel")}}},
        {"SELECT TO_CHAR(X) T FROM (SELECT -1 X FROM DUAL UNION ALL SELECT 0.5 FROM DUAL) ORDER BY T",
         {},
         {{text(",5")}, {text("-1")}}},
    };
}

// Assembles its statements in loops and checks them by values that can be worked out by hand. Each
// loop keeps the result known whatever its length, so the counts can be changed, except that the
// alternating sum's result depends on its last term.
std::vector<RowsCase> longStatementRows() {
    // Each DECODE nested in the first argument of another is evaluated once: a translation that
    // repeated the first argument per search value would double with each of these 60 levels, or of
    // the 8 levels (as deep as SQLite parses them) whose operand may be NULL and meets a NULL search value.
    std::string decodes = "DECODE(1, 1, 1, 2, 2)";
    // The innermost DECODE gives 1, and each level around it finds 1 among its search values and
    // passes 1 on, so the result is 1 at any depth. A default of 2 is written at every level, but
    // a lost match would show only if the outer levels let it through.
    for (int level = 0; level < 60; ++level)
        decodes = "DECODE(" + decodes + ", 1, 1, 2, 2)";
    // NULL does not match the search value 1 and there is no default, so the chain starts from
    // NULL.
    std::string nullDecodes = "DECODE(NULL, 1, 1)";
    // Every level must match its NULL operand with the NULL search value and return NULL. If one
    // level missed the match it would give its default 1, and the levels around it would then fall
    // to their own default, so the outcome would be 1 instead of NULL.
    for (int level = 0; level < 8; ++level)
        nullDecodes = "DECODE(" + nullDecodes + ", NULL, NULL, 1)";
    // A chain of operators keeps Oracle's left-to-right value however long it is: 1 - 2 + 3 - ... + 999,
    // a product of 300 factors, and a DATE moved back and forth 400 days.
    std::string alternating = "1";
    // Even terms are subtracted and odd ones added. After the leading 1 come the pairs -2 + 3 up
    // to -998 + 999, 499 of them worth 1 each, so the total is 500. The last term must stay odd
    // for the pairs to close. Grouped from the right, the same chain would give another value.
    for (int term = 2; term <= 999; ++term)
        alternating += (term % 2 == 0 ? " - " : " + ") + std::to_string(term);
    // This 2 is the first factor and the only one that is not 1, so the product stays 2.
    std::string product = "2";
    // Counting from 1 to 299 adds 299 factors to the one already there, 300 in all.
    for (int factor = 1; factor < 300; ++factor)
        product += " * 1";
    // SYSDATE keeps one value throughout an Oracle statement, so the chain can be compared with a
    // second SYSDATE in the same query.
    std::string days = "SYSDATE";
    // Each pass moves the date one day forward and one day back, so 200 passes make 400 moves that
    // cancel out.
    for (int move = 0; move < 200; ++move)
        days += " + 1 - 1";
    // The date chain is tested in WHERE: both sides add one day more, and the row with 1 appears
    // only if they are equal. In the last two cases 1 / 0 would raise ORA-01476 if it were
    // evaluated. In DECODE(2, 1, 1 / 0, '5') the division still sets the result type, being the
    // first result, so '5' comes back as the integer 5.
    return {
        {"SELECT " + decodes + " X FROM DUAL", {}, {{integer(1)}}},
        {"SELECT " + nullDecodes + " Y FROM DUAL", {}, {{null}}},
        {"SELECT " + alternating + " X, " + product + " Y FROM DUAL", {}, {{integer(500), integer(2)}}},
        {"SELECT 1 X FROM DUAL WHERE " + days + " + 1 = SYSDATE + 1", {}, {{integer(1)}}},
        // A search value or a result that is not reached is never evaluated.
        {"SELECT DECODE(1, 1, 'um', 1 / 0, 'nunca') X FROM DUAL", {}, {{text("um")}}},
        {"SELECT DECODE(2, 1, 1 / 0, '5') Y FROM DUAL", {}, {{integer(5)}}},
    };
}

// Text that is no number where a number is compared; a number beyond NUMBER's range; a date outside
// the calendar; DECODE on a binary value; a division by zero; text beyond 4000 bytes.
std::vector<ErrorCase> runTimeErrorRows() {
    // The embedded session refuses such a value where it is bound; on the server that is the driver's.
    constexpr const char* boundValue =
        "a bound value is checked by the server's driver, not by the translation";
    // Two cases carry boundValue as a fourth member, both selecting a bound value as it is. 1E300
    // * 1E300 overflows even a double, and the difference of two such products would be NaN in
    // floating point; the error must come before that could pass for NULL. 999999.5 rounds to
    // 1000000, the same value that the next case inserts as text, and both are refused. COUNT(*)
    // over DUAL is 1, so its divisor is 1 - 1 = 0. The nested REPLACE grows from 10 letters to
    // 100, 1000 and then 10000, beyond the 4000 bytes.
    return {
        {"SELECT 1 FROM DUAL WHERE 'x' = 1", {}, "ORA-01722"},
        {"SELECT DECODE('x', 1, 1) X FROM DUAL", {}, "ORA-01722"},
        {"SELECT DECODE(2, 1, 1, 'outro') X FROM DUAL", {}, "ORA-01722"},
        {"SELECT 1 FROM QUIRA_PEC.DESTINO_ABATE WHERE ID_DESTINO_ABATE = :P",
         {{"P", std::string("cem")}},
         "ORA-01722"},
        {"SELECT 1E300 * 1E300 X FROM DUAL", {}, "ORA-01426"},
        {"SELECT 1 FROM DUAL WHERE 1E300 * 1E300 - 1E300 * 1E300 IS NULL", {}, "ORA-01426"},
        {"SELECT :N X FROM DUAL", {{"N", 1e300}}, "ORA-01426", boundValue},
        {"SELECT SYSDATE + 1E100 X FROM DUAL", {}, "ORA-01841"},
        {"SELECT TO_CHAR(SYSDATE - 1E7) X FROM DUAL", {}, "ORA-01841"},
        {"SELECT :D X FROM DUAL", {{"D", DateTime{-1e9}}}, "ORA-01841", boundValue},
        {"SELECT DECODE(LOGOTIPO, NULL, 0, 1) X FROM QUIRA_FIS.EMPRESA", {}, "ORA-00932"},
        {"SELECT TO_CHAR(5, '9D9D9') X FROM DUAL", {}, "ORA-01481"},
        {"INSERT INTO QUIRA.CLAUSULA_IN (CHAVE) VALUES (:CHAVE)", {{"CHAVE", 999999.5}}, "ORA-01438"},
        {"INSERT INTO QUIRA.CLAUSULA_IN (CHAVE) VALUES ('1000000')", {}, "ORA-01438"},
        {"SELECT TO_CHAR(5, '99X') X FROM DUAL", {}, "ORA-01481"},
        {"SELECT TO_CHAR('abc', '999') X FROM DUAL", {}, "ORA-01722"},
        {"SELECT '1.5' + 0 X FROM DUAL", {}, "ORA-01722"},
        {"SELECT 1 / 0 X FROM DUAL", {}, "ORA-01476"},
        {"SELECT COUNT(*) / (COUNT(*) - 1) X FROM DUAL", {}, "ORA-01476"},
        {"SELECT REPLACE(REPLACE(REPLACE('aaaaaaaaaa', 'a', 'aaaaaaaaaa'), 'a', 'aaaaaaaaaa'), 'a', "
         "'aaaaaaaaaa') X FROM DUAL",
         {},
         "ORA-01489"},
    };
}

// The failing side of builtinRows, numberTextRows and numberModelRows, under the same decimal
// comma. Each case names one ORA- code, so a statement that fails for another reason does not meet
// its expectation.
std::vector<ErrorCase> builtinErrorRows() {
    // NULL + 'x' has to fail although a NULL operand makes the sum NULL, because the text is
    // converted first. 9E125 + 9E125 is 1.8E126, past NUMBER's limit just under 1E126, and
    // subtracting 9E125 afterwards does not rescue it. Blanks are accepted around a number but not
    // inside it or alone. The last case has a model of 500 times MONTH, 2500 bytes and within the
    // limit, but each month is written nine letters wide, so the output would take 4500.
    return {
        {"SELECT 'x' / 2 X FROM DUAL", {}, "ORA-01722"},
        {"SELECT 'x' + 1 X FROM DUAL", {}, "ORA-01722"},
        {"SELECT NULL + 'x' X FROM DUAL", {}, "ORA-01722"},
        {"SELECT 1.5 / 0.0 X FROM DUAL", {}, "ORA-01476"},
        {"SELECT 9E125 + 9E125 X FROM DUAL", {}, "ORA-01426"},
        // Every partial result is checked, as Oracle computes the chain step by step.
        {"SELECT 9E125 + 9E125 - 9E125 X FROM DUAL", {}, "ORA-01426"},
        {"SELECT 1E100 * 1E100 * 0 X FROM DUAL", {}, "ORA-01426"},
        {"SELECT 1E100 / 1E-100 X FROM DUAL", {}, "ORA-01426"},
        {"SELECT '1e400' + 0 X FROM DUAL", {}, "ORA-01426"},
        {"SELECT TO_DATE('31/12/9999', 'DD/MM/YYYY') + 1 X FROM DUAL", {}, "ORA-01841"},
        {"SELECT TO_DATE('01/01/0001', 'DD/MM/YYYY') - 1 + 1 X FROM DUAL", {}, "ORA-01841"},
        {"SELECT '   ' + 0 X FROM DUAL", {}, "ORA-01722"},
        {"SELECT 'abc' + 0 X FROM DUAL", {}, "ORA-01722"},
        {"SELECT '1,2,3' + 0 X FROM DUAL", {}, "ORA-01722"},
        {"SELECT '1e' + 0 X FROM DUAL", {}, "ORA-01722"},
        {"SELECT '12a' + 0 X FROM DUAL", {}, "ORA-01722"},
        {"SELECT '-' + 0 X FROM DUAL", {}, "ORA-01722"},
        {"SELECT ',' + 0 X FROM DUAL", {}, "ORA-01722"},
        {"SELECT '1 2' + 0 X FROM DUAL", {}, "ORA-01722"},
        {"SELECT TO_CHAR(5, 'FM99X9') X FROM DUAL", {}, "ORA-01481"},
        {"SELECT TO_CHAR(5, 'G99') X FROM DUAL", {}, "ORA-01481"},
        {"SELECT TO_CHAR(5, '99D9G9') X FROM DUAL", {}, "ORA-01481"},
        {"SELECT TO_CHAR(5, 'FM') X FROM DUAL", {}, "ORA-01481"},
        {"SELECT TO_CHAR(5, 'D') X FROM DUAL", {}, "ORA-01481"},
        {"SELECT TO_CHAR(5, 'S999') X FROM DUAL", {}, "ORA-01481"},
        {"SELECT TO_CHAR(5, '999MI') X FROM DUAL", {}, "ORA-01481"},
        {"SELECT TO_CHAR(5, '9.99EEEE') X FROM DUAL", {}, "ORA-01481"},
        {"SELECT REPLACE(REPLACE(REPLACE('xxxx', 'x', 'xxxxxxxxxx'), 'x', 'xxxxxxxxxx'), 'x', 'xxxxxxxxxx') "
         "|| "
         "'y' X FROM DUAL",
         {},
         "ORA-01489"},
        {"SELECT REPLACE(REPLACE(REPLACE('xxxx', 'x', 'xxxxxxxxxx'), 'x', 'xxxxxxxxxx'), 'x', 'xxxxxxxxxx') "
         "|| "
         "125 X FROM DUAL",
         {},
         "ORA-01489"},
        {"SELECT TO_CHAR(SYSDATE, REPLACE(REPLACE(REPLACE('xxxxx', 'x', 'xxxxxxxxxx'), 'x', 'xxxxxxxxxx'), "
         "'x', "
         "'MONTH')) X FROM DUAL",
         {},
         "ORA-01489"},
    };
}

// Pairs with dateModelRows: there the text fits its model, here the text or the model itself is at
// fault. The exact code matters, since it tells which check stopped the reading.
std::vector<ErrorCase> dateModelErrorRows() {
    // Text left over after the model gives ORA-01830, and text that ends too early ORA-01840. In
    // '20X6' the year stops at 20, so 'X6' is left over. A day above 31 or equal to 0 gives
    // ORA-01847, while one that its month lacks gives ORA-01839: 29/02/2026 fails here, and
    // 29/02/2024 is accepted in dateModelRows. HH24 takes hours 0 to 23 and HH 1 to 12, with a
    // code for each. Naming a part twice, even as MON and MM, gives ORA-01810, and an unclosed
    // quote gives ORA-01821.
    return {
        {"SELECT TO_DATE('15/12/2026', 'DD-MON-RR') X FROM DUAL", {}, "ORA-01843"},
        {"SELECT TO_DATE('15/13/2026', 'DD/MM/YYYY') X FROM DUAL", {}, "ORA-01843"},
        {"SELECT TO_DATE('15-DEC-26 10:00', 'DD-MON-RR') X FROM DUAL", {}, "ORA-01830"},
        {"SELECT TO_DATE('15/12/2026.', 'DD/MM/YYYY') X FROM DUAL", {}, "ORA-01830"},
        {"SELECT TO_DATE('15/12/20X6', 'DD/MM/YYYY') X FROM DUAL", {}, "ORA-01830"},
        {"SELECT TO_DATE('15-DEC', 'DD-MON-RR') X FROM DUAL", {}, "ORA-01840"},
        {"SELECT TO_DATE('15/12/', 'DD/MM/YYYY') X FROM DUAL", {}, "ORA-01840"},
        {"SELECT TO_DATE('15-DEC-', 'DD-MON-RR') X FROM DUAL", {}, "ORA-01840"},
        {"SELECT TO_DATE('AB/12/2026', 'DD/MM/YYYY') X FROM DUAL", {}, "ORA-01858"},
        {"SELECT TO_DATE('32/12/2026', 'DD/MM/YYYY') X FROM DUAL", {}, "ORA-01847"},
        {"SELECT TO_DATE('00/12/2026', 'DD/MM/YYYY') X FROM DUAL", {}, "ORA-01847"},
        {"SELECT TO_DATE('31/02/2026', 'DD/MM/YYYY') X FROM DUAL", {}, "ORA-01839"},
        {"SELECT TO_DATE('29/02/2026', 'DD/MM/YYYY') X FROM DUAL", {}, "ORA-01839"},
        {"SELECT TO_DATE('15/12/0000', 'DD/MM/YYYY') X FROM DUAL", {}, "ORA-01841"},
        {"SELECT TO_DATE('15/12/2026 24:00', 'DD/MM/YYYY HH24:MI') X FROM DUAL", {}, "ORA-01850"},
        {"SELECT TO_DATE('15/12/2026 13:00', 'DD/MM/YYYY HH:MI') X FROM DUAL", {}, "ORA-01849"},
        {"SELECT TO_DATE('15/12/2026 00:00', 'DD/MM/YYYY HH12:MI') X FROM DUAL", {}, "ORA-01849"},
        {"SELECT TO_DATE('15/12/2026 10:60', 'DD/MM/YYYY HH24:MI') X FROM DUAL", {}, "ORA-01851"},
        {"SELECT TO_DATE('10:00:60', 'HH24:MI:SS') X FROM DUAL", {}, "ORA-01852"},
        {"SELECT TO_DATE('10:00 XM', 'HH:MI AM') X FROM DUAL", {}, "ORA-01855"},
        {"SELECT TO_DATE('10:00 PM', 'HH24:MI AM') X FROM DUAL", {}, "ORA-01818"},
        {"SELECT TO_DATE('15 of 12', 'DD \"de\" MM') X FROM DUAL", {}, "ORA-01861"},
        {"SELECT TO_DATE('15/12/2026', 'DD/MM/YYYY DD') X FROM DUAL", {}, "ORA-01810"},
        {"SELECT TO_DATE('15/12/2026', 'DD/MON/MM') X FROM DUAL", {}, "ORA-01810"},
        {"SELECT TO_DATE('15/12/2026', 'DD/MM/YYYQ') X FROM DUAL", {}, "ORA-01821"},
        {"SELECT TO_DATE('15/12/2026', 'DD/MM/\"YYYY') X FROM DUAL", {}, "ORA-01821"},
        {"SELECT TO_CHAR(SYSDATE, 'DD/MM/YYYY Q') X FROM DUAL", {}, "ORA-01821"},
        // Date text compared with a DATE reads with the session's format, DD/MM/YYYY.
        {"SELECT SEQUENCIA FROM QUIRA_PEC.LOTE_ABATE l WHERE l.data = '15-DEC-26'", {}, "ORA-01858"},
        {"SELECT SEQUENCIA FROM QUIRA_PEC.LOTE_ABATE l WHERE l.data = '31/11/2026'", {}, "ORA-01839"},
    };
}

}  // namespace test
}  // namespace plantdb
