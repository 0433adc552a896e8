#!/usr/bin/env bash
# Builds the program and starts it on the named data file, or on the bundled sample recording.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
[ -f build/dev/CMakeCache.txt ] || cmake --preset dev
cmake --build --preset dev
if [ $# -eq 0 ]; then
    set -- "$PWD/samples/sample.qrn"
fi
exec build/dev/app/senvora "$@"
