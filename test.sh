#!/usr/bin/env bash
# Installs what is missing, builds everything and runs the tests. Arguments go to ctest.
set -euo pipefail
cd "$(dirname "$0")"
source tools/packages.sh

install_missing "${BUILD_PACKAGES[@]}" "${TEST_PACKAGES[@]}"
[ -f build/release/build.ninja ] || cmake --preset release
cmake --build --preset release
ctest --preset release --parallel "$(nproc)" "$@"
