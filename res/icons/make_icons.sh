#!/usr/bin/env bash
# Renders the PNG sizes of both icons from their SVG sources and builds the Windows icon files.
# The sizes come from res/CMakeLists.txt, which runs this as its res_icons target:
#   make_icons.sh APP_SIZE... -- DOCUMENT_SIZE... -- DESKTOP_SIZE...
# The application icon is rendered at both its own sizes and the desktop's; only its own go
# into the Windows icon.
# Needs rsvg-convert (librsvg2-bin) and ImageMagick; the outputs are committed.
set -euo pipefail
app=()
while (($#)) && [[ $1 != -- ]]; do app+=("$1"); shift; done
(($#)) && shift
doc=()
while (($#)) && [[ $1 != -- ]]; do doc+=("$1"); shift; done
(($#)) && shift
desktop=("$@")
if ((${#app[@]} == 0 || ${#doc[@]} == 0 || ${#desktop[@]} == 0)); then
  echo "usage: $0 APP_SIZE... -- DOCUMENT_SIZE... -- DESKTOP_SIZE..." \
       "(or: cmake --build <dir> --target res_icons)" >&2
  exit 2
fi
cd "$(dirname "$0")"
for s in $(printf '%s\n' "${app[@]}" "${desktop[@]}" | sort -un); do
  rsvg-convert -w "$s" -h "$s" orvante.svg -o "orvante-$s.png"
done
for s in "${doc[@]}"; do rsvg-convert -w "$s" -h "$s" orvante-document.svg -o "orvante-document-$s.png"; done
mapfile -t app < <(printf '%s\n' "${app[@]}" | sort -rn)
mapfile -t doc < <(printf '%s\n' "${doc[@]}" | sort -rn)

# Icon 128, largest first: each size under 256 at 16 and at 256 colours, then every size with
# alpha (256 stored as PNG).
frames=()
for colours in 16 256; do
  for s in "${app[@]}"; do
    if ((s < 256)); then
      frames+=( \( "orvante-$s.png" -background '#c0c0c0' -alpha remove -colors "$colours" \) )
    fi
  done
done
for s in "${app[@]}"; do frames+=( "orvante-$s.png" ); done
convert "${frames[@]}" orvante.ico

# Icon 130, largest first: each size at 16 colours, then at 256 colours.
frames=()
for colours in 16 256; do
  for s in "${doc[@]}"; do
    frames+=( \( "orvante-document-$s.png" -background white -alpha remove -colors "$colours" \) )
  done
done
convert "${frames[@]}" orvante-document.ico
