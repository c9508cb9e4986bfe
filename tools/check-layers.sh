#!/usr/bin/env bash
# Fails when a layer's folder includes a header of a layer that none of the folder's own targets
# links, and lists those lines. The list it reads has one line per folder: the folder, then the
# layers its targets link (the build writes it: build/<folder>/tests/layer_links.txt).
#
#   tools/check-layers.sh LINKS_FILE
set -uo pipefail
top=$(cd "$(dirname "$0")/.." && pwd -P)
links=${1:?usage: tools/check-layers.sh LINKS_FILE}
cd "$top" || exit 2
[ -r "$links" ] || { echo "cannot read $links" >&2; exit 2; }

status=0
while read -r folder linked; do
  [ -n "$folder" ] || continue
  allowed=" $folder $linked "
  while IFS= read -r line; do
    included=$(sed -E 's/^[^:]*:[0-9]+:[[:space:]]*#[[:space:]]*include[[:space:]]*"([^"/]*)\/.*/\1/' <<<"$line")
    if [[ "$allowed" != *" $included "* ]]; then
      echo "$line"
      status=1
    fi
  done < <(grep -rnE --include='*.c' --include='*.cpp' --include='*.h' '^[[:space:]]*#[[:space:]]*include[[:space:]]*"[^"/]+/' "$folder")
done <"$links"
if [ $status -ne 0 ]; then
  echo "A folder includes only the headers of the layers its own targets link (its CMakeLists.txt)." >&2
  exit 1
fi
echo "Every layer includes only the headers of the layers it links."
