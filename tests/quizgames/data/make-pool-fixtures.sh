#!/bin/bash
# Remakes Pool's fixtures: six and five distinct answers, thirty pairs, and
# picture, sound and picture-and-sound files of eight pairs with one
# picture (or sound) missing. Media come from the board-game fixtures
# (drawn colours, spoken numbers and colours). Binary forms by
# build/tools/ql-binarize.
set -euo pipefail
cd "$(dirname "$0")"
media=../../boardgames/data
. ../../common/fixtures.sh
textfile() {
  local out=$1 title=$2; shift 2
  pairfile "$out" UTF-8 "$title" "|0||0" "$@"
}
# Eight pairs, six different answers (two answers twice).
textfile pool6.QDL "Six different answers" dog puppy cat kitten cow horse pig sheep -- \
  animal animal pet pet farm ride pink wool
# Eight pairs, five different answers.
textfile pool5.QDL "Five different answers" dog puppy cat kitten cow calf pig sheep -- \
  animal animal pet pet farm farm pink wool
# Thirty pairs.
en=(one two three four five six seven eight nine ten eleven twelve thirteen fourteen fifteen
    sixteen seventeen eighteen nineteen twenty red blue green yellow black white brown grey pink orange)
fr=(un deux trois quatre cinq six sept huit neuf dix onze douze treize quatorze quinze
    seize dix-sept dix-huit dix-neuf vingt rouge bleu vert jaune noir blanc marron gris rose orange)
textfile pool30.QDL "Thirty pairs" "${en[@]}" -- "${fr[@]}"

names=(red blue green yellow orange purple black white)
# Picture file: eight colours, the last one without its picture.
rm -rf poolpics8_pics && mkdir -p poolpics8_pics
for i in $(seq 0 6); do cp "$media/colours16_pics/p$i.png" poolpics8_pics/; done
{ echo 8; echo "Name the colour"
  for i in $(seq 0 6); do echo "p$i.png"; done; echo ""
  for i in $(seq 0 7); do echo "${names[$i]}"; done
  echo ""; echo 0; } | crlf > poolpics8.QDP
# Sound file: the numbers one to eight.
rm -rf poolsounds8_sounds && mkdir -p poolsounds8_sounds
for i in $(seq 1 8); do cp "$media/numbers16_sounds/n$i.wav" poolsounds8_sounds/; done
{ echo 8; echo "Listen and find the number"
  for i in $(seq 1 8); do echo "n$i.wav"; done
  for i in $(seq 1 8); do echo "$i"; done
  echo ""; echo 0; echo 0; echo 0; } | crlf > poolsounds8.QDS
# Picture-and-sound file: eight colours spoken, the last one without its
# picture: it names the player's placeholder picture, which the text form
# shows as it is and the binary form reads as no picture at all.
rm -rf poolps8_files && mkdir -p poolps8_files
for i in $(seq 0 7); do cp "$media/colours16ps_files/s$i.wav" poolps8_files/; done
for i in $(seq 0 6); do cp "$media/colours16ps_files/p$i.png" poolps8_files/; done
cp ../../../resources/custom/501.ico poolps8_files/temppic.ico
{ echo "Listen and find the colour"
  for i in $(seq 0 6); do echo "s$i.wav"; echo "p$i.png"; done; echo s7.wav; echo temppic.ico
  for i in $(seq 8 15); do echo ""; echo ""; done
  echo 0; echo 0; } | crlf > poolps8.QSS

bin=../../../build/tools/ql-binarize
if [ -x "$bin" ]; then
  mkdir -p binary
  for f in pool*.QDL pool*.QDP pool*.QDS pool*.QSS; do "$bin" "$f" "binary/$f" >/dev/null; done
fi
