"""The base of every control kind: its fields are the kind's attributes, children and handlers.

The kinds themselves (``Text``, ``Column``, …) are generated from their declarations into
``kinds``; the attributes every kind shares into ``common``. A field's attribute name on the wire
is the field name without underscores, lower case ("border_radius" -> "borderradius") unless the
field says otherwise; the client looks attributes up by their lower-cased name. Fields named
``on_<event>`` hold event handlers; fields holding child controls are marked with
:func:`children` (a list) or :func:`slot` (one named child).
"""
from __future__ import annotations

import functools
import json
import sys
import typing
from dataclasses import MISSING, dataclass, fields
from typing import Any, Callable, ClassVar, Iterator, Optional

from . import _deferred_dataclass
from .common import CommonAttributes
from .events import ControlEvent, Event, decoder
from .values import (Alignment, Padding, Theme, ThemeMode, attribute, children, from_wire, handler, json_value,  # noqa: F401
                     local, slot, snake_case, wire_name, wire_value)

if typing.TYPE_CHECKING:
    from .page import Page

Handler = Optional[Callable[[Event[Any]], Any]]


@dataclass(frozen=True)
class _Schema:
    attributes: dict[str, tuple[str, bool]]          # field -> (attribute, sent as JSON)
    handlers: dict[str, tuple[str, Callable[[Optional[str]], Any]]]  # event -> (field, data decoder)
    gates: dict[str, str]                            # handler field -> attribute switching its event on
    child_lists: tuple[str, ...]
    slots: tuple[tuple[str, str], ...]               # (field, child name)
    by_attribute: dict[str, str]                     # attribute -> field


class ControlList(list):  # type: ignore[type-arg]
    """The children of a control: a list that tells its owner when it changes. Assigning a list to
    a children field copies it into one of these."""

    def __init__(self, owner: "Control", items: Any = ()) -> None:
        super().__init__((items,) if isinstance(items, Control) else items)  # one control, or several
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


R = typing.TypeVar("R")


def _per_class(function: Callable[[type], R]) -> Callable[[type], R]:
    """Caches a function of a control class (computed once per kind)."""
    return functools.cache(function)


@_per_class
def _list_fields(cls: type) -> frozenset[str]:
    return frozenset(f.name for f in fields(cls) if f.metadata.get("children"))


@_per_class
def _known_names(cls: type) -> Optional[frozenset[str]]:
    """The names a control of the package's own kind `cls` may be given: its fields and settable
    properties. None for an app's own subclass, which may keep whatever it likes."""
    if not cls.__module__.startswith("kelvane."):
        return None
    names = {f.name for f in fields(cls)}
    names.update(n for k in cls.__mro__ for n, v in vars(k).items() if isinstance(v, property) and v.fset)
    return frozenset(names)


@_per_class
def _list_names(cls: type) -> dict[str, Optional[str]]:
    """Each children field's name on the wire (None: its children are sent unnamed)."""
    return {f.name: f.metadata.get("name") for f in fields(cls) if f.metadata.get("children")}


@_per_class
def schema(cls: type) -> _Schema:
    attributes, handlers, gates, lists, slots = {}, {}, {}, [], []
    for f in fields(cls):
        m = f.metadata
        if f.name.startswith("_") or m.get("local"):
            continue
        if m.get("children"):
            lists.append(f.name)
        elif "slot" in m:
            slots.append((f.name, m["slot"]))
        elif m.get("handler") or (f.name.startswith("on_") and not m.get("attribute")):
            event = m.get("event") or f.name[3:]
            handlers[event] = (f.name, decoder(m.get("data")) if m.get("handler") else decoder(str))
            gate = m.get("gate")
            if gate:
                gates[f.name] = gate.lower() if isinstance(gate, str) else "on" + wire_name(event)
        else:
            attributes[f.name] = (m.get("wire", wire_name(f.name)), bool(m.get("json")))
    return _Schema(attributes, handlers, gates, tuple(lists), tuple(slots),
                   {a: n for n, (a, _) in attributes.items()})


_FIELD_TYPES: dict[tuple[type, str], Any] = {}


def _takes_int_not_bool(cls: type, name: str) -> bool:
    """Whether field ``name`` is an integer one (a bool is an int to Python, but the client reads
    an integer attribute's "true" as malformed)."""
    hint = _field_type(cls, name)
    kinds = set(typing.get_args(hint)) or {hint}
    return int in kinds and bool not in kinds


def _field_type(cls: type, name: str) -> Any:
    """The type of field ``name`` of ``cls``, for the typed write-back (computed once per field)."""
    key = (cls, name)
    if key not in _FIELD_TYPES:
        _FIELD_TYPES[key] = _resolve_field_type(cls, name)
    return _FIELD_TYPES[key]


def _resolve_field_type(cls: type, name: str) -> Any:
    """Evaluates only the one annotation (typing.get_type_hints would evaluate every field of every
    base, which cost more than the rest of a first update); str when it cannot be resolved."""
    for owner in cls.__mro__:
        annotation = owner.__dict__.get("__annotations__", {}).get(name, MISSING)
        if annotation is not MISSING:
            break
    else:
        return str
    if isinstance(annotation, str):
        module = sys.modules.get(owner.__module__)
        try:
            annotation = eval(annotation, vars(module) if module else {}, {"Event": Event})
        except Exception:  # an unresolvable annotation only costs the typed write-back
            return str
    return type(None) if annotation is None else annotation


_GIVEN_BY_FACTORY = object()  # the parameter default of a field whose default comes from a factory


def _fast_init(cls: type) -> None:
    """Gives a kind an __init__ that stores only the fields given a value, leaving those at None to
    the class's defaults: building a control costs what it is given, not the many fields its kind
    has, and attributes() looks only at those. Children lists are always made."""
    params, lines, namespace = [], [], {"ControlList": ControlList, "_FACTORY": _GIVEN_BY_FACTORY}
    keyword_only = False
    given = [f for f in fields(cls) if f.init]
    for f in fields(cls):
        if not f.init and f.default_factory is not MISSING:
            namespace[f"_make_{f.name}"] = f.default_factory
            lines.append(f"d[{f.name!r}] = _make_{f.name}()")
    for f in [f for f in given if not f.kw_only] + [f for f in given if f.kw_only]:  # as the dataclass orders them
        if f.kw_only and not keyword_only:
            params.append("*")
            keyword_only = True
        if f.metadata.get("children"):
            params.append(f"{f.name}=None")
            lines.append(f"d[{f.name!r}] = ControlList(self, () if {f.name} is None else {f.name})")
        elif f.default_factory is not MISSING:
            namespace[f"_make_{f.name}"] = f.default_factory
            params.append(f"{f.name}=_FACTORY")
            lines.append(f"d[{f.name!r}] = _make_{f.name}() if {f.name} is _FACTORY else {f.name}")
        elif f.default is MISSING:
            params.append(f.name)
            lines.append(f"d[{f.name!r}] = {f.name}")
        elif f.default is None:
            params.append(f"{f.name}=None")
            lines.append(f"if {f.name} is not None: d[{f.name!r}] = {f.name}")
        else:  # a default other than None is sent like a value given
            namespace[f"_default_{f.name}"] = f.default
            params.append(f"{f.name}=_default_{f.name}")
            lines.append(f"d[{f.name!r}] = {f.name}")
    body = "\n    ".join(["d = self.__dict__", *lines, "self.__post_init__()"])
    exec(f"def __init__(self, {', '.join(params)}):\n    {body}\n", namespace)
    init: Any = namespace["__init__"]
    init.__qualname__ = f"{cls.__qualname__}.__init__"
    cls.__init__ = init  # type: ignore[misc]


@dataclass(eq=False, kw_only=True, repr=False)
class Control(CommonAttributes):
    """Base of every control kind. Equality is identity; a control lives in one place of one page."""

    KIND: ClassVar[str] = ""

    data: Any = local()

    def __setattr__(self, name: str, value: Any) -> None:
        if name[0] == "_":
            object.__setattr__(self, name, value)
            return
        known = _known_names(type(self))
        if known is not None and name not in known:
            # A misspelt attribute would otherwise be kept and never sent.
            raise AttributeError(f"{type(self).__name__} has no attribute {name!r}")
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
        for name, value in self.__dict__.items():  # fields left at their default are not in it
            if value is None:
                continue
            spec = s.attributes.get(name)
            if spec is None:
                gate = s.gates.get(name)
                if gate is not None:
                    out[gate] = "true"
                continue
            if spec[1]:
                out[spec[0]] = json_value(value)  # type: ignore[assignment]
            elif type(value) is bool and _takes_int_not_bool(type(self), name):
                out[spec[0]] = "1" if value else "0"  # expand=True: a flex factor of one
            else:
                out[spec[0]] = value if type(value) is str else wire_value(value)  # type: ignore[assignment]
        return out

    def child_controls(self) -> list[tuple["Control", Optional[str]]]:
        """The children in display order, each with its slot name (None for list children)."""
        s = schema(type(self))
        out: list[tuple[Control, Optional[str]]] = []
        for name, slot_name in s.slots:
            child = getattr(self, name)
            if child is not None:
                out.append((child, slot_name))
        names = _list_names(type(self))
        for name in s.child_lists:
            out.extend((c, names.get(name)) for c in getattr(self, name) if c is not None)
        return out

    def walk(self) -> Iterator["Control"]:
        yield self
        for child, _ in self.child_controls():
            yield from child.walk()

    def _event_entry(self, event: str) -> Optional[tuple[str, Callable[[Optional[str]], Any]]]:
        handlers = schema(type(self)).handlers
        return handlers.get(event) or handlers.get(snake_case(event))

    def handler_for(self, event: str) -> Handler:
        """The handler of an event, by the name the client sends ("tap_down", "onScroll")."""
        entry = self._event_entry(event)
        return getattr(self, entry[0]) if entry else None

    def event_for(self, name: str, data: Optional[str], page: "Page") -> Optional[tuple[Callable[[Event[Any]], Any], Event[Any]]]:
        """The handler of an event the client sent and the Event to call it with; None without one."""
        entry = self._event_entry(name)
        function = getattr(self, entry[0]) if entry else None
        if function is None:
            return None
        return function, ControlEvent(self, name, data, page, entry[1])  # type: ignore[index]

    def apply_attribute(self, attribute_name: str, text: Optional[str]) -> bool:
        """Applies an attribute written back by the client; False when the kind has no such field."""
        s = schema(type(self))
        name = s.by_attribute.get(attribute_name.lower())
        if name is None:
            return False
        object.__setattr__(self, name, from_wire(text, _field_type(type(self), name)))
        return True

    def update(self) -> None:
        """Sends what changed on this control's page (the whole page is compared)."""
        if self._page is not None:
            self._page.update()

    def _request(self, name: str, parameters: dict[str, Any]) -> None:
        """A one-shot request through the "method" attribute, sent at the next update; the client
        clears the attribute once done."""
        parameters = {k: v for k, v in parameters.items() if v is not None}
        self._requests = getattr(self, "_requests", 0) + 1  # a fresh text each time
        setattr(self, "method", json.dumps({"n": name, "p": parameters, "i": self._requests}, separators=(",", ":")))

    async def _invoke(self, name: str, arguments: dict[str, Any]) -> Optional[str]:
        """Invokes one of the control's methods on the client and returns its result text."""
        if self._page is None:
            raise RuntimeError("the control is not on a page")
        texts = {k: wire_value(v) for k, v in arguments.items() if v is not None}
        return await self._page.invoke_method(name, texts, control=self)  # type: ignore[arg-type]

    def __repr__(self) -> str:
        shown = ", ".join(f"{f.name}={getattr(self, f.name)!r}" for f in fields(self)
                          if getattr(self, f.name) not in (None, []))
        return f"{type(self).__name__}({shown})"


_Kind = typing.TypeVar("_Kind", bound=type)


@typing.dataclass_transform(eq_default=False)
def kind(name: str) -> Callable[[_Kind], _Kind]:
    """Class decorator: makes a Control subclass a dataclass and gives it its type name::

        @kind("divider")
        class Divider(Control):
            thickness: Optional[float] = None
            color: Optional[str] = None
    """
    def wrap(cls: _Kind) -> _Kind:
        cls.KIND = name  # type: ignore[attr-defined]
        if "__dataclass_fields__" not in cls.__dict__:  # not made a dataclass below this decorator
            # No generated __init__: _fast_init writes the one the kind uses.
            cls = typing.cast(_Kind, dataclass(eq=False, repr=False, init=False)(cls))
        _lazy_init(cls)
        return cls
    return wrap


def kind_dataclass(**options: Any) -> Callable[[_Kind], _Kind]:
    """``dataclass(**options)`` as the generated kinds use it at run time: a Control subclass gets no
    generated __init__ (compiling one per class was most of the package's import time) but the one
    _fast_init writes when its first control is made, and becomes a dataclass at the first look at its
    fields (that __init__ looks first); any other class is a plain dataclass."""
    def wrap(cls: _Kind) -> _Kind:
        if not issubclass(cls, Control):
            return typing.cast(_Kind, dataclass(**options)(cls))
        _deferred_dataclass.defer(cls, **{**options, "init": False})
        _lazy_init(cls)
        return typing.cast(_Kind, cls)
    return wrap


def _lazy_init(cls: type) -> None:
    """Writes the kind's __init__ (_fast_init) when the first control of the kind is made: an app
    pays at start-up only for the kinds it uses, not for the hundred-odd the package defines."""
    def __init__(self: Any, *args: Any, **kwargs: Any) -> None:
        if cls.__dict__.get("__init__") is __init__:
            _fast_init(cls)
        cls.__init__(self, *args, **kwargs)  # type: ignore[misc]

    __init__.__qualname__ = f"{cls.__qualname__}.__init__"
    cls.__init__ = __init__  # type: ignore[misc]


def __getattr__(name: str) -> Any:
    # The kinds and the named value sets were defined here before they were generated:
    # kelvane.controls.Text and kelvane.controls.MainAxisAlignment still work.
    from . import common, kinds
    for module in (kinds, common):
        if hasattr(module, name):
            return getattr(module, name)
    raise AttributeError(f"module {__name__!r} has no attribute {name!r}")
