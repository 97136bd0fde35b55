SELECT T.*  FROM (
select 0 SEL       ,l.sequencia "Sequência"      ,'( '||l.sequencia||' )'||quira_pec.pkg_lote_abate.nome_pecuarista_lote(l.id_lote_abate)||' - '||quira_pec.pkg_lote_abate.propriedade_rural_lote(l.id_lote_abate) "Propriedade Rural"    from quira_pec.lote_abate l       ,quira_pec.ordem_compra_gado o  where l.id_ordem_compra_gado = o.id_ordem_compra_gado    and o.codigo_empresa = 7   and l.data =  '15/12/2026'   and not exists (select 1 from quira.clausula_in c where c.chave = 4 and c.numero = l.sequencia)  order by l.sequencia 
) T 
/* Clausula WHERE */
WHERE UPPER("Propriedade Rural") LIKE :P1
/* Clausula ORDER BY */
