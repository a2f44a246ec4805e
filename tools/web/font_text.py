#!/usr/bin/env python3
"""Writes every character the game can show: printable ASCII and each other character in the code's
and the data's texts and their translations (.cpp, .h, .json and .po files under the given folders). The browser build keeps
only these glyphs of its fonts.

usage: font_text.py OUT FOLDER...
"""
import os
import sys

chars = {chr(c) for c in range(0x20, 0x7F)}
for folder in sys.argv[2:]:
    for base, _, files in os.walk(folder):
        for name in files:
            if name.endswith((".cpp", ".h", ".json", ".po")):
                with open(os.path.join(base, name), encoding="utf-8", errors="ignore") as f:
                    chars.update(c for c in f.read() if ord(c) > 0x7F and c.isprintable())
with open(sys.argv[1], "w", encoding="utf-8") as out:
    out.write("".join(sorted(chars)))
