#!/usr/bin/env bash
# Takes the screenshot that the AppStream metadata shows: the real program, started with a fresh
# profile against the stand-in site, at 1280x720 once both editions' game pages have loaded, with
# the Korean tab (the first) in front.
# res/CMakeLists.txt runs this as its res_screenshot target; the output is committed.
#   take_screenshot.sh ORVANTE KOREAN_HOST ENGLISH_HOST OUTPUT.png
# Needs root, for the stand-in site's namespace.
set -euo pipefail
program="$1" korean="$2" english="$3" output="$4"
root="$(cd "$(dirname "$0")/../.." && pwd)"
if [ -z "${ORVANTE_SITE_LOG:-}${ORVANTE_SITE_UNAVAILABLE:-}" ]; then
  exec "$root/site/with-site" --korean-host "$korean" --english-host "$english" -- "$0" "$@"
fi
[ -z "${ORVANTE_SITE_UNAVAILABLE:-}" ] || { echo "take_screenshot.sh: $ORVANTE_SITE_UNAVAILABLE" >&2; exit 1; }
home=$(mktemp -d)
trap 'kill "$app" 2>/dev/null || true; rm -rf "$home"' EXIT
HOME="$home" "$program" & app=$!
"$root/tests/support/wait-for-request" "$korean" "/beacon?loaded=%2Fko%2Fgame%2F"
"$root/tests/support/wait-for-request" "$english" "/beacon?loaded=%2Fen%2Fgame%2F"
window=$(xdotool getactivewindow)
xdotool windowsize --sync "$window" 1280 720 windowmove --sync "$window" 0 0
xdotool mousemove --window "$window" 45 73 click 1
sleep 1
import -window "$window" "$output"
