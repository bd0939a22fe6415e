#!/usr/bin/env bash
# Installs what is missing, builds the game and starts it. Arguments go to the game.
set -euo pipefail
cd "$(dirname "$0")"
source tools/packages.sh

install_missing "${BUILD_PACKAGES[@]}"
[ -f build/release/build.ninja ] || cmake --preset release
cmake --build --preset release --target brondel
cd build/release
exec ./brondel "$@"
