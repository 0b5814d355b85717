#!/usr/bin/env bash
# Opens and computes a generated quotes file with vorlix-table, timed side by side with
# `wc -l` on the same file from the page cache, and reports the ratio and the peak memory.
#
# usage: bench/table-vs-wc.sh [BUILD_DIR] [LINES] [RUNS]
#   BUILD_DIR  a build with the benchmarks (default build-cli)
#   LINES      lines of the generated file (default 10000000, about 530 MB)
#   RUNS       timed runs of each command, alternating (default 7)
# Targets: the table's median at most 5 times wc's; its peak RSS at most 1.3 x file + 50 MB.
set -euo pipefail

build=${1:-build-cli}
lines=${2:-10000000}
runs=${3:-7}
table=$build/tools/vorlix-table
generator=$build/bench/generate_quotes
for program in "$table" "$generator"; do
    [[ -x $program ]] || { echo "missing $program: build $build first" >&2; exit 2; }
done

file=$(mktemp /tmp/vorlix-quotes-XXXXXX.csv)
trap 'rm -f "$file"' EXIT
"$generator" "$lines" "$file"
size=$(stat -c %s "$file")
cat "$file" > /dev/null

# Wall time of one run in microseconds; the command's output is dropped.
elapsed() {
    local start=${EPOCHREALTIME/./}
    "$@" > /dev/null
    local end=${EPOCHREALTIME/./}
    echo $((end - start))
}

median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
minimum() { sort -n | head -1; }

wc_times=()
table_times=()
elapsed wc -l "$file" > /dev/null
elapsed "$table" "$file" > /dev/null
for ((run = 0; run < runs; run++)); do
    wc_times+=("$(elapsed wc -l "$file")")
    table_times+=("$(elapsed "$table" "$file")")
done
peak_kb=$( { /usr/bin/time -f '%M' "$table" "$file" > /dev/null; } 2>&1 | tail -1)

wc_median=$(printf '%s\n' "${wc_times[@]}" | median)
table_median=$(printf '%s\n' "${table_times[@]}" | median)
wc_best=$(printf '%s\n' "${wc_times[@]}" | minimum)
table_best=$(printf '%s\n' "${table_times[@]}" | minimum)

awk -v lines="$lines" -v size="$size" -v runs="$runs" \
    -v wm="$wc_median" -v tm="$table_median" -v wb="$wc_best" -v tb="$table_best" \
    -v peak="$peak_kb" -v columns="$("$table" "$file" | wc -l)" 'BEGIN {
    mb = 1024 * 1024
    printf "file          %d lines, %.1f MB, %d columns\n", lines, size / mb, columns
    printf "wc -l         median %.3f s   best %.3f s   (%d runs)\n", wm / 1e6, wb / 1e6, runs
    printf "vorlix-table  median %.3f s   best %.3f s\n", tm / 1e6, tb / 1e6
    printf "ratio         median %.2f   best %.2f   (target <= 5)\n", tm / wm, tb / wb
    limit = 1.3 * size + 50 * mb
    printf "peak memory   %.1f MB = %.2f x file; limit 1.3 x file + 50 MB = %.1f MB: %s\n",
           peak * 1024 / mb, peak * 1024 / size, limit / mb, peak * 1024 <= limit ? "within" : "OVER"
}'
