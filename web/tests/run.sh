#!/usr/bin/env bash
# run.sh TEST PAGE_FOLDER PROGRAM NODE_MODULES [SHOTS]: one web test file
# under node's test runner. PROGRAM is the desktop build that the console
# is compared with; SHOTS, if given, receives the scenes' screenshots.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
export CONICS_WEB_PAGE=$2 CONICS_PROGRAM=$3 NODE_PATH=$4
if [ -n "${5:-}" ]; then
    mkdir -p "$5"
    export CONICS_WEB_SHOTS=$5
fi
exec node --test --test-reporter=spec "$here/$1"
