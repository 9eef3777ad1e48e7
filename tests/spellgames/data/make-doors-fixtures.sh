#!/bin/bash
# Makes the Doors fixtures: text match files (code page 1252, CR LF; the
# Polish one in code page 1250), a sound file whose prompts are spoken
# English words answered in German (not one joined text), and their binary
# forms through ql-binarize once the tools are built.
set -euo pipefail
cd "$(dirname "$0")"
. ../../common/fixtures.sh
textfile() {  # file codepage title joined prompts... -- answers...
  local file=$1 cp=$2 title=$3 joined=$4; shift 4
  pairfile "$file" "$cp" "$title" "|$joined|" "$@"
}

textfile doors9punct.QDL CP1252 "Nine pairs, one answer without letters" 0 \
  dog cat house "what?" tree water sun moon bread -- \
  Hund Katze Haus "?!" Baum Wasser Sonne Mond Brot
textfile doors10punct.QDL CP1252 "Ten pairs, one answer without letters" 0 \
  dog cat house "what?" tree water sun moon bread milk -- \
  Hund Katze Haus "?!" Baum Wasser Sonne Mond Brot Milch
textfile doorsaccents.QDL CP1252 "Accents and digits" 0 \
  "coffee with milk" "apple (Danish)" "work (French)" "street" "robot" "year" "rhea" "summer" "island" "twelve o'clock" -- \
  "Café au lait" "Æble" "Œuvre" "Straße" "R2-D2" "1999" "Ñandú" "Été" "Ísland" "12:00"
textfile doorspolish.QDL CP1250 "Polish words" 0 \
  "city" "blade of grass" "duck" "bee" "frog" "snail" -- \
  "Łódź" "źdźbło" "kaczka" "pszczoła" "żaba" "ślimak"
textfile doorsfour.QDL CP1252 "Four pairs" 0 dog cat house tree -- Hund Katze Haus Baum

# The sound file: ten spoken words answered in German, texts not joined.
mkdir -p doorssound_sounds
words=(dog cat house tree water sun moon bread milk apple)
answers=(Hund Katze Haus Baum Wasser Sonne Mond Brot Milch Apfel)
for i in "${!words[@]}"; do
  n=$((i + 1))
  espeak-ng -w "doorssound_sounds/d$n.wav" "${words[$i]}"
  sox "doorssound_sounds/d$n.wav" -r 11025 -c 1 -b 8 "doorssound_sounds/t$n.wav" && mv "doorssound_sounds/t$n.wav" "doorssound_sounds/d$n.wav"
done
{ echo 10; echo "Spoken words, German answers"
  for n in $(seq 1 10); do echo "d$n.wav"; done
  for a in "${answers[@]}"; do echo "$a"; done
  echo ""; echo 0; echo 0; } | iconv -f UTF-8 -t CP1252 | sed 's/$/\r/' > doorssound.QDS

bin=../../../build/tools/ql-binarize
if [ -x "$bin" ]; then
  mkdir -p binary
  for f in doors9punct.QDL doors10punct.QDL doorsaccents.QDL doorspolish.QDL doorsfour.QDL doorssound.QDS; do
    "$bin" "$f" "binary/$f"
  done
fi

# Drawn pictures and spoken colours: a picture file of ten pairs, and
# picture-and-sound files of nine and eight pairs.
colours=(red blue green yellow purple orange black grey pink brown)
mkdir -p doorspics_pics doorsps_files doorsps8_files
for i in "${!colours[@]}"; do
  convert -size 120x120 xc:white -fill "${colours[$i]}" -draw "circle 60,60 60,15" "doorspics_pics/p$i.png"
  if [ "$i" -lt 9 ]; then
    cp "doorspics_pics/p$i.png" "doorsps_files/p$i.png"
    espeak-ng -w "doorsps_files/s$i.wav" "${colours[$i]}"
    sox "doorsps_files/s$i.wav" -r 11025 -c 1 -b 8 "doorsps_files/t.wav" && mv "doorsps_files/t.wav" "doorsps_files/s$i.wav"
  fi
  if [ "$i" -lt 8 ]; then cp "doorsps_files/p$i.png" "doorsps_files/s$i.wav" doorsps8_files/; fi
done
{ echo 10; echo "Ten colours"; for i in "${!colours[@]}"; do echo "p$i.png"; done
  for c in "${colours[@]}"; do echo "$c"; done; echo ""; echo 0; } | sed 's/$/\r/' > doorspics.QDP
psfile() {  # file pairs
  { echo "Colours to hear"; for i in $(seq 0 $(($2 - 1))); do echo "s$i.wav"; echo "p$i.png"; done
    for i in $(seq $2 15); do echo ""; echo ""; done; echo 0; echo 0; } | sed 's/$/\r/' > "$1"
}
psfile doorsps.QSS 9
psfile doorsps8.QSS 8
if [ -x "$bin" ]; then
  for f in doorspics.QDP doorsps.QSS; do "$bin" "$f" "binary/$f"; done
fi
