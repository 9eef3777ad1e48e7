# Shared by the fixture scripts under tests/*/data (sourced, not run).

crlf() { sed 's/$/\r/'; }

# A text match file: its count, title, prompts, answers, then the lines of
# TAIL ("|" between lines: "|0||0" is an empty line, 0, an empty line, 0),
# written in CODEPAGE with CR LF line ends.
#   pairfile FILE CODEPAGE TITLE TAIL prompts... -- answers...
pairfile() {
  local file=$1 cp=$2 title=$3 tail=$4; shift 4
  local prompts=() answers=() side=p
  for a in "$@"; do
    if [ "$a" = "--" ]; then side=a; continue; fi
    if [ $side = p ]; then prompts+=("$a"); else answers+=("$a"); fi
  done
  { echo "${#prompts[@]}"; echo "$title"
    for p in "${prompts[@]}"; do echo "$p"; done
    for a in "${answers[@]}"; do echo "$a"; done
    tr '|' '\n' <<< "$tail"; } | iconv -f UTF-8 -t "$cp" | crlf > "$file"
}

# A short spoken sound, small: 8 kHz, mono, 8 bits.
#   speak TEXT OUT
speak() {
  local tmp
  tmp=$(mktemp --suffix=.wav)
  espeak-ng -s 150 -w "$tmp" "$1"
  sox "$tmp" -r 8000 -c 1 -b 8 "$2"
  rm -f "$tmp"
}

# A 96 x 96 card: a shape filled with COLOUR, with LABEL over it when given.
#   card COLOUR "DRAW-PRIMITIVE" OUT [LABEL]
card() {
  local extra=()
  if [ -n "${4:-}" ]; then
    extra=(-stroke none -fill black -pointsize 22 -gravity center -annotate +0+0 "$4")
  fi
  convert -size 96x96 xc:'#f4f4f4' -stroke '#303030' -strokewidth 3 -fill "$1" -draw "$2" \
    "${extra[@]}" -strip "PNG8:$3"
}

# Code page 1252 with CR LF line ends, from UTF-8 on standard input.
out() { iconv -f UTF-8 -t CP1252 | crlf; }

# A text match file in code page 1252 whose sixth line is the joined flag.
#   textfile1252 FILE TITLE JOINED prompts... -- answers...
textfile1252() {
  local file=$1 title=$2 joined=$3; shift 3
  pairfile "$file" CP1252 "$title" "|$joined|" "$@"
}
