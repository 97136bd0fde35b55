#!/bin/sh
# Builds the 32-bit calling-convention check with gcc -m32 and runs it at two optimisation levels:
# natively when the kernel runs i386 programs, otherwise under qemu-i386 (package qemu-user).
# Exits 77 (skipped) when this machine cannot build i386 programs (gcc-multilib missing) or run them.
# usage: run.sh REPOSITORY_ROOT WORK_DIR
set -eu
root=$1
work=$2
here=$(dirname "$0")
mkdir -p "$work"
if ! printf 'int main(void) { return 0; }\n' | gcc -m32 -x c - -o "$work/probe" 2>/dev/null; then
    echo "gcc -m32 cannot build i386 programs on this machine (install gcc-multilib): skipped"
    exit 77
fi
if "$work/probe" 2>/dev/null; then
    runner=
elif command -v qemu-i386 >/dev/null && qemu-i386 "$work/probe"; then
    runner=qemu-i386
else
    echo "this machine cannot run i386 programs (no IA-32 support in the kernel, no qemu-i386): skipped"
    exit 77
fi
for level in -O0 -O2; do
    gcc -m32 "$level" -std=c11 -Wall -Wextra -Wpedantic -Werror -fno-pie -no-pie -I "$root" \
        "$here/CallingConvention.c" "$here/callers.S" -o "$work/calling_convention$level"
    $runner "$work/calling_convention$level"
done
