"""The frozen dataclass the event data classes use at run time: the same fields, equality, hash,
repr and immutability as ``dataclass(frozen=True)``, with shared methods instead of ones compiled
for each class, which made the event data most of the package's import time. Every field defaults
to None, as the generator writes them. Type checkers see the standard decorator."""
from __future__ import annotations

import dataclasses
import typing
from typing import Any, Callable, TypeVar

from . import _deferred_dataclass

_Shape = TypeVar("_Shape", bound=type)


def _values(self: Any) -> tuple[Any, ...]:
    return tuple(self.__dict__.get(name) for name in type(self).__dataclass_fields__)


def _init(self: Any, *args: Any, **kwargs: Any) -> None:
    names = type(self).__dataclass_fields__
    if len(args) > len(names):
        raise TypeError(f"{type(self).__name__}() takes {len(names)} positional arguments but {len(args)} were given")
    values = dict(zip(names, args))
    for name, value in kwargs.items():
        if name not in names:
            raise TypeError(f"{type(self).__name__}() got an unexpected keyword argument {name!r}")
        if name in values:
            raise TypeError(f"{type(self).__name__}() got multiple values for argument {name!r}")
        values[name] = value
    for name in names:
        object.__setattr__(self, name, values.get(name))


def _setattr(self: Any, name: str, value: Any) -> None:
    raise dataclasses.FrozenInstanceError(f"cannot assign to field {name!r}")


def _delattr(self: Any, name: str) -> None:
    raise dataclasses.FrozenInstanceError(f"cannot delete field {name!r}")


def _eq(self: Any, other: Any) -> Any:
    if other.__class__ is not self.__class__:
        return NotImplemented
    return _values(self) == _values(other)


def _hash(self: Any) -> int:
    return hash(_values(self))


def _repr(self: Any) -> str:
    shown = ", ".join(f"{name}={value!r}" for name, value in zip(type(self).__dataclass_fields__, _values(self)))
    return f"{type(self).__qualname__}({shown})"


def frozen_dataclass(**options: Any) -> Callable[[_Shape], _Shape]:
    """``dataclass(frozen=True)`` for the generated event data classes (``options`` as written there)."""
    def wrap(cls: _Shape) -> _Shape:
        _deferred_dataclass.defer(cls, init=False, repr=False, eq=False)  # _init looks at the fields first
        for name, method in (("__init__", _init), ("__setattr__", _setattr), ("__delattr__", _delattr),
                             ("__eq__", _eq), ("__hash__", _hash), ("__repr__", _repr)):
            setattr(cls, name, method)
        return cls
    return wrap
