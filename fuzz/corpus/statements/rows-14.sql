SELECT T.*  FROM (
select 0 SEL, d.sigla "Destino", d.ativo from quira_pec.destino_abate d order by prioridade 
) T 
/* Clausula WHERE */
WHERE UPPER("Destino") LIKE :P1
/* Clausula ORDER BY */
 AND ATIVO = 1 