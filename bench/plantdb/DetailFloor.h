// The detail statement of the report, written by hand in SQLite SQL with the same functions, as
// the floor the translated statement is measured against. %OPENINGS% and %CHAMBERS% are replaced
// by the id lists of a run; ?1 SITUACAO, ?2 FILTRARPROCEDENCIA, ?3 FILTRARLOTE. As a person who knows
// what the statement's windows mean writes them: the maximum lot over a window of one lot is the lot,
// and a window ordered by its own partition counts the whole partition.
#pragma once

#include <string_view>

namespace r10::bench {

inline constexpr std::string_view kDetailFloor = R"SQL(
WITH readings AS MATERIALIZED (
  SELECT I.ID_HISTORICO_ABERTURA_CAMARA,
         R.SEQUENCIA_ABATE AS SEQUENCIAL,
         CASE I.BANDA WHEN 1 THEN 'A' ELSE 'B' END AS BANDA,
         coalesce(D.NUMERO_DIA, R.NUMERO_BRINCO) AS NUMERO_DIA,
         I.VALOR_PH,
         I.RESULTADO_CLASSIFICACAO AS STATUS1,
         ora_substr(CASE WHEN T.GRAXARIA = 1 THEN T.MOTIVO_DESCLASSIFICACAO
                         ELSE quira_pec_pkg_destino_abate_concatena_destino(
                                  R.ID_REGISTRO_ABATE,
                                  CASE WHEN P.UTILIZA_DESCLASSIFICACAO_BANDA = 1
                                       THEN CASE I.BANDA WHEN 1 THEN 'A' ELSE 'B' END ELSE 'AB' END) END,
                    1, 100) AS STATUS2,
         L.SEQUENCIA AS LOTE,
         R.SEQUENCIA_ABATE || '-' || CASE I.BANDA WHEN 1 THEN 'A' ELSE 'B' END AS SEQUENCIA_ABATE,
         DA.CLASSIFICACAO_RASTREABILIDADE,
         DA.SIGLA AS PROCEDENCIA,
         ora_substr(quira_pec_pkg_historico_anomalia_concatena_anomalias_ponto_ctrl(
                        R.ID_REGISTRO_ABATE, 'PH', 0, 0,
                        CASE WHEN P.UTILIZA_DESCLASSIFICACAO_BANDA = 1
                             THEN CASE I.BANDA WHEN 1 THEN 'A' ELSE 'B' END ELSE 'AB' END),
                    1, 40) AS ANOMALIAS
    FROM "QUIRA_PEC.HISTORICO_ABERTURA_CAMARA_ITEM" I
    JOIN "QUIRA_PEC.REGISTRO_ABATE" R ON R.ID_REGISTRO_ABATE = I.ID_REGISTRO_ABATE
    JOIN "QUIRA_PEC.PARAMETROS" P ON P.CODIGO_EMPRESA = R.CODIGO_EMPRESA
    JOIN "QUIRA_PEC.LOTE_ABATE" L ON L.ID_LOTE_ABATE = R.ID_LOTE_ABATE
    JOIN "QUIRA_PEC.TIPIFICACAO_GADO" T ON T.ID_TIPIFICACAO_GADO = R.ID_TIPIFICACAO
    JOIN "QUIRA_PEC.DESTINO_ABATE" DA
      ON DA.ID_DESTINO_ABATE = CASE I.BANDA WHEN 1 THEN coalesce(R.PROCEDENCIA_PH, L.ID_DESTINO_ABATE)
                                            ELSE coalesce(R.PROCEDENCIA_PH_B, R.PROCEDENCIA_PH, L.ID_DESTINO_ABATE) END
    LEFT JOIN "QUIRA_PEC.DIA" D ON D.ID_DIA = R.ID_DIA
   WHERE I.ID_HISTORICO_ABERTURA_CAMARA IN (%OPENINGS%)
     AND I.BANDA IN (1, 2)
     AND (?1 = 2 OR (?1 = 0 AND R.RESULTADO_CLASSIFICACAO = 'EX') OR (?1 = 1 AND R.RESULTADO_CLASSIFICACAO <> 'EX'))
     AND (?2 = 0 OR DA.SIGLA IN (SELECT CARACTER FROM temp."QUIRA.CLAUSULA_IN" WHERE CHAVE = 3))
     AND (?3 = 0 OR L.SEQUENCIA IN (SELECT NUMERO FROM temp."QUIRA.CLAUSULA_IN" WHERE CHAVE = 4))
),
report AS (
  SELECT H.ID_CAMARA, C.CODIGO_CAMARA, C.NUMERO_CAMARA || ' - ' || C.DESCRICAO AS DESCRICAO_CAMARA,
         X.LOTE, X.SEQUENCIAL, X.BANDA, X.NUMERO_DIA, X.VALOR_PH, X.STATUS1, X.STATUS2 AS STATUS,
         X.SEQUENCIA_ABATE, X.CLASSIFICACAO_RASTREABILIDADE, X.PROCEDENCIA, X.ANOMALIAS,
         X.ID_HISTORICO_ABERTURA_CAMARA
    FROM readings X
    JOIN "QUIRA_PEC.HISTORICO_ABERTURA_CAMARA" H ON H.ID_HISTORICO_ABERTURA_CAMARA = X.ID_HISTORICO_ABERTURA_CAMARA
    JOIN "QUIRA_MAT.CAMARA" C ON C.ID_CAMARA = H.ID_CAMARA
   WHERE H.ID_CAMARA IN (%CHAMBERS%)
)
SELECT DISTINCT report.*,
       LOTE AS LOTE_MAXIMO,
       COUNT(*) OVER (PARTITION BY DESCRICAO_CAMARA, STATUS) AS TOTAL_CABECAS
  FROM report
 ORDER BY LOTE, SEQUENCIAL, BANDA
)SQL";

}  // namespace r10::bench
