#!/bin/bash
# Makes the Word Snake and Invaders II fixtures: text match files (code page
# 1252, CR LF) with answers of chosen lengths, hyphens and digits; 21 and 40
# pairs for the item buttons; a picture file with drawn pictures, a grid file
# and a joined sound file with spoken prompts (espeak-ng, sox); binary forms
# through ql-binarize once the tools are built.
set -euo pipefail
cd "$(dirname "$0")"
. ../../common/fixtures.sh
textfile() { textfile1252 "$@"; }  # file title joined prompts... -- answers...

# Answers of 1, 8, 30 and 34 letters, with hyphens and digits.
textfile snake-words.QDL "Snake lengths" 0 \
  "the letter a" "a sea creature" "thirty letters" "a long phrase" "a robot" -- \
  "a" "seahorse" "abcdefghij-klmnopqrst-uvwxyzabcd" "the quick brown fox jumps over a lazy dog" "R2-D2"
textfile snake-one.QDL "One letter" 0 "the letter a" -- "a"
textfile snake-empty.QDL "An unusable answer" 0 dog "what?" cat -- Hund "?!" Katze
words21=(); answers21=()
for i in $(seq 1 21); do words21+=("word $i"); answers21+=("answer-$i"); done
textfile snake-21.QDL "Twenty-one pairs" 0 "${words21[@]}" -- "${answers21[@]}"
words40=(); answers40=()
for i in $(seq 1 40); do words40+=("word $i"); answers40+=("snake$i"); done
textfile snake-40.QDL "Forty pairs" 0 "${words40[@]}" -- "${answers40[@]}"
# Invaders II: 1, 5, 10, 12 and 17 letters, hyphens and digits.
textfile tetris-words.QDL "Invaders lengths" 0 \
  "the letter a" "a fruit" "ten letters" "twelve letters" "seventeen letters" "a year" -- \
  "a" "apple" "strawberry" "ice-cream cone" "abcdefgh-ijklmnopq" "1999"
textfile tetris-empty.QDL "An unusable answer" 0 dog cat "what?" -- Hund Katze "-!-"

{ echo 2; echo 2; echo "Colours"; echo "one"; echo "two"; echo "red"; echo "blue"
  echo "rouge"; echo "bleu"; echo "rot"; echo "blau"; echo 0; echo False; echo False; } | out > snake-grid.QGR
cp snake-grid.QGR tetris-grid.QGR

names=(red blue green)
mkdir -p snake-pics_pics tetris-pics_pics snake-sounds_sounds tetris-sounds_sounds
for i in 0 1 2; do
  convert -size 120x120 xc:white -fill "${names[$i]}" -draw "circle 60,60 60,15" "snake-pics_pics/p$i.png"
  cp "snake-pics_pics/p$i.png" "tetris-pics_pics/p$i.png"
  espeak-ng -w "snake-sounds_sounds/s$i.wav" "${names[$i]}"
  sox "snake-sounds_sounds/s$i.wav" -r 11025 -c 1 -b 8 "snake-sounds_sounds/t.wav"
  mv "snake-sounds_sounds/t.wav" "snake-sounds_sounds/s$i.wav"
  cp "snake-sounds_sounds/s$i.wav" "tetris-sounds_sounds/s$i.wav"
done
for kind in snake tetris; do
  { echo 3; echo "Three pictures"; for i in 0 1 2; do echo "p$i.png"; done
    echo rouge; echo bleu; echo vert; echo ""; echo 0; } | out > "$kind-pics.QDP"
  { echo 3; echo "Spoken colours"; for i in 0 1 2; do echo "s$i.wav"; done
    echo red; echo blue; echo green; echo ""; echo 1; echo 0; } | out > "$kind-sounds.QDS"
done

bin=../../../build/tools/ql-binarize
if [ -x "$bin" ]; then
  mkdir -p binary
  for f in snake-words.QDL snake-empty.QDL snake-pics.QDP snake-sounds.QDS tetris-words.QDL tetris-empty.QDL; do
    "$bin" "$f" "binary/$f"
  done
fi
