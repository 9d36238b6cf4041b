#!/usr/bin/env bash
# Plays random games against the field's invariants for SECONDS seconds (default 60), with
# fresh seeds, and prints how many games were played. A broken invariant stops the run and
# names the seed; BRAMBLEFOLD_BOT_SEED=S replays that one game.
# Usage: scripts/bot.sh [SECONDS] [BUILD_DIR]
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
seconds="${1:-60}"
build="${2:-$root/build}"
cmake --build "$build" -j2 --target unit_game
cd "$build"
BRAMBLEFOLD_BOT_SECONDS="$seconds" nice -n 10 ./tests/unit_game --gtest_filter='RandomBot.*'
