#!/usr/bin/env bash
# Draws the start picture 阿尔山早晨.jpg ("a morning at Arxan"): a pale sky, the sun rising
# behind layered hills, morning mist and a still lake that mirrors the light.
# Needs ImageMagick's convert. Usage: form/make_splash.sh [output.jpg]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
out="${1:-$here/阿尔山早晨.jpg}"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

w=900
h=600
horizon=390

# Sky: soft blue above, warm peach at the horizon.
convert -size ${w}x${horizon} gradient:'#9fbfe0'-'#fbdcb4' "$work/sky.png"
# The sun and its glow.
convert -size ${w}x${horizon} xc:none \
  -fill 'rgba(255,226,170,0.7)' -draw "circle 610,222 610,92" -blur 0x45 \
  \( -size ${w}x${horizon} xc:none -fill '#fff3c8' -draw "circle 610,222 610,182" -blur 0x1.5 \) \
  -composite "$work/sun.png"
# Three ranges of hills, far to near, each darker and greener.
convert -size ${w}x${horizon} xc:none \
  -fill 'rgba(150,160,196,0.85)' \
  -draw "polygon 0,250 90,215 180,232 300,190 410,228 520,205 640,240 760,200 900,230 900,390 0,390" \
  -blur 0x1.2 "$work/far.png"
convert -size ${w}x${horizon} xc:none \
  -fill 'rgba(112,140,140,0.95)' \
  -draw "polygon 0,300 120,262 230,292 330,270 450,310 560,280 700,318 800,290 900,305 900,390 0,390" \
  -blur 0x0.8 "$work/mid.png"
convert -size ${w}x${horizon} xc:none \
  -fill '#58796a' \
  -draw "polygon 0,350 70,330 160,345 260,322 380,360 520,352 650,340 760,362 900,338 900,390 0,390" \
  "$work/near.png"
# Pines on the near shore.
trees=""
for x in 40 58 75 190 205 222 700 716 735 752 850 866; do
  top=$(( 322 + (x * 7) % 24 ))
  trees+="polygon $((x-9)),$((top+44)) $x,$top $((x+9)),$((top+44)) "
done
convert -size ${w}x${horizon} xc:none -fill '#3f5e52' -draw "$trees" "$work/trees.png"
# Mist lying along the foot of the hills.
convert -size ${w}x${horizon} xc:none -fill 'rgba(255,255,255,0.45)' \
  -draw "rectangle 0,330 900,372" -blur 0x12 "$work/mist.png"

convert "$work/sky.png" "$work/sun.png" -composite "$work/far.png" -composite \
  "$work/mid.png" -composite "$work/near.png" -composite "$work/trees.png" -composite \
  "$work/mist.png" -composite "$work/land.png"

# The lake mirrors the land, softened and tinted, with the sun's path across the water.
lake=$((h - horizon))
convert "$work/land.png" -flip -crop ${w}x${lake}+0+0 +repage -blur 0x2 \
  \( -size ${w}x${lake} gradient:'rgba(200,220,232,0.35)'-'rgba(90,130,160,0.85)' \) -composite \
  "$work/lake.png"
streaks=""
for i in 0 1 2 3 4 5 6 7; do
  y=$(( 14 + i * 22 ))
  half=$(( 56 - i * 6 ))
  streaks+="rectangle $((610-half)),$y $((610+half)),$((y+2)) "
done
convert "$work/lake.png" \( -size ${w}x${lake} xc:none -fill 'rgba(255,240,200,0.45)' \
  -draw "$streaks" -blur 0x3 \) -composite "$work/lake_lit.png"

convert "$work/land.png" "$work/lake_lit.png" -append \
  -fill 'rgba(255,255,255,0.5)' -draw "line 0,$horizon 900,$horizon" \
  -quality 90 -sampling-factor 4:2:0 -strip "$out"
echo "wrote $out"
