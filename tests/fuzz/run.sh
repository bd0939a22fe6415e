#!/usr/bin/env bash
# Builds the fuzzers of the two save readers and of the sponsor's banner, makes their first inputs, and runs
# each for SECONDS (600 unless given). What they find, and the inputs that they keep, are in build/fuzz.
set -euo pipefail
cd "$(dirname "$0")/../.."
source tools/packages.sh

seconds="${1:-600}"
install_missing "${BUILD_PACKAGES[@]}" "${FUZZ_PACKAGES[@]}"
[ -f build/fuzz/build.ninja ] || cmake --preset fuzz
ninja -C build/fuzz brondel-fuzz-local brondel-fuzz-online brondel-fuzz-banner brondel-fuzz-seeds

fuzz=build/fuzz
rm -rf "$fuzz/seeds"
"$fuzz/brondel-fuzz-seeds" tests/fuzz/save.json "$fuzz/seeds"

# The banner's fuzzer runs with a small limit on allocations, since a header that asks for too much memory is
# one fault that it looks for; with a limit of time for each input, since a file that keeps the decoder busy
# is another; and with inputs as large as the megabyte that the game takes.
run() {
    local name="$1" seeds="$2"
    shift 2
    mkdir -p "$fuzz/corpus/$name"
    echo "brondel-fuzz-$name for $seconds s"
    if ! "$fuzz/brondel-fuzz-$name" "$fuzz/corpus/$name" "$fuzz/seeds/$seeds" -max_total_time="$seconds" \
        -artifact_prefix="$fuzz/$name-" -print_final_stats=1 "$@" >"$fuzz/$name.log" 2>&1; then
        tail -n 60 "$fuzz/$name.log"
        echo "brondel-fuzz-$name found a fault: the input is $fuzz/$name-*"
        return 1
    fi
    grep -E '^stat::number_of_executed_units|^Done' "$fuzz/$name.log" || true
}
run local local
run online online
run banner banners -malloc_limit_mb=64 -timeout=2 -max_len=1048576
