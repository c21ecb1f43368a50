#!/usr/bin/env bash
# The manual page renders with groff and with man without a single warning,
# has the sections a reader looks for, gives mandb a NAME line it can index,
# and its footer carries the program's version.
# Usage: man_page_test.sh PAGE VERSION [PROGRAM SECTION...]
# (PROGRAM defaults to conics with the sections of its page.)
set -euo pipefail
page=$1
version=$2
program=${3:-conics}
if [ $# -gt 3 ]; then
    sections=("${@:4}")
else
    sections=(NAME SYNOPSIS DESCRIPTION DIALOGUE KEYS OUTPUT 'EXIT STATUS'
              EXAMPLES)
fi
fail() { echo "FAIL: $*" >&2; exit 1; }

warnings=$(groff -man -ww -z "$page" 2>&1) || fail "groff failed: $warnings"
[ -z "$warnings" ] || fail "groff warns:"$'\n'"$warnings"

err=$(mktemp)
trap 'rm -f "$err"' EXIT
text=$(MANWIDTH=80 LC_ALL=C.UTF-8 man --warnings=w -E UTF-8 -l "$page" \
       2>"$err") || fail "man -l failed: $(cat "$err")"
[ ! -s "$err" ] || fail "man -l warns:"$'\n'"$(cat "$err")"

for section in "${sections[@]}"; do
    grep -qx "$section" <<<"$text" || fail "no section $section"
done

whatis=$(lexgrog "$page") || fail "mandb cannot read the NAME line"
grep -q "\"$program - " <<<"$whatis" ||
    fail "NAME line is not for $program: $whatis"

head -n 1 "$page" | grep -q "\"conics $version\"" ||
    fail "the page's title line does not name version $version"
echo "manual page renders cleanly"
