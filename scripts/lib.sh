# Shared by the scripts: installs missing Debian packages (through sudo
# when not root) and knows the build directories.

# need_packages PKG...: installs those that are not installed yet.
need_packages() {
    local missing=()
    local pkg
    for pkg in "$@"; do
        if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null |
            grep -q 'install ok installed'; then
            missing+=("$pkg")
        fi
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    local sudo=()
    [ "$(id -u)" -ne 0 ] && sudo=(sudo)
    echo "Installing: ${missing[*]}" >&2
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -qq
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive \
        apt-get install -y -qq --no-install-recommends "${missing[@]}" >&2
}

# What building the program needs.
BUILD_PACKAGES=(cmake make g++ pkg-config freeglut3-dev libglu1-mesa-dev
                libgl-dev libgl1-mesa-dri)
# What the tests need on top: GoogleTest, a private X server, Xlib; for
# the manual page and the Debian package: man and groff, dpkg-shlibdeps
# (dpkg-dev, file), lintian and desktop-file-validate, and xdotool to find
# and close the packaged program's window; for conics-figure's tests:
# Python, an XML parser, the SVG renderer, Chromium to show and print the
# figure as a teacher's browser does, and poppler's pdftotext to read the
# printed PDFs back.
TEST_PACKAGES=(googletest libgtest-dev xvfb libx11-dev
               man-db groff-base dpkg-dev file lintian desktop-file-utils
               xdotool python3 libxml2-utils librsvg2-bin chromium strace
               poppler-utils)
# What scripts/windows needs to cross-build the Windows program: the
# mingw-w64 toolchain, and groff for the manual page as text.
WINDOWS_PACKAGES=(cmake make g++-mingw-w64-x86-64 groff-base)
# What running it under Wine on a private Xvfb needs: Wine (whose Mesa and
# X libraries are only recommended, so they are named here), python3 for
# the test, xdotool for its keys and strace to hold a write back.
WINDOWS_TEST_PACKAGES=(wine wine64 libgl1 libgl1-mesa-dri libxrandr2 libxi6
                       libxcursor1 xvfb xdotool python3 strace)
# What the fuzz target needs on top of the build: clang and its libFuzzer.
FUZZ_PACKAGES=(clang libclang-rt-dev)

# cpu_count: the number of CPUs this process may use (for -j and workers).
cpu_count() { nproc 2>/dev/null || echo 2; }

# build_release [TARGET]: the Release build the user runs, in build/release
# (no tests), quietly; everything, or only TARGET. Sets release to its
# directory.
build_release() {
    local root
    root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
    release="$root/build/release"
    cmake -S "$root" -B "$release" -DCMAKE_BUILD_TYPE=Release \
        -DCONICS_TESTS=OFF >/dev/null
    cmake --build "$release" -j"$(cpu_count)" ${1:+--target "$1"} >/dev/null
}

# wait_for SECONDS COMMAND...: retries the command every 0.1 s.
wait_for() {
    local tries=$(($1 * 10))
    shift
    while ! "$@"; do
        tries=$((tries - 1))
        [ "$tries" -gt 0 ] || return 1
        sleep 0.1
    done
}

# start_xvfb SCREEN LOG: a private X server on a free display (screen as
# WIDTHxHEIGHTxDEPTH, its messages to LOG), the display's number written by
# the server itself (-displayfd). Sets xvfb_pid for the caller to stop and
# exports DISPLAY; returns 1, the server stopped and the reason on standard
# error, if the server ended or gave no number within XVFB_SECONDS.
XVFB_SECONDS=20
start_xvfb() {
    local fdfile
    fdfile=$(mktemp)
    Xvfb -displayfd 3 -noreset -br -nolisten tcp -screen 0 "$1" \
        3>"$fdfile" >"$2" 2>&1 &
    xvfb_pid=$!
    # Its number is there, or it is gone and no number will come.
    xvfb_answered() { test -s "$fdfile" || ! kill -0 "$xvfb_pid" 2>/dev/null; }
    if ! wait_for "$XVFB_SECONDS" xvfb_answered || ! test -s "$fdfile"; then
        rm -f "$fdfile"
        if kill "$xvfb_pid" 2>/dev/null; then
            echo "start_xvfb: Xvfb gave no display number" \
                 "within $XVFB_SECONDS s" >&2
        else
            echo "start_xvfb: Xvfb ended before it gave a display number" \
                 "(is the xvfb package installed?)" >&2
        fi
        wait "$xvfb_pid" 2>/dev/null
        return 1
    fi
    export DISPLAY=":$(head -n 1 "$fdfile")"
    rm -f "$fdfile"
}

# xvfb_session SCREEN: start_xvfb for a test written in another language,
# which runs this in a bash of its own (tests/x_session.py,
# tests/window/window_harness.cpp, web/tests/harness.cjs): writes the
# display (":N") on a line, then keeps the server until its standard input
# closes, when the test is done or has ended in any way, and stops it.
# Returns 1 with start_xvfb's message if the server did not start.
xvfb_session() {
    start_xvfb "$1" /dev/null || return 1
    echo "$DISPLAY"
    while read -r _; do :; done
    kill "$xvfb_pid" 2>/dev/null
    wait "$xvfb_pid" 2>/dev/null
    return 0
}

# What the web build needs, and its tests on top: Debian's Chromium and
# Firefox ESR for the page (npm brings puppeteer-core to drive them) and
# Xvfb for Firefox's WebGL and the desktop program the page is compared
# with; poppler-utils (pdfinfo, pdftotext, pdftoppm) to read the printed
# figure's PDF.
WEB_PACKAGES=(cmake make emscripten)
WEB_TEST_PACKAGES=(chromium firefox-esr xvfb poppler-utils)

# need_node: Node.js and npm; a Node.js that ships its own npm is kept.
need_node() {
    command -v node >/dev/null || need_packages nodejs
    command -v npm >/dev/null || need_packages npm
}
