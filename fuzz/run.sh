#!/usr/bin/env bash
# Runs the fuzz targets of a fuzz build, each for a bounded time, on its seed
# corpus; prints executions per second and total executions of each, and fails
# when any target found a crash, a leak, undefined behaviour or a hang.
#
#   fuzz/run.sh [--seconds N] [--jobs N] [--keep] BUILD_DIR [TARGET...]
#
# --seconds N  time per target (default 20)
# --jobs N     targets run side by side (default: ZARVEL_JOBS, or the number of cores)
# --keep       merge the new inputs that add coverage into fuzz/corpus/TARGET
# TARGET       e.g. station_record; default every bin/fuzz_* of BUILD_DIR
#
# New inputs of a run and anything it found go to BUILD_DIR/fuzz-runs/TARGET/;
# the repository's corpus changes only with --keep.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
seconds=20
jobs=${ZARVEL_JOBS:-$(nproc)}
keep=0
while [ $# -gt 0 ]; do
    case "$1" in
        --seconds) seconds=$2; shift 2 ;;
        --jobs) jobs=$2; shift 2 ;;
        --keep) keep=1; shift ;;
        -*) echo "fuzz/run.sh: unknown option $1" >&2; exit 2 ;;
        *) break ;;
    esac
done
build=${1:?usage: fuzz/run.sh [--seconds N] [--jobs N] [--keep] BUILD_DIR [TARGET...]}
shift
build=$(cd "$build" && pwd)
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
    for program in "$build"/bin/fuzz_*; do targets+=("$(basename "$program" | sed 's/^fuzz_//')"); done
fi

export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1}
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$here/../cmake/lsan.supp:print_suppressions=0}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}

# One target: writes its log and a one-line result beside its new inputs.
run_one() {
    local name=$1
    local program="$build/bin/fuzz_$name" out="$build/fuzz-runs/$name"
    local dict="$here/dict/$name.dict"
    [ -f "$dict" ] || dict="$here/dict/json.dict"
    rm -rf "$out"
    mkdir -p "$out/new" "$out/found"
    local status=0
    "$program" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
        -dict="$dict" -artifact_prefix="$out/found/" "$out/new" "$here/corpus/$name" \
        >"$out/log" 2>&1 || status=$?
    if [ "$keep" = 1 ] && [ "$status" = 0 ]; then
        "$program" -merge=1 "$here/corpus/$name" "$out/new" >>"$out/log" 2>&1 || status=$?
    fi
    local execs rate
    execs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$out/log" | tail -n1)
    rate=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$out/log" | tail -n1)
    printf '%s %s %s %s\n' "$name" "${rate:--}" "${execs:--}" "$status" >"$out/result"
}

if [ ! -d "$build/bin" ]; then echo "fuzz/run.sh: no bin/ in $build" >&2; exit 2; fi
for name in "${targets[@]}"; do
    if [ ! -x "$build/bin/fuzz_$name" ]; then echo "fuzz/run.sh: no fuzz_$name in $build/bin" >&2; exit 2; fi
    while [ "$(jobs -rp | wc -l)" -ge "$jobs" ]; do wait -n || true; done
    run_one "$name" &
done
wait

failed=0
passed=0
printf '%-24s %12s %14s  %s\n' target "execs/s" "executions" result
for name in "${targets[@]}"; do
    read -r _ rate execs status <"$build/fuzz-runs/$name/result"
    verdict=ok
    if [ "$status" != 0 ]; then
        verdict="FAILED (exit $status): see $build/fuzz-runs/$name/"
        failed=$((failed + 1))
    else
        passed=$((passed + 1))
    fi
    printf '%-24s %12s %14s  %s\n' "$name" "$rate" "$execs" "$verdict"
done
for name in "${targets[@]}"; do
    read -r _ _ _ status <"$build/fuzz-runs/$name/result"
    [ "$status" = 0 ] && continue
    echo "---- fuzz_$name ----"
    grep -E 'ERROR|SUMMARY|broken promise|runtime error|Test unit written|^#0|^    #[0-9]' \
        "$build/fuzz-runs/$name/log" | head -n 40 || tail -n 40 "$build/fuzz-runs/$name/log"
done
echo "fuzz: $passed passed, $failed failed"
[ "$failed" = 0 ]
