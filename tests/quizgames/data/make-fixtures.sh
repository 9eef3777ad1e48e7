#!/bin/bash
# Remakes the quiz fixtures from the board-game fixtures' media (drawn
# pictures, spoken numbers and colours). The binary forms are written by
# build/tools/ql-binarize (see the end).
set -euo pipefail
cd "$(dirname "$0")"
. ./media-files.sh
en=(dog cat house bread water apple book tree sun moon car school friend red green milk cheese window door chair)
fr=(chien chat maison pain eau pomme livre arbre soleil lune voiture ecole ami rouge vert lait fromage fenetre porte chaise)
textfile tower8.QDL "Eight pairs" "${en[@]:0:8}" -- "${fr[@]:0:8}"
textfile tower9.QDL "Nine pairs" "${en[@]:0:9}" -- "${fr[@]:0:9}"
textfile tower12.QDL "Twelve pairs" "${en[@]:0:12}" -- "${fr[@]:0:12}"
textfile tower20.QDL "Twenty pairs" "${en[@]}" -- "${fr[@]}"
# Nine prompts sorted into four and into three kinds.
textfile four9.QDL "Four kinds" dog cat cow apple pear red blue Monday Friday -- \
  animal animal animal fruit fruit colour colour day day
textfile three9.QDL "Three kinds" dog cat cow apple pear plum red blue green -- \
  animal animal animal fruit fruit fruit colour colour colour
# One answer for every prompt (True or False has nothing to ask).
textfile same8.QDL "The same answer" one two three four five six seven eight -- \
  yes yes yes yes yes yes yes yes

names=(red blue green yellow orange purple black white pink)
shapes=(circle square triangle circle square triangle circle square triangle)
# Picture, sound and picture-and-sound files of nine items, the last one
# without its picture.
answers=(); for i in $(seq 0 8); do answers+=("${names[$i]} ${shapes[$i]}"); done
media_files pics9 sounds9 ps9 9 "${answers[@]}"

# Football: five pairs of which two share an answer, fourteen pairs, a grid
# of three rows by two columns, and picture-and-sound files of three and six
# colours (the spoken colours and drawn colour cards).
textfile football5.QDL "Five pairs" dog puppy cat house bread -- chien chien chat maison pain
textfile football14.QDL "Fourteen pairs" "${en[@]:0:14}" -- "${fr[@]:0:14}"
{ echo 3; echo 2; echo "Opposites"
  echo big; echo hot; echo fast; echo opposite; echo French
  echo small; echo grand; echo cold; echo chaud; echo slow; echo rapide
  echo 0; echo True; echo True; } | crlf > footballgrid.QGR
psfile() {
  local out=$1 n=$2 dir=${1%.QSS}_files
  rm -rf "$dir" && mkdir -p "$dir"
  for i in $(seq 0 $((n - 1))); do cp "$media/colours16ps_files/s$i.wav" "$media/colours16ps_files/p$i.png" "$dir/"; done
  { echo "Listen and find the colour"
    for i in $(seq 0 $((n - 1))); do echo "s$i.wav"; echo "p$i.png"; done
    for i in $(seq $n 15); do echo ""; echo ""; done
    echo 0; echo 0; } | crlf > "$out"
}
psfile footballps3.QSS 3
psfile footballps6.QSS 6

# Binary forms next to the text forms.
bin=../../../build/tools/ql-binarize
if [ -x "$bin" ]; then
  mkdir -p binary
  for f in *.QDL *.QDP *.QDS *.QSS *.QGR; do "$bin" "$f" "binary/$f" >/dev/null; done
fi
