#!/usr/bin/env bash
# Fails when a test, fuzz target, benchmark or tool reaches the system's temporary folder other
# than through TempFolder (tests/support/temp_folder.h), which makes its folders under $TMPDIR and
# removes them, or through mktemp in a script (which follows $TMPDIR; the script removes what it
# made), and lists those lines. Reads the files git tracks or would track in a checkout, every
# file below the top folder otherwise.
set -uo pipefail
top=$(cd "$(dirname "$0")/.." && pwd -P)
cd "$top" || exit 2
pattern='/tmp([/"'\'' ]|$)|mkdtemp|mkstemp|tmpnam|temp_directory_path|TempDir\('
# The helper itself, and this script.
allowed='^(tests/support/temp_folder\.(h|cpp)|tools/check-temp-files\.sh):'
paths=()
for folder in tests bench tools; do
  for extension in c cpp h sh; do paths+=("$folder/*.$extension"); done
done

if [ "$(git rev-parse --show-toplevel 2>/dev/null)" = "$top" ]; then
  found=$(git grep -nE --untracked -e "$pattern" -- "${paths[@]}" | grep -vE "$allowed")
else
  found=$(grep -rnE --include='*.c' --include='*.cpp' --include='*.h' --include='*.sh' \
    -e "$pattern" tests bench tools | grep -vE "$allowed")
fi
if [ -n "$found" ]; then
  printf '%s\n' "$found"
  echo "Make temporary files and folders with TempFolder (tests/support/temp_folder.h)." >&2
  exit 1
fi
echo "Nothing reaches the temporary folder around TempFolder."
