#!/usr/bin/python3
"""Writes the C++ icon name tables from the icon fonts' own ligature lists.

Material Icons (four styles) and Framework7 Icons are ligature fonts: the font maps each icon
name, typed as letters, to its glyph. We read those ligatures (GSUB) and the character map
(cmap), so the tables hold exactly the names the fonts draw and nothing typed by hand.

usage: generate_icon_tables.py NODE_MODULES_DIR CUPERTINO_ALIASES OUTPUT_CPP
"""
import os
import re
import sys

from fontTools.ttLib import TTFont

# (enum name, font file under node_modules, key suffix); the filled style comes first so that its
# names win over a styled name spelled the same way.
MATERIAL_FONTS = [
    ("material", "@material-design-icons/font/material-icons.woff2", ""),
    ("materialOutlined", "@material-design-icons/font/material-icons-outlined.woff2", "_outlined"),
    ("materialRounded", "@material-design-icons/font/material-icons-round.woff2", "_rounded"),
    ("materialSharp", "@material-design-icons/font/material-icons-sharp.woff2", "_sharp"),
]
CUPERTINO_FONT = ("cupertino", "framework7-icons/fonts/Framework7Icons-Regular.ttf", "cupertino_")

# Names that are reserved words in the languages app authors write icon names in get a trailing "_".
RESERVED_WORDS = {
    "abstract", "as", "assert", "async", "await", "break", "case", "catch", "class", "const", "continue",
    "default", "do", "else", "enum", "export", "extends", "false", "final", "finally", "for", "if",
    "import", "in", "is", "new", "null", "return", "super", "switch", "this", "throw", "true", "try",
    "var", "void", "while", "with",
}

# Whole leading tokens whose usual spelling is not the number in words.
SPECIAL_LEADING = {"123": "onetwothree", "360": "threesixty", "3d": "threed"}
UNITS = ["zero", "one", "two", "three", "four", "five", "six", "seven", "eight", "nine", "ten", "eleven",
         "twelve", "thirteen", "fourteen", "fifteen", "sixteen", "seventeen", "eighteen", "nineteen"]
TENS = ["", "", "twenty", "thirty", "forty", "fifty", "sixty", "seventy", "eighty", "ninety"]
LIGATURE_PATTERN = re.compile(r"^[a-z0-9_]+$")  # icon names; other ligatures are typography


def number_in_words(n):
    if n < 20:
        return UNITS[n]
    if n < 100:
        return TENS[n // 10] + ("" if n % 10 == 0 else "_" + UNITS[n % 10])
    raise ValueError(f"no spelling for {n}")


def identifier_name(name):
    """A font name as an identifier-like key: leading digits in words, reserved words with "_"."""
    token = name.split("_", 1)[0]
    if token in SPECIAL_LEADING:
        name = SPECIAL_LEADING[token] + name[len(token):]
    else:
        match = re.match(r"^(\d+)_?(.*)$", name)
        if match:
            words = number_in_words(int(match.group(1)))
            name = words + ("_" + match.group(2) if match.group(2) else "")
    if name in RESERVED_WORDS:
        name += "_"
    return name


def read_ligatures(path):
    """The font's family name and {ligature text: code point or None} for every ligature glyph."""
    font = TTFont(path, lazy=True)
    family = font["name"].getDebugName(1)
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
                    if any(c not in char_of for c in components):
                        continue
                    text = "".join(chr(char_of[c]) for c in components)
                    if LIGATURE_PATTERN.match(text):
                        ligatures.setdefault(text, char_of.get(ligature.LigGlyph))
    return family, ligatures


def cpp_string(text):
    return '"' + text.replace("\\", "\\\\").replace('"', '\\"') + '"'


def main():
    node_modules, aliases_path, output = sys.argv[1:4]
    families = {}
    entries = {}  # key -> (font enum, code point, ligature)

    for enum, relative, suffix in MATERIAL_FONTS:
        family, ligatures = read_ligatures(os.path.join(node_modules, relative))
        families[enum] = (family, relative)
        for text, code_point in sorted(ligatures.items()):
            if code_point is None:
                continue  # every Material icon has a private-use code point; skip stray ligatures
            entries.setdefault(identifier_name(text) + suffix, (enum, code_point, text))

    enum, relative, prefix = CUPERTINO_FONT
    family, ligatures = read_ligatures(os.path.join(node_modules, relative))
    families[enum] = (family, relative)
    cupertino = {}
    for text in sorted(ligatures):
        cupertino[prefix + text] = (enum, 0, text)
    with open(aliases_path, encoding="utf-8") as aliases:
        for line in aliases:
            line = line.split("#", 1)[0].split()
            if len(line) != 2:
                continue
            classic, target = line
            if target not in ligatures:
                sys.exit(f"{aliases_path}: {target!r} (for {classic!r}) is not an icon of {relative}")
            cupertino.setdefault(prefix + classic, (enum, 0, target))

    # All texts live in one character blob and the entries hold offsets into it: a few large
    # constants compile in seconds, where ten thousand string literals take minutes.
    blob = []
    blob_offsets = {}
    blob_size = 0

    def text_ref(text):
        nonlocal blob_size
        if text not in blob_offsets:
            blob_offsets[text] = blob_size
            blob.append(text)
            blob_size += len(text)
        return f"{{{blob_offsets[text]}, {len(text)}}}"

    def table(name, rows):
        out = [f"constexpr IconEntry {name}[] = {{"]
        for key in sorted(rows):
            font, code_point, ligature = rows[key]
            out.append(f"    {{{text_ref(key)}, {text_ref(ligature)}, IconFont::{font}, 0x{code_point:X}}},")
        out.append("};")
        return "\n".join(out)

    material_table = table("kMaterialTable", entries)
    cupertino_table = table("kCupertinoTable", cupertino)
    # Written as character codes, not one long literal: some compilers cap string literals at 64 KiB.
    blob_lines = []
    joined = "".join(blob).encode("ascii")
    chunk = 32
    for start in range(0, len(joined), chunk):
        blob_lines.append("    " + ",".join(str(b) for b in joined[start:start + chunk]) + ",")

    order = [m[0] for m in MATERIAL_FONTS] + [CUPERTINO_FONT[0]]
    text = [
        "// Generated by tools/icons/generate_icon_tables.py from the icon fonts' ligature tables. Do not edit.",
        '#include "core/decode/icon_tables.h"',
        "",
        "namespace kelvane::icons {",
        "",
        "const IconFontInfo kIconFonts[] = {",
        *[f"    {{{cpp_string(families[e][0])}, {cpp_string(families[e][1])}}}," for e in order],
        "};",
        "",
        "constexpr char kTextBlob[] = {",
        *blob_lines,
        "};",
        "const std::string_view kIconTexts(kTextBlob, sizeof(kTextBlob));",
        "",
        material_table,
        "const std::span<const IconEntry> kMaterialIcons(kMaterialTable);",
        "",
        cupertino_table,
        "const std::span<const IconEntry> kCupertinoIcons(kCupertinoTable);",
        "",
        "} // namespace kelvane::icons",
        "",
    ]
    os.makedirs(os.path.dirname(os.path.abspath(output)), exist_ok=True)
    temporary = output + ".tmp"
    with open(temporary, "w", encoding="utf-8") as f:
        f.write("\n".join(text))
    os.replace(temporary, output)


if __name__ == "__main__":
    main()
