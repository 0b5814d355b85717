#!/bin/sh
# Times `wc -l` and the quote file load on the same file, both from the page cache, and prints
# the best of several runs of each with their ratio and the load's peak memory.
# Usage: bench/load-vs-wc.sh [BUILD_DIR] [LINES] [RUNS]   (defaults: build-load 10000000 5)
set -eu
build=${1:-build-load}
lines=${2:-10000000}
runs=${3:-5}
dir=${TMPDIR:-/tmp}/vorlix-load-bench
file=$dir/quotes-$lines.csv
mkdir -p "$dir"
if [ ! -f "$file" ]; then
    echo "generating $lines lines into $file"
    "$build/bench/generate_quotes" "$lines" "$file.part"
    mv "$file.part" "$file"
fi
cat "$file" > /dev/null # into the page cache

now() { date +%s%N; }
best_wc=
i=0
while [ $i -lt "$runs" ]; do
    start=$(now)
    wc -l "$file" > /dev/null
    took=$(( ($(now) - start) / 1000000 ))
    if [ -z "$best_wc" ] || [ "$took" -lt "$best_wc" ]; then best_wc=$took; fi
    i=$((i + 1))
done

json=$dir/load.json
VORLIX_QUOTES=$file "$build/bench/load_bench" --benchmark_repetitions="$runs" \
    --benchmark_out="$json" --benchmark_out_format=json > /dev/null
python3 - "$json" "$best_wc" "$file" <<'PY'
import json, os, sys
data = json.load(open(sys.argv[1]))
wc_ms = float(sys.argv[2])
size_mb = os.path.getsize(sys.argv[3]) / 1e6
print(f"file: {sys.argv[3]} ({size_mb:.0f} MB)")
print(f"wc -l (best of runs): {wc_ms:.0f} ms")
for name in ("BM_LoadTextFile", "BM_ListBoxLoadAndSelectAll"):
    runs = [b for b in data["benchmarks"]
            if b["run_name"].startswith(name) and b.get("run_type") == "iteration"]
    fastest = min(runs, key=lambda b: b["real_time"])
    best = fastest["real_time"]
    peak = max(b["peak_rss_MB"] for b in runs)
    print(f"{name} (best of {len(runs)}): {best:.0f} ms, {best / wc_ms:.2f}x wc -l, "
          f"{fastest['lines/s'] / 1e6:.1f} M lines/s, peak RSS {peak:.0f} MB "
          f"({peak / size_mb:.2f}x file)")
PY
