SELECT /*PRG#8431*/ status,
       decode(status1, 'EX', 'Número de Carcaças Aprovadas:', 'Número de Carcaças Reprovadas:') situacao,
       quantidade,
       SUM(quantidade) over() qtde_total
  FROM (
SELECT t.status1,
       t.STATUS2 STATUS,
       count(t.banda) quantidade
  FROM(
SELECT
       DISTINCT x.*
 FROM(
SELECT i.Id_Historico_Abertura_Camara,
       to_char(l.sequencia,'00')||'-'||to_char(r.sequencia_abate,'0000')||'-'||i.banda lote_seq_banda,
       d.numero_dia,
       i.valor_ph,
       i.resultado_classificacao  STATUS1 ,
       SUBSTR(DECODE(T.GRAXARIA,1,T.MOTIVO_DESCLASSIFICACAO,QUIRA_PEC.PKG_DESTINO_ABATE.CONCATENA_DESTINO(R.ID_REGISTRO_ABATE)),1,100) STATUS2,
       i.banda
  FROM quira_pec.historico_abertura_camara_item i,
       quira_pec.registro_abate r,
       quira_pec.lote_abate l,
       quira_pec.dia d,
       quira_pec.tipificacao_gado t ,
       quira_pec.destino_abate da
 WHERE i.id_registro_abate = r.id_registro_abate
   AND r.id_lote_abate = l.id_lote_abate
   AND r.id_dia = d.id_dia (+)
   AND i.Id_Historico_Abertura_Camara = :Id_Historico_Abertura_Camara
   AND r.id_tipificacao = t.id_tipificacao_gado
   AND DA.ID_DESTINO_ABATE             = NVL(r.procedencia_ph, L.ID_DESTINO_ABATE)
   and i.banda = 1
   AND (
      ((:SITUACAO = 0) AND (R.RESULTADO_CLASSIFICACAO = 'EX'))
      OR
      ((:SITUACAO = 1) AND (R.RESULTADO_CLASSIFICACAO <> 'EX'))
      OR
      (:SITUACAO = 2)
       )
   AND (((:FILTRARPROCEDENCIA = 1) AND
         (DA.SIGLA IN (SELECT CARACTER FROM QUIRA.CLAUSULA_IN WHERE CHAVE = 3))) OR
        (:FILTRARPROCEDENCIA = 0))
   AND (((:FILTRARLOTE = 1) AND
         (L.SEQUENCIA IN (SELECT NUMERO FROM QUIRA.CLAUSULA_IN WHERE CHAVE = 4))) OR
        (:FILTRARLOTE = 0))
 union all
 SELECT i.Id_Historico_Abertura_Camara,
       to_char(l.sequencia,'00')||'-'||to_char(r.sequencia_abate,'0000')||'-'||i.banda lote_seq_banda,
       d.numero_dia,
       i.valor_ph,
       i.resultado_classificacao  STATUS1 ,
       SUBSTR(DECODE(T.GRAXARIA,1,T.MOTIVO_DESCLASSIFICACAO,QUIRA_PEC.PKG_DESTINO_ABATE.CONCATENA_DESTINO(R.ID_REGISTRO_ABATE)),1,100) STATUS2,
       i.banda
  FROM quira_pec.historico_abertura_camara_item i,
       quira_pec.registro_abate r,
       quira_pec.lote_abate l,
       quira_pec.dia d,
       quira_pec.tipificacao_gado t ,
       quira_pec.destino_abate da
 WHERE i.id_registro_abate = r.id_registro_abate
   AND r.id_lote_abate = l.id_lote_abate
   AND r.id_dia = d.id_dia (+)
   AND i.Id_Historico_Abertura_Camara = :Id_Historico_Abertura_Camara
   AND r.id_tipificacao = t.id_tipificacao_gado
   AND DA.ID_DESTINO_ABATE             = NVL(nvl(r.procedencia_ph_b,r.procedencia_ph), L.ID_DESTINO_ABATE)
   and i.banda = 2
   AND (
      ((:SITUACAO = 0) AND (R.RESULTADO_CLASSIFICACAO = 'EX'))
      OR
      ((:SITUACAO = 1) AND (R.RESULTADO_CLASSIFICACAO <> 'EX'))
      OR
      (:SITUACAO = 2)
       )
   AND (((:FILTRARPROCEDENCIA = 1) AND
         (DA.SIGLA IN (SELECT CARACTER FROM QUIRA.CLAUSULA_IN WHERE CHAVE = 3))) OR
        (:FILTRARPROCEDENCIA = 0))
   AND (((:FILTRARLOTE = 1) AND
         (L.SEQUENCIA IN (SELECT NUMERO FROM QUIRA.CLAUSULA_IN WHERE CHAVE = 4))) OR
        (:FILTRARLOTE = 0))        
      )x,
       quira_pec.historico_abertura_camara h
 WHERE h.Id_Historico_Abertura_Camara = nvl(x.Id_Historico_Abertura_Camara,h.Id_Historico_Abertura_Camara)
   and h.id_camara = :id_camara
)t
 GROUP BY t.status1, t.status2
)