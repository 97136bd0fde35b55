select data_emissao_relatorio
  from quira_pec.parametros
  where codigo_empresa = :codigo_empresa