"""Control classes: one dataclass per kind; its fields are the kind's attributes.

A field's attribute name on the wire is the field name without underscores, lower case
("border_radius" -> "borderradius"); the client looks attributes up by their lower-cased name.
Fields named ``on_<event>`` hold event handlers; fields holding child controls are marked
with :func:`children` (a list) or :func:`slot` (one named child).
"""
from __future__ import annotations

import functools
import json
import typing
from dataclasses import KW_ONLY, dataclass, field, fields
from enum import Enum
from typing import Any, Callable, ClassVar, Iterator, Literal, Optional

if typing.TYPE_CHECKING:
    from .events import Event
    from .page import Page

Handler = Optional[Callable[["Event"], Any]]
MainAxisAlignment = Literal["start", "end", "center", "spaceBetween", "spaceAround", "spaceEvenly"]
CrossAxisAlignment = Literal["start", "end", "center", "stretch"]


# ---- values -------------------------------------------------------------------------------------

@dataclass(frozen=True)
class Padding:
    """Insets in logical pixels. ``Padding.all(8)``, ``Padding.symmetric(vertical=4)``."""
    left: float = 0
    top: float = 0
    right: float = 0
    bottom: float = 0

    @classmethod
    def all(cls, value: float) -> "Padding":
        return cls(value, value, value, value)

    @classmethod
    def symmetric(cls, *, horizontal: float = 0, vertical: float = 0) -> "Padding":
        return cls(horizontal, vertical, horizontal, vertical)

    def to_json(self) -> Any:
        return {"l": self.left, "t": self.top, "r": self.right, "b": self.bottom}


@dataclass(frozen=True)
class Alignment:
    """A point in a box: (-1, -1) is the top left corner, (0, 0) the centre, (1, 1) the bottom right."""
    x: float = 0
    y: float = 0

    def to_json(self) -> Any:
        return {"x": self.x, "y": self.y}


Alignment.CENTER = Alignment(0, 0)  # type: ignore[attr-defined]
Alignment.TOP_LEFT = Alignment(-1, -1)  # type: ignore[attr-defined]
Alignment.BOTTOM_RIGHT = Alignment(1, 1)  # type: ignore[attr-defined]


class ThemeMode(str, Enum):
    SYSTEM = "system"
    LIGHT = "light"
    DARK = "dark"


@dataclass(frozen=True)
class Theme:
    """A page or control theme; only the values that are set are sent."""
    color_scheme_seed: Optional[str] = None
    font_family: Optional[str] = None
    visual_density: Optional[str] = None

    def to_json(self) -> Any:
        return {f.name: getattr(self, f.name) for f in fields(self) if getattr(self, f.name) is not None}


def wire_value(value: Any) -> Optional[str]:
    """The attribute text of a Python value; None leaves the attribute out."""
    if value is None:
        return None
    if isinstance(value, Enum):
        value = value.value
    if isinstance(value, bool):
        return "true" if value else "false"
    if isinstance(value, (str, int, float)):
        return str(value)
    if hasattr(value, "to_json"):
        value = value.to_json()
    return json.dumps(value, ensure_ascii=False, separators=(",", ":"))


# ---- field markers ------------------------------------------------------------------------------

def children() -> Any:
    """A list of child controls, in display order."""
    return field(default_factory=list, metadata={"children": True})


def slot(name: str, *, kw_only: bool = True) -> Any:
    """One child control sent under the name ``name``."""
    return field(default=None, kw_only=kw_only, metadata={"slot": name})


def handler(*, gate: bool = False) -> Any:
    """An event handler field. With ``gate`` the client sends the event only while the attribute
    "on<event>" is true, so it is set whenever a handler is."""
    return field(default=None, metadata={"handler": True, "gate": gate})


def local() -> Any:
    """A field that stays on the Python side (never sent)."""
    return field(default=None, metadata={"local": True})


def wire_name(name: str) -> str:
    return name.replace("_", "").lower()


@dataclass(frozen=True)
class _Schema:
    attributes: tuple[tuple[str, str], ...]          # (field, attribute)
    handlers: dict[str, tuple[str, bool]]            # event name -> (field, gated)
    gates: tuple[tuple[str, str], ...]               # (handler field, attribute switching its event on)
    child_lists: tuple[str, ...]
    slots: tuple[tuple[str, str], ...]               # (field, child name)
    by_attribute: dict[str, str]                     # attribute -> field
    types: dict[str, Any]


class ControlList(list):  # type: ignore[type-arg]
    """The children of a control: a list that tells its owner when it changes. Assigning a list to
    a children field copies it into one of these."""

    def __init__(self, owner: "Control", items: Any = ()) -> None:
        super().__init__(items)
        self._owner = owner

    def _changed(self) -> None:
        self._owner._changed()


def _mutator(name: str) -> Any:
    method = getattr(list, name)

    def wrapper(self: ControlList, *args: Any, **kwargs: Any) -> Any:
        result = method(self, *args, **kwargs)
        self._changed()
        return self if name in ("__iadd__", "__imul__") else result
    wrapper.__name__ = name
    return wrapper


for _name in ("append", "extend", "insert", "remove", "pop", "clear", "sort", "reverse",
              "__setitem__", "__delitem__", "__iadd__", "__imul__"):
    setattr(ControlList, _name, _mutator(_name))


@functools.cache
def _list_fields(cls: type) -> frozenset[str]:
    return frozenset(f.name for f in fields(cls) if f.metadata.get("children"))


@functools.cache
def schema(cls: type) -> _Schema:
    attributes, handlers, lists, slots = [], {}, [], []
    for f in fields(cls):
        if f.name.startswith("_") or f.metadata.get("local"):
            continue
        if f.metadata.get("children"):
            lists.append(f.name)
        elif "slot" in f.metadata:
            slots.append((f.name, f.metadata["slot"]))
        elif f.metadata.get("handler") or f.name.startswith("on_"):
            handlers[f.name[3:]] = (f.name, bool(f.metadata.get("gate")))
        else:
            attributes.append((f.name, f.metadata.get("wire", wire_name(f.name))))
    from .page import Event, Page  # handler annotations name them
    try:
        types = typing.get_type_hints(cls, localns={"Event": Event, "Page": Page})
    except Exception:  # an unresolvable annotation only costs the typed write-back
        types = {}
    gates = tuple((name, "on" + wire_name(event)) for event, (name, gated) in handlers.items() if gated)
    return _Schema(tuple(attributes), handlers, gates, tuple(lists), tuple(slots),
                   {a: n for n, a in attributes}, types)


def from_wire(text: Optional[str], hint: Any) -> Any:
    """Converts an attribute text written back by the client to the field's type."""
    if text is None or text == "":
        return None
    kinds = set(typing.get_args(hint)) or {hint}
    if bool in kinds:
        return text.lower() == "true"
    for kind in (int, float):
        if kind in kinds:
            try:
                return kind(text)
            except ValueError:
                return float(text) if kind is int else text
    if kinds & {dict, list, Any} or any(typing.get_origin(k) in (dict, list) for k in kinds):
        try:
            return json.loads(text)
        except json.JSONDecodeError:
            return text
    return text


# ---- controls -----------------------------------------------------------------------------------

@dataclass(eq=False, kw_only=True, repr=False)
class Control:
    """Base of every control kind. Equality is identity; a control lives in one place of one page."""

    KIND: ClassVar[str] = ""

    key: Optional[str] = None
    visible: Optional[bool] = None
    disabled: Optional[bool] = None
    expand: Optional[int] = None
    expand_loose: Optional[bool] = None
    width: Optional[float] = None
    height: Optional[float] = None
    left: Optional[float] = None
    top: Optional[float] = None
    right: Optional[float] = None
    bottom: Optional[float] = None
    opacity: Optional[float] = None
    animate_opacity: Any = None
    on_animation_end: Handler = handler(gate=True)
    data: Any = local()

    def __setattr__(self, name: str, value: Any) -> None:
        if name[0] == "_":
            object.__setattr__(self, name, value)
            return
        if name in _list_fields(type(self)) and not (isinstance(value, ControlList) and value._owner is self):
            value = ControlList(self, value)
        object.__setattr__(self, name, value)
        self._changed()

    def _changed(self) -> None:
        """Marks the control for comparison at the next update of its page."""
        page = self.__dict__.get("_page")
        if page is not None and page._session is not None:
            page._session.dirty[self] = None

    def __post_init__(self) -> None:
        self._id: Optional[str] = None
        self._page: Optional["Page"] = None
        self._sent_attrs: dict[str, str] = {}
        self._sent_children: list[Control] = []

    @property
    def id(self) -> Optional[str]:
        """The id on the page, assigned when the control is first sent."""
        return self._id

    @property
    def page(self) -> Optional["Page"]:
        return self._page

    def attributes(self) -> dict[str, str]:
        """The attribute texts this control sends now."""
        s = schema(type(self))
        out: dict[str, str] = {}
        values = self.__dict__
        for name, attribute in s.attributes:
            value = values[name]
            if value is None:
                continue
            out[attribute] = value if type(value) is str else wire_value(value)
        for name, attribute in s.gates:
            if values[name] is not None:
                out[attribute] = "true"
        return out

    def child_controls(self) -> list[tuple["Control", Optional[str]]]:
        """The children in display order, each with its slot name (None for list children)."""
        s = schema(type(self))
        out: list[tuple[Control, Optional[str]]] = []
        for name, slot_name in s.slots:
            child = getattr(self, name)
            if child is not None:
                out.append((child, slot_name))
        for name in s.child_lists:
            out.extend((c, None) for c in getattr(self, name) if c is not None)
        return out

    def walk(self) -> Iterator["Control"]:
        yield self
        for child, _ in self.child_controls():
            yield from child.walk()

    def handler_for(self, event: str) -> Handler:
        entry = schema(type(self)).handlers.get(event)
        return getattr(self, entry[0]) if entry else None

    def apply_attribute(self, attribute: str, text: Optional[str]) -> bool:
        """Applies an attribute written back by the client; False when the kind has no such field."""
        s = schema(type(self))
        name = s.by_attribute.get(attribute.lower())
        if name is None:
            return False
        object.__setattr__(self, name, from_wire(text, s.types.get(name, str)))
        return True

    def update(self) -> None:
        """Sends what changed on this control's page (the whole page is compared)."""
        if self._page is not None:
            self._page.update()


    def __repr__(self) -> str:
        shown = ", ".join(f"{f.name}={getattr(self, f.name)!r}" for f in fields(self)
                          if getattr(self, f.name) not in (None, []))
        return f"{type(self).__name__}({shown})"


def kind(name: str) -> Callable[[type], type]:
    """Class decorator: makes a Control subclass a dataclass and gives it its type name::

        @kind("divider")
        class Divider(Control):
            thickness: Optional[float] = None
            color: Optional[str] = None
    """
    def wrap(cls: type) -> type:
        cls.KIND = name  # type: ignore[attr-defined]
        return dataclass(eq=False, repr=False)(cls)
    return wrap


@kind("text")
class Text(Control):
    value: Optional[str] = None
    _: KW_ONLY
    size: Optional[float] = None
    color: Optional[str] = None
    weight: Optional[str] = None
    italic: Optional[bool] = None
    no_wrap: Optional[bool] = None


@dataclass(eq=False, repr=False)
class _Button(Control):
    text: Optional[str] = None
    _: KW_ONLY
    color: Optional[str] = None
    bgcolor: Optional[str] = None
    on_click: Handler = handler()
    on_long_press: Handler = handler(gate=True)


@kind("elevatedbutton")
class ElevatedButton(_Button):
    pass


@kind("filledbutton")
class FilledButton(_Button):
    pass


@kind("filledtonalbutton")
class FilledTonalButton(_Button):
    pass


ScrollMode = Literal["auto", "always", "hidden", "adaptive"]


@dataclass(eq=False, kw_only=True, repr=False)
class Scrollable(Control):
    """Controls that scroll their children: ``scroll_to`` and throttled scroll events."""
    scroll: Optional[ScrollMode] = None
    auto_scroll: Optional[bool] = None
    on_scroll: Handler = handler(gate=True)
    on_scroll_interval: Optional[int] = None  # milliseconds between two scroll events
    method: Optional[str] = None  # a one-shot request; the client clears it once done

    def scroll_to(self, *, offset: Optional[float] = None, delta: Optional[float] = None,
                  key: Optional[str] = None, duration: int = 0, curve: Optional[str] = None) -> None:
        """Scrolls to an offset, by a delta, or to the child with ``key``; sent at the next update."""
        parameters = {k: v for k, v in (("offset", offset), ("delta", delta), ("key", key),
                                         ("duration", duration), ("curve", curve)) if v is not None}
        self._requests = getattr(self, "_requests", 0) + 1  # a fresh text each time
        self.method = json.dumps({"n": "scroll_to", "p": parameters, "i": self._requests}, separators=(",", ":"))


@kind("column")
class Column(Scrollable):
    controls: list[Control] = children()
    _: KW_ONLY
    spacing: Optional[float] = None
    alignment: Optional[MainAxisAlignment] = None
    horizontal_alignment: Optional[CrossAxisAlignment] = None
    wrap: Optional[bool] = None
    run_spacing: Optional[float] = None
    run_alignment: Optional[MainAxisAlignment] = None


@kind("row")
class Row(Scrollable):
    controls: list[Control] = children()
    _: KW_ONLY
    spacing: Optional[float] = None
    alignment: Optional[MainAxisAlignment] = None
    vertical_alignment: Optional[CrossAxisAlignment] = None
    wrap: Optional[bool] = None
    run_spacing: Optional[float] = None
    run_alignment: Optional[MainAxisAlignment] = None


@kind("listview")
class ListView(Scrollable):
    """A scrolling list that creates items only for what is on screen."""
    controls: list[Control] = children()
    _: KW_ONLY
    horizontal: Optional[bool] = None
    spacing: Optional[float] = None
    item_extent: Optional[float] = None
    padding: Optional[float | Padding] = None
    cache_extent: Optional[float] = None


@kind("gridview")
class GridView(Scrollable):
    controls: list[Control] = children()
    _: KW_ONLY
    horizontal: Optional[bool] = None
    runs_count: Optional[int] = None
    max_extent: Optional[float] = None
    child_aspect_ratio: Optional[float] = None
    spacing: Optional[float] = None
    run_spacing: Optional[float] = None
    padding: Optional[float | Padding] = None
    cache_extent: Optional[float] = None


@kind("stack")
class Stack(Control):
    """Children on top of each other; place them with their ``left``/``top``/``right``/``bottom``."""
    controls: list[Control] = children()
    _: KW_ONLY
    alignment: Optional[Alignment] = None
    fit: Optional[Literal["loose", "expand", "passThrough"]] = None
    clip_behavior: Optional[str] = None


@kind("icon")
class Icon(Control):
    name: Optional[str] = None
    _: KW_ONLY
    color: Optional[str] = None
    size: Optional[float] = None
    semantics_label: Optional[str] = None


@kind("image")
class Image(Control):
    src: Optional[str] = None
    _: KW_ONLY
    fit: Optional[str] = None
    repeat: Optional[str] = None
    border_radius: Optional[float] = None
    color_blend_mode: Optional[str] = None
    filter_quality: Optional[str] = None
    anti_alias: Optional[bool] = None
    gapless_playback: Optional[bool] = None


@kind("circleavatar")
class CircleAvatar(Control):
    content: Optional[Control] = slot("content", kw_only=False)
    _: KW_ONLY
    bgcolor: Optional[str] = None
    radius: Optional[float] = None
    min_radius: Optional[float] = None
    max_radius: Optional[float] = None


@kind("divider")
class Divider(Control):
    thickness: Optional[float] = None
    color: Optional[str] = None
    leading_indent: Optional[float] = None
    trailing_indent: Optional[float] = None


@kind("verticaldivider")
class VerticalDivider(Divider):
    pass


@kind("progressbar")
class ProgressBar(Control):
    value: Optional[float] = None  # 0 to 1; None spins
    _: KW_ONLY
    color: Optional[str] = None
    bgcolor: Optional[str] = None
    min_height: Optional[float] = None
    border_radius: Optional[float] = None
    semantics_label: Optional[str] = None


@kind("progressring")
class ProgressRing(Control):
    value: Optional[float] = None  # 0 to 1; None spins
    _: KW_ONLY
    color: Optional[str] = None
    bgcolor: Optional[str] = None
    stroke_width: Optional[float] = None
    semantics_label: Optional[str] = None


@kind("placeholder")
class Placeholder(Control):
    content: Optional[Control] = slot("content", kw_only=False)
    _: KW_ONLY
    color: Optional[str] = None
    stroke_width: Optional[float] = None
    fallback_width: Optional[float] = None
    fallback_height: Optional[float] = None


@kind("container")
class Container(Control):
    content: Optional[Control] = slot("content", kw_only=False)
    _: KW_ONLY
    bgcolor: Optional[str] = None
    padding: Optional[float | Padding] = None
    margin: Optional[float | Padding] = None
    url: Optional[str] = None
    on_click: Handler = handler(gate=True)
    on_long_press: Handler = handler(gate=True)
    on_hover: Handler = handler(gate=True)
    on_tap_down: Handler = handler(gate=True)
    alignment: Optional[Alignment] = None
    border_radius: Optional[float] = None
    theme: Optional[Theme] = None
    dark_theme: Optional[Theme] = None
    theme_mode: Optional[ThemeMode] = None


@kind("view")
class View(Control):
    controls: list[Control] = children()
    _: KW_ONLY
    route: Optional[str] = None
    bgcolor: Optional[str] = None
    padding: Optional[float | Padding] = None
    spacing: Optional[float] = None
    vertical_alignment: Optional[MainAxisAlignment] = None
    horizontal_alignment: Optional[CrossAxisAlignment] = None
