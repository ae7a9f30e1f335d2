#!/usr/bin/env bash
# Runs every fuzz target of a build directory for a set time and reports, for
# each, the executions per second and libFuzzer's coverage figure.
# Usage: run.sh BUILD_DIR [SECONDS_PER_TARGET [PARALLEL_RUNS]]
# FUZZ_TARGETS="fen uci" limits the run to some targets. Exits non-zero when any
# target found a crash, a sanitizer report, a leak or a hang; the input that did
# it is kept under BUILD_DIR/fuzz-artifacts/<target>/.
set -uo pipefail
shopt -s nullglob
here="$(cd "$(dirname "$0")" && pwd)"
build="$(cd "$1" && pwd)"
seconds="${2:-60}"
parallel="${3:-1}"

targets=()
if [ -n "${FUZZ_TARGETS:-}" ]; then
    targets=($FUZZ_TARGETS)
else
    for exe in "$build"/fuzz-*; do [ -x "$exe" ] && [ -f "$exe" ] && targets+=("${exe##*/fuzz-}"); done
fi
[ ${#targets[@]} -gt 0 ] || { echo "no fuzz targets in $build" >&2; exit 1; }

"$here/gather_seeds.sh" "$build/fuzz-seeds"
mkdir -p "$build/fuzz-logs"

# Per-target limits: the longest input worth trying, and the time after which
# one input counts as a hang. Front-end streams search at every engine move.
options() {
    case "$1" in
    console | xboard | uci) echo "-max_len=1024 -timeout=25" ;;
    book) echo "-max_len=8192 -timeout=10" ;;
    *) echo "-max_len=4096 -timeout=10" ;;
    esac
}

run_one() {
    local name="$1"
    local corpus="$build/fuzz-corpus/$name" artifacts="$build/fuzz-artifacts/$name/"
    local seeds="$build/fuzz-seeds/$name" dict="$here/dicts/$name.dict"
    mkdir -p "$corpus" "$artifacts" "$seeds"
    local args=(-max_total_time="$seconds" -close_fd_mask=3 -print_final_stats=1
                -artifact_prefix="$artifacts" $(options "$name"))
    [ -f "$dict" ] && args+=(-dict="$dict")
    "$build/fuzz-$name" "${args[@]}" "$corpus" "$seeds" >"$build/fuzz-logs/$name.log" 2>&1
    echo $? >"$build/fuzz-logs/$name.rc"
}

running=0
for name in "${targets[@]}"; do
    echo "fuzzing $name for ${seconds}s"
    run_one "$name" &
    running=$((running + 1))
    if [ "$running" -ge "$parallel" ]; then
        wait -n
        running=$((running - 1))
    fi
done
wait

status=0
printf '%-10s %10s %8s %8s  %s\n' target exec/s cov: ft: result
for name in "${targets[@]}"; do
    log="$build/fuzz-logs/$name.log"
    rc="$(cat "$build/fuzz-logs/$name.rc" 2>/dev/null || echo 1)"
    last="$(grep -E '^#[0-9]+.*cov: ' "$log" | tail -1)"
    cov="$(sed -nE 's/.*cov: ([0-9]+).*/\1/p' <<<"$last")"
    ft="$(sed -nE 's/.*ft: ([0-9]+).*/\1/p' <<<"$last")"
    eps="$(sed -nE 's/^stat::average_exec_per_sec: *([0-9]+).*/\1/p' "$log")"
    result=ok
    if [ "$rc" != 0 ]; then
        result="FAILED (exit $rc): see $log"
        status=1
    fi
    printf '%-10s %10s %8s %8s  %s\n' "$name" "${eps:-?}" "${cov:-?}" "${ft:-?}" "$result"
done
exit $status
