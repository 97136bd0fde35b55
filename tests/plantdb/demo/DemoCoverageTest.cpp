// Plain-SQL checks that the demo data holds every case the pH record report distinguishes
// (AtLeastOne), and that its rows agree with each other the way the plant's do (None), on a few
// seeds and sizes, the smallest included.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <tuple>

#include "tests/plantdb/demo/DemoTestDatabase.h"
#include "tests/support/RowNames.h"

namespace plantdb::demo::test {
namespace {

// Runs a table of counting queries against generated in-memory databases and judges each count by
// one of two rules: at least one row, or exactly none. A Check pairs a query with its rule, a
// Dataset gives the generator's seed and size, and the parameterized test takes each pairing of
// the two. The test asks database() for the dataset, which generates it on first request and keeps
// it in a static map, so later checks in the same process read the same content. No check depends
// on another having run before it.
enum class Expect { AtLeastOne, None };

// The two pointers refer to string literals, so the copies GoogleTest keeps in its parameters stay
// valid for the whole run.
struct Check {
    // PrintTo shows nothing else, so this has to tell one check from another. Under AtLeastOne it
    // names the case that must occur; under None it usually names the state that must not, except
    // LotSequencesRunFromOnePerCompanyAndDay, which is named after the rule whose breaches its
    // query counts.
    const char* name;
    // Decides what a count of zero means: failure for AtLeastOne, success for None. A None query
    // therefore has to select the offending rows, not the good ones.
    Expect expect;
    // Has to yield a row, because count() reads the first column of the first row and throws when
    // there is none. UserSeesTwoCompanies makes use of this: with a number of companies other than
    // 2, its HAVING removes the single result row, and the test fails through the exception
    // instead of through a count of 0.
    const char* sql;  // SELECT COUNT(*) ...
};

// GoogleTest finds this overload by argument-dependent lookup, so it must stay in the namespace of
// Check. Without it the struct would be printed as raw bytes, pointer values included, which can
// differ from run to run.
void PrintTo(const Check& row, std::ostream* out) {
    *out << row.name;
}

// Within the limits of destination D for the maturation of opening H.
#define WITHIN_LIMITS(ph)                                                                 \
    "(CASE WHEN H.MATURACAO = 1 THEN (D.MINIMO_PH_MATURADO IS NULL OR " ph                \
    " >= D.MINIMO_PH_MATURADO) "                                                          \
    "AND (D.LIMITE_PH_MATURADO IS NULL OR " ph                                            \
    " <= D.LIMITE_PH_MATURADO) "                                                          \
    "ELSE (D.MINIMO_PH IS NULL OR " ph " >= D.MINIMO_PH) AND (D.LIMITE_PH IS NULL OR " ph \
    " <= D.LIMITE_PH) END)"

// One row per side reading, with the aliases the other fragments count on: H for WITHIN_LIMITS, R
// for NOT_RENDERED. D is left to the query, because the limits may be those of the reading's own
// origin (I.ID_DESTINO_ABATE) or of a destination the side qualifies for (Q.ID_DESTINO_ABATE). The
// leading space separates FROM from the COUNT(*) it is pasted to. These are inner joins, so a
// reading whose opening or animal is absent is not counted.
#define ITEMS                                                             \
    " FROM \"QUIRA_PEC.HISTORICO_ABERTURA_CAMARA_ITEM\" I"                \
    " JOIN \"QUIRA_PEC.HISTORICO_ABERTURA_CAMARA\" H"                     \
    " ON H.ID_HISTORICO_ABERTURA_CAMARA = I.ID_HISTORICO_ABERTURA_CAMARA" \
    " JOIN \"QUIRA_PEC.REGISTRO_ABATE\" R ON R.ID_REGISTRO_ABATE = I.ID_REGISTRO_ABATE"

// Exempts animals typed for rendering from the checks that tie pH, result and destinations
// together. It opens with AND, so a WHERE condition must come before it; that is why
// OrdinaryHalfCarcassWithoutDestination has the otherwise idle 1 = 1. An animal with a NULL
// ID_TIPIFICACAO matches no T row, so NOT EXISTS holds and the animal stays in the check.
#define NOT_RENDERED                                                  \
    " AND NOT EXISTS (SELECT 1 FROM \"QUIRA_PEC.TIPIFICACAO_GADO\" T" \
    " WHERE T.ID_TIPIFICACAO_GADO = R.ID_TIPIFICACAO AND T.GRAXARIA = 1)"

const Check kChecks[] = {
    // Companies, their settings and the demo user's rights.
    {"CompanyWithBitmapLogo", Expect::AtLeastOne,
     "SELECT COUNT(*) FROM \"QUIRA_FIS.EMPRESA\" WHERE hex(substr(LOGOTIPO, 1, 2)) = '424D'"},
    {"CompanyWithoutLogo", Expect::AtLeastOne,
     "SELECT COUNT(*) FROM \"QUIRA_FIS.EMPRESA\" WHERE LOGOTIPO IS NULL"},
    {"SidesJudgedApart", Expect::AtLeastOne,
     "SELECT COUNT(*) FROM \"QUIRA_PEC.PARAMETROS\" WHERE UTILIZA_DESCLASSIFICACAO_BANDA = 1"},
    {"SidesJudgedTogether", Expect::AtLeastOne,
     "SELECT COUNT(*) FROM \"QUIRA_PEC.PARAMETROS\" WHERE UTILIZA_DESCLASSIFICACAO_BANDA = 0"},
    {"EmissionDatePrinted", Expect::AtLeastOne,
     "SELECT COUNT(*) FROM \"QUIRA_PEC.PARAMETROS\" WHERE DATA_EMISSAO_RELATORIO = 1"},
    {"EmissionDateNotPrinted", Expect::AtLeastOne,
     "SELECT COUNT(*) FROM \"QUIRA_PEC.PARAMETROS\" WHERE DATA_EMISSAO_RELATORIO = 0"},
    {"PhCheckNote", Expect::AtLeastOne,
     "SELECT COUNT(*) FROM \"QUIRA_PEC.PARAMETROS\" WHERE OBSERVACAO_CHECAGEM_PH LIKE '%pH%'"},
    {"UserSeesTwoCompanies", Expect::AtLeastOne,
     "SELECT COUNT(*) FROM \"QUIRA.USUARIO_EMPRESA\" WHERE USUARIO = 'R10' HAVING COUNT(*) = 2"},
    {"CompanyHiddenFromUserHasSlaughter", Expect::AtLeastOne,
     "SELECT COUNT(*) FROM \"QUIRA_PEC.HISTORICO_ABERTURA_CAMARA\" H"
     " JOIN \"QUIRA_PCP.LINHA_PRODUCAO\" L ON L.ID_LINHA_PRODUCAO = H.ID_LINHA_PRODUCAO"
     " WHERE L.ATIVA = 1 AND L.TIPO_PROCESSO = 'M' AND NOT EXISTS (SELECT 1 FROM \"QUIRA.USUARIO_EMPRESA\" U"
     " WHERE U.USUARIO = 'R10' AND U.CODIGO_EMPRESA = L.CODIGO_EMPRESA)"},

    // Production lines.
    {"LineWithInspectionNumberAndPlace", Expect::AtLeastOne,
     "SELECT COUNT(*) FROM \"QUIRA_PCP.LINHA_PRODUCAO\" WHERE ATIVA = 1 AND TIPO_PROCESSO = 'M'"
     " AND SIF IS NOT NULL AND LOCAL_PRODUCAO IS NOT NULL"},
    {"LineWithPlaceOnly", Expect::AtLeastOne,
     "SELECT COUNT(*) FROM \"QUIRA_PCP.LINHA_PRODUCAO\" WHERE ATIVA = 1 AND TIPO_PROCESSO = 'M'"
     " AND SIF IS NULL AND LOCAL_PRODUCAO IS NOT NULL"},
    {"LineWithoutPlace", Expect::AtLeastOne,
     "SELECT COUNT(*) FROM \"QUIRA_PCP.LINHA_PRODUCAO\" WHERE ATIVA = 1 AND TIPO_PROCESSO = 'M'"
     " AND LOCAL_PRODUCAO IS NULL"},
    {"InactiveSlaughterLine", Expect::AtLeastOne,
     "SELECT COUNT(*) FROM \"QUIRA_PCP.LINHA_PRODUCAO\" WHERE ATIVA = 0 AND TIPO_PROCESSO = 'M'"},
    {"LineOfAnotherProcess", Expect::AtLeastOne,
     "SELECT COUNT(*) FROM \"QUIRA_PCP.LINHA_PRODUCAO\" WHERE ATIVA = 1 AND TIPO_PROCESSO <> 'M'"},

    // Chambers and their warehouse addresses.
    {"OpeningInInactiveCoolingChamber", Expect::AtLeastOne,
     "SELECT COUNT(*) FROM \"QUIRA_PEC.HISTORICO_ABERTURA_CAMARA\" H JOIN \"QUIRA_MAT.CAMARA\" C"
     " ON C.ID_CAMARA = H.ID_CAMARA WHERE C.ATIVO = 0 AND C.TIPO_CAMARA = 'C'"},
    {"OpeningInChamberOfAnotherType", Expect::AtLeastOne,
     "SELECT COUNT(*) FROM \"QUIRA_PEC.HISTORICO_ABERTURA_CAMARA\" H JOIN \"QUIRA_MAT.CAMARA\" C"
     " ON C.ID_CAMARA = H.ID_CAMARA WHERE C.ATIVO = 1 AND C.TIPO_CAMARA <> 'C'"},
    {"ChamberWithoutWarehouseAddress", Expect::None,
     "SELECT COUNT(*) FROM \"QUIRA_MAT.CAMARA\" C WHERE NOT EXISTS (SELECT 1"
     " FROM \"QUIRA_MAT.ENDERECO_ALMOXARIFADO\" E JOIN \"QUIRA_MAT.ALMOXARIFADO\" A"
     " ON A.CODIGO_ALMOXARIFADO = E.CODIGO_ALMOXARIFADO WHERE E.ID_CAMARA = C.ID_CAMARA)"},
    {"ChamberOpenedTwiceOnOneDateAndLine", Expect::AtLeastOne,
     "SELECT COUNT(*) FROM (SELECT 1 FROM \"QUIRA_PEC.HISTORICO_ABERTURA_CAMARA\""
     " GROUP BY ID_LINHA_PRODUCAO, ID_CAMARA, DATA_ABATE HAVING COUNT(*) >= 2)"},

    // Destinations and their pH limits.
    {"DestinationWithTraceabilityClass", Expect::AtLeastOne,
     "SELECT COUNT(*) FROM \"QUIRA_PEC.DESTINO_ABATE\" WHERE TIPO_DESTINO = 'P'"
     " AND CLASSIFICACAO_RASTREABILIDADE IS NOT NULL"},
    {"DestinationWithoutTraceabilityClass", Expect::AtLeastOne,
     "SELECT COUNT(*) FROM \"QUIRA_PEC.DESTINO_ABATE\" WHERE TIPO_DESTINO = 'P'"
     " AND CLASSIFICACAO_RASTREABILIDADE IS NULL"},
    {"DestinationOfAnotherType", Expect::AtLeastOne,
     "SELECT COUNT(*) FROM \"QUIRA_PEC.DESTINO_ABATE\" WHERE TIPO_DESTINO <> 'P'"},
    {"BothPlainLimits", Expect::AtLeastOne,
     "SELECT COUNT(*) FROM \"QUIRA_PEC.DESTINO_ABATE\" WHERE MINIMO_PH IS NOT NULL AND LIMITE_PH IS NOT "
     "NULL"},
    {"PlainMinimumOnly", Expect::AtLeastOne,
     "SELECT COUNT(*) FROM \"QUIRA_PEC.DESTINO_ABATE\" WHERE MINIMO_PH IS NOT NULL AND LIMITE_PH IS NULL"},
    {"PlainMaximumOnly", Expect::AtLeastOne,
     "SELECT COUNT(*) FROM \"QUIRA_PEC.DESTINO_ABATE\" WHERE MINIMO_PH IS NULL AND LIMITE_PH IS NOT NULL"},
    {"MaturedMinimumOnly", Expect::AtLeastOne,
     "SELECT COUNT(*) FROM \"QUIRA_PEC.DESTINO_ABATE\" WHERE MINIMO_PH_MATURADO IS NOT NULL"
     " AND LIMITE_PH_MATURADO IS NULL"},
    {"MaturedMaximumOnly", Expect::AtLeastOne,
     "SELECT COUNT(*) FROM \"QUIRA_PEC.DESTINO_ABATE\" WHERE MINIMO_PH_MATURADO IS NULL"
     " AND LIMITE_PH_MATURADO IS NOT NULL"},

    // Lots, purchase orders, producers.
    {"LotSequencesRunFromOnePerCompanyAndDay", Expect::None,
     "SELECT COUNT(*) FROM (SELECT O.CODIGO_EMPRESA, L.DATA FROM \"QUIRA_PEC.LOTE_ABATE\" L"
     " JOIN \"QUIRA_PEC.ORDEM_COMPRA_GADO\" O ON O.ID_ORDEM_COMPRA_GADO = L.ID_ORDEM_COMPRA_GADO"
     " GROUP BY O.CODIGO_EMPRESA, L.DATA"
     " HAVING MIN(L.SEQUENCIA) <> 1 OR MAX(L.SEQUENCIA) <> COUNT(*) OR COUNT(DISTINCT L.SEQUENCIA) <> "
     "COUNT(*))"},
    {"DayWithMoreLotsThanTheReportPrintsInTwoDigits", Expect::None,
     "SELECT COUNT(*) FROM \"QUIRA_PEC.LOTE_ABATE\" WHERE SEQUENCIA > 45"},
    {"LotDateDiffersFromItsAnimals", Expect::None,
     "SELECT COUNT(*) FROM \"QUIRA_PEC.REGISTRO_ABATE\" R JOIN \"QUIRA_PEC.LOTE_ABATE\" L"
     " ON L.ID_LOTE_ABATE = R.ID_LOTE_ABATE WHERE L.DATA <> R.DATA_ABATE"},
    {"LotCountDiffersFromItsAnimals", Expect::None,
     "SELECT COUNT(*) FROM \"QUIRA_PEC.LOTE_ABATE\" L WHERE L.QUANTIDADE_ANIMAIS <>"
     " (SELECT COUNT(*) FROM \"QUIRA_PEC.REGISTRO_ABATE\" R WHERE R.ID_LOTE_ABATE = L.ID_LOTE_ABATE)"},
    {"LotWithoutProducerOrProperty", Expect::None,
     "SELECT COUNT(*) FROM \"QUIRA_PEC.LOTE_ABATE\" L WHERE NOT EXISTS (SELECT 1"
     " FROM \"QUIRA_PEC.ORDEM_COMPRA_GADO\" O JOIN \"QUIRA_VEN.ENTIDADE\" E"
     " ON E.ID_ENTIDADE = O.ID_ENTIDADE_PECUARISTA JOIN \"QUIRA_PEC.PROPRIEDADE_RURAL\" P"
     " ON P.ID_PROPRIEDADE_RURAL = O.ID_PROPRIEDADE_RURAL AND P.ID_ENTIDADE = E.ID_ENTIDADE"
     " WHERE O.ID_ORDEM_COMPRA_GADO = L.ID_ORDEM_COMPRA_GADO)"},

    // Animals.
    {"AnimalWithSisbovDay", Expect::AtLeastOne,
     "SELECT COUNT(*) FROM \"QUIRA_PEC.REGISTRO_ABATE\" R JOIN \"QUIRA_PEC.DIA\" D ON D.ID_DIA = R.ID_DIA"},
    {"AnimalWithEarTagOnly", Expect::AtLeastOne,
     "SELECT COUNT(*) FROM \"QUIRA_PEC.REGISTRO_ABATE\" WHERE ID_DIA IS NULL AND NUMERO_BRINCO IS NOT NULL"},
    {"EarTagNotSisbov", Expect::None,
     "SELECT COUNT(*) FROM \"QUIRA_PEC.REGISTRO_ABATE\" WHERE NUMERO_BRINCO IS NULL OR length(NUMERO_BRINCO) "
     "<> 15"
     " OR NUMERO_BRINCO GLOB '*[^0-9]*' OR substr(NUMERO_BRINCO, 1, 3) <> '105'"},
    {"DayNumberNotAShortNumber", Expect::None,
     "SELECT COUNT(*) FROM \"QUIRA_PEC.DIA\" WHERE NUMERO_DIA IS NULL OR length(NUMERO_DIA) > 4"
     " OR NUMERO_DIA GLOB '*[^0-9]*' OR NUMERO_DIA GLOB '0*'"},
    {"DayNumberTwiceInOneCompanyAndDay", Expect::None,
     "SELECT COUNT(*) FROM (SELECT 1 FROM \"QUIRA_PEC.REGISTRO_ABATE\" R JOIN \"QUIRA_PEC.DIA\" D ON "
     "D.ID_DIA = R.ID_DIA"
     " GROUP BY R.CODIGO_EMPRESA, R.DATA_ABATE, D.NUMERO_DIA HAVING COUNT(*) > 1)"},
    {"DayNumberBeyondTheDaysAnimals", Expect::None,
     "SELECT COUNT(*) FROM \"QUIRA_PEC.REGISTRO_ABATE\" R JOIN \"QUIRA_PEC.DIA\" D ON D.ID_DIA = R.ID_DIA"
     " WHERE CAST(D.NUMERO_DIA AS INTEGER) > R.SEQUENCIA_ABATE"},
    {"AnimalConforming", Expect::AtLeastOne,
     "SELECT COUNT(*) FROM \"QUIRA_PEC.REGISTRO_ABATE\" WHERE RESULTADO_CLASSIFICACAO = 'EX'"},
    {"AnimalNotConforming", Expect::AtLeastOne,
     "SELECT COUNT(*) FROM \"QUIRA_PEC.REGISTRO_ABATE\" WHERE RESULTADO_CLASSIFICACAO <> 'EX'"},
    {"AnimalUnclassified", Expect::AtLeastOne,
     "SELECT COUNT(*) FROM \"QUIRA_PEC.REGISTRO_ABATE\" WHERE RESULTADO_CLASSIFICACAO IS NULL"},
    {"AnimalSentToRendering", Expect::AtLeastOne,
     "SELECT COUNT(*) FROM \"QUIRA_PEC.REGISTRO_ABATE\" R JOIN \"QUIRA_PEC.TIPIFICACAO_GADO\" T"
     " ON T.ID_TIPIFICACAO_GADO = R.ID_TIPIFICACAO WHERE T.GRAXARIA = 1 AND T.MOTIVO_DESCLASSIFICACAO IS NOT "
     "NULL"},
    {"SideAOriginFromTheLot", Expect::AtLeastOne,
     "SELECT COUNT(*) FROM \"QUIRA_PEC.REGISTRO_ABATE\" WHERE PROCEDENCIA_PH IS NULL"},
    {"SidesOfDifferentOrigins", Expect::AtLeastOne,
     "SELECT COUNT(*) FROM \"QUIRA_PEC.REGISTRO_ABATE\" WHERE PROCEDENCIA_PH_B IS NOT NULL"
     " AND PROCEDENCIA_PH_B <> PROCEDENCIA_PH"},

    // Chamber openings.
    {"OpeningWithMaturation", Expect::AtLeastOne,
     "SELECT COUNT(*) FROM \"QUIRA_PEC.HISTORICO_ABERTURA_CAMARA\" WHERE MATURACAO = 1"},
    {"OpeningWithoutMaturation", Expect::AtLeastOne,
     "SELECT COUNT(*) FROM \"QUIRA_PEC.HISTORICO_ABERTURA_CAMARA\" WHERE MATURACAO = 0"},
    {"OpeningWithResponsibleEmployee", Expect::AtLeastOne,
     "SELECT COUNT(*) FROM \"QUIRA_PEC.HISTORICO_ABERTURA_CAMARA\" H JOIN \"QUIRA_VEN.ENTIDADE\" E"
     " ON E.ID_ENTIDADE = H.ID_ENTIDADE_FUNCIONARIO"},
    {"OpeningWithoutResponsibleEmployee", Expect::AtLeastOne,
     "SELECT COUNT(*) FROM \"QUIRA_PEC.HISTORICO_ABERTURA_CAMARA\" WHERE ID_ENTIDADE_FUNCIONARIO IS NULL"},
    {"OpeningOutside20To36HoursAfterClosing", Expect::None,
     "SELECT COUNT(*) FROM \"QUIRA_PEC.HISTORICO_ABERTURA_CAMARA\""
     " WHERE (DATA_ABERTURA_CAMARA - DATA_FECHAMENTO_CAMARA) * 24 NOT BETWEEN 19.999 AND 36.001"
     " OR DATA_FECHAMENTO_CAMARA < DATA_ABATE OR DATA_FECHAMENTO_CAMARA >= DATA_ABATE + 1"},
    {"BusiestDayNotClearlyBusiest", Expect::None,
     "SELECT COUNT(*) FROM (SELECT ID_LINHA_PRODUCAO, DATA_ABATE, COUNT(*) N"
     " FROM \"QUIRA_PEC.HISTORICO_ABERTURA_CAMARA\" GROUP BY ID_LINHA_PRODUCAO, DATA_ABATE)"
     " WHERE NOT (ID_LINHA_PRODUCAO = 101 AND DATA_ABATE = 46359) AND 2 * N > (SELECT COUNT(*)"
     " FROM \"QUIRA_PEC.HISTORICO_ABERTURA_CAMARA\" WHERE ID_LINHA_PRODUCAO = 101 AND DATA_ABATE = 46359)"},

    // Readings of both sides.
    {"CarcassWithoutExactlyOneReadingPerSide", Expect::None,
     "SELECT COUNT(*) FROM \"QUIRA_PEC.REGISTRO_ABATE\" R WHERE"
     " (SELECT COUNT(*) FROM \"QUIRA_PEC.HISTORICO_ABERTURA_CAMARA_ITEM\" I"
     " WHERE I.ID_REGISTRO_ABATE = R.ID_REGISTRO_ABATE AND I.BANDA = 1) <> 1 OR"
     " (SELECT COUNT(*) FROM \"QUIRA_PEC.HISTORICO_ABERTURA_CAMARA_ITEM\" I"
     " WHERE I.ID_REGISTRO_ABATE = R.ID_REGISTRO_ABATE AND I.BANDA = 2) <> 1"},
    {"PhOutsideRangeOrNotInHundredths", Expect::None,
     "SELECT COUNT(*) FROM \"QUIRA_PEC.HISTORICO_ABERTURA_CAMARA_ITEM\" WHERE VALOR_PH < 5.4 OR VALOR_PH > "
     "6.8"
     " OR abs(VALOR_PH * 100 - round(VALOR_PH * 100)) > 0.000001"},
    {"ReadingOriginDiffersFromItsSide", Expect::None,
     "SELECT COUNT(*)" ITEMS " JOIN \"QUIRA_PEC.LOTE_ABATE\" L ON L.ID_LOTE_ABATE = R.ID_LOTE_ABATE"
     " WHERE I.ID_DESTINO_ABATE <> CASE I.BANDA WHEN 1 THEN coalesce(R.PROCEDENCIA_PH, L.ID_DESTINO_ABATE)"
     " ELSE coalesce(R.PROCEDENCIA_PH_B, R.PROCEDENCIA_PH, L.ID_DESTINO_ABATE) END"},
    {"SideAConforming", Expect::AtLeastOne,
     "SELECT COUNT(*)" ITEMS " WHERE I.BANDA = 1 AND I.RESULTADO_CLASSIFICACAO = 'EX'"},
    {"SideBConforming", Expect::AtLeastOne,
     "SELECT COUNT(*)" ITEMS " WHERE I.BANDA = 2 AND I.RESULTADO_CLASSIFICACAO = 'EX'"},
    {"SideARejected", Expect::AtLeastOne,
     "SELECT COUNT(*)" ITEMS " WHERE I.BANDA = 1 AND I.RESULTADO_CLASSIFICACAO = 'RE'"},
    {"SideBDisqualified", Expect::AtLeastOne,
     "SELECT COUNT(*)" ITEMS " WHERE I.BANDA = 2 AND I.RESULTADO_CLASSIFICACAO = 'DS'"},
    {"SideAUnclassified", Expect::AtLeastOne,
     "SELECT COUNT(*)" ITEMS " WHERE I.BANDA = 1 AND I.RESULTADO_CLASSIFICACAO IS NULL"},
    {"SideBUnclassified", Expect::AtLeastOne,
     "SELECT COUNT(*)" ITEMS " WHERE I.BANDA = 2 AND I.RESULTADO_CLASSIFICACAO IS NULL"},
    {"AnimalResultDisagreesWithItsSides", Expect::None,
     "SELECT COUNT(*) FROM \"QUIRA_PEC.REGISTRO_ABATE\" R WHERE (R.RESULTADO_CLASSIFICACAO IS NULL) <> EXISTS"
     " (SELECT 1 FROM \"QUIRA_PEC.HISTORICO_ABERTURA_CAMARA_ITEM\" I WHERE I.ID_REGISTRO_ABATE = "
     "R.ID_REGISTRO_ABATE"
     " AND I.RESULTADO_CLASSIFICACAO IS NULL) OR (R.RESULTADO_CLASSIFICACAO = 'EX') <> NOT EXISTS"
     " (SELECT 1 FROM \"QUIRA_PEC.HISTORICO_ABERTURA_CAMARA_ITEM\" I WHERE I.ID_REGISTRO_ABATE = "
     "R.ID_REGISTRO_ABATE"
     " AND coalesce(I.RESULTADO_CLASSIFICACAO, '') <> 'EX')"},
    {"SideResultDisagreesWithOriginLimits", Expect::None,
     "SELECT COUNT(*)" ITEMS " JOIN \"QUIRA_PEC.DESTINO_ABATE\" D ON D.ID_DESTINO_ABATE = I.ID_DESTINO_ABATE"
     " WHERE I.RESULTADO_CLASSIFICACAO IS NOT NULL" NOT_RENDERED
     " AND (I.RESULTADO_CLASSIFICACAO = 'EX') <> " WITHIN_LIMITS("I.VALOR_PH")},

    // Destinations each side qualifies for.
    {"QualificationOutsideTheDestinationLimits", Expect::None,
     "SELECT COUNT(*)" ITEMS
     " JOIN \"QUIRA_PEC.DESTINO_REGISTRO_ABATE\" Q ON Q.ID_REGISTRO_ABATE = R.ID_REGISTRO_ABATE"
     " AND Q.BANDA = CASE I.BANDA WHEN 1 THEN 'A' ELSE 'B' END"
     " JOIN \"QUIRA_PEC.DESTINO_ABATE\" D ON D.ID_DESTINO_ABATE = Q.ID_DESTINO_ABATE"
     " WHERE D.TIPO_DESTINO <> 'P' OR D.ATIVO <> 1 OR NOT " WITHIN_LIMITS("I.VALOR_PH")},
    {"ConformingSideNotQualifiedForItsOrigin", Expect::None,
     "SELECT COUNT(*)" ITEMS " WHERE I.RESULTADO_CLASSIFICACAO = 'EX'" NOT_RENDERED
     " AND NOT EXISTS (SELECT 1 FROM \"QUIRA_PEC.DESTINO_REGISTRO_ABATE\" Q"
     " WHERE Q.ID_REGISTRO_ABATE = R.ID_REGISTRO_ABATE AND Q.ID_DESTINO_ABATE = I.ID_DESTINO_ABATE"
     " AND Q.BANDA = CASE I.BANDA WHEN 1 THEN 'A' ELSE 'B' END)"},
    {"SidesQualifyingForDifferentDestinations", Expect::AtLeastOne,
     "SELECT COUNT(*) FROM \"QUIRA_PEC.DESTINO_REGISTRO_ABATE\" A WHERE A.BANDA = 'A' AND NOT EXISTS"
     " (SELECT 1 FROM \"QUIRA_PEC.DESTINO_REGISTRO_ABATE\" B WHERE B.ID_REGISTRO_ABATE = A.ID_REGISTRO_ABATE"
     " AND B.BANDA = 'B' AND B.ID_DESTINO_ABATE = A.ID_DESTINO_ABATE)"},

    {"OrdinaryHalfCarcassWithoutDestination", Expect::None,
     "SELECT COUNT(*)" ITEMS " WHERE 1 = 1" NOT_RENDERED
     " AND (quira_pec_pkg_destino_abate_concatena_destino(R.ID_REGISTRO_ABATE,"
     " CASE I.BANDA WHEN 1 THEN 'A' ELSE 'B' END) IS NULL"
     " OR quira_pec_pkg_destino_abate_concatena_destino(R.ID_REGISTRO_ABATE) IS NULL)"},

    // Anomalies.
    {"PhAnomalyOnSideA", Expect::AtLeastOne,
     "SELECT COUNT(*) FROM \"QUIRA_PEC.HISTORICO_ANOMALIA\" WHERE PONTO_CONTROLE = 'PH' AND BANDA = 'A'"},
    {"PhAnomalyOnSideB", Expect::AtLeastOne,
     "SELECT COUNT(*) FROM \"QUIRA_PEC.HISTORICO_ANOMALIA\" WHERE PONTO_CONTROLE = 'PH' AND BANDA = 'B'"},
    {"PhAnomalyOnTheWholeCarcass", Expect::AtLeastOne,
     "SELECT COUNT(*) FROM \"QUIRA_PEC.HISTORICO_ANOMALIA\" WHERE PONTO_CONTROLE = 'PH' AND BANDA IS NULL"},
    {"PhAnomalyWithKnownReason", Expect::AtLeastOne,
     "SELECT COUNT(*) FROM \"QUIRA_PEC.HISTORICO_ANOMALIA\" A JOIN \"QUIRA_PEC.MOTIVO_DESCLASSIFICACAO\" M"
     " ON M.CODIGO = A.CODIGO_ANOMALIA WHERE A.PONTO_CONTROLE = 'PH'"},
    {"PhAnomalyWithUnknownCode", Expect::AtLeastOne,
     "SELECT COUNT(*) FROM \"QUIRA_PEC.HISTORICO_ANOMALIA\" A WHERE A.PONTO_CONTROLE = 'PH' AND NOT EXISTS"
     " (SELECT 1 FROM \"QUIRA_PEC.MOTIVO_DESCLASSIFICACAO\" M WHERE M.CODIGO = A.CODIGO_ANOMALIA)"},
    {"AnomalyAtAnotherControlPoint", Expect::AtLeastOne,
     "SELECT COUNT(*) FROM \"QUIRA_PEC.HISTORICO_ANOMALIA\" WHERE PONTO_CONTROLE <> 'PH'"},
    {"PhLimitAnomalyOnReadingWithinLimits", Expect::None,
     "SELECT COUNT(*)" ITEMS " JOIN \"QUIRA_PEC.DESTINO_ABATE\" D ON D.ID_DESTINO_ABATE = I.ID_DESTINO_ABATE"
     " JOIN \"QUIRA_PEC.HISTORICO_ANOMALIA\" A ON A.ID_REGISTRO_ABATE = R.ID_REGISTRO_ABATE"
     " AND A.BANDA = CASE I.BANDA WHEN 1 THEN 'A' ELSE 'B' END"
     " WHERE A.PONTO_CONTROLE = 'PH' AND A.CODIGO_ANOMALIA IN ('PHA', 'PHB') AND " WITHIN_LIMITS(
         "I.VALOR_PH")},
    {"AnomalyOfNoAnimal", Expect::None,
     "SELECT COUNT(*) FROM \"QUIRA_PEC.HISTORICO_ANOMALIA\" A WHERE NOT EXISTS"
     " (SELECT 1 FROM \"QUIRA_PEC.REGISTRO_ABATE\" R WHERE R.ID_REGISTRO_ABATE = A.ID_REGISTRO_ABATE)"},
};

// What distinguishes one generated database from another here; database() copies the seed and size
// into DemoOptions.
struct Dataset {
    // Also the cache key in database(), so it must be unique: two rows with the same name would
    // share the database of whichever was requested first, whatever their seeds and sizes.
    const char* name;
    // Small and Large both use 1, so between those two the size alone differs.
    std::uint64_t seed;
    // Counts readings of sides, not animals. A carcass has one reading per side, so 600 readings
    // correspond to 300 carcasses.
    int readings;
};

// Leaves out the seed and size, so a failure is traced back to them through the name in kDatasets.
void PrintTo(const Dataset& row, std::ostream* out) {
    *out << row.name;
}

// Each row is run against the whole of kChecks, so the AtLeastOne cases must turn up even in the
// smallest one. Its 400 readings make 200 carcasses, the fewest planSlaughter accepts, since 199
// is refused; a smaller row would fail while being generated. A new row costs one more generated
// database, held in memory until the process ends.
const Dataset kDatasets[] = {
    {"Small", 1, 600},
    {"Smallest", 2, 400},
    {"Seed3", 3, 1000},
    {"Large", 1, 18000},
};

// Each dataset is generated once for all its checks.
const DemoTestDatabase& database(const Dataset& dataset) {
    // Lives until the process exits, so a database survives from one test to the next. The key is
    // a std::string and therefore compares the text of the name, not the pointer. Nothing locks
    // the map, so calls must come from one thread at a time, as they do when GoogleTest runs the
    // tests one after another.
    static std::map<std::string, std::unique_ptr<DemoTestDatabase>> cache;
    // For a name not seen before, operator[] inserts an empty pointer. Holding a reference to that
    // entry lets the code below fill it in place without a second lookup.
    auto& slot = cache[dataset.name];
    // An empty slot means either a first request or an earlier attempt that threw. In the second
    // case the next check generates again and reports the error itself, instead of dereferencing a
    // null pointer.
    if (!slot) {
        // Starts from the generator's defaults, and the next two lines override just what a
        // Dataset varies.
        DemoOptions options;
        options.seed = dataset.seed;
        options.readings = dataset.readings;
        // The constructor sets up the schema and registers the routines before it loads the data,
        // so the queries can call quira_pec_pkg_destino_abate_concatena_destino. The slot is
        // assigned after construction has succeeded, so a half-filled database is never cached.
        slot = std::make_unique<DemoTestDatabase>(options);
    }
    // The reference stays valid for later tests, because the object is owned on the heap by the
    // map entry and no code here resets or erases that entry.
    return *slot;
}

// Holds no state of its own, since the databases are shared through database() and not through the
// fixture. The tuple's order, dataset first, must match both the Combine call and the structured
// binding in the test.
class DemoCoverage : public testing::TestWithParam<std::tuple<Dataset, Check>> {};

// A failure here points to the generated data or to the query, as the test adds no data of its
// own.
TEST_P(DemoCoverage, Holds) {
    const auto& [dataset, check] = GetParam();
    // count() throws on an SQL error or a missing row instead of returning 0. This matters most
    // for None, where a mistyped query that came back as 0 would look like a pass.
    const std::int64_t rows = database(dataset).count(check.sql);
    if (check.expect == Expect::AtLeastOne) {
        // The query is added to the message so that it can be run by hand against the same seed
        // and size.
        EXPECT_GT(rows, 0) << check.sql;
    } else {
        // Comparing with 0 makes the failure show how many offending rows there are. For queries
        // that count over a GROUP BY subquery, such as DayNumberTwiceInOneCompanyAndDay, the
        // number is of groups: one day number used three times counts once.
        EXPECT_EQ(rows, 0) << check.sql;
    }
}

// Combine pairs the 4 datasets with each check, so one new check adds 4 tests. RowName supplies
// the test names, which GoogleTest requires to be unique within the suite.
INSTANTIATE_TEST_SUITE_P(EveryCase, DemoCoverage,
                         testing::Combine(testing::ValuesIn(kDatasets), testing::ValuesIn(kChecks)),
                         r10::test::RowName());

}  // namespace
}  // namespace plantdb::demo::test
