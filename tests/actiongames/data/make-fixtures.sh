#!/bin/bash
# Makes the action-game fixtures: text files of 1, 7 and 20 pairs (the 20
# hold two equal answers), a 3 x 3 grid, a picture file of 20 with one
# picture missing, and a picture-and-sound file of 16. Pictures are drawn
# with ImageMagick, sounds spoken by espeak-ng and made small with sox; the
# binary forms are written by build/tools/ql-binarize (end of the script).
set -euo pipefail
cd "$(dirname "$0")"
. ../../common/fixtures.sh
draw() { card "$1" "circle 48,48 48,14" "$3" "$2"; }  # colour label out

en=(dog cat house home bread water apple book tree sun moon car school friend red green milk cheese window door)
fr=(chien chat maison maison pain eau pomme livre arbre soleil lune voiture école ami rouge vert lait fromage fenêtre porte)

{ echo 1; echo "One pair"; echo dog; echo chien; echo ""; echo 0; echo ""; echo 0; } | crlf | iconv -f UTF-8 -t CP1252 > one.QDL
{ echo 7; echo "Seven pairs"
  for i in $(seq 0 6); do echo "${en[$i]}"; done
  for i in $(seq 0 6); do echo "${fr[$i]}"; done
  echo ""; echo 0; echo ""; echo 0; } | crlf | iconv -f UTF-8 -t CP1252 > seven.QDL
{ echo 20; echo "Twenty pairs"
  for i in $(seq 0 19); do echo "${en[$i]}"; done
  for i in $(seq 0 19); do echo "${fr[$i]}"; done
  echo ""; echo 0; echo ""; echo 0; } | crlf | iconv -f UTF-8 -t CP1252 > twenty.QDL

{ echo 3; echo 3; echo "Three verbs"
  echo ich; echo du; echo er
  echo sein; echo haben; echo gehen
  echo bin; echo habe; echo gehe
  echo bist; echo hast; echo gehst
  echo ist; echo hat; echo geht
  echo 0; echo False; echo False; } | crlf > grid3x3.QGR

colours=(red blue green yellow orange purple black white pink brown grey gold silver navy lime teal tan plum cyan olive)
# The picture file lacks one picture on purpose, so it has no binary form
# and lives apart from the fixtures that are checked in both forms.
mkdir -p missing/pics20_pics
for i in $(seq 0 19); do
  [ "$i" = 7 ] && continue
  draw "${colours[$i]}" "$((i + 1))" "missing/pics20_pics/p$i.png"
done
{ echo 20; echo "Twenty colours"
  for i in $(seq 0 19); do echo "p$i.png"; done
  for i in $(seq 0 19); do echo "${colours[$i]}"; done
  echo ""; echo 0; } | crlf > missing/pics20.QDP

mkdir -p ps16_files
for i in $(seq 0 15); do
  speak "${colours[$i]}" "ps16_files/s$i.wav"
  draw "${colours[$i]}" "$((i + 1))" "ps16_files/p$i.png"
done
{ echo "Sixteen colours"; for i in $(seq 0 15); do echo "s$i.wav"; echo "p$i.png"; done; echo 0; echo 0; } | crlf > ps16.QSS

bin=../../../build/tools/ql-binarize
if [ -x "$bin" ]; then
  mkdir -p binary
  for f in one.QDL seven.QDL twenty.QDL grid3x3.QGR ps16.QSS; do
    "$bin" "$f" >/dev/null
  done
  mv ./*.qdl3 ./*.qgr3 ./*.qss3 binary/
fi

# Type: answers with accents, capitals, sharp s, oe, y diaeresis, digits,
# punctuation and one with nothing to hide.
{ echo 7; echo "Type the French"; for w in coffee summer street heart town question year; do echo "$w"; done
  printf '%s\n' "café" "Été 2" "Straße" "cœur" "L'Haÿ" "?!" "1999."; echo ""; echo 0; echo ""; echo 0; } |
  crlf | iconv -f UTF-8 -t CP1252 > types.QDL
if [ -x "$bin" ]; then "$bin" types.QDL >/dev/null && mv types.qdl3 binary/; fi

# Type's picture and sound twins: twelve pictures, and twelve spoken colours.
colours12=(red blue green yellow orange purple black white pink brown grey gold)
mkdir -p pics12_pics sounds12_sounds
for i in $(seq 0 11); do cp "ps16_files/p$i.png" "pics12_pics/p$i.png"; cp "ps16_files/s$i.wav" "sounds12_sounds/s$i.wav"; done
{ echo 12; echo "Twelve pictures"; for i in $(seq 0 11); do echo "p$i.png"; done
  for i in $(seq 0 11); do echo "${colours12[$i]}"; done; echo ""; echo 0; } | crlf > pics12.QDP
{ echo 12; echo "Twelve sounds"; for i in $(seq 0 11); do echo "s$i.wav"; done
  for i in $(seq 0 11); do echo "${colours12[$i]}"; done; echo ""; echo 0; echo 0; echo 0; } | crlf > sounds12.QDS
