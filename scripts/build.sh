#!/usr/bin/env bash
# Configures and builds everything (game, tests, benchmarks) into build/.
# The game is built with clang: GCC 12 destroys some temporaries of a co_await expression twice
# (a lambda with captures handed to WaitUntil, for one), and the game's routines are coroutines.
set -euo pipefail
cd "$(dirname "$0")/.."
export CCACHE_BASEDIR="$PWD"
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_C_COMPILER=clang
cmake --build build
