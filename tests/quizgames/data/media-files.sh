# Sourced by the quiz fixture scripts (from this folder): the shared
# fixture helpers, the board-game fixtures' media, and the files made of them.
media=../../boardgames/data
. ../../common/fixtures.sh

# A UTF-8 text match file with an empty tail.
#   textfile FILE TITLE prompts... -- answers...
textfile() {
  local out=$1 title=$2; shift 2
  pairfile "$out" UTF-8 "$title" "|0||0" "$@"
}

# Picture, sound and picture-and-sound files of N items made from the
# board-game fixtures' media ($media), the last item without its picture (the picture-and-sound file names the
# player's placeholder picture there, which the text form shows as it is and
# the binary form reads as no picture at all).
#   media_files PICS SOUNDS PS N answer...   (one picture answer per item)
media_files() {
  local pics=$1 sounds=$2 ps=$3 n=$4; shift 4
  local last=$((n - 1)) i
  rm -rf "${pics}_pics" && mkdir -p "${pics}_pics"
  for i in $(seq 0 $((last - 1))); do cp "$media/colours16_pics/p$i.png" "${pics}_pics/"; done
  { echo "$n"; echo "Name the colour"
    for i in $(seq 0 $((last - 1))); do echo "p$i.png"; done; echo ""
    printf '%s\n' "$@"
    echo ""; echo 0; } | crlf > "$pics.QDP"
  rm -rf "${sounds}_sounds" && mkdir -p "${sounds}_sounds"
  for i in $(seq 1 "$n"); do cp "$media/numbers16_sounds/n$i.wav" "${sounds}_sounds/"; done
  { echo "$n"; echo "Listen and find the number"
    for i in $(seq 1 "$n"); do echo "n$i.wav"; done
    for i in $(seq 1 "$n"); do echo "$i"; done
    echo ""; echo 0; echo 0; echo 0; } | crlf > "$sounds.QDS"
  rm -rf "${ps}_files" && mkdir -p "${ps}_files"
  for i in $(seq 0 "$last"); do cp "$media/colours16ps_files/s$i.wav" "${ps}_files/"; done
  for i in $(seq 0 $((last - 1))); do cp "$media/colours16ps_files/p$i.png" "${ps}_files/"; done
  cp ../../../resources/custom/501.ico "${ps}_files/temppic.ico"
  { echo "Listen and find the colour"
    for i in $(seq 0 $((last - 1))); do echo "s$i.wav"; echo "p$i.png"; done; echo "s$last.wav"; echo temppic.ico
    for i in $(seq "$n" 15); do echo ""; echo ""; done
    echo 0; echo 0; } | crlf > "$ps.QSS"
}
