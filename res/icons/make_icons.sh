#!/usr/bin/env bash
# Renders the PNG sizes of both icons from their SVG sources and builds the Windows icon files.
# Needs rsvg-convert (librsvg2-bin) and ImageMagick; the outputs are committed.
set -euo pipefail
cd "$(dirname "$0")"
for s in 16 24 32 48 256; do rsvg-convert -w "$s" -h "$s" orvante.svg -o "orvante-$s.png"; done
for s in 16 32; do rsvg-convert -w "$s" -h "$s" orvante-document.svg -o "orvante-document-$s.png"; done

# Icon 128: 48, 32, 24, 16 at 16 and at 256 colours, 256 as PNG, then 48 to 16 with alpha.
frames=()
for colours in 16 256; do
  for s in 48 32 24 16; do
    frames+=( \( "orvante-$s.png" -background '#c0c0c0' -alpha remove -colors "$colours" \) )
  done
done
frames+=( orvante-256.png orvante-48.png orvante-32.png orvante-24.png orvante-16.png )
convert "${frames[@]}" orvante.ico

# Icon 130: 32 and 16 at 16 colours, then at 256 colours.
doc=()
for colours in 16 256; do
  for s in 32 16; do
    doc+=( \( "orvante-document-$s.png" -background white -alpha remove -colors "$colours" \) )
  done
done
convert "${doc[@]}" orvante-document.ico
