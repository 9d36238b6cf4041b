#!/usr/bin/env bash
# Installs what is missing, builds Bramblefold in build/ and starts it, passing ARGS on.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
# shellcheck source=deps.sh
source "$root/scripts/deps.sh"
ensure_deps
cmake -S "$root" -B "$root/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBRAMBLEFOLD_TESTS=OFF >/dev/null
cmake --build "$root/build" -j"$(nproc)" --target bramblefold
cd "$root/build"
exec ./bramblefold "$@"
