#!/usr/bin/env bash
# Times vorlix-table side by side with `wc -l` on three ten-million-line quote files from the page
# cache and prints one table row per file (and per program, when a second one is given):
#   calm      generated, largest wick 30 units (3 points): few, long columns
#   volatile  generated, largest wick 176 units: about one column every 13 bars
#   real      EURUSD_M1_2019_histdata.csv from the real quote files beside the checkout, repeated
#             to about LINES lines, computed with --cell 1; skipped when the files are not there
# Each round runs wc -l, then every program, in turn; the ratio is of the medians.
#
# usage: bench/table-vs-wc.sh [BUILD_DIR] [LINES] [RUNS] [OTHER_VORLIX_TABLE]
#   BUILD_DIR           a build with the benchmarks (default build-cli)
#   LINES               lines of each file (default 10000000, about 530 MB)
#   RUNS                timed rounds (default 5)
#   OTHER_VORLIX_TABLE  another vorlix-table, say one built before a change: it is timed in the
#                       same rounds, and its output must equal this build's on every file
# The files are kept in ${TMPDIR:-/tmp}/vorlix-table-bench for the next run.
# Targets: each median at most 5 times wc's; peak RSS at most 1.3 x file + 50 MB.
set -euo pipefail

build=${1:-build-cli}
lines=${2:-10000000}
runs=${3:-5}
other=${4:-}
real_data=$(dirname "$0")/../../shared/data
real_name=EURUSD_M1_2019_histdata.csv

table=$build/tools/vorlix-table
generator=$build/bench/generate_quotes
for program in "$table" "$generator" ${other:+"$other"}; do
    [[ -x $program ]] || { echo "missing $program: build it first" >&2; exit 2; }
done
programs=("$table")
labels=("$table")
if [[ -n $other ]]; then
    programs=("$other" "$table")
    labels=("$other" "$table")
fi

dir=${TMPDIR:-/tmp}/vorlix-table-bench
mkdir -p "$dir"

# generated SHAPE WICK: the path of that shape's file, written on first use.
generated() {
    local file=$dir/$1-$lines.csv
    if [[ ! -f $file ]]; then
        "$generator" "$lines" "$file.part" "$2"
        mv "$file.part" "$file"
    fi
    echo "$file"
}

# repeated SOURCE: SOURCE written again and again up to at least LINES lines.
repeated() {
    local file=$dir/real-$lines.csv
    if [[ ! -f $file ]]; then
        local each copies
        each=$(wc -l < "$1")
        copies=$(((lines + each - 1) / each))
        for ((copy = 0; copy < copies; copy++)); do cat "$1"; done > "$file.part"
        mv "$file.part" "$file"
    fi
    echo "$file"
}

# Wall time of one run in microseconds; the command's output is dropped.
elapsed() {
    local start=${EPOCHREALTIME/./}
    "$@" > /dev/null
    local end=${EPOCHREALTIME/./}
    echo $((end - start))
}

median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

# measure NAME FILE [OPTION...]: the table rows of one file.
measure() {
    local name=$1 file=$2
    shift 2
    cat "$file" > /dev/null
    local size file_lines
    size=$(stat -c %s "$file")
    file_lines=$(wc -l < "$file")
    local outputs=()
    for program in "${programs[@]}"; do
        local out
        out=$(mktemp "$dir/out-XXXXXX")
        "$program" "$@" "$file" > "$out"
        outputs+=("$out")
    done
    if [[ ${#outputs[@]} -eq 2 ]] && ! cmp -s "${outputs[0]}" "${outputs[1]}"; then
        echo "OUTPUTS DIFFER on $name: $other and $table" >&2
        rm -f "${outputs[@]}"
        exit 1
    fi
    local columns
    columns=$(wc -l < "${outputs[0]}")
    rm -f "${outputs[@]}"

    local wc_times=() times=()
    for ((run = 0; run < runs; run++)); do
        wc_times+=("$(elapsed wc -l "$file")")
        for index in "${!programs[@]}"; do
            times[index]+=" $(elapsed "${programs[index]}" "$@" "$file")"
        done
    done
    local wc_median
    wc_median=$(printf '%s\n' "${wc_times[@]}" | median)
    for index in "${!programs[@]}"; do
        local program_median peak_kb
        program_median=$(printf '%s\n' ${times[index]} | median)
        peak_kb=$( { /usr/bin/time -f '%M' "${programs[index]}" "$@" "$file" > /dev/null; } 2>&1 |
            tail -1)
        awk -v name="$name${*:+ $*}" -v lines="$file_lines" -v size="$size" -v columns="$columns" \
            -v label="${labels[index]}" -v wm="$wc_median" -v tm="$program_median" \
            -v peak="$peak_kb" 'BEGIN {
            mb = 1024 * 1024
            limit = 1.3 * size + 50 * mb
            printf "| %s, %.2f M lines, %.0f MB | %d | %s | %.3f s | %.3f s | %.2f | %.0f MB = %.2f x file (%s) |\n",
                name, lines / 1e6, size / mb, columns, label, tm / 1e6, wm / 1e6, tm / wm,
                peak * 1024 / mb, peak * 1024 / size, peak * 1024 <= limit ? "within" : "OVER"
        }'
    done
}

echo "medians of $runs alternating rounds; load average $(cut -d' ' -f1-3 /proc/loadavg)"
echo "| data | columns | vorlix-table | its median | wc -l median | ratio | peak memory |"
echo "|---|---|---|---|---|---|---|"
measure calm "$(generated calm 30)"
measure volatile "$(generated volatile 176)"
if [[ -f $real_data/$real_name ]]; then
    measure "$real_name repeated" "$(repeated "$real_data/$real_name")" --cell 1
else
    echo "($real_data/$real_name is not there: the real file's row is skipped)"
fi
