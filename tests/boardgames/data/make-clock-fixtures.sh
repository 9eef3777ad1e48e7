#!/bin/bash
# Makes the against-the-clock fixtures of 2 and 7 pairs for each kind from
# the media that make-fixtures.sh made (drawn pictures, spoken sounds).
# The 7-pair text and sound files hold two equal answers.
set -euo pipefail
cd "$(dirname "$0")"
. ../../common/fixtures.sh

# Text files.
{ echo 2; echo "Two pairs"; echo dog; echo cat; echo chien; echo chat; echo ""; echo 0; echo ""; echo 0; } | crlf > clock2.QDL
{ echo 7; echo "Seven pairs"
  for w in dog cat house home bread water apple; do echo "$w"; done
  for w in chien chat maison maison pain eau pomme; do echo "$w"; done
  echo ""; echo 0; echo ""; echo 0; } | crlf > clock7.QDL

names=(red blue green yellow orange purple black)
shapes=(circle square triangle circle square triangle circle)
pics() {  # n dir
  mkdir -p "$2"
  for i in $(seq 0 $(($1 - 1))); do cp "colours16_pics/p$i.png" "$2/p$i.png"; done
}
# Picture files.
pics 2 clock2_pics
{ echo 2; echo "Two pictures"; echo p0.png; echo p1.png
  echo "${names[0]} ${shapes[0]}"; echo "${names[1]} ${shapes[1]}"; echo ""; echo 0; } | crlf > clock2.QDP
pics 7 clock7_pics
{ echo 7; echo "Seven pictures"
  for i in $(seq 0 6); do echo "p$i.png"; done
  for i in $(seq 0 6); do echo "${names[$i]} ${shapes[$i]}"; done
  echo ""; echo 0; } | crlf > clock7.QDP

# Sound files: numbers spoken, answered by their digits.
sounds() {  # n dir
  mkdir -p "$2"
  for i in $(seq 1 "$1"); do cp "numbers16_sounds/n$i.wav" "$2/n$i.wav"; done
}
sounds 2 clock2s_sounds
{ echo 2; echo "Two sounds"; echo n1.wav; echo n2.wav; echo 1; echo 2; echo ""; echo 0; echo 0; echo 0; } | crlf > clock2s.QDS
sounds 7 clock7s_sounds
{ echo 7; echo "Seven sounds"
  for i in $(seq 1 7); do echo "n$i.wav"; done
  for i in 1 2 3 4 5 6 6; do echo "$i"; done
  echo ""; echo 0; echo 0; echo 0; } | crlf > clock7s.QDS

# Picture-and-sound files: each colour spoken, answered by its picture.
ps() {  # n dir
  mkdir -p "$2"
  for i in $(seq 0 $(($1 - 1))); do
    cp "colours16ps_files/s$i.wav" "$2/s$i.wav"
    cp "colours16ps_files/p$i.png" "$2/p$i.png"
  done
}
ps 2 clock2ps_files
# The file always holds 16 slots; the unused ones are empty.
{ echo "Two colours"; for i in 0 1; do echo "s$i.wav"; echo "p$i.png"; done
  for i in $(seq 2 15); do echo ""; echo ""; done; echo 0; echo 0; } | crlf > clock2ps.QSS
ps 7 clock7ps_files
{ echo "Seven colours"; for i in $(seq 0 6); do echo "s$i.wav"; echo "p$i.png"; done
  for i in $(seq 7 15); do echo ""; echo ""; done; echo 0; echo 0; } | crlf > clock7ps.QSS

bin=../../../build/tools/ql-binarize
if [ -x "$bin" ]; then
  mkdir -p binary
  for f in clock2.QDL clock7.QDL clock2.QDP clock7.QDP clock2s.QDS clock7s.QDS clock2ps.QSS clock7ps.QSS; do
    "$bin" "$f" "binary/$f"
  done
fi
