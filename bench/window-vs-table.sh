#!/usr/bin/env bash
# Times opening a quotes file in the windowed program through the file dialog, until both lists
# are drawn (window_open_bench, offscreen), side by side with vorlix-table on the same file from
# the page cache, and prints the ratio of the medians: of the time on the clock and of the
# processor time (user and system, all threads), which a machine busy with other work disturbs far
# less. Beside them it times the data list's load alone (load_bench), which the window must do
# before it computes and vorlix-table, reading the file as it computes, does not: the window's
# time less the load is what the window adds to the command line's work.
#
# usage: bench/window-vs-table.sh [BUILD_DIR] [FILE] [RUNS]
#   BUILD_DIR  a build with Qt and the benchmarks (default build-gui)
#   FILE       the quotes file (default: the calm ten-million-line file of table-vs-wc.sh,
#              generated into ${TMPDIR:-/tmp}/vorlix-table-bench when it is not there)
#   RUNS       timed rounds, each one open in a fresh program and one vorlix-table (default 5)
# Target: the window's median at most 1.25 times vorlix-table's.
set -euo pipefail

build=${1:-build-gui}
file=${2:-}
runs=${3:-5}
window=$build/bench/window_open_bench
table=$build/tools/vorlix-table
loader=$build/bench/load_bench
generator=$build/bench/generate_quotes
for program in "$window" "$table" "$loader" "$generator"; do
    [[ -x $program ]] || { echo "missing $program: build it first" >&2; exit 2; }
done
if [[ -z $file ]]; then
    dir=${TMPDIR:-/tmp}/vorlix-table-bench
    file=$dir/calm-10000000.csv
    if [[ ! -f $file ]]; then
        mkdir -p "$dir"
        "$generator" 10000000 "$file.part" 30
        mv "$file.part" "$file"
    fi
fi
cat "$file" > /dev/null

median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

window_times=()
window_cpus=()
table_times=()
table_cpus=()
load_times=()
for ((run = 0; run < runs; run++)); do
    report=$(QT_QPA_PLATFORM=offscreen "$window" "$file" 2> /dev/null)
    window_times+=("${report%% ms*}")
    cpu=${report#* ms from Enter to both lists drawn; }
    window_cpus+=("${cpu%% ms*}")
    start=${EPOCHREALTIME/./}
    usage=$( { /usr/bin/time -f '%U %S' "$table" "$file" > /dev/null; } 2>&1 | tail -1)
    end=${EPOCHREALTIME/./}
    table_times+=("$(awk -v us=$((end - start)) 'BEGIN { printf "%.1f", us / 1000 }')")
    table_cpus+=("$(awk -v u="${usage% *}" -v s="${usage#* }" 'BEGIN { printf "%.1f", (u + s) * 1000 }')")
    load_times+=("$(VORLIX_QUOTES=$file "$loader" --benchmark_filter='^BM_LoadTextFile' \
        --benchmark_format=csv 2> /dev/null | awk -F, '/^"BM_LoadTextFile/ { print $3 }')")
done
median_of() { printf '%s\n' "$@" | median; }
echo "file          $file"
echo "window open   ${report#* ms processor time; }"
awk -v w="$(median_of "${window_times[@]}")" -v t="$(median_of "${table_times[@]}")" \
    -v wc="$(median_of "${window_cpus[@]}")" -v tc="$(median_of "${table_cpus[@]}")" \
    -v load="$(median_of "${load_times[@]}")" \
    -v runs="$runs" -v busy="$(cut -d' ' -f1-3 /proc/loadavg)" 'BEGIN {
    printf "medians of %d alternating rounds (load average %s)\n", runs, busy
    printf "                                       clock    processor\n"
    printf "window, Enter to both lists drawn  %8.1f ms  %8.1f ms\n", w, wc
    printf "vorlix-table                       %8.1f ms  %8.1f ms\n", t, tc
    printf "ratio                              %8.2f     %8.2f   (target <= 1.25)\n", w / t, wc / tc
    printf "data list load alone               %8.1f ms  = %.2f x vorlix-table\n", load, load / t
    printf "window less the load               %8.1f ms  = %.2f x vorlix-table\n", w - load, (w - load) / t
}'
