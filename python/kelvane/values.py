"""Attribute values and the markers of control fields.

A field's attribute name on the wire is the field name without underscores, lower case
("border_radius" -> "borderradius"); the client looks attributes up by their lower-cased name.
Fields named ``on_<event>`` hold event handlers; fields holding child controls are marked
with :func:`children` (a list) or :func:`slot` (one named child).
"""
from __future__ import annotations

import json
import re
import typing
from dataclasses import dataclass, field, fields
from enum import Enum
from typing import Any, Callable, Optional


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


def _jsonable(value: Any) -> Any:
    if isinstance(value, Enum):
        return value.value
    return value.to_json() if hasattr(value, "to_json") else value


def wire_value(value: Any) -> Optional[str]:
    """The attribute text of a Python value; None leaves the attribute out. Texts and numbers go
    as they are, anything else as JSON."""
    if value is None:
        return None
    if isinstance(value, Enum):
        value = value.value
    if isinstance(value, bool):
        return "true" if value else "false"
    if isinstance(value, (str, int, float)):
        return str(value)
    return json.dumps(_jsonable(value), ensure_ascii=False, separators=(",", ":"))


def json_value(value: Any) -> Optional[str]:
    """The attribute text of an attribute the client always reads as JSON: a text goes quoted."""
    if value is None:
        return None
    return json.dumps(_jsonable(value), ensure_ascii=False, separators=(",", ":"))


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


def wire_name(name: str) -> str:
    return name.replace("_", "").lower()


def snake_case(name: str) -> str:
    """An event name as a handler field spells it: "tapDown" -> "tap_down"."""
    return re.sub(r"(?<!^)(?=[A-Z])", "_", name).lower()


# ---- field markers ------------------------------------------------------------------------------

def children(name: Optional[str] = None) -> Any:
    """A list of child controls, in display order; with ``name`` each is sent under that name
    (a dialog's "action" children)."""
    return field(default_factory=list, metadata={"children": True, "name": name})


def slot(name: str, *, kw_only: bool = True) -> Any:
    """One child control sent under the name ``name``."""
    return field(default=None, kw_only=kw_only, metadata={"slot": name})


def handler(gate: bool | str = False, *, event: Optional[str] = None, data: Any = None) -> Any:
    """An event handler field. ``event`` is the event's name as the client sends it (by default the
    field's name without "on_"). With ``gate`` the client sends the event only while that boolean
    attribute is true, so it is set whenever a handler is: ``gate=True`` means "on<event>".
    ``data`` is the type the event's data decodes to (``Event.value``)."""
    return field(default=None, metadata={"handler": True, "gate": gate, "event": event, "data": data})


def attribute(wire: Optional[str] = None, *, json: bool = False, kw_only: Any = None) -> Any:
    """An attribute field whose name on the wire is ``wire`` (default: the field's name without
    underscores), sent as JSON even when it is a text when ``json`` is set."""
    metadata: dict[str, Any] = {"attribute": True, "json": json}
    if wire is not None:
        metadata["wire"] = wire
    if kw_only is None:
        return field(default=None, metadata=metadata)
    return field(default=None, kw_only=kw_only, metadata=metadata)


def local() -> Any:
    """A field that stays on the Python side (never sent)."""
    return field(default=None, metadata={"local": True})


Decoder = Callable[[Optional[str]], Any]
