#!/usr/bin/env bash
# Fails, naming the places, when clang-format would change any C++ file of the program, its
# tests, benchmarks or fuzz target: the tree is kept in the style .clang-format describes.
set -euo pipefail
cd "$(dirname "$0")/.."

mapfile -t files < <(find src tests bench fuzz -type f \( -name '*.cpp' -o -name '*.h' \) | sort)
if ! clang-format --dry-run -Werror "${files[@]}"; then
  echo "Formatting differs from .clang-format in the files above; run:" >&2
  echo "  clang-format -i \$(find src tests bench fuzz -name '*.cpp' -o -name '*.h')" >&2
  exit 1
fi
