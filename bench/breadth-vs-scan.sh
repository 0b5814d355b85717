#!/usr/bin/env bash
# Times vorlix-table --breadth over many files of daily bars against --scan over the same files,
# both on every core, and reports the ratio: the breadth reads every bar's date and sums the days
# on top of what the scan computes.
#
# usage: bench/breadth-vs-scan.sh [BUILD_DIR] [FILES] [BARS] [RUNS]
#   BUILD_DIR  a build of vorlix-table (default build)
#   FILES      number of files (default 500)
#   BARS       daily bars of each file, one random walk per file (default 5000)
#   RUNS       timed runs of each command, alternating (default 3)
# Target: the breadth's median at most 2 times the scan's.
set -euo pipefail

build=${1:-build}
files=${2:-500}
bars=${3:-5000}
runs=${4:-3}
table=$build/tools/vorlix-table
[[ -x $table ]] || { echo "missing $table: build $build first" >&2; exit 2; }

dir=$(mktemp -d /tmp/vorlix-breadth-XXXXXX)
trap 'rm -rf "$dir"' EXIT
# Each file starts on a day of its own, so the files overlap as a market's histories do.
awk -v files="$files" -v bars="$bars" -v dir="$dir" 'BEGIN {
    for (file = 0; file < files; file++) {
        srand(file + 1)
        name = sprintf("%s/daily-%03d.csv", dir, file)
        print "Date,Open,High,Low,Close,Volume" > name
        price = 100
        day = 730000 + (file * 7) % 400 # days since 0000-03-01
        for (bar = 0; bar < bars; bar++) {
            # The civil date of a day count, as the days-from-civil inverse computes it.
            era = int(day / 146097); doe = day - era * 146097
            yoe = int((doe - int(doe / 1460) + int(doe / 36524) - int(doe / 146096)) / 365)
            doy = doe - (365 * yoe + int(yoe / 4) - int(yoe / 100))
            mp = int((5 * doy + 2) / 153)
            d = doy - int((153 * mp + 2) / 5) + 1
            m = mp < 10 ? mp + 3 : mp - 9
            y = yoe + era * 400 + (m <= 2)
            move = (rand() - 0.5) * 4
            high = price + rand() * 2 + (move > 0 ? move : 0)
            low = price - rand() * 2 + (move < 0 ? move : 0)
            last = price + move
            if (low < 1) { low = 1 }
            if (last < low) { last = low }
            printf "%04d-%02d-%02d,%.2f,%.2f,%.2f,%.2f,1000\n", y, m, d, price, high, low, last > name
            price = last
            day += 1
        }
        close(name)
    }
}'
list=("$dir"/daily-*.csv)
cat "${list[@]}" > /dev/null

seconds() {
    local TIMEFORMAT=%3R
    { time "$@" > /dev/null; } 2>&1
}
middle() { sort -g | sed -n "$(((runs + 1) / 2))p"; }

settings=(--method textbook --box 1)
scan_times=()
breadth_times=()
for ((run = 0; run < runs; run++)); do
    scan_times+=("$(seconds "$table" --scan "${settings[@]}" "${list[@]}")")
    breadth_times+=("$(seconds "$table" --breadth "${settings[@]}" "${list[@]}")")
done
scan=$(printf '%s\n' "${scan_times[@]}" | middle)
breadth=$(printf '%s\n' "${breadth_times[@]}" | middle)

awk -v files="$files" -v bars="$bars" -v runs="$runs" -v cores="$(nproc)" \
    -v scan="$scan" -v breadth="$breadth" -v load="$(cut -d' ' -f1 /proc/loadavg)" 'BEGIN {
    printf "files      %d of %d daily bars, %d cores, load average %s\n", files, bars, cores, load
    printf "--scan     median %.3f s   (%d runs)\n", scan, runs
    printf "--breadth  median %.3f s\n", breadth
    printf "ratio      %.2f   (target <= 2)\n", breadth / scan
}'
