#!/usr/bin/env bash
# Opens the three ten-million-line quote files of table-vs-wc.sh (calm, volatile, real) through the
# streamed build the chart program uses, side by side with vorlix-table on the same file and
# settings (both writing --format csv, whose outputs must be equal), then appends 1,000 bars to
# each and times the extension that follows them and the update of the chart's signals.
# Each round runs vorlix-table, then the stream, in turn; the ratio is of the medians of CPU time
# (user + system), which a shared machine disturbs less than wall time.
#
# usage: bench/stream-vs-table.sh [BUILD_DIR] [RUNS]
#   BUILD_DIR  a build with the benchmarks (default build)
#   RUNS       timed rounds (default 5)
# The files are those table-vs-wc.sh keeps in ${TMPDIR:-/tmp}/vorlix-table-bench: run it first.
# Targets: the stream at most 1.25 x vorlix-table; peak memory at most 150 MB; an append of 1,000
# bars extended, and the chart's signals brought up to date, within 100 ms.
set -euo pipefail

build=${1:-build}
runs=${2:-5}
table=$build/tools/vorlix-table
stream=$build/bench/stream_open
for program in "$table" "$stream"; do
    [[ -x $program ]] || { echo "missing $program: build it first" >&2; exit 2; }
done
dir=${TMPDIR:-/tmp}/vorlix-table-bench

# CPU seconds of one run; the output is dropped.
cpu() { { /usr/bin/time -f '%U %S' "$@" > /dev/null; } 2>&1 | tail -1 | awk '{ print $1 + $2 }'; }
median() { sort -g | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

# measure NAME FILE [OPTION...]: one table row.
measure() {
    local name=$1 file=$2
    shift 2
    if [[ ! -f $file ]]; then
        echo "| $name | (missing $file: run bench/table-vs-wc.sh first) |"
        return
    fi
    cat "$file" > /dev/null
    set -- --format csv "$@"
    if ! cmp -s <("$table" "$@" "$file") <("$stream" "$@" "$file" 2> /dev/null); then
        echo "OUTPUTS DIFFER on $name: $table and $stream" >&2
        exit 1
    fi
    local table_times=() stream_times=()
    for ((run = 0; run < runs; run++)); do
        table_times+=("$(cpu "$table" "$@" "$file")")
        stream_times+=("$(cpu "$stream" "$@" "$file")")
    done
    local table_median stream_median peak_kb columns extended
    table_median=$(printf '%s\n' "${table_times[@]}" | median)
    stream_median=$(printf '%s\n' "${stream_times[@]}" | median)
    peak_kb=$( { /usr/bin/time -f '%M' "$stream" "$@" "$file" > /dev/null; } 2>&1 | tail -1)
    columns=$("$stream" "$@" "$file" 2>&1 > /dev/null)
    extended=$("$stream" --append 1000 "$@" "$file" 2>&1 > /dev/null | tail -1)
    awk -v name="$name${*:+ $*}" -v t="$table_median" -v s="$stream_median" -v peak="$peak_kb" \
        -v columns="$columns" -v extended="$extended" 'BEGIN {
        printf "| %s | %s | %.2f s | %.2f s | %.2f | %.0f MB | %s |\n",
            name, columns, t, s, s / t, peak / 1024, extended
    }'
}

echo "medians of $runs alternating rounds of CPU time; load average $(cut -d' ' -f1-3 /proc/loadavg)"
echo "| data | columns | vorlix-table | stream | ratio | stream peak memory | append of 1,000 bars |"
echo "|---|---|---|---|---|---|---|"
measure calm "$dir/calm-10000000.csv"
measure volatile "$dir/volatile-10000000.csv"
measure real "$dir/real-10000000.csv" --cell 1
