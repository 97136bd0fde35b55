#!/usr/bin/env bash
# Developer entry point: setup | build | test | demo | server [stop] | fuzz [SECONDS].  See README.md.
set -euo pipefail
cd "$(dirname "$0")"

PACKAGES=(
    cmake ninja-build g++ pkg-config
    qt6-base-dev qt6-translations-l10n libgl-dev libsqlite3-dev libssl-dev
    libgtest-dev libgmock-dev libbenchmark-dev
    fonts-liberation2 poppler-utils qpdf libqpdf-dev xvfb clang-format git
    gcc-multilib qemu-user clang
    postgresql postgresql-contrib libpq-dev
)

# Only for ./dev.sh fuzz: clang's sanitizer and libFuzzer runtimes, and llvm-symbolizer for the stacks of
# the faults it finds (clang itself is in PACKAGES: the tests compile everything with it once).
FUZZ_PACKAGES=(libclang-rt-14-dev llvm)

as_root() {
    if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

install_missing() { # package...
    local missing=()
    for p in "$@"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
    done
    if [ "${#missing[@]}" -gt 0 ]; then
        echo "dev.sh: installing ${missing[*]}"
        as_root apt-get update -qq
        as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
    fi
}

cmd_setup() {
    install_missing "${PACKAGES[@]}"
}

configure_and_build() { # dir build-type extra-args...
    local dir=$1 type=$2
    shift 2
    cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE="$type" "$@" >/dev/null
    cmake --build "$dir" -j "$(nproc)"
}

cmd_build() {
    configure_and_build build RelWithDebInfo
}

run_tests() { # dir
    QT_QPA_PLATFORM=offscreen ctest --test-dir "$1" --output-on-failure -j "$(nproc)"
}

# Every C++ file as the project's .clang-format lays it out; the offending lines are listed.
check_format() {
    git ls-files -z '*.h' '*.cpp' | xargs -0 clang-format --dry-run --Werror || {
        echo "dev.sh: run clang-format -i on the files above" >&2
        exit 1
    }
}

cmd_test() {
    cmd_setup
    check_format
    cmd_build
    run_tests build
    # The second compiler only compiles: the code must build warning-free with clang as with GCC.
    CC=clang CXX=clang++ configure_and_build build-clang Release
    configure_and_build build-asan Debug -DR10_SANITIZE=ON
    ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 \
        LSAN_OPTIONS=suppressions="$PWD/.ci/lsan.supp":print_suppressions=0 \
        UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
        run_tests build-asan
}

# The fuzz targets of fuzz/, each fuzzed for the given seconds in a clang build with ASan, UBSan and
# libFuzzer. A target's corpus grows in build-fuzz/corpus/<target>/ (its seeds in fuzz/corpus/ stay as they
# are); a fault stops libFuzzer, which keeps the input in build-fuzz/faults/<target>/, and the run
# goes on from the corpus so far until the target's time is used. Logs are in build-fuzz/logs/.
FUZZ_TARGETS=(session_statement translator connection_text script_splitter numedit_text report_archive)

fuzz_target() { # target seconds
    local target=$1 seconds=$2
    local corpus=build-fuzz/corpus/$target faults=build-fuzz/faults/$target log=build-fuzz/logs/$target.log
    mkdir -p "$corpus" "$faults" build-fuzz/logs
    : >"$log"
    # A single input slower than 10 s is a fault as much as a crash is.
    local options=(-timeout=10 -print_final_stats=1 -artifact_prefix="$faults/") seeds=fuzz/corpus/$target
    case $target in
        # Both statement targets start from the same statement texts and know the dialect's keywords.
        session_statement | translator)
            seeds=fuzz/corpus/statements
            options+=(-dict=fuzz/dialect.dict)
            ;;
    esac
    local start=$SECONDS executions=0 remaining status run_executions
    while remaining=$((seconds - (SECONDS - start))) && [ "$remaining" -gt 0 ]; do
        status=0
        ./build-fuzz/fuzz/fuzz_"$target" -max_total_time="$remaining" "${options[@]}" "$corpus" "$seeds" \
            >build-fuzz/logs/run.log 2>&1 || status=$?
        cat build-fuzz/logs/run.log >>"$log"
        run_executions=$(sed -n 's/^stat::number_of_executed_units: *//p' build-fuzz/logs/run.log)
        if [ -z "$run_executions" ]; then
            echo "dev.sh: fuzz_$target ended without its figures; see $log" >&2
            exit 1
        fi
        executions=$((executions + run_executions))
        [ "$status" -eq 0 ] && break
    done
    local pcs coverage
    pcs=$(sed -n 's/.*Loaded 1 PC tables (\([0-9]*\) PCs).*/\1/p' "$log" | tail -n 1)
    coverage=$(grep -ao ' cov: [0-9]*' "$log" | tail -n 1 | grep -o '[0-9]*')
    printf '%-18s %12s executions   coverage %6s of %6s PCs   %3s new fault input(s)\n' "$target" \
        "$executions" "${coverage:-0}" "${pcs:-?}" "$(find "$faults" -type f -newer build-fuzz/fuzz-start | wc -l)"
}

cmd_fuzz() { # [seconds per target]
    local seconds=${1:-60}
    if ! [[ $seconds =~ ^[1-9][0-9]*$ ]]; then
        echo "usage: ./dev.sh fuzz [SECONDS]   (seconds per target, 60 when not given)" >&2
        exit 2
    fi
    cmd_setup
    install_missing "${FUZZ_PACKAGES[@]}"
    CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DR10_FUZZ=ON >/dev/null
    cmake --build build-fuzz -j "$(nproc)" --target "${FUZZ_TARGETS[@]/#/fuzz_}"
    echo "dev.sh: fuzzing ${#FUZZ_TARGETS[@]} targets for $seconds s each"
    touch build-fuzz/fuzz-start
    local target
    for target in "${FUZZ_TARGETS[@]}"; do
        fuzz_target "$target" "$seconds"
    done
    if [ -n "$(find build-fuzz/faults -type f -newer build-fuzz/fuzz-start)" ]; then
        echo "dev.sh: faults found: the inputs are in build-fuzz/faults/<target>/, the reports in build-fuzz/logs/<target>.log" >&2
        exit 1
    fi
}

# The product alone (the plug-in, r10-host and r10), without the tests and benchmarks.
build_product() {
    cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
    cmake --build build -j "$(nproc)" --target r10 r10-host
}

# The demo keeps its database, the login file and both passwords in out/, readable by their owner only,
# so the commands it prints can be followed in any later shell. Passwords are never put on a command
# line: the shell's built-in printf writes them, r10 reads them from files.
demo_dir=out
demo_db=$demo_dir/demo.plantdb
demo_password=$demo_dir/db-password
demo_role_password=$demo_dir/role-password
demo_login=$demo_dir/login.txt
demo_config=$demo_dir/r10ph.ini
r10=./build/tools/r10/r10

demo_secret() {
    head -c 18 /dev/urandom | base64 | tr -d '/+='
}

# The two password files, from R10_DB_PASSWORD and R10_ROLE_PASSWORD when set, otherwise made up.
write_passwords() { # password-file role-password-file
    local password=${R10_DB_PASSWORD:-$(demo_secret)}
    local role_password=${R10_ROLE_PASSWORD:-$(demo_secret)}
    case $role_password in
        *'"'* | *'\'*)
            echo "dev.sh: the role password cannot hold a double quote or a backslash (r10ph.ini keeps it quoted)" >&2
            exit 1
            ;;
    esac
    printf '%s\n' "$password" >"$1"
    printf '%s\n' "$role_password" >"$2"
}

# The login text r10-host hands the plug-in and the plug-in's INI, from the kept passwords.
write_host_files() { # driver server-name password-file role-password-file login-file config-file
    local password role_password
    password=$(head -n 1 "$3")
    role_password=$(head -n 1 "$4")
    printf 'SERVER NAME=%s\r\nUSER NAME=R10\r\nPASSWORD=%s\r\nDEFAULT COMPANY=1\r\n' \
        "$2" "$password" >"$5"
    printf '[database]\ndriver=%s\nrolePassword="%s"\n' "$1" "$role_password" >"$6"
}

create_demo_db() {
    write_passwords "$demo_password" "$demo_role_password"
    write_host_files PlantDB "$PWD/$demo_db" "$demo_password" "$demo_role_password" "$demo_login" "$demo_config"
    "$r10" demo-db --out "$demo_db" --size small --user R10 \
        --password-file "$demo_password" --role-password-file "$demo_role_password"
}

# Writes the report of the busiest line and day to OUT, logged in with the login options that follow and the
# role's password file; sets the caller's line, company, day and readings (the first row of busiest_day.sql).
report_busiest_day() { # OUT ROLE_PASSWORD_FILE LOGIN_OPTION...
    local out=$1 role_password=$2 busiest
    shift 2
    busiest=$("$r10" sql "$@" --role --role-password-file "$role_password" tools/r10/busiest_day.sql | sed -n 2p)
    read -r line company day readings <<<"$busiest"
    "$r10" report "$@" --role-password-file "$role_password" --company "$company" --line "$line" \
        --date "$day" --out "$out"
}

cmd_demo() {
    cmd_setup
    build_product
    umask 077
    mkdir -p "$demo_dir"
    [ -f "$demo_db" ] || create_demo_db
    for file in "$demo_password" "$demo_role_password" "$demo_login" "$demo_config"; do
        if [ ! -f "$file" ]; then
            echo "dev.sh: $demo_db is there but $file is missing; remove $demo_dir/ to start the demo afresh" >&2
            exit 1
        fi
    done
    local login=(--db "$demo_db" --user R10 --password-file "$demo_password")
    local role=(--role-password-file "$demo_role_password")
    "$r10" sql "${login[@]}" --role "${role[@]}" --format table tools/r10/demo.sql

    local line company day readings
    report_busiest_day "$demo_dir/R10.pdf" "$demo_role_password" "${login[@]}"
    cat <<TEXT

dev.sh: the R10 of line $line on $day ($readings readings) is in $demo_dir/R10.pdf.
From $PWD, with the files in $demo_dir/ (owner-only; they hold the passwords):
    the report form through the plug-in's host:
        R10PH_CONFIG=$demo_config ./build/tools/r10-host/r10-host --login $demo_login
    the report without a window (.pdf, .png pages or a .raf archive for r10 view):
        $r10 report ${login[*]} ${role[*]} --company $company --line $line --date $day --out $demo_dir/R10.pdf
    statements on the demo database:
        $r10 sql ${login[*]} --role ${role[*]} --format table tools/r10/demo.sql
TEXT
    if [ -z "${DISPLAY:-}" ]; then
        echo "dev.sh: no display (\$DISPLAY is not set), so the report form is not opened."
        return
    fi
    echo "dev.sh: opening the report form through r10-host (close it to end the demo)"
    R10PH_CONFIG=$demo_config ./build/tools/r10-host/r10-host --login "$demo_login"
}

# ./dev.sh server keeps the same demo plant on a throwaway PostgreSQL cluster in out/server (tools/pg-cluster),
# in the database r10_demo, and the files of its login beside the embedded demo's in out/, named server-*.
# The cluster's administrator and its password file are the cluster's own (out/server/client).
server_dir=$demo_dir/server
server_database=r10_demo
server_password=$demo_dir/server-db-password
server_role_password=$demo_dir/server-role-password
server_login=$demo_dir/server-login.txt
server_config=$demo_dir/server-r10ph.ini

# A command run as the cluster's administrator: the PG* variables pg-cluster gives, for this command only.
as_server_admin() (
    while IFS= read -r variable; do
        export "${variable?}"
    done < <(tools/pg-cluster env "$server_dir")
    "$@"
)

server_query() { # database statement
    as_server_admin psql -X -q -A -t -v ON_ERROR_STOP=1 -d "$1" -c "$2"
}

# A value in a libpq connection text: as it is when it holds no blank, quote or backslash, otherwise in
# single quotes with a backslash before each quote and backslash.
conninfo_value() {
    local value=$1
    if [[ $value =~ ^[A-Za-z0-9_./:-]+$ ]]; then
        printf '%s' "$value"
        return
    fi
    value=${value//\\/\\\\}
    value=${value//\'/\\\'}
    printf "'%s'" "$value"
}

# The words as a shell reads them back, each followed by a blank: in single quotes when they hold more than
# letters, digits and _./:=-, for the commands the demo prints.
shell_words() {
    local word
    for word in "$@"; do
        if [[ $word =~ ^[A-Za-z0-9_./:=-]+$ ]]; then
            printf '%s ' "$word"
        else
            printf "'%s' " "${word//\'/\'\\\'\'}"
        fi
    done
}

load_server_plant() {
    if [ ! -f "$server_password" ] || [ ! -f "$server_role_password" ]; then
        write_passwords "$server_password" "$server_role_password"
    fi
    if [ -z "$(server_query postgres "SELECT 1 FROM pg_database WHERE datname = '$server_database'")" ]; then
        server_query postgres "CREATE DATABASE $server_database"
    fi
    as_server_admin "$r10" demo-db --server "dbname=$server_database" --size small --user R10 \
        --password-file "$server_password" --role-password-file "$server_role_password"
}

cmd_server() { # [stop]
    case ${1:-} in
        stop)
            [ ! -d "$server_dir" ] || tools/pg-cluster stop "$server_dir"
            echo "dev.sh: the demo's PostgreSQL server is stopped; ./dev.sh server starts it again with what it holds"
            return
            ;;
        '') ;;
        *)
            echo "usage: ./dev.sh server [stop]" >&2
            exit 2
            ;;
    esac
    cmd_setup
    build_product
    umask 077
    mkdir -p "$demo_dir"
    # Run by root, the server runs as the unprivileged user postgres, which must pass through out/ to reach
    # its cluster; it still can neither list out/ nor read the owner-only files in it.
    [ "$(id -u)" -ne 0 ] || chmod o+x "$demo_dir"
    tools/pg-cluster start "$server_dir"
    if [ -z "$(server_query postgres "SELECT 1 FROM pg_database WHERE datname = '$server_database'")" ] ||
        [ -z "$(server_query "$server_database" "SELECT 1 FROM pg_namespace WHERE nspname = 'quira'")" ]; then
        load_server_plant
    fi
    for file in "$server_password" "$server_role_password"; do
        if [ ! -f "$file" ]; then
            echo "dev.sh: the server holds the demo plant but $file is missing;" \
                "run ./dev.sh server stop and remove $server_dir and $demo_dir/server-* to start afresh" >&2
            exit 1
        fi
    done
    # The port is the cluster's of this start (pg-cluster moves to a free one when another program took it),
    # so the login text is written anew on every run.
    local conninfo
    conninfo="host=$(conninfo_value "$PWD/$server_dir/socket") port=$(cat "$server_dir/port") dbname=$server_database"
    write_host_files PostgreSQL "$conninfo" "$server_password" "$server_role_password" "$server_login" \
        "$server_config"
    local login=(--server "$conninfo" --user R10 --password-file "$server_password")
    local role=(--role-password-file "$server_role_password")
    "$r10" sql "${login[@]}" --role "${role[@]}" --format table tools/r10/busiest_day.sql

    local line company day readings
    report_busiest_day "$demo_dir/R10-server.pdf" "$server_role_password" "${login[@]}"
    local report_line="dev.sh: the R10 of line $line on $day ($readings readings), read from the server, is in $demo_dir/R10-server.pdf."
    local quoted_login quoted_role
    quoted_login=$(shell_words "${login[@]}")
    quoted_role=$(shell_words "${role[@]}")
    cat <<TEXT

$report_line
The demo plant is in the database $server_database of the PostgreSQL server in $server_dir/, as the login R10.
From $PWD, with the files in $demo_dir/ (owner-only; they hold the passwords):
    statements on the server:
        $r10 sql ${quoted_login}--role ${quoted_role}--format table tools/r10/busiest_day.sql
    the report without a window:
        $r10 report ${quoted_login}${quoted_role}--company $company --line $line --date $day --out $demo_dir/R10-server.pdf
    the report form through the plug-in's host (driver=PostgreSQL in $server_config):
        R10PH_CONFIG=$server_config ./build/tools/r10-host/r10-host --login $server_login
    psql as the server's administrator:
        PGPASSFILE=$server_dir/client/pgpass psql $(shell_words "$conninfo user=postgres")
    stop the server (./dev.sh server starts it again with what it holds):
        ./dev.sh server stop
TEXT
}

case "${1:-}" in
    setup) cmd_setup ;;
    build) cmd_setup; cmd_build ;;
    test) cmd_test ;;
    demo) cmd_demo ;;
    server) cmd_server "${@:2}" ;;
    fuzz) cmd_fuzz "${@:2}" ;;
    *) echo "usage: ./dev.sh setup|build|test|demo|server [stop]|fuzz [SECONDS]" >&2; exit 2 ;;
esac
