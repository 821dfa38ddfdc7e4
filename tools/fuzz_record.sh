#!/usr/bin/env bash
# Fuzzes the save record's loader with clang's libFuzzer for SECONDS (default 30):
# every input that reads as a record must save and read back to the same text.
# New inputs go to a scratch folder; the seed corpus in tests/fuzz/record_corpus
# is only read. Needs clang (Debian's clang package); says so and exits 0 without it.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-30}"
if ! command -v clang++ >/dev/null; then
  echo "fuzz_record: clang++ is not installed; skipping the fuzz run"
  exit 0
fi
cmake -S . -B build/fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DHIDEHUNT_FUZZ=ON -DHIDEHUNT_BENCH=OFF >/dev/null
cmake --build build/fuzz --target record_fuzz -j "$(nproc)" >/dev/null
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
build/fuzz/tests/record_fuzz -max_total_time="$seconds" -print_final_stats=1 "$scratch" tests/fuzz/record_corpus
