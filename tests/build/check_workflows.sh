#!/usr/bin/env bash
# The hosted CI workflows (.github/workflows/*.yml), which no machine here can run: each passes
# yamllint with the repository's rules (.yamllint.yaml), and every repository script a step runs
# (`bash tests/...`, `bash tools/...`) exists.
# Usage: check_workflows.sh SOURCE_DIR
set -euo pipefail
src=$1
cd "$src"
mapfile -t workflows < <(find .github/workflows -name '*.yml' -o -name '*.yaml' | sort)
((${#workflows[@]} > 0)) || { echo "FAIL: no workflow in .github/workflows" >&2; exit 1; }
yamllint -s -c .yamllint.yaml "${workflows[@]}" || { echo "FAIL: yamllint" >&2; exit 1; }
failed=0
for workflow in "${workflows[@]}"; do
  while read -r script; do
    [ -f "$script" ] || { echo "FAIL: $workflow runs $script, which does not exist" >&2; failed=1; }
  done < <(grep -o 'bash \(tests\|tools\)/[^ "]*' "$workflow" | cut -d' ' -f2 | sort -u)
done
((failed == 0)) && echo "workflows: ${workflows[*]} pass yamllint; the scripts they run exist"
exit $failed
