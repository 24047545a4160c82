"""The control kinds as declared: src/ui/element/common.toml and one kinds.toml per family folder.

Each control kind is declared once, in the folder of its C++ family, and the Python classes, the
package's reference and the check of what the C++ reads all come from that declaration.

The shared file, src/ui/element/common.toml::

    sources = ["control_element.cpp", …]      # the C++ that reads the common attributes
    [attributes]                              # folded into every kind
    name = { type = "…", default = …, doc = "…" }
    [events.animation_end]                    # sent by every kind
    gate = "onAnimationEnd"  data = "str"  doc = "…"
    [enums]                                   # named value sets (also allowed in family files)
    MainAxisAlignment = ["start", "end", …]

A family's kinds.toml::

    [shapes.TapEvent]                         # the JSON object an event carries
    doc = "…"
    fields.lx = { type = "float", doc = "…" }

    [groups.scrollable]                       # attributes, events and methods several kinds share
    class = "Scrollable"                      # optional: a Python base class of the kinds that include it
    sources = ["scrollable.cpp"]
    attributes.… / events.… / methods.…       # as in a kind

    [kinds.column]                            # the factory's type name (unique among the tables)
    type = "text"                             # the type name sent, when another kind's table has it
                                              # (a canvas's text shape; such kinds are not built
                                              # by the factory)
    class = "Column"                          # the Python class
    doc = "…"
    sources = ["flex_control.cpp", …]         # C++ whose attribute reads belong to the kind; relative
                                              # to this folder, or "src/…" from the repository's root
    include = ["scrollable"]                  # groups, by name, from any family
    like = "divider"                          # everything of that kind, then this table's own keys
    children = "controls"                     # a list of children: field name, or {field, type, doc, name}
                                              # (name: each child is sent under that name, "action")
    slots.content = { doc = "…" }             # one named child; field = "…" renames the Python field
    positional = "controls"                   # the one field given without its name
    attributes.spacing = { type = "float", default = 10, doc = "…" }
    events.tap_down = { gate = "onTapDown", data = "TapEvent", doc = "…" }
    methods.scroll_to = { via = "method" | "invoke", doc = "…", params.… = { type, default, doc } }
    reads_of = { appbar = ["toolbarHeight"], textspan = "all" }   # attributes of other kinds read here
    factory = false                           # built by its parent, not by the control factory
    extend = true                             # the package adds to the class by hand (PageBase → Page)
    [kinds.page.window]                       # the page only: attributes kept on page.window

Attribute keys: type (below), doc, default (the client's value when the attribute is absent; the
Python field's default is always None, which leaves the attribute out), values (the texts a "str"
takes), field (the Python field's name; by default the attribute's name in snake case),
written_back = true (the client writes it; it need not be read by the kind's C++), sent = false
(kept on the Python side, never sent). Types: str, bool, int, float, color, insets, alignment,
radius, responsive, animation, text_style, text_or_json, json (any JSON value, always sent as
JSON), theme, theme_mode, or the name of an enum.

Event keys: gate (the boolean attribute that switches the event on; the package sets it while a
handler is set), data ("none" by default; str, bool, int, float, json, an enum or a shape),
values, nullable (the data may be absent), doc. The handler field is "on_" and the event's name
in snake case ("onScroll" → on_scroll).

Standard library only.
"""
from __future__ import annotations

import re
import tomllib
from dataclasses import dataclass, field
from pathlib import Path
from typing import Any, Optional

ROOT = Path(__file__).resolve().parents[2]
COMMON = Path("src/ui/element/common.toml")

VALUE_TYPES = ("str", "bool", "int", "float", "color", "insets", "alignment", "radius", "responsive", "animation",
               "text_style", "text_or_json", "json", "theme", "theme_mode")
SCALARS = ("str", "bool", "int", "float")
EVENT_DATA = ("none", "str", "bool", "int", "float", "json")
MISSING = object()    # no client default declared
_REQUIRED = object()


class DeclarationError(ValueError):
    pass


def snake_case(name: str) -> str:
    return re.sub(r"(?<=[a-z0-9])(?=[A-Z])", "_", name).lower()


@dataclass
class Attribute:
    name: str                   # as the C++ spells it
    type: str
    doc: str
    field: str
    default: Any = MISSING
    values: Optional[list[str]] = None
    written_back: bool = False
    sent: bool = True

    @property
    def wire(self) -> str:
        return self.name.lower()


@dataclass
class Event:
    name: str                   # as the client sends it
    doc: str
    gate: Optional[str] = None
    data: str = "none"
    values: Optional[list[str]] = None
    nullable: bool = False

    @property
    def handler(self) -> str:
        snake = snake_case(self.name)
        return snake if snake.startswith("on_") else "on_" + snake


@dataclass
class Slot:
    name: str
    field: str
    doc: str


@dataclass
class Children:
    field: str
    type: str                   # the Python class of the children
    doc: str
    name: Optional[str] = None  # the name each child is sent under ("action"); none by default


@dataclass
class Param:
    name: str
    field: str
    type: str
    doc: str
    default: Any = MISSING


@dataclass
class Method:
    name: str
    via: str                    # "method": the "method" attribute; "invoke": invokeMethod on the control
    doc: str
    params: list[Param]


@dataclass
class ShapeField:
    name: str
    type: str
    doc: str
    values: Optional[list[str]] = None


@dataclass
class Shape:
    name: str
    doc: str
    fields: list[ShapeField]
    file: Path


@dataclass
class Group:
    """Declarations shared by several kinds; a kind's own table is a group too."""
    name: str
    file: Path
    doc: str = ""
    cls: Optional[str] = None
    sources: list[Path] = field(default_factory=list)
    attributes: dict[str, Attribute] = field(default_factory=dict)
    events: dict[str, Event] = field(default_factory=dict)
    methods: dict[str, Method] = field(default_factory=dict)


@dataclass
class Kind(Group):
    include: list[Group] = field(default_factory=list)
    like: Optional["Kind"] = None
    children: Optional[Children] = None
    slots: dict[str, Slot] = field(default_factory=dict)
    positional: Optional[str] = None
    reads_of: dict[str, Any] = field(default_factory=dict)   # kind -> list of names, or "all"
    factory: bool = True
    extend: bool = False
    window: dict[str, Attribute] = field(default_factory=dict)
    wire_type: Optional[str] = None         # the type name sent, when it is not the table's name

    @property
    def type(self) -> str:
        """The type name the client is sent."""
        return self.wire_type or self.name

    @property
    def folder(self) -> Path:
        return self.file.parent

    @property
    def base(self) -> Optional[str]:
        """The generated class of an extended kind (the package's own class derives from it)."""
        return self.cls + "Base" if self.extend else None

    # ---- what the kind has, its includes folded in (a later table wins) ----

    def all_attributes(self) -> dict[str, Attribute]:
        out: dict[str, Attribute] = {}
        for group in self.include:
            out.update(group.attributes)
        out.update(self.attributes)
        return out

    def all_events(self) -> dict[str, Event]:
        out: dict[str, Event] = {}
        for group in self.include:
            out.update(group.events)
        out.update(self.events)
        return out

    def all_methods(self) -> dict[str, Method]:
        out: dict[str, Method] = {}
        for group in self.include:
            out.update(group.methods)
        out.update(self.methods)
        return out

    def all_sources(self) -> list[Path]:
        out = [s for group in self.include for s in group.sources] + list(self.sources)
        return list(dict.fromkeys(out))


@dataclass
class Declarations:
    common: Group
    enums: dict[str, list[str]]
    shapes: dict[str, Shape]
    groups: dict[str, Group]
    kinds: dict[str, Kind]      # by type name, in family order then file order
    files: list[Path]

    def by_class(self) -> dict[str, Kind]:
        return {k.cls: k for k in self.kinds.values()}


# ---- reading ----------------------------------------------------------------------------------

class _Table:
    """One TOML table being read: keys are taken one by one, and what is left over is an error."""

    def __init__(self, data: Any, where: str) -> None:
        if not isinstance(data, dict):
            raise DeclarationError(f"{where}: a table is expected")
        self.data = dict(data)
        self.where = where

    def take(self, key: str, kind: type | tuple[type, ...], default: Any = _REQUIRED) -> Any:
        if key not in self.data:
            if default is _REQUIRED:
                raise DeclarationError(f"{self.where}: \"{key}\" is missing")
            return default
        value = self.data.pop(key)
        if not isinstance(value, kind):
            raise DeclarationError(f"{self.where}: \"{key}\" has the wrong type")
        return value

    def table(self, key: str) -> dict[str, Any]:
        return self.take(key, dict, {})

    def done(self) -> None:
        if self.data:
            raise DeclarationError(f"{self.where}: unknown keys {sorted(self.data)}")


def _values(table: _Table) -> Optional[list[str]]:
    values = table.take("values", list, None)
    if values is not None and not all(isinstance(v, str) for v in values):
        raise DeclarationError(f"{table.where}: \"values\" must be texts")
    return values


def _attribute(name: str, data: Any, where: str) -> Attribute:
    t = _Table(data, f"{where}: attribute {name}")
    prefix = "window" if where.endswith(".window") else ""
    plain = name[len(prefix):] if prefix and name.startswith(prefix) else name
    attribute = Attribute(
        name=name, type=t.take("type", str), doc=t.take("doc", str),
        field=t.take("field", str, snake_case(plain[0].lower() + plain[1:])),
        default=t.take("default", (str, bool, int, float), MISSING), values=_values(t),
        written_back=t.take("written_back", bool, False), sent=t.take("sent", bool, True))
    t.done()
    return attribute


def _event(name: str, data: Any, where: str) -> Event:
    t = _Table(data, f"{where}: event {name}")
    event = Event(name=name, doc=t.take("doc", str), gate=t.take("gate", str, None), data=t.take("data", str, "none"),
                  values=_values(t), nullable=t.take("nullable", bool, False))
    t.done()
    return event


def _method(name: str, data: Any, where: str) -> Method:
    t = _Table(data, f"{where}: method {name}")
    params = []
    for pname, pdata in t.table("params").items():
        p = _Table(pdata, f"{t.where}: parameter {pname}")
        params.append(Param(pname, p.take("field", str, snake_case(pname)), p.take("type", str), p.take("doc", str),
                            p.take("default", (str, bool, int, float), MISSING)))
        p.done()
    method = Method(name, t.take("via", str), t.take("doc", str), params)
    if method.via not in ("method", "invoke"):
        raise DeclarationError(f"{t.where}: \"via\" is \"method\" or \"invoke\"")
    t.done()
    return method


def _source(path: str, folder: Path) -> Path:
    return Path(path) if path.startswith("src/") else folder / path


def _group_keys(group: Group, t: _Table, folder: Path) -> None:
    group.doc = t.take("doc", str, group.doc)
    group.cls = t.take("class", str, group.cls)
    if "sources" in t.data:
        group.sources = [_source(s, folder) for s in t.take("sources", list)]
    where = t.where
    group.attributes = {**group.attributes, **{n: _attribute(n, d, where) for n, d in t.table("attributes").items()}}
    group.events = {**group.events, **{n: _event(n, d, where) for n, d in t.table("events").items()}}
    group.methods = {**group.methods, **{n: _method(n, d, where) for n, d in t.table("methods").items()}}


def load(root: Path = ROOT) -> Declarations:
    """Reads and checks every declaration under ``root``/src; raises DeclarationError on a fault."""
    common_file = root / COMMON
    files = sorted(p for p in (root / "src").rglob("kinds.toml"))
    raw = {path.relative_to(root): tomllib.loads(path.read_text(encoding="utf-8")) for path in [common_file] + files}

    c = _Table(raw[COMMON], str(COMMON))
    common = Group("common", COMMON)
    _group_keys(common, c, COMMON.parent)
    enums: dict[str, list[str]] = {}
    shapes: dict[str, Shape] = {}
    groups: dict[str, Group] = {}
    pending: list[tuple[Path, str, _Table]] = []

    def add_enums(t: _Table) -> None:
        for name, values in t.table("enums").items():
            if name in enums:
                raise DeclarationError(f"{t.where}: enum {name} is declared twice")
            enums[name] = values

    add_enums(c)
    c.done()
    for path, data in raw.items():
        if path == COMMON:
            continue
        t = _Table(data, str(path))
        add_enums(t)
        for name, sdata in t.table("shapes").items():
            s = _Table(sdata, f"{path}: shape {name}")
            fields = []
            for fname, fdata in s.table("fields").items():
                f = _Table(fdata, f"{s.where}: field {fname}")
                fields.append(ShapeField(fname, f.take("type", str), f.take("doc", str, ""), _values(f)))
                f.done()
            if name in shapes:
                raise DeclarationError(f"{s.where}: declared twice")
            shapes[name] = Shape(name, s.take("doc", str), fields, path)
            s.done()
        for name, gdata in t.table("groups").items():
            g = _Table(gdata, f"{path}: group {name}")
            group = Group(name, path)
            _group_keys(group, g, path.parent)
            g.done()
            if name in groups:
                raise DeclarationError(f"{g.where}: declared twice")
            groups[name] = group
        for name, kdata in t.table("kinds").items():
            pending.append((path, name, _Table(kdata, f"{path}: kind {name}")))
        t.done()

    kinds: dict[str, Kind] = {}
    for path, name, k in pending:
        if name in kinds:
            raise DeclarationError(f"{k.where}: declared twice")
        like_name = k.take("like", str, None)
        if like_name is not None:
            if like_name not in kinds:
                raise DeclarationError(f"{k.where}: like {like_name!r}: no such kind declared before it")
            like = kinds[like_name]
            kind = Kind(name, path, doc=like.doc, cls=like.cls, sources=list(like.sources),
                        attributes=dict(like.attributes), events=dict(like.events), methods=dict(like.methods),
                        include=list(like.include), like=like, children=like.children, slots=dict(like.slots),
                        positional=like.positional, reads_of=dict(like.reads_of), factory=like.factory)
        else:
            kind = Kind(name, path)
        _group_keys(kind, k, path.parent)
        kind.wire_type = k.take("type", str, None)
        for group_name in k.take("include", list, []):
            if group_name not in groups:
                raise DeclarationError(f"{k.where}: include {group_name!r}: no such group")
            kind.include.append(groups[group_name])
        children = k.take("children", (str, dict), None)
        if isinstance(children, str):
            kind.children = Children(children, "Control", "The children, in order.")
        elif children is not None:
            ch = _Table(children, f"{k.where}: children")
            kind.children = Children(ch.take("field", str), ch.take("type", str, "Control"), ch.take("doc", str),
                                     ch.take("name", str, None))
            ch.done()
        for slot_name, sdata in k.table("slots").items():
            s = _Table(sdata, f"{k.where}: slot {slot_name}")
            kind.slots[slot_name] = Slot(slot_name, s.take("field", str, snake_case(slot_name)), s.take("doc", str))
            s.done()
        kind.positional = k.take("positional", str, kind.positional)
        kind.reads_of = {**kind.reads_of, **k.table("reads_of")}
        kind.factory = k.take("factory", bool, kind.factory)
        kind.extend = k.take("extend", bool, False)
        kind.window = {n: _attribute(n, d, f"{k.where}.window") for n, d in k.table("window").items()}
        k.done()
        if not kind.cls or not kind.doc:
            raise DeclarationError(f"{k.where}: \"class\" and \"doc\" are needed")
        kinds[name] = kind

    declarations = Declarations(common, enums, shapes, groups, kinds, [COMMON] + [p.relative_to(root) for p in files])
    _check(declarations)
    return declarations


def python_fields(kind: Kind) -> list[str]:
    """The Python fields a kind's class adds to Control, in order."""
    names = [s.field for s in kind.slots.values()]
    if kind.children:
        names.append(kind.children.field)
    names += [a.field for a in kind.all_attributes().values()]
    names += [e.handler for e in kind.all_events().values()]
    return names


def _check(d: Declarations) -> None:
    """What the generator relies on: known types, one name per field, positional fields that exist."""
    known_types = set(VALUE_TYPES) | set(d.enums)
    classes: dict[str, str] = {}
    for shape in d.shapes.values():
        for f in shape.fields:
            # A list of one scalar or shape: "list[Shape]".
            element = f.type[5:-1] if f.type.startswith("list[") and f.type.endswith("]") else f.type
            if element not in SCALARS and element not in d.shapes:
                raise DeclarationError(f"shape {shape.name}: field {f.name}: unknown type {f.type!r}")
    groups = [d.common] + list(d.groups.values()) + list(d.kinds.values())
    for group in groups:
        where = f"{group.file}: {group.name}"
        attributes = dict(group.attributes)
        if isinstance(group, Kind):
            attributes.update(group.window)
        for a in attributes.values():
            if a.type not in known_types:
                raise DeclarationError(f"{where}: attribute {a.name}: unknown type {a.type!r}")
            if a.values is not None and a.type != "str":
                raise DeclarationError(f"{where}: attribute {a.name}: \"values\" go with type \"str\"")
        for e in group.events.values():
            if e.data not in EVENT_DATA and e.data not in d.enums and e.data not in d.shapes:
                raise DeclarationError(f"{where}: event {e.name}: unknown data {e.data!r}")
        for m in group.methods.values():
            for p in m.params:
                if p.type not in SCALARS:
                    raise DeclarationError(f"{where}: method {m.name}: parameter {p.name}: type is one of {SCALARS}")
        if group.cls:
            if group.cls in classes:
                raise DeclarationError(f"{where}: class {group.cls} is also {classes[group.cls]}'s")
            classes[group.cls] = group.name
    common_fields = {a.field for a in d.common.attributes.values()} | {e.handler for e in d.common.events.values()}
    for kind in d.kinds.values():
        where = f"{kind.file}: kind {kind.name}"
        names = python_fields(kind)
        twice = {n for n in names if names.count(n) > 1}
        if twice:
            raise DeclarationError(f"{where}: fields declared twice: {sorted(twice)}")
        overridden = common_fields & {s.field for s in kind.slots.values()} | (
            common_fields & {e.handler for e in kind.all_events().values()})
        if overridden:
            raise DeclarationError(f"{where}: {sorted(overridden)} would hide common fields")
        if kind.positional is not None and kind.positional not in names:
            raise DeclarationError(f"{where}: positional {kind.positional!r} is not one of its fields")
        if kind.children and kind.children.type != "Control" and kind.children.type not in d.by_class():
            raise DeclarationError(f"{where}: children of unknown class {kind.children.type!r}")
        for m in kind.all_methods().values():
            if m.via == "method" and "method" not in kind.all_attributes():
                raise DeclarationError(f"{where}: method {m.name} goes through a \"method\" attribute it lacks")
        for other, names_read in kind.reads_of.items():
            if names_read == "all" and other not in d.kinds:
                raise DeclarationError(f"{where}: reads_of {other!r} = \"all\" needs that kind declared")
            if names_read != "all" and not (isinstance(names_read, list) and all(isinstance(n, str) for n in names_read)):
                raise DeclarationError(f"{where}: reads_of {other!r} is a list of names or \"all\"")
        if kind.wire_type is not None and kind.factory:
            raise DeclarationError(f"{where}: a kind sent as another's type is not built by the factory")
        if kind.window and kind.name != "page":
            raise DeclarationError(f"{where}: only the page has window attributes")
