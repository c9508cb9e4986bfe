#!/usr/bin/env bash
# Fails when a C or C++ file of the project includes a path through a parent folder ("../"),
# and lists those lines. Reads the files git tracks or would track in a checkout (new ones too,
# not the ignored build folders), every file below the top folder otherwise.
set -uo pipefail
top=$(cd "$(dirname "$0")/.." && pwd -P)
cd "$top" || exit 2
include='^[[:space:]]*#[[:space:]]*include[[:space:]]*["<]([^">]*/)?\.\./'
extensions=(c cc cpp cxx h hh hpp hxx inc inl ipp def)

if [ "$(git rev-parse --show-toplevel 2>/dev/null)" = "$top" ]; then
  found=$(git grep -nE --untracked -e "$include" -- "${extensions[@]/#/*.}")
else
  found=$(grep -rnE --exclude-dir=.git --exclude-dir=build "${extensions[@]/#/--include=*.}" -e "$include" .)
fi
case $? in
  0) printf '%s\n' "$found"
     echo "Include headers as \"<folder>/<file>.h\", not through a parent folder." >&2
     exit 1 ;;
  1) echo "No include goes through a parent folder." ;;
  *) exit 2 ;;
esac
