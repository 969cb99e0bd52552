#!/usr/bin/env bash
# Builds the fuzz targets (tests/fuzz) with clang's libFuzzer under AddressSanitizer and
# UndefinedBehaviorSanitizer in build-fuzz/, seeds each from the tree's own files, and runs each for a bounded
# time. Not part of `make test`.
#
#   scripts/fuzz.sh [SECONDS] [TARGET...]      SECONDS per target (default 60); all targets when none is named
#
# FUZZ_JOBS targets run at once (default 4); FUZZ_BUILD is the build folder (default build-fuzz). A finding
# stops its target and leaves crash-*, leak-*, timeout-* or oom-* in build-fuzz/findings/TARGET/; the script
# then exits 1. Rerun one with: build-fuzz/fuzz/fuzz_TARGET build-fuzz/findings/TARGET/crash-...
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${1:-60}
shift || true
all_targets=(tables dictionary settings scenario savedgames prefstore domains cloudrecord)
targets=("$@")
[[ ${#targets[@]} -eq 0 ]] && targets=("${all_targets[@]}")
build=${FUZZ_BUILD:-build-fuzz}
jobs=${FUZZ_JOBS:-4}

bash scripts/install-deps.sh --fuzz

cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
    -DCORVANE_FUZZ=ON -DCORVANE_BUILD_TOOLS=OFF >/dev/null
cmake --build "$build" -j "$(nproc 2>/dev/null || echo 2)" --target "${targets[@]/#/fuzz_}"

# Seeds: what the game really reads.
seed() {
    local target=$1 dir=$2
    mkdir -p "$dir"
    case $target in
    tables) cp assets/tables/*.csv "$dir"/ ;;
    dictionary) cp assets/localization.csv "$dir"/ ;;
    settings) cp settings/*.ini "$dir"/ ;;
    scenario) find tests/scenarios -name '*.scn' -exec cp {} "$dir"/ \; ;;
    savedgames) printf 'CorvaneSav\xffplayedTimeMs=5\nlastModifiedMs=7\ndescription=Saved\xffGPv2:0:1' >"$dir/seed" ;;
    prefstore | domains) printf '\0\0' >"$dir/seed" ;;
    cloudrecord) cp tests/fuzz/cloudrecord.seed "$dir"/ ;;
    esac
}

status=0
run() {
    local target=$1
    local corpus="$build/corpus/$target" findings="$build/findings/$target"
    seed "$target" "$corpus"
    mkdir -p "$findings"
    local dict=()
    [[ -f tests/fuzz/$target.dict ]] && dict=(-dict="tests/fuzz/$target.dict")
    # Tables get room for a wide line among many; the dictionary is read in every language, so it is kept
    # short to run often.
    local max_len=16384
    [[ $target == tables ]] && max_len=65536
    [[ $target == dictionary ]] && max_len=4096
    echo "fuzz_$target: $seconds s"
    if ! "$build/fuzz/fuzz_$target" "$corpus" "${dict[@]}" -max_total_time="$seconds" -max_len="$max_len" \
        -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 -artifact_prefix="$findings/" \
        >"$build/findings/$target.log" 2>&1; then
        echo "fuzz_$target: FINDING, see $build/findings/$target.log" >&2
        return 1
    fi
    grep -E '^stat::number_of_executed_units' "$build/findings/$target.log" | sed "s/^/fuzz_$target: /"
}

pids=()
names=()
for target in "${targets[@]}"; do
    while [[ $(jobs -rp | wc -l) -ge $jobs ]]; do sleep 1; done
    run "$target" &
    pids+=($!)
    names+=("$target")
done
for i in "${!pids[@]}"; do
    wait "${pids[$i]}" || status=1
done
exit $status
