#!/usr/bin/env bash
# Runs two vorlix-table programs, say one built before a change and one after, on each file with
# each set of options below, and reports any difference in their output or exit status.
#
# usage: bench/compare-table-output.sh OLD_VORLIX_TABLE NEW_VORLIX_TABLE FILE...
# Exit status 0 when every output is the same, 1 otherwise.
set -uo pipefail

[[ $# -ge 3 ]] || { sed -n '2,6p' "$0" >&2; exit 2; }
old=$1
new=$2
shift 2

option_sets=(
    ""
    "--volume"
    "--cell 1"
    "--cell 1 --volume"
    "--cell 2.5 --decimal-separator ."
    "--cell 2,5 --decimal-separator ,"
    "--reversal 1"
    "--reversal 5 --cell 3"
    "--point 0.001 --decimal-separator ."
    "--direction up"
    "--direction down --volume"
    "--lines 2:2000"
    "--lines 1:1"
    "--lines 3:99999999"
    "--cell abc"
    "--cell 0 --reversal 0"
    "--reversal -2"
    "--chart"
)

out_old=$(mktemp)
out_new=$(mktemp)
trap 'rm -f "$out_old" "$out_new"' EXIT
differences=0
runs=0
for file in "$@"; do
    for options in "${option_sets[@]}"; do
        # shellcheck disable=SC2086 # the options are words
        "$old" $options "$file" > "$out_old" 2>&1
        status_old=$?
        # shellcheck disable=SC2086
        "$new" $options "$file" > "$out_new" 2>&1
        status_new=$?
        runs=$((runs + 1))
        if [[ $status_old != "$status_new" ]] || ! cmp -s "$out_old" "$out_new"; then
            differences=$((differences + 1))
            echo "DIFFERENT: $file $options (exit $status_old and $status_new)"
            diff "$out_old" "$out_new" | head -5
        fi
    done
done
echo "$runs runs on $# files, $differences different"
[[ $differences -eq 0 ]]
