#!/bin/sh
# $1: the packaging folder. Every checker must pass without a word of warning.
set -u
dir="$1"
status=0
out="$(desktop-file-validate "$dir/zentrovi.desktop" 2>&1)" || status=1
[ -z "$out" ] || { echo "$out"; status=1; }
if command -v appstreamcli >/dev/null 2>&1; then
  appstreamcli validate --no-net --pedantic "$dir/com.talvorn.zentrovi.metainfo.xml" || status=1
fi
for page in zentrovi.1 zentrovi-devsim.1; do
  out="$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l "$dir/$page" 2>&1 >/dev/null)" || status=1
  [ -z "$out" ] || { echo "$page: $out"; status=1; }
done
exit $status
