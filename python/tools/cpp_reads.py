"""The attribute names that C++ sources read from control records.

A read is a call of an attribute reader whose name argument is a string literal (or a local
name bound to literals). Readers are found, not listed:

- the record's accessors, ``c.attr("x")``, ``c.attrBool("x", false)`` and every other
  ``attr…`` member;
- forwarders: any function or named lambda that hands one of its parameters on to a reader as
  the name (``parseColor(theme, c, "bgcolor")``, a lambda ``side("left", …)``), found by
  following the hand-ons to a fixed point;
- fixed readers: functions of the core library that read names of their own
  (``parseRotate(c)`` reads "rotate", ``c.isVisible()`` reads "visible").

A name argument that is neither a literal, nor a name bound to literals, nor a parameter of the
function around it is reported as unresolved, so a read the scanner cannot see does not go
unnoticed. Standard library only.
"""
from __future__ import annotations

import re
from dataclasses import dataclass, field
from pathlib import Path
from typing import Iterable, Iterator

_KEYWORDS = frozenset({"if", "for", "while", "switch", "catch", "return", "sizeof", "decltype", "alignof",
                       "static_assert", "noexcept", "requires", "co_return", "co_await", "defined"})
_IDENTIFIER = re.compile(r"[A-Za-z_]\w*")
_LITERAL = re.compile(r'^(?:u8|u|U|L)?"((?:[^"\\]|\\.)*)"$')
_PARAMETER = re.compile(r"(?:const\s+)?[\w:<>]+(?:\s*[&*]+\s*|\s+)\w+")
_READ_CALL = re.compile(r"(?:\.|->)\s*attr\w*\s*\(")
_ATTR_MEMBER = re.compile(r"attr[A-Z]\w*|attr")  # Control::attr, attrString, attrBool, …


def strip_comments(text: str) -> str:
    """The source with comments blanked out (line breaks kept); string and character literals stay."""
    out: list[str] = []
    i, n = 0, len(text)
    while i < n:
        c = text[i]
        if c == "/" and i + 1 < n and text[i + 1] == "/":
            j = text.find("\n", i)
            j = n if j < 0 else j
            out.append(" " * (j - i))
            i = j
        elif c == "/" and i + 1 < n and text[i + 1] == "*":
            j = text.find("*/", i + 2)
            j = n if j < 0 else j + 2
            out.append(re.sub(r"[^\n]", " ", text[i:j]))
            i = j
        elif c == "R" and text.startswith('R"', i) and (i == 0 or not (text[i - 1].isalnum() or text[i - 1] == "_")):
            open_paren = text.find("(", i + 2)
            delimiter = text[i + 2:open_paren]
            j = text.find(")" + delimiter + '"', open_paren)
            j = n if j < 0 else j + len(delimiter) + 2
            out.append(text[i:j])
            i = j
        elif c in "\"'":
            j = i + 1
            while j < n and text[j] != c and text[j] != "\n":
                j += 2 if text[j] == "\\" else 1
            out.append(text[i:j + 1])
            i = j + 1
        else:
            out.append(c)
            i += 1
    return "".join(out)


def _skip_literal(text: str, i: int) -> int:
    """The index after the string or character literal starting at ``i``."""
    quote = text[i]
    j = i + 1
    while j < len(text) and text[j] != quote:
        j += 2 if text[j] == "\\" else 1
    return j + 1


def matching(text: str, i: int) -> int:
    """The index of the bracket closing the one at ``i`` (any of ( [ {), skipping literals."""
    pairs = {"(": ")", "[": "]", "{": "}"}
    stack = [pairs[text[i]]]
    j = i + 1
    while j < len(text):
        c = text[j]
        if c in "\"'":
            j = _skip_literal(text, j)
            continue
        if c in pairs:
            stack.append(pairs[c])
        elif c in ")]}":
            if c != stack[-1]:
                return -1
            stack.pop()
            if not stack:
                return j
        j += 1
    return -1


def split_arguments(inner: str) -> list[str]:
    """Top-level comma-separated pieces of an argument or parameter list, stripped."""
    parts, depth, start, j = [], 0, 0, 0
    while j < len(inner):
        c = inner[j]
        if c in "\"'":
            j = _skip_literal(inner, j)
            continue
        if c in "([{":
            depth += 1
        elif c in ")]}":
            depth -= 1
        elif c == "<" and depth == 0 and re.match(r"[\w:]*\s*$", inner[start:j]) and re.match(r"<[\w:\s,*&<>]*>", inner[j:]):
            j += len(re.match(r"<[\w:\s,*&<>]*>", inner[j:]).group(0))  # a template argument list
            continue
        elif c == "," and depth == 0:
            parts.append(inner[start:j].strip())
            start = j + 1
        j += 1
    last = inner[start:].strip()
    if last or parts:
        parts.append(last)
    return parts


def literals_in(text: str) -> list[str]:
    return [m.group(1) for m in re.finditer(r'"((?:[^"\\]|\\.)*)"', text)]


@dataclass
class Function:
    name: str
    params: list[str]            # parameter names, in order
    body: tuple[int, int]        # span of the body in the stripped source
    lambda_: bool


@dataclass
class Call:
    name: str
    arguments: list[str]
    position: int
    member: bool                 # called as x.name(…) or x->name(…)


@dataclass
class Source:
    path: Path
    text: str                    # comments stripped
    functions: list[Function] = field(default_factory=list)
    _calls: list[Call] | None = field(default=None, repr=False)

    @classmethod
    def read(cls, path: Path) -> "Source":
        source = cls(path, strip_comments(path.read_text(encoding="utf-8", errors="replace")))
        source.functions = list(_functions(source.text))
        return source

    def calls(self, span: tuple[int, int] | None = None) -> Iterator[Call]:
        """The calls in the source, or in a span of it."""
        if self._calls is None:
            self._calls = list(self._find_calls())
        start, end = span or (0, len(self.text))
        return (call for call in self._calls if start <= call.position < end)

    def _find_calls(self) -> Iterator[Call]:
        text = self.text
        for m in re.finditer(r"([A-Za-z_]\w*)\s*\(", text):
            name = m.group(1)
            if name in _KEYWORDS:
                continue
            open_paren = m.end() - 1
            close = matching(text, open_paren)
            if close < 0 or _body_start(text, close) >= 0:
                continue  # unbalanced, or a definition rather than a call
            k = m.start() - 1
            while k >= 0 and text[k].isspace():
                k -= 1
            member = k >= 0 and (text[k] == "." or text[k - 1:k + 1] == "->")
            yield Call(name, split_arguments(text[open_paren + 1:close]), m.start(), member)

    def enclosing(self, position: int) -> Function | None:
        inside = [f for f in self.functions if f.body[0] <= position < f.body[1]]
        return min(inside, key=lambda f: f.body[1] - f.body[0]) if inside else None

    def resolve(self, argument: str, position: int) -> list[str] | None:
        """The literal names an argument stands for: a list (empty when the argument is a value
        bound to no literal, so not a name at all), or None when it cannot be told."""
        literal = _LITERAL.match(argument)
        if literal:
            return [literal.group(1)]
        wrapped = re.fullmatch(r"(?:std::string(?:_view)?|QStringLiteral|QString)\s*\((.*)\)", argument)
        if wrapped:
            return self.resolve(wrapped.group(1).strip(), position)
        if not _IDENTIFIER.fullmatch(argument):
            return None
        function = self.enclosing(position)
        visible = lambda at: (function is not None and function.body[0] <= at) or self.enclosing(at) is None
        before = self.text[:position]
        # The nearest binding before the use, in the function around it or at file level:
        # `name = …;`, `name[] = {…};`, `name{…}`, or a range-for over a braced or a named list.
        best: tuple[int, list[str]] | None = None
        for m in re.finditer(rf"\b{argument}\b\s*(?:\[\s*\w*\s*\])?\s*(?:=(?!=)|\{{)", before):
            if not visible(m.start()) or (best is not None and m.start() < best[0]):
                continue
            end = before.find(";", m.end())
            best = (m.start(), literals_in(before[m.end():end if end >= 0 else len(before)]))
        for m in re.finditer(r"\bfor\s*\(", before):
            close = matching(self.text, m.end() - 1)
            if close < 0 or not visible(m.start()) or (best is not None and m.start() < best[0]):
                continue
            header = self.text[m.end():close]
            colon = re.search(r"(?<!:):(?!:)", header)
            if not colon or not re.search(rf"\b{argument}\b", header[:colon.start()]):
                continue
            if not self._inside_for(close, position):
                continue
            rest = header[colon.end():].strip()
            names = literals_in(rest)
            if not names and _IDENTIFIER.fullmatch(rest):
                names = self.resolve(rest, m.start()) or []
            best = (m.start(), names)
        return best[1] if best else None

    def _inside_for(self, header_end: int, position: int) -> bool:
        """Whether ``position`` lies in the statement of the for loop whose header ends at ``header_end``."""
        rest = self.text[header_end + 1:].lstrip()
        start = len(self.text) - len(rest)
        if rest.startswith("{"):
            return start <= position <= matching(self.text, start)
        end = self.text.find(";", start)
        return start <= position <= end


def _body_start(text: str, close: int) -> int:
    """Where the body of a function whose parameter list closes at ``close`` starts (its "{"),
    or -1 when the parameter list is not followed by a body (a call or a declaration)."""
    qualifiers = re.compile(r"\s*(?:(?:const|noexcept|override|final|mutable)\b\s*)*")
    j = qualifiers.match(text, close + 1).end()
    if text.startswith("->", j):  # a trailing return type, perhaps with parentheses of its own
        j += 2
        while j < len(text) and text[j] not in "{;}":
            j = matching(text, j) + 1 if text[j] in "([" else j + 1
            if j == 0:
                return -1
    while j < len(text) and text[j].isspace():
        j += 1
    return j if j < len(text) and text[j] == "{" else -1


def _functions(text: str) -> Iterator[Function]:
    """Function definitions and named lambdas with their bodies."""
    for m in re.finditer(r"(?:\b([A-Za-z_]\w*)\s*=\s*\[[^\]]*\]\s*|\b([A-Za-z_]\w*)\s*)\(", text):
        name = m.group(1) or m.group(2)
        if name in _KEYWORDS:
            continue
        open_paren = m.end() - 1
        close = matching(text, open_paren)
        if close < 0:
            continue
        body_start = _body_start(text, close)
        if body_start < 0:
            continue
        body_end = matching(text, body_start)
        if body_end < 0:
            continue
        params = []
        for p in split_arguments(text[open_paren + 1:close]):
            p = p.split("=")[0].strip()
            names = _IDENTIFIER.findall(p)
            if names and names[-1] not in ("const", "void"):
                params.append(names[-1])
        yield Function(name, params, (body_start, body_end), m.group(1) is not None)


@dataclass
class Read:
    name: str
    path: Path
    line: int


@dataclass
class Unresolved:
    call: str
    path: Path
    line: int


class Scanner:
    """Finds readers across library sources; then tells which names given sources read."""

    def __init__(self, library: Iterable[Path], core: Iterable[Path]) -> None:
        self._sources: dict[Path, Source] = {}
        self.library = [self.source(p) for p in library]
        core_set = {Path(p).resolve() for p in core}
        # Forwarders: name -> parameter positions handed on as an attribute name. Lambdas stay in their file.
        self.forwarders: dict[str, set[int]] = {}
        self.local_forwarders: dict[Path, dict[str, set[int]]] = {}
        self._find_forwarders(self.library)
        self.fixed: dict[str, set[str]] = {}
        self._find_fixed([s for s in self.library if s.path in core_set])

    def source(self, path: Path) -> Source:
        path = Path(path).resolve()
        if path not in self._sources:
            self._sources[path] = Source.read(path)
        return self._sources[path]

    def _positions(self, source: Source, call: Call) -> set[int]:
        if call.member and _ATTR_MEMBER.fullmatch(call.name) or call.name == "attr":
            return {0}
        # A file's own named lambda shadows a function of the same name elsewhere.
        local = self.local_forwarders.get(source.path, {})
        if call.name in local:
            return local[call.name]
        return self.forwarders.get(call.name, set())

    def _find_forwarders(self, sources: list[Source]) -> None:
        changed = True
        while changed:
            changed = False
            for source in sources:
                for function in source.functions:
                    if not function.params:
                        continue
                    for call in source.calls(function.body):
                        for position in self._positions(source, call):
                            if position >= len(call.arguments):
                                continue
                            argument = call.arguments[position]
                            if argument in function.params:
                                index = function.params.index(argument)
                                table = (self.local_forwarders.setdefault(source.path, {}) if function.lambda_
                                         else self.forwarders)
                                if index not in table.setdefault(function.name, set()):
                                    table[function.name].add(index)
                                    changed = True

    def _find_fixed(self, sources: list[Source]) -> None:
        bodies: dict[str, list[tuple[Source, Function]]] = {}
        for source in sources:
            for function in source.functions:
                if not function.lambda_:
                    bodies.setdefault(function.name, []).append((source, function))
        changed = True
        while changed:
            changed = False
            for name, definitions in bodies.items():
                names: set[str] = set()
                for source, function in definitions:
                    for read in self._literal_reads(source, function.body)[0]:
                        names.add(read.name)
                    for call in source.calls(function.body):
                        names |= self.fixed.get(call.name, set()) if call.name != name else set()
                if names - self.fixed.get(name, set()):
                    self.fixed.setdefault(name, set()).update(names)
                    changed = True

    def _resolve(self, source: Source, argument: str, position: int) -> list[str] | None:
        names = source.resolve(argument, position)
        if names is not None:
            return names
        call = re.fullmatch(r"(?:[\w.]+(?:\.|->))?(\w+)\s*\(\s*\)", argument)
        if call:  # a name-giving function without arguments, such as a virtual "extentAttribute()"
            bodies = [(s, f) for s in self._sources.values() for f in s.functions if f.name == call.group(1)]
            if bodies:
                return [n for s, f in bodies
                        for r in re.finditer(r"\breturn\s+([^;]*);", s.text[f.body[0]:f.body[1]])
                        for n in literals_in(r.group(1))]
            return None
        if '"' in argument or re.fullmatch(r"[\w:]+(?:(?:\.|->)\w+)+", argument):
            return None  # a name built from pieces, or a name kept in a member
        return []  # any other expression is a value, not a name (an overload taking a text)

    def _literal_reads(self, source: Source, span: tuple[int, int] | None = None) -> tuple[list[Read], list[Unresolved]]:
        reads, unresolved = [], []
        for call in source.calls(span):
            for position in self._positions(source, call):
                if position >= len(call.arguments):
                    continue
                argument = call.arguments[position]
                if _PARAMETER.fullmatch(argument):
                    continue  # a declaration's parameter, not a call's argument
                if any(_READ_CALL.search(a) for i, a in enumerate(call.arguments) if i != position):
                    continue  # an overload decoding a text read by the call inside it, counted there
                line = source.text.count("\n", 0, call.position) + 1
                names = self._resolve(source, argument, call.position)
                if names is None:
                    function = source.enclosing(call.position)
                    if not (function and argument in function.params):
                        unresolved.append(Unresolved(f"{call.name}({', '.join(call.arguments)})", source.path, line))
                    continue
                reads.extend(Read(n, source.path, line) for n in names)
        return reads, unresolved

    def reads(self, path: Path) -> tuple[list[Read], list[Unresolved]]:
        """The names a file reads (its own reads and those of the fixed readers it calls), and the
        reads whose name could not be told."""
        source = self.source(path)
        reads, unresolved = self._literal_reads(source)
        for call in source.calls():
            for name in sorted(self.fixed.get(call.name, ())):
                reads.append(Read(name, source.path, source.text.count("\n", 0, call.position) + 1))
        return reads, unresolved


def sources_under(*roots: Path) -> list[Path]:
    return sorted(p for root in roots for p in Path(root).rglob("*") if p.suffix in (".cpp", ".h") and p.is_file())


def sent_events(source: Source) -> list[tuple[str, int]]:
    """The events a file sends for its own control: sendEvent("name", …), and
    triggerControlEvent(<its own id>, "name", …)."""
    out = []
    pattern = r'\bsendEvent\s*\(\s*"([^"]+)"|\btriggerControlEvent\s*\(\s*(?:m_id|id\(\))\s*,\s*"([^"]+)"'
    for m in re.finditer(pattern, source.text):
        out.append((m.group(1) or m.group(2), source.text.count("\n", 0, m.start()) + 1))
    return out
