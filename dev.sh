#!/usr/bin/env bash
# Developer entry point: setup | build | test | demo.  See README.md.
set -euo pipefail
cd "$(dirname "$0")"

PACKAGES=(
    cmake ninja-build g++ pkg-config
    qt6-base-dev libgl-dev libsqlite3-dev libssl-dev
    libgtest-dev libgmock-dev libbenchmark-dev
    fonts-liberation2 poppler-utils xvfb clang-format
    gcc-multilib qemu-user
)

as_root() {
    if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

cmd_setup() {
    local missing=()
    for p in "${PACKAGES[@]}"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
    done
    if [ "${#missing[@]}" -gt 0 ]; then
        echo "dev.sh: installing ${missing[*]}"
        as_root apt-get update -qq
        as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
    fi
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

cmd_test() {
    cmd_setup
    cmd_build
    run_tests build
    configure_and_build build-asan Debug -DR10_SANITIZE=ON
    ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 \
        LSAN_OPTIONS=suppressions="$PWD/.ci/lsan.supp":print_suppressions=0 \
        UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
        run_tests build-asan
}

# Passwords of the demo database: taken from the environment when set, otherwise made up for this run only.
demo_secret() {
    head -c 18 /dev/urandom | base64 | tr -d '/+='
}

cmd_demo() {
    cmd_setup
    cmd_build
    demo_dir=$(mktemp -d)
    trap 'rm -rf "$demo_dir"' EXIT
    export R10_DB_PASSWORD=${R10_DB_PASSWORD:-$(demo_secret)}
    export R10_ROLE_PASSWORD=${R10_ROLE_PASSWORD:-$(demo_secret)}
    ./build/tools/r10/r10 demo-db --out "$demo_dir/demo.plantdb" --size small
    ./build/tools/r10/r10 sql --db "$demo_dir/demo.plantdb" --role --format table tools/r10/demo.sql
    demo_report_form "$demo_dir"
}

# The report form through r10-host on the demo database. The login (with the database password) goes
# in a file only its owner can read, written by the shell's built-in printf, and the role password
# stays in the environment: neither ever stands on a command line.
demo_report_form() { # demo-dir
    local dir=$1
    if [ -z "${DISPLAY:-}" ]; then
        cat <<'TEXT'
dev.sh: no display ($DISPLAY is not set), so the report form is not opened. To open it through r10-host:
    1. write the login to a file only you can read (umask 077), four lines:
           SERVER NAME=<database file>
           USER NAME=R10
           PASSWORD=<database password>
           DEFAULT COMPANY=1
    2. put the role password in the environment without typing it on a command line:
           read -rs R10_ROLE_PASSWORD && export R10_ROLE_PASSWORD
    3. ./build/tools/r10-host/r10-host --login <login file>
TEXT
        return
    fi
    (
        umask 077
        printf 'SERVER NAME=%s\r\nUSER NAME=R10\r\nPASSWORD=%s\r\nDEFAULT COMPANY=1\r\n' \
            "$dir/demo.plantdb" "$R10_DB_PASSWORD" >"$dir/login.txt"
        printf '[database]\ndriver=PlantDB\n' >"$dir/r10ph.ini"
    )
    echo "dev.sh: opening the report form through r10-host (close it to end the demo)"
    R10PH_CONFIG="$dir/r10ph.ini" ./build/tools/r10-host/r10-host --login "$dir/login.txt"
}

case "${1:-}" in
    setup) cmd_setup ;;
    build) cmd_setup; cmd_build ;;
    test) cmd_test ;;
    demo) cmd_demo ;;
    *) echo "usage: ./dev.sh setup|build|test|demo" >&2; exit 2 ;;
esac
