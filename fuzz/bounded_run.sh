#!/usr/bin/env bash
# bounded_run.sh FUZZER CORPUS DICTIONARY ARTIFACTS SECONDS TIMEOUT
# Fuzzes for SECONDS from a scratch copy of the seed corpus CORPUS. Fails
# on a crash, a sanitizer report, an input that uses more processor time
# than the target allows one input, or one that has not ended after TIMEOUT
# seconds on the clock; the input that did it is left in ARTIFACTS.
set -euo pipefail
fuzzer=$1 corpus=$2 dictionary=$3 artifacts=$4 seconds=$5 timeout=$6
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$corpus"/* "$work"/
mkdir -p "$artifacts"
"$fuzzer" -max_total_time="$seconds" -timeout="$timeout" \
    -artifact_prefix="$artifacts/" -dict="$dictionary" \
    -use_value_profile=1 -print_final_stats=1 "$work"
