#!/bin/bash
# Remakes the board-game fixtures: pictures drawn with ImageMagick, sounds
# spoken by espeak-ng and made small with sox. The binary forms are written
# by build/tools/ql-binarize afterwards (see the end of this script).
set -euo pipefail
cd "$(dirname "$0")"
. ../../common/fixtures.sh
names=(red blue green yellow orange purple black white pink brown grey gold silver navy lime teal)
colours=(red blue green yellow orange purple black white pink brown grey gold silver navy lime teal)
shapes=(circle square triangle circle square triangle circle square triangle circle square triangle circle square triangle circle)
draw() {   # colour shape out
  local d
  case $2 in
    circle) d="circle 48,48 48,12" ;;
    square) d="rectangle 16,16 80,80" ;;
    triangle) d="polygon 48,10 86,84 10,84" ;;
  esac
  card "$1" "$d" "$3"
}

# Picture file: 16 pictures and their names.
mkdir -p colours16_pics
for i in $(seq 0 15); do draw "${colours[$i]}" "${shapes[$i]}" "colours16_pics/p$i.png"; done
{ echo 16; echo "Name the colour"
  for i in $(seq 0 15); do echo "p$i.png"; done
  for i in $(seq 0 15); do echo "${names[$i]} ${shapes[$i]}"; done
  echo ""; echo 0; } | crlf > colours16.QDP

# Sound file: the numbers one to sixteen, answered by their digits.
words=(one two three four five six seven eight nine ten eleven twelve thirteen fourteen fifteen sixteen)
mkdir -p numbers16_sounds
for i in $(seq 0 15); do speak "${words[$i]}" "numbers16_sounds/n$((i + 1)).wav"; done
{ echo 16; echo "Listen and find the number"
  for i in $(seq 1 16); do echo "n$i.wav"; done
  for i in $(seq 1 16); do echo "$i"; done
  echo ""; echo 0; echo 0; echo 0; } | crlf > numbers16.QDS

# Picture-and-sound file: each colour spoken, answered by its picture.
mkdir -p colours16ps_files
for i in $(seq 0 15); do
  speak "${names[$i]}" "colours16ps_files/s$i.wav"
  cp "colours16_pics/p$i.png" "colours16ps_files/p$i.png"
done
{ echo "Listen and find the colour"
  for i in $(seq 0 15); do echo "s$i.wav"; echo "p$i.png"; done
  echo 0; echo 0; } | crlf > colours16ps.QSS

# Text file: 16 pairs whose prompts and answers all differ, so that a
# deal can be checked against the file pair by pair.
french=(rouge bleu vert jaune orange-fr violet noir blanc rose marron gris or argent marine citron sarcelle)
{ echo 16; echo "Colours in French"
  for i in $(seq 0 15); do echo "${names[$i]}"; done
  for i in $(seq 0 15); do echo "${french[$i]}"; done
  echo ""; echo 0; echo ""; echo 0; } | crlf > colours16.QDL

# Binary forms next to the text forms.
bin=../../../build/tools/ql-binarize
if [ -x "$bin" ]; then
  mkdir -p binary
  for f in words20.QDL verbs4x4.QGR colours16.QDP numbers16.QDS colours16ps.QSS; do
    "$bin" "$f" "binary/$f"
  done
fi
