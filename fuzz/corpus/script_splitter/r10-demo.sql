-- What ./dev.sh demo prints: the production lines, then the chamber openings of the busiest
-- slaughter day (the day with the most pH readings).
BEGIN QUIRA.SET_NLS_PARAMETERS; END;

SELECT L.ID_LINHA_PRODUCAO "Linha", E.NOME_FANTASIA "Empresa", L.DESCRICAO "Descrição",
       L.TIPO_PROCESSO "Processo", DECODE(L.ATIVA, 1, 'Sim', 'Não') "Ativa"
  FROM QUIRA_PCP.LINHA_PRODUCAO L, QUIRA_FIS.EMPRESA E
 WHERE E.CODIGO_EMPRESA = L.CODIGO_EMPRESA
 ORDER BY L.CODIGO_EMPRESA, L.DESCRICAO;

SELECT H.ID_HISTORICO_ABERTURA_CAMARA "Abertura",
       TO_CHAR(H.DATA_ABATE, 'DD/MM/YYYY') "Abate",
       L.DESCRICAO "Linha",
       C.NUMERO_CAMARA || ' - ' || C.DESCRICAO "Câmara",
       TO_CHAR(H.DATA_FECHAMENTO_CAMARA, 'DD/MM/YYYY HH24:MI') "Fechamento",
       TO_CHAR(H.DATA_ABERTURA_CAMARA, 'DD/MM/YYYY HH24:MI') "Abertura da câmara",
       DECODE(H.MATURACAO, 1, 'MATURAÇÃO', 'SEM MATURAÇÃO') "Maturação",
       COUNT(*) "Leituras"
  FROM QUIRA_PEC.HISTORICO_ABERTURA_CAMARA H,
       QUIRA_PEC.HISTORICO_ABERTURA_CAMARA_ITEM I,
       QUIRA_MAT.CAMARA C,
       QUIRA_PCP.LINHA_PRODUCAO L
 WHERE I.ID_HISTORICO_ABERTURA_CAMARA = H.ID_HISTORICO_ABERTURA_CAMARA
   AND C.ID_CAMARA = H.ID_CAMARA
   AND L.ID_LINHA_PRODUCAO = H.ID_LINHA_PRODUCAO
   AND H.DATA_ABATE IN (SELECT DIAS.DATA_ABATE
                          FROM (SELECT H2.DATA_ABATE, COUNT(*) LEITURAS
                                  FROM QUIRA_PEC.HISTORICO_ABERTURA_CAMARA H2,
                                       QUIRA_PEC.HISTORICO_ABERTURA_CAMARA_ITEM I2
                                 WHERE I2.ID_HISTORICO_ABERTURA_CAMARA = H2.ID_HISTORICO_ABERTURA_CAMARA
                                 GROUP BY H2.DATA_ABATE) DIAS
                         WHERE DIAS.LEITURAS = (SELECT MAX(POR_DIA.LEITURAS)
                                                  FROM (SELECT COUNT(*) LEITURAS
                                                          FROM QUIRA_PEC.HISTORICO_ABERTURA_CAMARA H3,
                                                               QUIRA_PEC.HISTORICO_ABERTURA_CAMARA_ITEM I3
                                                         WHERE I3.ID_HISTORICO_ABERTURA_CAMARA =
                                                               H3.ID_HISTORICO_ABERTURA_CAMARA
                                                         GROUP BY H3.DATA_ABATE) POR_DIA))
 GROUP BY H.ID_HISTORICO_ABERTURA_CAMARA, H.DATA_ABATE, L.DESCRICAO, C.NUMERO_CAMARA, C.DESCRICAO,
          H.DATA_FECHAMENTO_CAMARA, H.DATA_ABERTURA_CAMARA, H.MATURACAO
 ORDER BY L.DESCRICAO, C.NUMERO_CAMARA, H.DATA_ABERTURA_CAMARA;
