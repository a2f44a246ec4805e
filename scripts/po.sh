#!/usr/bin/env bash
# The catalogue of texts: the template po/brasswick.pot from the code (xgettext, keywords N_, NP_) and the
# data (textpot), and the English entries checked against it.
#   scripts/po.sh TEXTPOT             rewrites po/brasswick.pot and merges new texts into po/en.po
#   scripts/po.sh TEXTPOT --check DIR builds the template in DIR and fails on a text without English
# TEXTPOT is the built tool (build/release/textpot).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
textpot="$1"
out="$root/po"
[ "${2:-}" = "--check" ] && out="$3"
mkdir -p "$out"
cd "$root"
find src -name '*.cpp' -o -name '*.h' | LC_ALL=C sort > "$out/sources.txt"
# xgettext warns about every Korean msgid; its messages are shown only when it fails.
xgettext --from-code=UTF-8 --language=C++ --keyword= --keyword=N_ --keyword=NP_:1,2 --add-location=file --sort-by-file \
    --package-name=brasswick -f "$out/sources.txt" -o "$out/code.pot" 2> "$out/xgettext.log" ||
    { cat "$out/xgettext.log" >&2; exit 1; }
sed -i 's/charset=CHARSET/charset=UTF-8/' "$out/code.pot"
"$textpot" extract assets "$out/data.pot"
if [ -s "$out/code.pot" ]; then
    # msgcat and msgmerge warn about every "\r" of the texts, which keep their Windows line breaks.
    msgcat --use-first -o "$out/brasswick.pot" "$out/code.pot" "$out/data.pot" 2> "$out/msgcat.log" ||
        { cat "$out/msgcat.log" >&2; exit 1; }
else
    cp "$out/data.pot" "$out/brasswick.pot"
fi
rm -f "$out/sources.txt" "$out/code.pot" "$out/data.pot" "$out/xgettext.log" "$out/msgcat.log"
# The creation time changes on every run: without it, two branches that add texts merge cleanly.
sed -i '/^"POT-Creation-Date: /d' "$out/brasswick.pot"
if [ "${2:-}" = "--check" ]; then
    exec "$textpot" check "$out/brasswick.pot" po/en.po po/untranslated.txt
fi
msgmerge --quiet --update --backup=none --no-fuzzy-matching po/en.po po/brasswick.pot 2> "$out/msgmerge.log" ||
    { cat "$out/msgmerge.log" >&2; exit 1; }
rm -f "$out/msgmerge.log"
sed -i '/^"POT-Creation-Date: /d' po/en.po
