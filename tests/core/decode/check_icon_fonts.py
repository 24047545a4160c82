#!/usr/bin/python3
"""Checks a dump of the icon tables against the icon font files.

For every entry (key, family, font file, code point, ligature): the font's family name is the
entry's family; the ligature text is a ligature of the font; and when the entry has a code point,
the font's character map sends it to the very glyph that the ligature draws.

usage: check_icon_fonts.py NODE_MODULES_DIR DUMP_TSV
"""
import os
import sys

from fontTools.ttLib import TTFont


def font_facts(path):
    font = TTFont(path, lazy=True)
    cmap = font.getBestCmap()
    char_of = {}
    for code_point, glyph in sorted(cmap.items()):
        char_of.setdefault(glyph, code_point)
    ligatures = {}
    for lookup in font["GSUB"].table.LookupList.Lookup:
        for subtable in lookup.SubTable:
            if lookup.LookupType == 7:
                subtable = subtable.ExtSubTable
            for first, entries in getattr(subtable, "ligatures", {}).items():
                for ligature in entries:
                    components = [first] + list(ligature.Component)
                    if all(c in char_of for c in components):
                        ligatures.setdefault("".join(chr(char_of[c]) for c in components), ligature.LigGlyph)
    return font["name"].getDebugName(1), cmap, ligatures


def main():
    node_modules, dump = sys.argv[1:3]
    fonts = {}
    problems = []
    count = 0
    with open(dump, encoding="utf-8") as rows:
        for row in rows:
            key, family, file, code_point, ligature = row.rstrip("\n").split("\t")
            count += 1
            if file not in fonts:
                fonts[file] = font_facts(os.path.join(node_modules, file))
            font_family, cmap, ligatures = fonts[file]
            if family != font_family:
                problems.append(f"{key}: family {family!r}, font says {font_family!r}")
            if ligature not in ligatures:
                problems.append(f"{key}: {ligature!r} is no ligature of {file}")
                continue
            code_point = int(code_point)
            if code_point and cmap.get(code_point) != ligatures[ligature]:
                problems.append(f"{key}: U+{code_point:04X} does not draw the glyph of {ligature!r}")
    if count == 0:
        problems.append("the dump is empty")
    for problem in problems[:50]:
        print(problem)
    print(f"{count} entries checked, {len(problems)} problems")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
