#!/usr/bin/env bash
# Times vorlix-table on the same bars in two layouts: the window's (date,time,open,high,low,close,
# volume, no header) and the common header layout of daily downloads (Date,Open,High,Low,Close,
# Adj Close,Volume), and prints the median of each and their ratio. A third file, the header
# layout gzip-compressed, is timed too.
#
# usage: bench/layouts-vs-window.sh [BUILD_DIR] [LINES] [RUNS]
#   BUILD_DIR  a release build with the benchmarks (default build-bench)
#   LINES      lines of each file (default 10000000)
#   RUNS       timed rounds (default 5)
# The files are kept in ${TMPDIR:-/tmp}/vorlix-layouts-bench for the next run.
# Target: the header layout within 1.2 x the window's layout.
set -euo pipefail

build=${1:-build-bench}
lines=${2:-10000000}
runs=${3:-5}
table=$build/tools/vorlix-table
generator=$build/bench/generate_quotes
for program in "$table" "$generator"; do
    [[ -x $program ]] || { echo "missing $program: build it first" >&2; exit 2; }
done

dir=${TMPDIR:-/tmp}/vorlix-layouts-bench
mkdir -p "$dir"
window=$dir/window-$lines.csv
[[ -s $window ]] || "$generator" "$lines" "$window" 176 >/dev/null
if [[ ! -s $dir/yahoo-$lines.csv ]]; then
    python3 "$(dirname "$0")/quote-layouts.py" "$window" "$dir/layouts" yahoo
    mv "$dir/layouts/yahoo.csv" "$dir/yahoo-$lines.csv"
fi
header=$dir/yahoo-$lines.csv
[[ -s $header.gz ]] || gzip -1 -k -f "$header"

cmp <("$table" "$window") <("$table" "$header") >/dev/null ||
    { echo "the two layouts give different columns" >&2; exit 1; }

seconds() {
    local start end
    start=$(date +%s.%N)
    "$table" "$1" >/dev/null
    end=$(date +%s.%N)
    echo "$end - $start" | bc
}

median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

declare -a windowTimes headerTimes gzipTimes
for ((run = 0; run < runs; ++run)); do
    windowTimes+=("$(seconds "$window")")
    headerTimes+=("$(seconds "$header")")
    gzipTimes+=("$(seconds "$header.gz")")
done
w=$(printf '%s\n' "${windowTimes[@]}" | median)
h=$(printf '%s\n' "${headerTimes[@]}" | median)
g=$(printf '%s\n' "${gzipTimes[@]}" | median)
printf '%-28s %8s s\n' "window layout" "$w" "header layout" "$h" "header layout, gzip" "$g"
printf 'header / window: %.2f\n' "$(echo "$h / $w" | bc -l)"
