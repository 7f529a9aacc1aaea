#!/usr/bin/env bash
# Configures and builds everything (game, tests, benchmarks) into build/, with the "default" preset of
# CMakePresets.json (Ninja, clang, RelWithDebInfo). Extra arguments go to the build, e.g. -j 4.
# The game is built with clang: GCC 12 destroys some temporaries of a co_await expression twice
# (a lambda with captures handed to WaitUntil, for one), and the game's routines are coroutines.
set -euo pipefail
cd "$(dirname "$0")/.."
export CCACHE_BASEDIR="$PWD"
cmake --preset default
cmake --build --preset default "$@"
