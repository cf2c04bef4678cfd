# Shared by scripts/run and scripts/test: package install and an incremental build.
# shellcheck shell=bash

ZENTROVI_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"

zv_sudo() {
  if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

# Install every package of scripts/packages.txt that is not installed yet.
zv_ensure_packages() {
  local missing=() pkg
  while read -r pkg; do
    pkg="${pkg%%#*}"; pkg="${pkg// /}"
    [ -n "$pkg" ] || continue
    if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed'; then
      missing+=("$pkg")
    fi
  done < "$ZENTROVI_ROOT/scripts/packages.txt"
  if [ ${#missing[@]} -gt 0 ]; then
    echo "Installing: ${missing[*]}"
    zv_sudo apt-get update -qq
    zv_sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
  fi
}

# Configure once, then build incrementally. $1: preset name; further arguments: the targets to
# build (all when none are given).
zv_build() {
  local preset="${1:-default}"
  shift || true
  cd "$ZENTROVI_ROOT"
  if [ ! -f "build/$preset/build.ninja" ]; then
    cmake --preset "$preset" >/dev/null
  fi
  if [ $# -gt 0 ]; then
    cmake --build --preset "$preset" --target "$@" -- -k 0
  else
    cmake --build --preset "$preset" -- -k 0
  fi
}
