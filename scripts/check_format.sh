#!/usr/bin/env bash
# Fails when a C++ source of the project is not formatted as .clang-format says; prints the
# places. Fix them with: clang-format -i <file>
set -euo pipefail
cd "$(dirname "$0")/.."
mapfile -t files < <(git ls-files '*.cpp' '*.h')
clang-format --dry-run --Werror "${files[@]}"
echo "${#files[@]} files formatted"
