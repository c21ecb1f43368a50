#!/usr/bin/env bash
# Builds the Debian package from the build tree and checks it as a lab
# machine would get it: lintian finds no error and no warning in it, the
# program, the manual page and a desktop entry that desktop-file-validate
# accepts are in it (and conics-figure with its page, and it draws), its
# dependencies name the GL, GLU and GLUT libraries, and the program unpacked
# from it, given the answers of the manual page's first example under a
# private Xvfb, prints what that example shows, keeps its window open and
# ends with status 0 on "q".
# Usage: package_test.sh BUILD_DIR VERSION MANUAL_PAGE
set -euo pipefail
build=$1
version=$2
source_page=$3
. "$(cd "$(dirname "$0")/.." && pwd)/scripts/lib.sh"

tmp=$(mktemp -d)
xvfb_pid=
program_pid=
cleanup() {
    [ -n "$program_pid" ] && kill "$program_pid" 2>/dev/null
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
    wait 2>/dev/null
    rm -rf "$tmp"
}
trap cleanup EXIT
fail() {
    echo "FAIL: $*" >&2
    for log in "$tmp"/*.log; do
        [ -s "$log" ] && { echo "--- $(basename "$log")"; cat "$log"; } >&2
    done
    exit 1
}

# The package.
cpack --config "$build/CPackConfig.cmake" -G DEB -B "$tmp/out" \
    >"$tmp/cpack.log" 2>&1 || fail "cpack could not build the package"
debs=("$tmp"/out/*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || fail "no single .deb built"
deb=${debs[0]}

[ "$(dpkg-deb -f "$deb" Package)" = conics ] || fail "package name"
# Debian's own checks: any error or warning fails (lintian prints a note
# on stderr when it runs as root; its findings go to stdout).
lintian_status=0
lintian --fail-on error,warning "$deb" >"$tmp/lintian.out" \
    2>"$tmp/lintian.log" || lintian_status=$?
[ "$lintian_status" -eq 0 ] && [ ! -s "$tmp/lintian.out" ] ||
    fail "lintian (status $lintian_status):
$(cat "$tmp/lintian.out")"
[ "$(dpkg-deb -f "$deb" Version)" = "$version" ] ||
    fail "package version is not $version"
# Package names in Depends, without versions and alternatives marks.
depends=$(dpkg-deb -f "$deb" Depends | tr ',|' '\n\n' |
          sed 's/(.*)//; s/^ *//; s/ *$//')
for want in '^libglut' '^libglu1' '^(libgl1|libopengl0|libglx0)$'; do
    grep -Eq "$want" <<<"$depends" ||
        fail "Depends has no package matching $want: $(tr '\n' ' ' <<<"$depends")"
done

# Its contents, unpacked.
root="$tmp/root"
dpkg-deb -x "$deb" "$root"
program="$root/usr/bin/conics"
page="$root/usr/share/man/man1/conics.1.gz"
entry="$root/usr/share/applications/conics.desktop"
[ -x "$program" ] || fail "usr/bin/conics is missing or not executable"
file -b "$program" | grep -q '^ELF' || fail "usr/bin/conics is not ELF"
gzip -dc "$page" | cmp -s - "$source_page" ||
    fail "usr/share/man/man1/conics.1.gz is not the manual page"
[ -f "$entry" ] || fail "usr/share/applications/conics.desktop is missing"
desktop-file-validate "$entry" >"$tmp/desktop.log" 2>&1 ||
    fail "desktop-file-validate rejects conics.desktop"
[ ! -s "$tmp/desktop.log" ] || fail "desktop-file-validate warns"
# The entry starts the program in a terminal, where its dialogue runs.
for line in 'Exec=conics' 'Terminal=true' 'Categories=Education;Math;'; do
    grep -qxF "$line" "$entry" || fail "conics.desktop has no line $line"
done
# The figure program beside it: a figure from the unpacked binary.
figure="$root/usr/bin/conics-figure"
[ -x "$figure" ] || fail "usr/bin/conics-figure is missing or not executable"
gzip -dc "$root/usr/share/man/man1/conics-figure.1.gz" |
    cmp -s - "$(dirname "$source_page")/conics-figure.1" ||
    fail "usr/share/man/man1/conics-figure.1.gz is not its manual page"
"$figure" elipsa 10 6 30 | grep -q 'y = 0.180069 \* x + 1.44055' ||
    fail "the packaged conics-figure does not draw the ellipse"

# The manual page's first example: the command and what it prints.
LC_ALL=C.UTF-8 MANWIDTH=80 man -E UTF-8 -l "$page" \
    2>/dev/null >"$tmp/page.txt" ||
    fail "the installed manual page does not render"
example=$(awk '/^ *\$ printf /{on = 1} on && /^ *$/{exit} on' "$tmp/page.txt")
[ -n "$example" ] || fail "the manual page has no printf example"
indent=$(head -n 1 <<<"$example" | sed 's/[^ ].*//')
example=$(sed "s/^$indent//" <<<"$example")
answers=$(head -n 1 <<<"$example" |
          sed -n "s/^\$ printf '\(.*\)' | conics\$/\1/p")
[ -n "$answers" ] || fail "cannot read the example's answers"
expected=$(tail -n +2 <<<"$example")
lines=$(wc -l <<<"$expected")
# shellcheck disable=SC2059 # the answers are a printf format by design
printf "$answers" >"$tmp/answers"

# A private X server.
start_xvfb 640x640x24 "$tmp/xvfb.log" || fail "Xvfb did not start"

# The unpacked program, its window found by its title (the invocation path).
"$program" <"$tmp/answers" >"$tmp/console.txt" 2>"$tmp/program.log" &
program_pid=$!
title=$(printf '%s' "$program" | sed 's/[][\.*^$+?(){}|]/\\&/g')
window=$(timeout 20 xdotool search --sync --onlyvisible --name "^$title\$" |
         head -n 1) || true
[ -n "$window" ] || fail "the program's window did not appear"
enough_output() { [ "$(wc -l <"$tmp/console.txt")" -ge "$lines" ]; }
wait_for 20 enough_output || fail "the program printed too little:
$(cat "$tmp/console.txt")"
got=$(head -n "$lines" "$tmp/console.txt")
[ "$got" = "$expected" ] || fail "the program's console differs from the manual page
--- manual page
$expected
--- program
$got"
kill -0 "$program_pid" 2>/dev/null || fail "the program ended on its own"

xdotool keydown --window "$window" q 2>>"$tmp/xdotool.log"
ended() { ! kill -0 "$program_pid" 2>/dev/null; }
wait_for 10 ended || fail "the program did not end on q"
status=0
wait "$program_pid" || status=$?
program_pid=
[ "$status" -eq 0 ] || fail "the program ended with status $status on q"
echo "package $(basename "$deb") installs and runs"
