#!/usr/bin/env bash
# Turns every text-form fixture into its binary form with ql-binarize and
# checks with ql-dump that both forms fill the same module state (less the
# media paths, which point at different folders, the opened file's names,
# and what the binary form of a picture-and-sound file does not carry).
#   check-fixtures.sh BIN_DIR DATA_DIR
set -euo pipefail
bin=$1
data=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp -r "$data"/. "$work"/
cd "$work"
comparable() {
  grep -v -E '^(ActivityFolder|Opened[A-Za-z]*|[A-Za-z]*Paths?|DialogueFindPairCount|MixGapFindPairCount)'$'\t' |
    grep -v -E '^(SoundFileOption|PicSound(Sound|Picture)Names'$'\t''([3-9]|1[0-5]))'$'\t' || true
}
status=0
for f in *.Q??; do
  [ -f "$f" ] || continue
  out=$("$bin/ql-binarize" "$f")
  if ! diff <("$bin/ql-dump" "$f" | comparable) <("$bin/ql-dump" "$out" | comparable) >"$work/diff.txt"; then
    echo "$f: the binary form reads differently:"
    cat "$work/diff.txt"
    status=1
  else
    echo "$f: same state in both forms"
  fi
done
exit $status
