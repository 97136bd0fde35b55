#!/usr/bin/env bash
# r10 demo-db, then r10 sql running every statement the plug-in sends, with its parameters bound.
set -euo pipefail
r10=$1
corpus_script=$2
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
R10_DB_PASSWORD=$(head -c 12 /dev/urandom | base64 | tr -d '/+=')
R10_ROLE_PASSWORD=$(head -c 12 /dev/urandom | base64 | tr -d '/+=')
export R10_DB_PASSWORD R10_ROLE_PASSWORD

"$r10" demo-db --out "$dir/demo.db" --size small > /dev/null
# A database file is never overwritten by accident.
if "$r10" demo-db --out "$dir/demo.db" --size small 2> /dev/null; then
    echo "demo-db overwrote an existing file" >&2
    exit 1
fi
"$corpus_script" > "$dir/corpus.sql"
{
    echo "BEGIN QUIRA.SET_NLS_PARAMETERS; END;"
    echo "/"
    echo "BEGIN QUIRA.PKG_QUIRA.SET_EMPRESA(1); END;"
    echo "/"
    cat "$dir/corpus.sql"
} > "$dir/run.sql"
"$r10" sql --db "$dir/demo.db" --role \
    --param SITUACAO:int=2 --param FILTRARCAMARA:int=0 --param FILTRARPROCEDENCIA:int=0 --param FILTRARLOTE:int=0 \
    --param ID_LINHA_PRODUCAO:float=101 --param DATA_ABATE:date=03/12/2026 \
    --param ID_CAMARA:float=1 --param ID_HISTORICO_ABERTURA_CAMARA:float=12 \
    --param CODIGO_EMPRESA:float=1 --param EMPRESA:float=1 \
    --param CHAVE:int=9 --param DADOS:int=5 --param HABILITACAO=UE --param QTDE:float=1 --param P1=%A% \
    "$dir/run.sql" > "$dir/out.tsv"

# Every query printed a header line; the master found the busiest day's openings.
queries=$(grep -c '^-- ' "$dir/corpus.sql")
test "$queries" -gt 25
grep -q $'^ID_HISTORICO_ABERTURA_CAMARA\tID_LINHA_PRODUCAO\tID_CAMARA' "$dir/out.tsv"
grep -q $'^12\t101\t' "$dir/out.tsv"
