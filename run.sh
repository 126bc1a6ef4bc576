#!/usr/bin/env bash
# Installs what is missing, builds the optimised program into build/release and starts it with the
# arguments given (for instance --log-input).
set -euo pipefail
cd "$(dirname "$0")"

./setup.sh

cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DBRASK_BUILD_TESTS=OFF >/dev/null
cmake --build build/release -j"$(nproc)" --target brask-solitaire

exec build/release/src/app/brask-solitaire "$@"
