#!/bin/bash
# Makes the spelling-game fixtures: text match files (code page 1252, CR LF)
# for Flower, Hangman and Maze II, and a joined sound file whose prompts
# are spoken words (espeak-ng); binary forms through ql-binarize once the
# tools are built.
set -euo pipefail
cd "$(dirname "$0")"
. ../../common/fixtures.sh
textfile() { textfile1252 "$@"; }  # file title joined prompts... -- answers...

textfile hang7.QDL "Seven words to guess" 0 \
  "coffee with milk" "apple (Danish)" "work (French)" "street" "robot" "year" "dog" -- \
  "Café au lait" "Æble" "Œuvre" "Straße" "R2-D2" "1999" "Hund"
textfile hang20.QDL "Twenty words" 0 \
  one two three four five six seven eight nine ten eleven twelve thirteen fourteen fifteen sixteen seventeen eighteen nineteen twenty -- \
  eins zwei drei vier fünf sechs sieben acht neun zehn elf zwölf dreizehn vierzehn fünfzehn sechzehn siebzehn achtzehn neunzehn zwanzig
textfile joined.QDL "Joined pairs" 1 dog cat house -- Hund Katze Haus
textfile punct.QDL "One answer has no letter" 0 dog "what?" cat -- Hund "?!" Katze
textfile maze.QDL "Maze words" 0 \
  "the letter a" "tall animal" "red fruit" "a sentence" "cold sweet" "a robot" -- \
  "a" "giraffe" "strawberries" "the quick brown fox" "ice-cream" "R2-D2"
textfile maze1.QDL "One pair" 0 "sea" -- "ocean"
textfile mazeempty.QDL "An empty answer" 0 dog cat house -- Hund "" Haus

# The joined sound file: spoken English words, answered in German.
mkdir -p hangs_sounds
i=0
for w in dog cat house; do
  i=$((i + 1))
  espeak-ng -w "hangs_sounds/s$i.wav" "$w"
  sox "hangs_sounds/s$i.wav" -r 11025 -c 1 -b 8 "hangs_sounds/t$i.wav" && mv "hangs_sounds/t$i.wav" "hangs_sounds/s$i.wav"
done
{ echo 3; echo "Spoken words"; echo s1.wav; echo s2.wav; echo s3.wav
  echo Hund; echo Katze; echo Haus; echo ""; echo 1; echo 0; } | out > hangs.QDS

# Binary forms in binary/ (the binary writer lower-cases the name and adds "3").
bin=../../../build/tools/ql-binarize
if [ -x "$bin" ]; then
  mkdir -p binary
  for f in hang7.QDL hang20.QDL joined.QDL punct.QDL maze.QDL maze1.QDL mazeempty.QDL hangs.QDS; do
    "$bin" "$f" "binary/$f"
  done
fi
