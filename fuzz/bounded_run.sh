#!/usr/bin/env bash
# bounded_run.sh FUZZER FUZZ_DIR ARTIFACTS SECONDS TIMEOUT
# Fuzzes for SECONDS from a scratch copy of FUZZ_DIR/corpus. Fails on a
# crash, a sanitizer report, an input that uses more processor time than
# the target allows one input, or one that has not ended after TIMEOUT
# seconds on the clock; the input that did it is left in ARTIFACTS.
set -euo pipefail
fuzzer=$1 dir=$2 artifacts=$3 seconds=$4 timeout=$5
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$dir"/corpus/* "$work"/
mkdir -p "$artifacts"
"$fuzzer" -max_total_time="$seconds" -timeout="$timeout" \
    -artifact_prefix="$artifacts/" -dict="$dir/conics.dict" \
    -use_value_profile=1 -print_final_stats=1 "$work"
