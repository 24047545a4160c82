#!/usr/bin/python3
"""Build step: turns the code highlighter's CSS themes into class-to-style maps, and lists the
highlighter's languages with their aliases.

Usage: convert_code_themes.py HIGHLIGHT_JS_DIR OUT_DIR

Writes into OUT_DIR:

code_themes.json: {"theme-name": {"class": {text style JSON}}}, theme names as the files are named
(base16 themes as "base16/name"), highlight classes without their "hljs-" prefix ("root" for the
block itself, "title.class_" for compound classes). The text style keys are the ones text styles
are decoded from: color, bgcolor, weight, italic, decoration.

hljs_core.js: the highlighter's core (CommonJS), made readable by Qt's JavaScript engine.
hljs_languages.json: {"aliases": {"name or alias": "language"}, "sources": {"language": CommonJS source}}.

Qt's engine reads `__proto__: null` in an object literal as an own property, its regular
expressions have no Unicode property escapes and match wrongly in Unicode mode: all three are
rewritten (the escapes into character ranges that stand for them closely enough to find
identifiers and tag names, and the languages compiled without the "u" flag).
"""
import json
import os
import re
import sys

import tinycss2  # noqa: E402
import webcolors


def css_color(tokens):
    """A colour as #RRGGBB or #AARRGGBB from CSS tokens, or None."""
    tokens = [t for t in tokens if t.type not in ("whitespace", "comment")]
    if not tokens:
        return None
    t = tokens[0]
    if t.type == "hash":
        value = t.value
        if len(value) in (3, 4):
            value = "".join(c * 2 for c in value)
        if len(value) == 6:
            return "#" + value.lower()
        if len(value) == 8:
            return "#" + (value[6:8] + value[0:6]).lower()
        return None
    if t.type == "ident":
        try:
            return webcolors.name_to_hex(t.value.lower())
        except ValueError:
            return None
    if t.type == "function" and t.lower_name in ("rgb", "rgba"):
        numbers = [a for a in t.arguments if a.type in ("number", "percentage")]
        if len(numbers) < 3:
            return None
        channels = [round(n.value * 2.55) if n.type == "percentage" else int(n.value) for n in numbers[:3]]
        alpha = 255
        if len(numbers) > 3:
            a = numbers[3]
            alpha = round((a.value / 100 if a.type == "percentage" else a.value) * 255)
        channels = [max(0, min(255, c)) for c in channels]
        prefix = "" if alpha >= 255 else "%02x" % max(0, alpha)
        return "#" + prefix + "".join("%02x" % c for c in channels)
    return None


def substitute_variables(tokens, variables):
    out = []
    for t in tokens:
        if t.type == "function" and t.lower_name == "var":
            names = [a.value for a in t.arguments if a.type == "ident"]
            if names and names[0] in variables:
                out.extend(variables[names[0]])
                continue
        out.append(t)
    return out


def declaration_style(declarations, variables):
    style = {}
    for d in declarations:
        if d.type != "declaration":
            continue
        value = substitute_variables(d.value, variables)
        text = tinycss2.serialize(value).strip().lower()
        name = d.lower_name
        if name == "color":
            color = css_color(value)
            if color:
                style["color"] = color
        elif name in ("background", "background-color"):
            color = css_color(value)
            if color:
                style["bgcolor"] = color
        elif name == "font-weight":
            if text in ("bold", "bolder"):
                style["weight"] = "bold"
            elif text == "normal":
                style["weight"] = "normal"
            elif re.fullmatch(r"[1-9]00", text):
                style["weight"] = "w" + text
        elif name == "font-style":
            if text == "italic":
                style["italic"] = True
        elif name == "text-decoration" or name == "text-decoration-line":
            bits = 0
            if "underline" in text:
                bits |= 1
            if "overline" in text:
                bits |= 2
            if "line-through" in text:
                bits |= 4
            if bits:
                style["decoration"] = bits
    return style


def class_key(selector):
    """The highlight class a simple selector names: ".hljs" → root, ".hljs-title.class_" →
    title.class_; None for selectors that depend on nesting or on other elements."""
    selector = selector.strip()
    if selector in (".hljs", "pre code.hljs", "code.hljs", ".hljs code"):
        return "root"
    match = re.fullmatch(r"\.hljs-([A-Za-z0-9_-]+)((?:\.[A-Za-z0-9_-]+)*)", selector)
    if not match:
        return None
    return match.group(1) + match.group(2)


def convert_theme(path):
    with open(path, encoding="utf-8") as f:
        rules = tinycss2.parse_stylesheet(f.read(), skip_comments=True, skip_whitespace=True)
    # Custom properties first: a few themes name their colours once and use var(--…).
    variables = {}
    for rule in rules:
        if rule.type != "qualified-rule":
            continue
        for d in tinycss2.parse_declaration_list(rule.content, skip_comments=True, skip_whitespace=True):
            if d.type == "declaration" and d.name.startswith("--"):
                variables[d.name] = [t for t in d.value if t.type != "whitespace"]
    theme = {}
    for rule in rules:
        if rule.type != "qualified-rule":
            continue  # @media and other at-rules: not the plain look
        style = declaration_style(
            tinycss2.parse_declaration_list(rule.content, skip_comments=True, skip_whitespace=True), variables)
        if not style:
            continue
        for selector in tinycss2.serialize(rule.prelude).split(","):
            key = class_key(selector)
            if key:
                theme.setdefault(key, {}).update(style)
    return theme


# Unicode property escapes as the highlight.js sources spell them, and ranges that stand for them.
LETTERS = r"A-Za-z\u00AA-\uFFFF"
PROPERTY_ESCAPES = [
    (r"/[\p{XID_Start}_]\p{XID_Continue}*/u", "/[" + LETTERS + "_][0-9" + LETTERS + "_]*/u"),
    (r"\p{L}", LETTERS),
    (r"'(\\p{S}|\\p{P})'", r"'([!-\\/:-@\\[-`{-~\\u00A1-\\u00BF\\u00D7\\u00F7])'"),
]


def engine_compatible(source, name):
    source = source.replace("__proto__: null,", "")
    # With the escapes rewritten the "u" flag is not needed, and Qt's engine matches wrongly with it.
    source = source.replace("unicodeRegex: true", "unicodeRegex: false")
    for old, new in PROPERTY_ESCAPES:
        source = source.replace(old, new)
    if "\\p{" in source:
        print("convert_code_themes: %s keeps a Unicode property escape" % name, file=sys.stderr)
    return source


def main():
    source, out_dir = sys.argv[1:3]
    styles = os.path.join(source, "styles")
    themes = {}
    for directory, prefix in ((styles, ""), (os.path.join(styles, "base16"), "base16/")):
        for name in sorted(os.listdir(directory)):
            if name.endswith(".css") and not name.endswith(".min.css"):
                theme = convert_theme(os.path.join(directory, name))
                if theme:
                    themes[prefix + name[:-4].lower()] = theme
    aliases = {}
    sources = {}
    language_dir = os.path.join(source, "lib", "languages")
    for name in sorted(os.listdir(language_dir)):
        if not name.endswith(".js") or name.endswith(".js.js"):
            continue
        stem = name[:-3]
        aliases.setdefault(stem, stem)
        with open(os.path.join(language_dir, name), encoding="utf-8") as f:
            text = f.read()
        sources[stem] = engine_compatible(text, name)
        for group in re.findall(r"\baliases:\s*\[([^\]]*)\]", text):
            for alias in re.findall(r"['\"]([^'\"]+)['\"]", group):
                aliases.setdefault(alias.lower(), stem)
    with open(os.path.join(source, "lib", "core.js"), encoding="utf-8") as f:
        core = engine_compatible(f.read(), "core.js")
    outputs = {
        "code_themes.json": json.dumps(themes, sort_keys=True, separators=(",", ":")),
        "hljs_languages.json": json.dumps({"aliases": aliases, "sources": sources}, sort_keys=True,
                                          separators=(",", ":")),
        "hljs_core.js": core,
    }
    for name, text in outputs.items():
        with open(os.path.join(out_dir, name), "w", encoding="utf-8") as f:
            f.write(text)


if __name__ == "__main__":
    main()
