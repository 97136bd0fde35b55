// The tree the parser builds: precedence, names of unaliased columns, aliases, outer-join marks,
// and the shapes of the corpus statements the later stages depend on.
#include <gtest/gtest.h>

#include <string>
#include <variant>

#include "core/SessionStatements.h"
#include "plantdb/dialect/parser/Parser.h"
#include "reports/ph_record/U_RMapaRegistroPHV6Sql.h"
#include "tests/support/RowNames.h"

namespace plantdb::dialect {
namespace {

using namespace ast;

// Declared ahead because render and renderArgs call each other: render prints a node and hands its
// operands to renderArgs, which comes back to render for each of them.
std::string render(const Expr& e);

// Puts a blank in front of every operand, the first included, so that the result can be appended
// straight after an operator or a name. Without operands it is empty, which is why the expected
// rows read "SYS_GUID()" but "FUNC( A 1)".
std::string renderArgs(const Expr& e, std::size_t from = 0) {
    std::string text;
    for (std::size_t i = from; i < e.args.size(); ++i) {
        text += " " + render(*e.args[i]);
    }
    return text;
}

std::string dotted(const std::vector<Identifier>& name) {
    std::string text;
    for (const Identifier& part : name) {
        text += (text.empty() ? "" : ".") + (part.quoted ? "\"" + part.text + "\"" : part.normalized());
    }
    return text;
}

// A compact prefix form of an expression, so that a test row states the tree in one line.
std::string render(const Expr& e) {
    // The flag belongs to the predicates that have their own negated form; a NOT in front of
    // anything else is a Unary node. The two render differently: the flag gives (NOT EXISTS
    // <query>), a Unary node around it would give (NOT (EXISTS <query>)).
    const std::string no = e.negated ? "NOT " : "";
    switch (e.kind) {
        case ExprKind::NumberLiteral:
            return e.text;
        case ExprKind::StringLiteral:
            return "'" + e.text + "'";
        case ExprKind::NullLiteral:
            return "NULL";
        case ExprKind::Parameter:
            return ":" + e.text;
        case ExprKind::Name:
            return dotted(e.name) + (e.outerJoin ? "(+)" : "");
        case ExprKind::Function:
            // A window shows only as " OVER"; its partition and order lists are not printed, so a
            // test that cares about them has to look into over itself.
            return dotted(e.name) + "(" + (e.distinct ? "DISTINCT" : "") + (e.star ? "*" : "") +
                   renderArgs(e) + ")" + (e.over ? " OVER" : "");
        case ExprKind::Unary:
            return "(" + std::string(spelling(e.unaryOp)) + renderArgs(e) + ")";
        case ExprKind::Binary:
            return "(" + std::string(spelling(e.binaryOp)) + renderArgs(e) + ")";
        case ExprKind::Like:
            return "(" + no + "LIKE" + renderArgs(e) + ")";
        case ExprKind::IsNull:
            return "(IS " + no + "NULL" + renderArgs(e) + ")";
        case ExprKind::Between:
            return "(" + no + "BETWEEN" + renderArgs(e) + ")";
        case ExprKind::InList:
            return "(" + no + "IN" + renderArgs(e) + ")";
        // Subqueries are reduced to the marker <query>. A row checks where the query hangs in the
        // tree, not what it contains.
        case ExprKind::InQuery:
            return "(" + no + "IN" + renderArgs(e) + " <query>)";
        case ExprKind::Exists:
            return "(" + no + "EXISTS <query>)";
        case ExprKind::ScalarQuery:
            return "<query>";
        // Both the operand after CASE and the ELSE branch are optional, and each is printed only
        // when present, so a searched CASE starts directly with WHEN.
        case ExprKind::Case: {
            std::string text = "(CASE";
            if (e.caseOperand) {
                text += " " + render(*e.caseOperand);
            }
            for (const auto& [when, then] : e.whens) {
                text += " WHEN " + render(*when) + " THEN " + render(*then);
            }
            return text + (e.caseElse ? " ELSE " + render(*e.caseElse) : "") + ")";
        }
        // Written parentheses are a node of their own and print as square brackets, to tell them
        // from the round ones that render puts around each operator. "(a + b) * c" gives (* [(+ A
        // B)] C), and a doubly parenthesized subquery keeps one pair as [<query>].
        case ExprKind::Paren:
            return "[" + render(*e.args[0]) + "]";
    }
    // Reached only for a kind that no case above handles. No expected tree contains a question
    // mark, so such a node fails the comparison instead of passing unseen.
    return "?";
}

// Returns a reference into the statement, so the caller must keep the statement in a variable for
// as long as the query is used. Any other kind of statement makes std::get throw
// std::bad_variant_access, which fails the test.
const Query& queryOf(const Statement& statement) {
    return *std::get<QueryPtr>(statement);
}

// The condition is only the text after WHERE; the tree is what render must give for it.
struct ExprCase {
    const char* condition;
    const char* tree;
};

// GoogleTest finds this through argument-dependent lookup, so it must stay in the namespace of
// ExprCase. Without it a failing row would be shown as the raw bytes of two pointers.
void PrintTo(const ExprCase& row, std::ostream* out) {
    *out << row.condition;
}

class Precedence : public testing::TestWithParam<ExprCase> {};

// The condition is wrapped in a minimal query and only the WHERE tree is compared. A condition
// that does not parse throws before the comparison and fails its row.
TEST_P(Precedence, BuildsTheOracleTree) {
    const Statement statement =
        parseStatement(std::string("SELECT 1 FROM DUAL WHERE ") + GetParam().condition);
    EXPECT_EQ(render(*queryOf(statement).block->where), GetParam().tree);
}

// Operators of one level group to the left: "a / b / c" is (/ (/ A B) C). Concatenation shares the
// level of plus, so "a || b + c" joins first and adds afterwards, while a sign binds tighter than
// a product. In "a NOT BETWEEN 1 AND 2 AND c = 1" the first AND belongs to BETWEEN and only the
// second is logical. The spellings != and ^= both become <>. The last row guards against taking
// words that merely begin like a keyword, such as case_x, for that keyword.
INSTANTIATE_TEST_SUITE_P(
    Expressions, Precedence,
    testing::Values(
        ExprCase{"a OR b AND c", "(OR A (AND B C))"}, ExprCase{"NOT a = b AND c", "(AND (NOT (= A B)) C)"},
        ExprCase{"NOT NOT a", "(NOT (NOT A))"}, ExprCase{"a + b * c - d", "(- (+ A (* B C)) D)"},
        ExprCase{"a || b + c", "(+ (|| A B) C)"}, ExprCase{"a / b / c", "(/ (/ A B) C)"},
        ExprCase{"- a * + b", "(* (- A) (+ B))"}, ExprCase{"(a + b) * c", "(* [(+ A B)] C)"},
        ExprCase{"a != b OR a ^= b", "(OR (<> A B) (<> A B))"},
        ExprCase{"a <= 1 AND b >= 2 AND c < 3 AND d > 4",
                 "(AND (AND (AND (<= A 1) (>= B 2)) (< C 3)) (> D 4))"},
        ExprCase{"a NOT BETWEEN 1 AND 2 AND c = 1", "(AND (NOT BETWEEN A 1 2) (= C 1))"},
        ExprCase{"x NOT LIKE 'a%' ESCAPE '\\' OR x LIKE :p", "(OR (NOT LIKE X 'a%' '\\') (LIKE X :p))"},
        ExprCase{"x IS NOT NULL OR y IS NULL", "(OR (IS NOT NULL X) (IS NULL Y))"},
        ExprCase{"x NOT IN (1, 'b', :c)", "(NOT IN X 1 'b' :c)"},
        ExprCase{"x IN (SELECT 1 FROM dual)", "(IN X <query>)"},
        ExprCase{"NOT EXISTS (SELECT 1 FROM dual) AND EXISTS (SELECT 1 FROM dual)",
                 "(AND (NOT EXISTS <query>) (EXISTS <query>))"},
        ExprCase{"(SELECT 1 FROM dual) + 1 = ((SELECT 2 FROM dual))", "(= (+ <query> 1) [<query>])"},
        ExprCase{"CASE x WHEN 1 THEN 'a' ELSE NULL END = 'a'", "(= (CASE X WHEN 1 THEN 'a' ELSE NULL) 'a')"},
        ExprCase{"CASE WHEN a IS NULL THEN '' END IS NULL", "(IS NULL (CASE WHEN (IS NULL A) THEN ''))"},
        ExprCase{"a.b = c.d (+) AND e.f ( + ) = g", "(AND (= A.B C.D(+)) (= E.F(+) G))"},
        ExprCase{"QUIRA_PEC.PKG_X.FUNC(a, 1) = QUIRA.PKG_QUIRA.Get_Empresa",
                 "(= QUIRA_PEC.PKG_X.FUNC( A 1) QUIRA.PKG_QUIRA.GET_EMPRESA)"},
        ExprCase{"COUNT(*) + COUNT(DISTINCT x) + SYS_GUID() > 0",
                 "(> (+ (+ COUNT(*) COUNT(DISTINCT X)) SYS_GUID()) 0)"},
        ExprCase{"\"Destino\" = l.data AND SYSDATE > USER AND t.ROWID = ROWNUM",
                 "(AND (AND (= \"Destino\" L.DATA) (> SYSDATE USER)) (= T.ROWID ROWNUM))"},
        ExprCase{"status = numero AND case_x = 1", "(AND (= STATUS NUMERO) (= CASE_X 1))"}),
    r10::test::RowName());

// The item is the text between SELECT and FROM, the second field the name the column gets when no
// alias is written.
struct NameCase {
    const char* item;
    const char* expressionName;
};

void PrintTo(const NameCase& row, std::ostream* out) {
    *out << row.item;
}

class ExpressionName : public testing::TestWithParam<NameCase> {};

// The alias must be absent, since the name under test is the one derived from the expression's own
// text.
TEST_P(ExpressionName, IsTheWrittenTextUpperCasedWithoutBlanks) {
    const Statement statement = parseStatement(std::string("SELECT ") + GetParam().item + " FROM DUAL");
    const SelectItem& item = queryOf(statement).block->items.at(0);
    EXPECT_FALSE(item.alias.has_value());
    EXPECT_EQ(item.expressionName, GetParam().expressionName);
}

// Blanks, line breaks and comments vanish and letters are raised, but string literals and quoted
// identifiers pass through untouched: 'Abc' keeps its case, 'it''s' keeps its doubled quote, and
// "Mixed".col becomes "Mixed".COL.
INSTANTIATE_TEST_SUITE_P(
    Items, ExpressionName,
    testing::Values(NameCase{"max(t.lote)  over ( partition by t.lote\n order by t.lote )",
                             "MAX(T.LOTE)OVER(PARTITIONBYT.LOTEORDERBYT.LOTE)"},
                    NameCase{"'Abc' || x", "'Abc'||X"},
                    NameCase{"nvl(a, /* note */ 'it''s')", "NVL(A,'it''s')"},
                    NameCase{"\"Mixed\".col", "\"Mixed\".COL"}, NameCase{"1e3 + :p", "1E3+:P"},
                    NameCase{"count( * )", "COUNT(*)"}, NameCase{"sysdate", "SYSDATE"}),
    r10::test::RowName());

// Walks the statement from the outside in: select list, window clauses, the inline view T, the
// union inside it, then the outer ORDER BY. The ASSERT checks stand before each index or
// dereference that would be invalid if they failed.
TEST(ParserStructure, DetailStatementColumns) {
    const Statement statement = parseStatement(r10::ph_record::sql::Q_RelatorioItem);
    const Query& detail = queryOf(statement);
    ASSERT_TRUE(detail.block);
    EXPECT_TRUE(detail.block->distinct);
    ASSERT_EQ(detail.block->items.size(), 3u);

    // T.* is a star on the select item itself, with the part before the dot kept as its qualifier.
    const SelectItem& all = detail.block->items[0];
    EXPECT_TRUE(all.star);
    ASSERT_EQ(all.qualifier.size(), 1u);
    EXPECT_EQ(all.qualifier[0].normalized(), "T");

    const SelectItem& unnamed = detail.block->items[1];
    EXPECT_FALSE(unnamed.alias);
    // The two lists of the window run together in the name because the blanks around PARTITION BY
    // and ORDER BY are dropped; the commas and dots remain.
    EXPECT_EQ(unnamed.expressionName,
              "MAX(T.LOTE)OVER(PARTITIONBYT.LOTE,T.SEQUENCIAL,T.BANDAORDERBYT.LOTE,T.SEQUENCIAL,T.BANDA)");
    ASSERT_TRUE(unnamed.expr->over);
    EXPECT_EQ(unnamed.expr->over->partitionBy.size(), 3u);
    EXPECT_EQ(unnamed.expr->over->orderBy.size(), 3u);

    const SelectItem& total = detail.block->items[2];
    ASSERT_TRUE(total.alias);
    EXPECT_EQ(total.alias->normalized(), "TOTAL_CABECAS");
    // Here the star sits on the expression, as in COUNT(*), and not on the select item as it does
    // for T.* above.
    EXPECT_TRUE(total.expr->star);
    EXPECT_EQ(render(*total.expr->over->partitionBy[1]), "STATUS");

    ASSERT_EQ(detail.block->from.size(), 1u);
    const FromItem& inline_view = detail.block->from[0];
    ASSERT_TRUE(inline_view.subquery);
    EXPECT_EQ(inline_view.alias->normalized(), "T");
    // The innermost view X is the union of the two sides.
    const FromItem& x = inline_view.subquery->block->from.at(0);
    ASSERT_TRUE(x.subquery);
    // A query joined by a set operator carries the operator on the Query node, so the view's union
    // is read from its subquery and not from a block.
    EXPECT_EQ(spelling(x.subquery->setOperator), "UNION ALL");
    EXPECT_EQ(x.alias->normalized(), "X");

    ASSERT_EQ(detail.orderBy.size(), 3u);
    EXPECT_EQ(render(*detail.orderBy[2].expr), "T.BANDA");
}

// Covers three sources of a column's name: a plain alias, which is normalized to upper case, a
// quoted alias, which keeps its case and accented letters, and no alias at all, where the
// expression's text D.ATIVO takes its place.
TEST(ParserStructure, PickStatementAliases) {
    const Statement statement = parseStatement(r10::ph_record::sql::PesquisaDestino);
    const QueryBlock& pick = *queryOf(statement).block;
    ASSERT_EQ(pick.items.size(), 4u);
    EXPECT_EQ(pick.items[0].alias->normalized(), "SEL");
    EXPECT_FALSE(pick.items[0].alias->quoted);
    EXPECT_TRUE(pick.items[1].alias->quoted);
    EXPECT_EQ(pick.items[1].alias->normalized(), "Destino");
    EXPECT_EQ(pick.items[2].alias->text, "Descrição");
    EXPECT_FALSE(pick.items[3].alias);
    EXPECT_EQ(pick.items[3].expressionName, "D.ATIVO");
    EXPECT_EQ(render(*pick.where), "(AND (= D.TIPO_DESTINO 'P') (NOT EXISTS <query>))");
    ASSERT_EQ(pick.from.size(), 1u);
    EXPECT_EQ(dotted(pick.from[0].table), "QUIRA_PEC.DESTINO_ABATE");
    EXPECT_EQ(pick.from[0].alias->normalized(), "D");
}

// The view's alias is optional, and its absence must leave the field empty rather than take in the
// words that follow the closing parenthesis.
TEST(ParserStructure, InlineViewWithoutBlanksOrAlias) {
    const Statement statement = parseStatement(r10::ph_record::sql::Q_LinhaProducao);
    const Query& lines = queryOf(statement);
    ASSERT_EQ(lines.block->from.size(), 1u);
    EXPECT_TRUE(lines.block->from[0].subquery);
    EXPECT_FALSE(lines.block->from[0].alias);
    ASSERT_EQ(lines.orderBy.size(), 2u);
    const QueryBlock& inner = *lines.block->from[0].subquery->block;
    // DECODE is parsed like any other function. The package function inside it is written without
    // parentheses, so it appears as a plain dotted name; the parser does not decide what it refers
    // to.
    EXPECT_EQ(render(*inner.items[3].expr), "DECODE( L.CODIGO_EMPRESA QUIRA.PKG_QUIRA.GET_EMPRESA 1 2)");
}

TEST(ParserStructure, OrderByModifiers) {
    const Statement statement = parseStatement(
        "SELECT a FROM t ORDER BY 1 DESC NULLS LAST, a ASC, b NULLS FIRST, SUM(c) OVER () DESC");
    const std::vector<OrderItem>& order = queryOf(statement).orderBy;
    ASSERT_EQ(order.size(), 4u);
    EXPECT_TRUE(order[0].descending);
    // An optional compared with false is equal only if it holds false, so this also fails when
    // NULLS LAST was not recorded. The field has three states: true for NULLS FIRST, false for
    // NULLS LAST, empty when neither is written, as for the second key.
    EXPECT_EQ(order[0].nullsFirst, false);
    EXPECT_FALSE(order[1].descending);
    EXPECT_FALSE(order[1].nullsFirst.has_value());
    EXPECT_EQ(order[2].nullsFirst, true);
    // An empty OVER () must still set over, otherwise the sum would look like an ordinary
    // aggregate.
    ASSERT_TRUE(order[3].expr->over);
    EXPECT_TRUE(order[3].expr->over->partitionBy.empty());
}

// UNION and MINUS rank equally, so the first two selects are joined first and that result becomes
// the left side of MINUS. The parentheses make the INTERSECT the right side as a whole. The
// trailing ORDER BY sorts the combined result and therefore belongs to the outermost node, not to
// one of the branches.
TEST(ParserStructure, SetOperatorsAreLeftAssociative) {
    const Statement statement = parseStatement(
        "SELECT a FROM t UNION SELECT b FROM u MINUS (SELECT c FROM v INTERSECT SELECT d FROM w) ORDER BY 1");
    const Query& q = queryOf(statement);
    EXPECT_EQ(spelling(q.setOperator), "MINUS");
    EXPECT_EQ(spelling(q.left->setOperator), "UNION");
    EXPECT_EQ(spelling(q.right->setOperator), "INTERSECT");
    EXPECT_EQ(q.orderBy.size(), 1u);
    EXPECT_TRUE(q.left->orderBy.empty());
}

// FROM may be left out after DELETE. The first statement does so and must not have its table name
// or WHERE taken for an alias; the second has both FROM and an alias.
TEST(ParserStructure, DeleteWithoutFrom) {
    const Statement statement = parseStatement(r10::core::sql::LimpaClausulaIn);
    const Delete& removal = std::get<Delete>(statement);
    EXPECT_EQ(dotted(removal.target.table), "QUIRA.CLAUSULA_IN");
    EXPECT_FALSE(removal.target.alias);
    EXPECT_EQ(render(*removal.where), "(= CHAVE :Chave)");

    const Statement aliased = parseStatement("DELETE FROM quira.clausula_in c WHERE c.chave = 1");
    EXPECT_EQ(std::get<Delete>(aliased).target.alias->normalized(), "C");
}

TEST(ParserStructure, InsertAndUpdate) {
    // Taken by value, because parseStatement's result is a temporary here and a reference into it
    // would dangle after this line.
    const Insert insert = std::get<Insert>(parseStatement(r10::ph_record::sql::gravaClausulaIn));
    ASSERT_EQ(insert.columns.size(), 3u);
    EXPECT_EQ(insert.columns[2].normalized(), "NUMERO");
    ASSERT_EQ(insert.values.size(), 3u);
    EXPECT_EQ(render(*insert.values[1]), ":HABILITACAO");

    // The parenthesis after the table could open a column list or a query. With SELECT behind it
    // the column list stays empty and the query is set.
    const Insert select = std::get<Insert>(parseStatement("INSERT INTO t (SELECT a FROM u)"));
    EXPECT_TRUE(select.columns.empty());
    EXPECT_TRUE(select.query);

    const Update update =
        std::get<Update>(parseStatement("UPDATE t x SET a = a + 1, \"b\" = '' WHERE x.c = 2"));
    EXPECT_EQ(update.target.alias->normalized(), "X");
    ASSERT_EQ(update.assignments.size(), 2u);
    EXPECT_TRUE(update.assignments[1].first.quoted);
    EXPECT_EQ(render(*update.assignments[1].second), "''");
    EXPECT_EQ(render(*update.where), "(= X.C 2)");
}

TEST(ParserStructure, BlocksOfCalls) {
    const Block empresa = std::get<Block>(parseStatement(r10::core::sql::SetEmpresa));
    ASSERT_EQ(empresa.calls.size(), 1u);
    EXPECT_EQ(dotted(empresa.calls[0].name), "QUIRA.PKG_QUIRA.SET_EMPRESA");
    ASSERT_EQ(empresa.calls[0].args.size(), 1u);
    EXPECT_EQ(render(*empresa.calls[0].args[0]), ":empresa");

    const Block two =
        std::get<Block>(parseStatement("begin\n  quira.set_nls_parameters;\n  p(1, 'a');\nend;"));
    ASSERT_EQ(two.calls.size(), 2u);
    EXPECT_TRUE(two.calls[0].args.empty());
    EXPECT_EQ(two.calls[1].pos.line, 3);
    EXPECT_EQ(two.calls[1].args.size(), 2u);
}

// The role is an identifier and compares in normalized form, but the password is checked through
// its raw text, since changing its case would change the password. For a quoted one the delimiters
// are removed, blanks and punctuation stay, and the quoted flag records how it was written.
TEST(ParserStructure, SetRoleKeepsThePasswordAsWritten) {
    const SetRole plain = std::get<SetRole>(parseStatement("SET ROLE QUIRA_USER IDENTIFIED BY segredo"));
    EXPECT_EQ(plain.role.normalized(), "QUIRA_USER");
    EXPECT_EQ(plain.password.text, "segredo");
    EXPECT_FALSE(plain.password.quoted);

    const SetRole quoted =
        std::get<SetRole>(parseStatement("set role quira_user identified by \"Se gr3do!\""));
    EXPECT_EQ(quoted.password.text, "Se gr3do!");
    EXPECT_TRUE(quoted.password.quoted);
}

TEST(ParserStructure, PositionsAreLineAndCharacterColumn) {
    const Statement statement = parseStatement("SELECT 'ç' c,\r\n  x.y\r\nFROM t x");
    const QueryBlock& block = *queryOf(statement).block;
    EXPECT_EQ(block.items[0].alias->pos.column, 12);
    EXPECT_EQ(block.items[1].expr->pos.line, 2);
    EXPECT_EQ(block.items[1].expr->pos.column, 3);
    EXPECT_EQ(block.from[0].pos.line, 3);
    EXPECT_EQ(block.from[0].pos.column, 6);
}

}  // namespace
}  // namespace plantdb::dialect
