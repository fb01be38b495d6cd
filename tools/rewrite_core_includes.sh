#!/usr/bin/env bash
# Rewrites the includes of the given files (or of every source under src, tests and bench)
# from the flat src/core layout to the foldered one, using tools/core_layout.txt. Running it
# twice changes nothing, so it is safe on code that already follows the new layout.
#   tools/rewrite_core_includes.sh [FILE...]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"

script=""
while read -r old new; do
  [[ -z "$old" || "$old" == \#* || "$old" != *.hpp ]] && continue
  from="${old#src/}"; from="${from#tests/}"
  to="${new#src/}"; to="${to#tests/}"
  script+="s|\"${from}\"|\"${to}\"|g;"
done <"$root/tools/core_layout.txt"

if [[ $# -eq 0 ]]; then
  mapfile -t files < <(cd "$root" && find src tests bench \( -name '*.hpp' -o -name '*.cpp' \) | sed "s|^|$root/|")
  set -- "${files[@]}"
fi
sed -i -e "$script" "$@"
