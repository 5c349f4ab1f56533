#!/usr/bin/env bash
# The web build's tests (run by `tools/web test` after building): the number and JSON tests under
# node, then the game in headless Chromium through the whole flow, with a screenshot of each step in
# SHOTS_DIR (default BUILD/browser-shots).
set -euo pipefail
cd "$(dirname "$0")/../.."
build=${1:?usage: test.sh BUILD_DIR}
shots=${SHOTS_DIR:-$build/browser-shots}
ctest --test-dir "$build" --output-on-failure
rm -rf "$shots"
node --experimental-websocket tests/web/browser_flow.mjs "$build/app/web" "$shots"
