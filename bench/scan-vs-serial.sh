#!/usr/bin/env bash
# Scans many generated quotes files with vorlix-table --scan on every core, timed side by side
# with the same scan on one thread (the files computed one after another), and reports the ratio.
#
# usage: bench/scan-vs-serial.sh [BUILD_DIR] [FILES] [LINES] [RUNS]
#   BUILD_DIR  a build with the benchmarks (default build)
#   FILES      number of files (default 200)
#   LINES      lines of each file (default 100000, about 5 MB)
#   RUNS       timed runs of each command, alternating (default 5)
# Target on a two-core machine: the parallel scan's median at most 0.6 times the serial one's.
set -euo pipefail

build=${1:-build}
files=${2:-200}
lines=${3:-100000}
runs=${4:-5}
table=$build/tools/vorlix-table
generator=$build/bench/generate_quotes
for program in "$table" "$generator"; do
    [[ -x $program ]] || { echo "missing $program: build $build first" >&2; exit 2; }
done

dir=$(mktemp -d /tmp/vorlix-scan-XXXXXX)
trap 'rm -rf "$dir"' EXIT
"$generator" "$lines" "$dir/quotes-0.csv"
for ((file = 1; file < files; file++)); do
    cp "$dir/quotes-0.csv" "$dir/quotes-$file.csv"
done
list=("$dir"/quotes-*.csv)
cat "${list[@]}" > /dev/null

# Wall time of one run in seconds, from the shell's own clock; the command's output is dropped.
seconds() {
    local TIMEFORMAT=%3R
    { time "$@" > /dev/null; } 2>&1
}
middle() { sort -g | sed -n "$(((runs + 1) / 2))p"; }

cmp <("$table" --scan --jobs 1 "${list[@]}") <("$table" --scan "${list[@]}") ||
    { echo "the parallel scan printed something else than the serial one" >&2; exit 1; }

serial_times=()
parallel_times=()
for ((run = 0; run < runs; run++)); do
    serial_times+=("$(seconds "$table" --scan --jobs 1 "${list[@]}")")
    parallel_times+=("$(seconds "$table" --scan "${list[@]}")")
done
serial=$(printf '%s\n' "${serial_times[@]}" | middle)
parallel=$(printf '%s\n' "${parallel_times[@]}" | middle)

awk -v files="$files" -v lines="$lines" -v runs="$runs" -v cores="$(nproc)" \
    -v serial="$serial" -v parallel="$parallel" -v load="$(cut -d' ' -f1 /proc/loadavg)" 'BEGIN {
    printf "files         %d of %d lines, %d cores, load average %s\n", files, lines, cores, load
    printf "one thread    median %.3f s   (%d runs)\n", serial, runs
    printf "every core    median %.3f s\n", parallel
    printf "ratio         %.2f   (target <= 0.6 on two cores)\n", parallel / serial
}'
