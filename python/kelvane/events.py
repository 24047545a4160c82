"""Events from the client and the typed data they carry.

Every handler gets an :class:`Event`: ``data`` is the text the client sent, ``value`` that text
decoded to the type the kind declares for the event (a ``bool`` for "hover", a
:class:`TapEvent` for "tap_down", …). The data classes are generated from the kinds'
declarations (see ``event_data``).

The kinds declare their handlers as taking a :class:`ControlEvent`, an ``Event`` whose ``control``
is typed as the kind itself, so ``Slider(on_change=lambda e: print(e.control.value))`` type-checks
with ``e.control`` a ``Slider``. A handler annotated with the plain ``Event[...]`` still fits.
"""
from __future__ import annotations

import dataclasses
import functools
import json
import typing
from dataclasses import dataclass, field
from typing import Any, Callable, Generic, Optional, TypeVar

from .event_data import *  # noqa: F401,F403  (the data classes belong to this module's interface)
from .event_data import __all__ as _data_classes

if typing.TYPE_CHECKING:
    from .controls import Control
    from .page import Page

T = TypeVar("T")
C = TypeVar("C")  # the control's class


def _text(data: Optional[str]) -> Any:
    return data


@dataclass(eq=False)
class Event(Generic[T]):
    """One event from the client. ``data`` is the text the client sent (often JSON, see ``json``);
    ``value`` is that text decoded to the event's declared type (None when the client sent none)."""
    control: "Control"
    name: str
    data: Optional[str]
    page: "Page"
    decode: Callable[[Optional[str]], T] = field(default=_text, repr=False)

    @property
    def json(self) -> Any:
        return None if self.data is None else json.loads(self.data)

    @functools.cached_property
    def value(self) -> T:
        return self.decode(self.data)


@dataclass(eq=False)
class ControlEvent(Event[T], Generic[C, T]):
    """An :class:`Event` of a control of class ``C``: ``control`` is typed as that class."""
    control: C  # type: ignore[assignment]


def _number(kind: type) -> Callable[[Optional[str]], Any]:
    return lambda data: None if data is None or data == "" else kind(data)


def _shape_value(hint: Any, value: Any) -> Any:
    """One member of an event's JSON object, converted to its field's type."""
    if value is None:
        return None
    kinds = [k for k in (typing.get_args(hint) or (hint,)) if k is not type(None)]
    for kind in kinds:
        if typing.get_origin(kind) is list and isinstance(value, list):
            (element,) = typing.get_args(kind)
            return [_shape_value(element, item) for item in value]
        if dataclasses.is_dataclass(kind) and isinstance(value, dict):
            return shape_from_json(kind, value)
        if kind in (int, float) and isinstance(value, (int, float)) and not isinstance(value, bool):
            return kind(value)
        if kind is bool and isinstance(value, bool) or kind is str and isinstance(value, str):
            return value
        if typing.get_origin(kind) is typing.Literal and value in typing.get_args(kind):
            return value
    return value  # kept as sent: a newer client may say more than this package knows


def shape_from_json(cls: type, value: Any) -> Any:
    """An event data class from the JSON object the client sent; missing members are None."""
    if not isinstance(value, dict):
        raise ValueError(f"{cls.__name__}: a JSON object is expected, not {value!r}")
    hints = _shape_hints(cls)
    return cls(**{f.name: _shape_value(hints[f.name], value.get(f.name)) for f in dataclasses.fields(cls)})


@functools.cache
def _shape_hints(cls: type) -> dict[str, Any]:
    """An event data class's field types, resolved once (not again for every event)."""
    return typing.get_type_hints(cls)


@functools.cache
def decoder(data: Any) -> Callable[[Optional[str]], Any]:
    """How an event's text decodes, from the type declared for it: None (no data), str, bool,
    int, float, Any (JSON), or an event data class."""
    if data is None:
        return lambda _: None
    if data is str:
        return _text
    if data is bool:
        return lambda text: None if text is None else text.lower() == "true"
    if data in (int, float):
        return _number(data)
    if data is Any:
        return lambda text: None if text is None else json.loads(text)
    if dataclasses.is_dataclass(data):
        return lambda text: None if text is None else shape_from_json(data, json.loads(text))
    raise TypeError(f"no event decoding for {data!r}")


__all__ = ["ControlEvent", "Event", "decoder", "shape_from_json", *_data_classes]
