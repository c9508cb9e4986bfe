#!/usr/bin/env bash
# Installs the Debian packages of the named lists that are not installed yet:
#   tools/install-deps.sh game         what the game needs (debian-packages-game.txt)
#   tools/install-deps.sh game tests   and what the tests add (debian-packages-tests.txt)
# A list holds one package a line; "#" starts a comment.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
[ $# -gt 0 ] || { echo "usage: tools/install-deps.sh LIST... (game, tests)" >&2; exit 2; }
missing=()
for list in "$@"; do
  file="$here/debian-packages-$list.txt"
  [ -f "$file" ] || { echo "no package list $file" >&2; exit 2; }
  while read -r package _; do
    case $package in '' | '#'*) continue ;; esac
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' || missing+=("$package")
  done <"$file"
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  apt-get update -q
  DEBIAN_FRONTEND=noninteractive apt-get install -y -q "${missing[@]}"
fi
