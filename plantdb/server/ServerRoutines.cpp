// How the routines meet the server's typing. A statement sends numbers as numeric, dates as timestamp and
// text as text; each routine is defined once for the kinds it declares (its canonical signature, holding the
// body), and once more for every argument position and every other kind a value can have there. Those
// overloads do what the embedded routine does with such a value: text for a NUMBER converts with the
// session's decimal character, anything else is refused with ORA-06502 naming the argument. Overloads of
// concrete types, not anyelement, so that an untyped literal or NULL still resolves to one function (the
// server prefers text for it). A call with wrong kinds at two positions finds no function.
//
// The bodies run with the caller's rights (SECURITY INVOKER): a routine reads what the session's role may,
// as the caller's own statements do. Where the data lives is described in the embedded
// routines (plantdb/catalog/Routines.cpp); the rules here are theirs.
#include "plantdb/server/ServerRoutines.h"

#include <algorithm>
#include <cstddef>
#include <stdexcept>

#include "plantdb/dialect/printer/ServerNames.h"
#include "plantdb/server/PgConnection.h"

namespace plantdb::server {
namespace {

enum class Kind { number, date, text, binary };

constexpr Kind kEveryKind[] = {Kind::number, Kind::date, Kind::text, Kind::binary};

const char* serverTypeOf(Kind kind) {
    switch (kind) {
        case Kind::number:
            return "numeric";
        case Kind::date:
            return "timestamp(0) without time zone";
        case Kind::text:
            return "text";
        case Kind::binary:
            return "bytea";
    }
    throw std::logic_error("unknown argument kind");
}

const char* expectedOf(Kind kind) {
    switch (kind) {
        case Kind::number:
            return "a number";
        case Kind::date:
            return "a date";
        case Kind::text:
            return "text";
        case Kind::binary:
            break;
    }
    throw std::logic_error("no routine takes binary arguments");
}

struct Parameter {
    std::string_view name;  // as the embedded routine names it in its errors
    Kind kind;
};

struct ServerRoutine {
    std::string_view qualifiedName;
    std::vector<Parameter> parameters;
    std::string_view result;  // "void" for a procedure
    std::string_view language;
    std::string_view volatility;
    std::string_view body;  // arguments as $1, $2, ...
};

// Shared by the bodies and the overloads. quira.routine_error raises an Oracle-style error under one of the
// SQLSTATEs PgConnection maps to its ORA- code; a function's error names it on a second line, as Oracle's
// error stack does, a procedure's does not (the embedded procedures' errors do not either).
// quira.routine_number reads text as Oracle reads a NUMBER: blanks around it, a sign, digits with at most
// one decimal character (the session's), an exponent.
constexpr std::string_view kHelpers = R"(
CREATE FUNCTION quira.routine_error(state text, message text, routine text) RETURNS void
LANGUAGE plpgsql VOLATILE AS $routine$
BEGIN
    RAISE EXCEPTION USING ERRCODE = state,
        MESSAGE = message || CASE WHEN routine IS NULL THEN '' ELSE E'\nORA-06512: at "' || routine || '"' END;
END
$routine$;

CREATE FUNCTION quira.routine_number(value text, routine text) RETURNS numeric
LANGUAGE plpgsql STABLE AS $routine$
DECLARE
    decimal_character text := coalesce(left(nullif(current_setting('quira.nls_numeric_characters', true), ''), 1), '.');
    parts text[];
    exponent numeric;
BEGIN
    IF value IS NULL OR value = '' THEN
        RETURN NULL;
    END IF;
    parts := regexp_match(value, '^ *([+-]?)([0-9]*)(?:[' || decimal_character || ']([0-9]*))?(?:[eE]\+?(-?[0-9]+))? *$');
    IF parts IS NULL OR parts[2] || coalesce(parts[3], '') = '' THEN
        PERFORM quira.routine_error('QR502', 'PL/SQL: numeric or value error: character to number conversion error', routine);
    END IF;
    exponent := coalesce(parts[4], '0')::numeric;
    IF abs(exponent) > 100000 THEN
        PERFORM quira.routine_error('QR426', 'numeric overflow', routine);
    END IF;
    RETURN trim_scale((parts[1] || '0' || parts[2] || '.' || coalesce(parts[3], '') || '0e' || exponent::text)::numeric);
END
$routine$;
)";

// SQLSTATEs of routine_error.
static_assert(kNumericOrValueErrorState == "QR502" && kNumericOverflowState == "QR426");

const std::vector<ServerRoutine>& serverRoutines() {
    static const std::vector<ServerRoutine> routines{
        {"QUIRA.SET_NLS_PARAMETERS", {}, "void", "sql", "VOLATILE", R"(
    SELECT set_config('quira.nls_date_format', 'DD/MM/YYYY', false),
           set_config('quira.nls_numeric_characters', ',.', false);
)"},
        {"QUIRA.PKG_QUIRA.SET_EMPRESA", {{"EMPRESA", Kind::number}}, "void", "plpgsql", "VOLATILE", R"(
BEGIN
    IF $1 IS NULL THEN
        PERFORM quira.routine_error('QR502', 'PL/SQL: numeric or value error', NULL);
    END IF;
    PERFORM set_config('quira.empresa', $1::text, false);
END
)"},
        {"QUIRA.PKG_QUIRA.GET_EMPRESA", {}, "numeric", "sql", "STABLE", R"(
    SELECT nullif(current_setting('quira.empresa', true), '')::numeric;
)"},
        // USER is the login in upper case, as QUIRA.USUARIO_EMPRESA holds it.
        {"QUIRA.PERMISSAO_EMPRESA", {{"CODIGO", Kind::number}}, "numeric", "sql", "STABLE", R"(
    SELECT CASE WHEN EXISTS (SELECT 1 FROM quira.usuario_empresa u
                              WHERE u.usuario = upper(session_user) AND u.codigo_empresa = $1)
                THEN 1 ELSE 0 END::numeric;
)"},
        {"QUIRA.DIFERENCA_DATA_HORA",
         {{"DATA1", Kind::date}, {"DATA2", Kind::date}},
         "numeric",
         "sql",
         "IMMUTABLE",
         R"(
    SELECT extract(epoch FROM $1 - $2) / 86400;
)"},
        // Hours and minutes read as a number: 26 h 30 min is 26.30. A span of a few seconds before is 0, not
        // a negative zero.
        {"QUIRA.HORAS", {{"DIAS", Kind::number}}, "numeric", "plpgsql", "IMMUTABLE", R"(
DECLARE
    minutes numeric := round(abs($1) * 1440);
    hours numeric;
BEGIN
    IF $1 IS NULL THEN
        RETURN NULL;
    END IF;
    IF minutes >= 1e15 THEN
        PERFORM quira.routine_error('QR426', 'numeric overflow', 'QUIRA.HORAS');
    END IF;
    hours := (div(minutes, 60) * 100 + mod(minutes, 60)) * 0.01;
    RETURN CASE WHEN $1 < 0 AND hours > 0 THEN -hours ELSE hours END;
END
)"},
        // Each side goes where it qualifies for; a side without a destination of its own, of a carcass not
        // sent to rendering, where any carcass may go. The whole carcass ('AB') goes where both sides go.
        // In the plant's order: by PRIORIDADE, those without one last, then by SIGLA byte by byte.
        {"QUIRA_PEC.PKG_DESTINO_ABATE.CONCATENA_DESTINO",
         {{"ID_REGISTRO_ABATE", Kind::number}, {"LADO", Kind::text}},
         "text",
         "plpgsql",
         "STABLE",
         R"(
DECLARE
    sides text[] := CASE $2 WHEN 'AB' THEN ARRAY['A', 'B'] ELSE ARRAY[$2] END;
    own_on_every_side boolean;
    own text;
BEGIN
    IF $2 IS NULL OR $2 NOT IN ('A', 'B', 'AB') THEN
        PERFORM quira.routine_error('QR502',
            'PL/SQL: numeric or value error: argument 2 (LADO) must be ''A'', ''B'' or ''AB''',
            'QUIRA_PEC.PKG_DESTINO_ABATE.CONCATENA_DESTINO');
    END IF;
    IF $1 IS NULL THEN
        RETURN NULL;
    END IF;
    -- Nearly every side has destinations of its own; then the destinations for any carcass and the carcass
    -- itself are not read. Every table read costs the role gate's check, once per call.
    SELECT bool_or(no_primeiro) AND bool_or(no_ultimo),
           string_agg(sigla, ', ' ORDER BY prioridade NULLS LAST, sigla COLLATE "C", id)
               FILTER (WHERE lados = cardinality(sides))
      INTO own_on_every_side, own
      FROM (SELECT d.id_destino_abate AS id, d.sigla, d.prioridade, count(DISTINCT x.banda) AS lados,
                   bool_or(x.banda = sides[1]) AS no_primeiro,
                   bool_or(x.banda = sides[cardinality(sides)]) AS no_ultimo
              FROM quira_pec.destino_registro_abate x
              JOIN quira_pec.destino_abate d ON d.id_destino_abate = x.id_destino_abate
             WHERE x.id_registro_abate = $1 AND x.banda = ANY (sides) AND d.sigla IS NOT NULL
             GROUP BY d.id_destino_abate, d.sigla, d.prioridade) AS proprio;
    IF own_on_every_side THEN
        RETURN own;
    END IF;
    RETURN (
        WITH destino AS (
            SELECT d.id_destino_abate AS id, d.sigla, d.prioridade,
                   coalesce(d.tipo_destino = 'P' AND d.ativo = 1, false)
                   AND d.classificacao_rastreabilidade IS NULL
                   AND d.minimo_ph IS NULL AND d.limite_ph IS NULL
                   AND d.minimo_ph_maturado IS NULL AND d.limite_ph_maturado IS NULL AS qualquer_carcaca
              FROM quira_pec.destino_abate d
             WHERE d.sigla IS NOT NULL),
        proprio AS (
            SELECT x.banda, d.id, d.sigla, d.prioridade
              FROM quira_pec.destino_registro_abate x
              JOIN destino d ON d.id = x.id_destino_abate
             WHERE x.id_registro_abate = $1 AND x.banda = ANY (sides)),
        do_lado AS (
            SELECT * FROM proprio
            UNION ALL
            SELECT s.banda, d.id, d.sigla, d.prioridade
              FROM unnest(sides) AS s (banda)
             CROSS JOIN destino d
             WHERE d.qualquer_carcaca
               AND NOT EXISTS (SELECT 1 FROM proprio p WHERE p.banda = s.banda)
               AND EXISTS (SELECT 1
                             FROM quira_pec.registro_abate r
                             LEFT JOIN quira_pec.tipificacao_gado t ON t.id_tipificacao_gado = r.id_tipificacao
                            WHERE r.id_registro_abate = $1 AND (t.graxaria IS NULL OR t.graxaria <> 1)))
        SELECT string_agg(sigla, ', ' ORDER BY prioridade NULLS LAST, sigla COLLATE "C", id)
          FROM (SELECT id, sigla, prioridade
                  FROM do_lado
                 GROUP BY id, sigla, prioridade
                HAVING count(DISTINCT banda) = cardinality(sides)) AS em_todos);
END
)"},
        {"QUIRA_PEC.PKG_DESTINO_ABATE.CONCATENA_DESTINO",
         {{"ID_REGISTRO_ABATE", Kind::number}},
         "text",
         "sql",
         "STABLE",
         R"(
    SELECT quira_pec.pkg_destino_abate_concatena_destino($1, 'AB');
)"},
        // A side gets its own anomalies and those of the whole carcass (BANDA NULL); in the order recorded.
        {"QUIRA_PEC.PKG_HISTORICO_ANOMALIA.CONCATENA_ANOMALIAS_PONTO_CTRL",
         {{"ID_REGISTRO_ABATE", Kind::number},
          {"PONTO", Kind::text},
          {"COM_DESCRICAO", Kind::number},
          {"DISTINTAS", Kind::number},
          {"LADO", Kind::text}},
         "text",
         "plpgsql",
         "STABLE",
         R"(
BEGIN
    IF $3 IS NULL OR $3 NOT IN (0, 1) THEN
        PERFORM quira.routine_error('QR502',
            'PL/SQL: numeric or value error: argument 3 (COM_DESCRICAO) must be 0 or 1',
            'QUIRA_PEC.PKG_HISTORICO_ANOMALIA.CONCATENA_ANOMALIAS_PONTO_CTRL');
    END IF;
    IF $4 IS NULL OR $4 NOT IN (0, 1) THEN
        PERFORM quira.routine_error('QR502',
            'PL/SQL: numeric or value error: argument 4 (DISTINTAS) must be 0 or 1',
            'QUIRA_PEC.PKG_HISTORICO_ANOMALIA.CONCATENA_ANOMALIAS_PONTO_CTRL');
    END IF;
    IF $5 IS NULL OR $5 NOT IN ('A', 'B', 'AB') THEN
        PERFORM quira.routine_error('QR502',
            'PL/SQL: numeric or value error: argument 5 (LADO) must be ''A'', ''B'' or ''AB''',
            'QUIRA_PEC.PKG_HISTORICO_ANOMALIA.CONCATENA_ANOMALIAS_PONTO_CTRL');
    END IF;
    RETURN (
        SELECT string_agg(CASE WHEN $3 = 1 AND descricao IS NOT NULL THEN codigo || ' - ' || descricao
                               ELSE codigo END, ',' ORDER BY id)
          FROM (SELECT a.id_historico_anomalia AS id, a.codigo_anomalia AS codigo, m.descricao,
                       row_number() OVER (PARTITION BY a.codigo_anomalia ORDER BY a.id_historico_anomalia) AS vez
                  FROM quira_pec.historico_anomalia a
                  LEFT JOIN quira_pec.motivo_desclassificacao m ON m.codigo = a.codigo_anomalia
                 WHERE a.id_registro_abate = $1 AND a.ponto_controle = $2 AND a.codigo_anomalia IS NOT NULL
                   AND ($5 = 'AB' OR a.banda IS NULL OR a.banda = $5)) AS anomalia
         WHERE $4 = 0 OR vez = 1);
END
)"},
        {"QUIRA_PEC.PKG_LOTE_ABATE.NOME_PECUARISTA_LOTE",
         {{"ID_LOTE", Kind::number}},
         "text",
         "sql",
         "STABLE",
         R"(
    SELECT nullif((SELECT e.nome
                     FROM quira_pec.lote_abate l
                     JOIN quira_pec.ordem_compra_gado o ON o.id_ordem_compra_gado = l.id_ordem_compra_gado
                     JOIN quira_ven.entidade e ON e.id_entidade = o.id_entidade_pecuarista
                    WHERE l.id_lote_abate = $1
                    LIMIT 1)::text, '');
)"},
        // Concatenated as Oracle's || does: a missing part counts as empty.
        {"QUIRA_PEC.PKG_LOTE_ABATE.PROPRIEDADE_RURAL_LOTE",
         {{"ID_LOTE", Kind::number}},
         "text",
         "sql",
         "STABLE",
         R"(
    SELECT (SELECT coalesce(p.nome, '') || ' - ' || coalesce(p.municipio, '') || '/' || coalesce(p.uf, '')
              FROM quira_pec.lote_abate l
              JOIN quira_pec.ordem_compra_gado o ON o.id_ordem_compra_gado = l.id_ordem_compra_gado
              JOIN quira_pec.propriedade_rural p ON p.id_propriedade_rural = o.id_propriedade_rural
             WHERE l.id_lote_abate = $1
             LIMIT 1);
)"},
    };
    return routines;
}

std::string literal(std::string_view text) {
    std::string quoted = "'";
    for (const char c : text) {
        quoted += c;
        if (c == '\'')
            quoted += '\'';
    }
    return quoted + "'";
}

// The canonical signature, or with the argument at position of the other kind.
constexpr std::size_t kCanonical = static_cast<std::size_t>(-1);

std::string signature(const ServerRoutine& routine, std::size_t position = kCanonical,
                      Kind kind = Kind::number) {
    std::string text = dialect::serverRoutineName(routine.qualifiedName) + "(";
    for (std::size_t i = 0; i < routine.parameters.size(); ++i) {
        text += i > 0 ? ", " : "";
        text += serverTypeOf(i == position ? kind : routine.parameters[i].kind);
    }
    return text + ")";
}

std::string canonicalStatement(const ServerRoutine& routine) {
    return "CREATE FUNCTION " + signature(routine) + " RETURNS " + std::string(routine.result) +
           " LANGUAGE " + std::string(routine.language) + " " + std::string(routine.volatility) +
           " AS $routine$" + std::string(routine.body) + "$routine$";
}

// The overload for a value of another kind at one position: the canonical function with that argument
// converted, or the embedded routine's refusal.
std::string overloadStatement(const ServerRoutine& routine, std::size_t position, Kind kind) {
    const bool procedure = routine.result == "void";
    const Parameter& parameter = routine.parameters[position];
    const std::string errorRoutine = procedure ? "NULL" : literal(routine.qualifiedName);
    std::string body;
    if (parameter.kind == Kind::number && kind == Kind::text) {
        std::string arguments;
        for (std::size_t i = 0; i < routine.parameters.size(); ++i) {
            const std::string argument = "$" + std::to_string(i + 1);
            arguments += i > 0 ? ", " : "";
            arguments +=
                i == position ? "quira.routine_number(" + argument + ", " + errorRoutine + ")" : argument;
        }
        body = std::string(procedure ? "PERFORM " : "RETURN ") +
               dialect::serverRoutineName(routine.qualifiedName) + "(" + arguments + ");";
    } else {
        const std::string message =
            procedure ? "PL/SQL: numeric or value error"
                      : "PL/SQL: numeric or value error: argument " + std::to_string(position + 1) + " (" +
                            std::string(parameter.name) + ") must be " + expectedOf(parameter.kind);
        body = "PERFORM quira.routine_error('" + std::string(kNumericOrValueErrorState) + "', " +
               literal(message) + ", " + errorRoutine + ");";
    }
    return "CREATE FUNCTION " + signature(routine, position, kind) + " RETURNS " +
           std::string(routine.result) + " LANGUAGE plpgsql " + std::string(routine.volatility) +
           " AS $routine$ BEGIN " + body + " END $routine$";
}

bool defines(std::string_view qualifiedName, int argumentCount) {
    return std::any_of(serverRoutines().begin(), serverRoutines().end(), [&](const ServerRoutine& routine) {
        return routine.qualifiedName == qualifiedName &&
               routine.parameters.size() == static_cast<std::size_t>(argumentCount);
    });
}

}  // namespace

std::vector<std::string> routineStatements(const catalog::Catalog& catalog) {
    for (const auto& routine : catalog.routines()) {
        for (int count = routine.minArguments; count <= routine.maxArguments; ++count) {
            if (!defines(routine.qualifiedName, count)) {
                throw std::logic_error("the server defines no " + routine.qualifiedName + " of " +
                                       std::to_string(count) + " arguments");
            }
        }
    }
    std::vector<std::string> statements{std::string(kHelpers)};
    for (const auto& routine : serverRoutines()) {
        statements.push_back(canonicalStatement(routine));
        for (std::size_t position = 0; position < routine.parameters.size(); ++position) {
            for (const Kind kind : kEveryKind) {
                if (kind != routine.parameters[position].kind)
                    statements.push_back(overloadStatement(routine, position, kind));
            }
        }
    }
    return statements;
}

}  // namespace plantdb::server
