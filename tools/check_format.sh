#!/usr/bin/env bash
# Fails when a C++ file of the tree is not as clang-format would write it (the committed
# .clang-format, Debian's clang-format). `make format` rewrites them.
set -euo pipefail
cd "$(dirname "$0")/.."
mapfile -t files < <(git ls-files -- 'app/*.cpp' 'app/*.h' 'src/*.cpp' 'src/*.h' 'tests/*.cpp' \
  'tests/*.h' 'bench/*.cpp' 'bench/*.h' 'fuzz/*.cpp' 'fuzz/*.h')
if [ ${#files[@]} -eq 0 ]; then
  exit 0
fi
if ! clang-format --dry-run --Werror "${files[@]}" 2>/tmp/check_format.$$; then
  grep -E '^[^ ].*: (warning|error):' /tmp/check_format.$$ | cut -d: -f1 | sort -u |
    sed 's/^/not formatted: /' >&2
  rm -f /tmp/check_format.$$
  echo "check_format: run 'make format' and commit the result" >&2
  exit 1
fi
rm -f /tmp/check_format.$$
