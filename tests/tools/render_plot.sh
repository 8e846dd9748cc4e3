#!/usr/bin/env bash
# Renders koefax's residual plot in a real browser, to look at it: the
# example WGS-84 fit with every tenth point kept back as a check point, a
# 5 m blunder put into one point, the border and both directions, drawn by
# headless Chromium (Debian: apt-get install chromium) into a PNG.
#   tests/tools/render_plot.sh [BUILD-DIR] [OUT-DIR]
# Ends with status 1 when Chromium shows an XML error instead of the picture.
set -euo pipefail
here=$(cd "$(dirname "$0")/../.." && pwd)
build=$(cd "${1:-$here/build}" && pwd)
out=$(mkdir -p "${2:-/tmp/koefax-plot}" && cd "${2:-/tmp/koefax-plot}" && pwd)
chromium=$(command -v chromium || command -v chromium-browser || true)
[ -n "$chromium" ] || { echo "chromium is not installed (Debian: apt-get install chromium)"; exit 2; }

src=$here/examples/common_eov_wgs.txt
(printf ' 10\r\n 50\r\n'; awk 'NR>2 && (NR-2)%10==5' "$src") > "$out/check.txt"
# K100's EOV Y 5 m out: columns 12-25.
(printf ' 10\r\n 449\r\n'; awk 'NR>2 && (NR-2)%10!=5' "$src" |
  awk '/^ K100 / { $0 = substr($0, 1, 11) sprintf("%14.3f", substr($0, 12, 14) + 5) substr($0, 26) } { print }') \
  > "$out/fit.txt"
"$build/bin/koefax" --pair 3 "$out/fit.txt" --check "$out/check.txt" --coefficients "$out" \
  --plot "$out/fit.svg" --plot-both --border "$here/examples/border_of_hungary.txt" > /dev/null 2>&1 || true

profile=$(mktemp -d)
trap 'rm -rf "$profile"' EXIT
flags=(--headless --disable-gpu --no-first-run --disable-background-networking --disable-component-update
       --disable-sync --user-data-dir="$profile")
[ "$(id -u)" = 0 ] && flags+=(--no-sandbox)
"$chromium" "${flags[@]}" --window-size=1000,1100 --screenshot="$out/fit.png" "file://$out/fit.svg" > /dev/null 2>&1
"$chromium" "${flags[@]}" --dump-dom "file://$out/fit.svg" > "$out/dom.txt" 2> /dev/null
if grep -q "parsererror" "$out/dom.txt"; then echo "Chromium could not read $out/fit.svg"; exit 1; fi
echo "$out/fit.png"
