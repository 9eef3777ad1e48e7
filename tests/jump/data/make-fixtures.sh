#!/bin/bash
# Makes the platform game's fixtures: text files of 3, 4 and 5 pairs, one with
# two equal answers, one with only three different answers; a grid; picture,
# sound and picture-and-sound files with drawn pictures and spoken words.
set -euo pipefail
cd "$(dirname "$0")"
. ../../common/fixtures.sh
text() {  # file title prompts... -- answers...
  local file=$1 title=$2; shift 2
  pairfile "$file" UTF-8 "$title" "|0||0" "$@"
}
text four.QDL "Four animals" dog cat horse cow -- chien chat cheval vache
text three.QDL "Three animals" dog cat horse -- chien chat cheval
text fourthree.QDL "Three answers" dog hound cat horse -- chien chien chat cheval
text twoequal.QDL "Two equal answers" dog hound cat horse cow -- chien chien chat cheval vache
text five.QDL "Five animals" dog cat horse cow sheep -- chien chat cheval vache mouton

{ echo 2; echo 3; echo "Colours"; echo "one"; echo "two"; echo "red"; echo "blue"; echo "green"
  echo "rouge"; echo "bleu"; echo "vert"; echo "rot"; echo "blau"; echo "grün"; echo 0; echo False; echo False; } | crlf > grid.QGR

names=(red blue green yellow purple)
mkdir -p pics5_pics ps5_files sounds5_sounds
for i in 0 1 2 3 4; do
  convert -size 120x120 xc:white -fill "${names[$i]}" -draw "circle 60,60 60,15" "pics5_pics/p$i.png"
  cp "pics5_pics/p$i.png" "ps5_files/p$i.png"
  espeak-ng -w "sounds5_sounds/s$i.wav" "${names[$i]}"
  sox "sounds5_sounds/s$i.wav" -r 11025 -c 1 "ps5_files/s$i.wav"
  sox "sounds5_sounds/s$i.wav" -r 11025 -c 1 "sounds5_sounds/t.wav" && mv "sounds5_sounds/t.wav" "sounds5_sounds/s$i.wav"
done
{ echo 5; echo "Five pictures"; for i in 0 1 2 3 4; do echo "p$i.png"; done
  for n in "${names[@]}"; do echo "$n"; done; echo ""; echo 0; } | crlf > pics5.QDP
{ echo 5; echo "Five sounds"; for i in 0 1 2 3 4; do echo "s$i.wav"; done
  for n in "${names[@]}"; do echo "$n"; done; echo ""; echo 0; echo 0; echo 0; } | crlf > sounds5.QDS
{ echo "Five colours"; for i in 0 1 2 3 4; do echo "s$i.wav"; echo "p$i.png"; done
  for i in $(seq 5 15); do echo ""; echo ""; done; echo 0; echo 0; } | crlf > ps5.QSS

bin=../../../build/tools/ql-binarize
if [ -x "$bin" ]; then
  mkdir -p binary
  for f in four.QDL twoequal.QDL pics5.QDP sounds5.QDS ps5.QSS grid.QGR; do "$bin" "$f" "binary/$f"; done
fi
