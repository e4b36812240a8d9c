#!/bin/sh
# Renders every SVG drawing of a folder into a PNG of the same name beside it.
# Usage: scripts/render_icons.sh <folder> [width]   (width 48 by default)
set -eu
folder=$1
width=${2:-48}
for svg in "$folder"/*.svg; do
    rsvg-convert --width "$width" --keep-aspect-ratio --format png --output "${svg%.svg}.png" "$svg"
done
