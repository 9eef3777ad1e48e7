#!/bin/bash
# Remakes Pool's fixtures: six and five distinct answers, thirty pairs, and
# picture, sound and picture-and-sound files of eight pairs with one
# picture (or sound) missing. Media come from the board-game fixtures
# (drawn colours, spoken numbers and colours). Binary forms by
# build/tools/ql-binarize.
set -euo pipefail
cd "$(dirname "$0")"
. ./media-files.sh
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
# Picture, sound and picture-and-sound files of eight colours, the last
# one without its picture.
media_files poolpics8 poolsounds8 poolps8 8 "${names[@]}"

bin=../../../build/tools/ql-binarize
if [ -x "$bin" ]; then
  mkdir -p binary
  for f in pool*.QDL pool*.QDP pool*.QDS pool*.QSS; do "$bin" "$f" "binary/$f" >/dev/null; done
fi
