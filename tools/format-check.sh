#!/usr/bin/env bash
# Checks that every C++ file of the repository is formatted with its .clang-format (CI runs it;
# `clang-format -i FILE` mends a file it names).
set -euo pipefail
cd "$(dirname "$0")/.."
format=$(command -v clang-format-14 || command -v clang-format || true)
if [ -z "$format" ]; then
  echo "format-check: clang-format is not installed (bash tools/deps.sh installs it)" >&2
  exit 2
fi
files=()
while IFS= read -r f; do
  [ -f "$f" ] && files+=("$f")
done < <(git ls-files --cached --others --exclude-standard '*.cpp' '*.h' | sort -u)
if ! "$format" --dry-run --Werror "${files[@]}"; then
  echo "format-check: the files above are not formatted; run clang-format -i on them" >&2
  exit 1
fi
echo "format-check: ${#files[@]} files formatted"
