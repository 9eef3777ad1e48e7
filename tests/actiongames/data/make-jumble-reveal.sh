#!/bin/bash
# Makes the Jumbled Words and Picture Reveal fixtures: a text file of 17
# pairs with joined texts and a sound of its own (lines of 1, 2 and 20
# words, double blanks, a repeated word), a text file with a line of 21
# words, a sound file of 12 spoken sentences, and a picture file of 20 with
# two pictures missing and two equal answers. Sounds are spoken by espeak-ng
# and made small with sox; pictures drawn with ImageMagick. Binary forms by
# build/tools/ql-binarize where the file has all its media.
set -euo pipefail
cd "$(dirname "$0")"
. ../../common/fixtures.sh
draw() { card "$1" "rectangle 14,14 82,82" "$3" "$2"; }  # colour label out

prompts=("Merci" "Good" "The little  dog runs to the park" "Where is" "I like" "We go" "She reads" "They play"
  "He drinks" "My sister" "The sun" "Our teacher" "Please open" "It is" "You can" "The train" "Close")
answers=("" "morning" "and the big cat sleeps on the warm mat by the old door" "the station?" "green apples"
  "to school by bus" "a long book" "football  after school" "a cup of tea" "lives in Paris" "is very hot today"
  "speaks three languages" "the window" "cold in winter" "come with us" "leaves at ten" "the door,  please")
mkdir -p jumble_sounds
speak "Listen to the lines and put the words in order." jumble_sounds/story.wav
{ echo 17; echo "Jumbled lines"
  for p in "${prompts[@]}"; do echo "$p"; done
  for a in "${answers[@]}"; do echo "$a"; done
  echo ""; echo 1; echo "story.wav"; echo 0; } | crlf | iconv -f UTF-8 -t CP1252 > jumble.QDL

{ echo 3; echo "Too long a line"
  echo "One two three four five six seven eight nine ten"; echo "Short"; echo "Also short"
  echo "eleven twelve thirteen fourteen fifteen sixteen seventeen eighteen nineteen twenty twenty-one"
  echo "line here"; echo "line there"
  echo ""; echo 1; echo ""; echo 0; } | crlf > jumble21.QDL

sentences=("the red apple is sweet" "a blue car stops here" "my green bag is heavy" "the yellow sun shines"
  "an orange cat sleeps" "the purple flower grows" "a black dog barks" "the white snow falls"
  "my pink shirt is new" "the brown bear eats honey" "a grey cloud passes" "the gold ring shines")
mkdir -p jumblesounds12_sounds
for i in $(seq 0 11); do speak "${sentences[$i]}" "jumblesounds12_sounds/s$i.wav"; done
{ echo 12; echo "Twelve spoken sentences"; for i in $(seq 0 11); do echo "s$i.wav"; done
  for s in "${sentences[@]}"; do echo "$s"; done; echo ""; echo 1; echo 0; echo 0; } | crlf > jumblesounds12.QDS

# Twenty pictures, two of them (5 and 12) missing; pairs 3 and 17 share
# the answer "blue".
colours=(red blue green blue orange purple black white pink brown grey gold silver navy lime teal tan blue cyan olive)
fills=(red blue green '#3060ff' orange purple black white pink brown grey gold silver navy lime teal tan '#0000a0' cyan olive)
mkdir -p missing/reveal20_pics
for i in $(seq 0 19); do
  [ "$i" = 5 ] || [ "$i" = 12 ] && continue
  draw "${fills[$i]}" "$((i + 1))" "missing/reveal20_pics/r$i.png"
done
{ echo 20; echo "Twenty colours to reveal"
  for i in $(seq 0 19); do echo "r$i.png"; done
  for i in $(seq 0 19); do echo "${colours[$i]}"; done
  echo ""; echo 0; } | crlf > missing/reveal20.QDP

bin=../../../build/tools/ql-binarize
if [ -x "$bin" ]; then
  mkdir -p binary
  for f in jumble.QDL jumble21.QDL jumblesounds12.QDS; do "$bin" "$f" >/dev/null; done
  mv ./jumble.qdl3 ./jumble21.qdl3 ./jumblesounds12.qds3 binary/
fi
