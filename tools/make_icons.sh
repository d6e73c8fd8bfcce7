#!/bin/sh
# Writes the desktop icon of fxplot: res/icons/fxplot.svg and, from the same shapes with
# ImageMagick, res/icons/fxplot-48.png. Both are committed; run this again only when the design
# changes. The design is the program's own icon: two black axes crossing at the centre, arrowheads
# at the top and at the right end, on a transparent ground.
set -eu
cd "$(dirname "$0")/../res/icons"
if command -v magick >/dev/null 2>&1; then im=magick; else im=convert; fi

# On a 48 x 48 grid, pixel (i, j) being the square from (i, j) to (i + 1, j + 1).
vertical_axis='M22 10 H26 V46 H22 Z'
horizontal_axis='M2 22 H38 V26 H2 Z'
up_arrow='M24 2 L33 11 H15 Z'
right_arrow='M46 24 L37 33 V15 Z'

cat >fxplot.svg <<SVG
<?xml version="1.0" encoding="UTF-8"?>
<svg xmlns="http://www.w3.org/2000/svg" width="48" height="48" viewBox="0 0 48 48">
  <title>fxplot</title>
  <g fill="#000000">
    <path d="$vertical_axis"/>
    <path d="$horizontal_axis"/>
    <path d="$up_arrow"/>
    <path d="$right_arrow"/>
  </g>
</svg>
SVG

# Sampled 16 x 16 times per pixel at the sample centres without smoothing, then averaged, so that
# each pixel's alpha is the share of it that the shapes cover. No time stamps in the PNG, so that
# an unchanged design gives identical bytes.
shapes="path '$vertical_axis' path '$horizontal_axis' path '$up_arrow' path '$right_arrow'"
"$im" -size 768x768 xc:none +antialias -fill black -stroke none -strokewidth 0 \
  -draw "affine 16,0,0,16,-0.5,-0.5 $shapes" -scale 48x48 -strip \
  -define png:exclude-chunks=date,time PNG32:fxplot-48.png
