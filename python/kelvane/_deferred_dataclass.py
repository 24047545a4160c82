"""Classes made dataclasses at the first look at their fields rather than where they are defined.

Processing a dataclass (its fields, their defaults, the checks of every annotation) costs about a
hundred microseconds, and the package defines some two hundred: the control kinds and the event
data. An app uses a few of them, so :func:`defer` leaves each class as it is declared, with a
stand-in for its fields that makes it the dataclass its declaration says the first time anything
looks (``dataclasses.fields``, ``is_dataclass``, a subclass made a dataclass, the class's own code
reading ``__dataclass_fields__``).
"""
from __future__ import annotations

import dataclasses
import threading
from typing import Any, Optional

_MAKING = threading.RLock()  # a class is made a dataclass once, whichever thread looks first
_FIELDS = "__dataclass_fields__"


class _PendingFields:
    """A class's ``__dataclass_fields__`` until the first look at it."""

    def __init__(self, owner: type, options: dict[str, Any]) -> None:
        self.owner = owner
        self.options = options

    def __get__(self, instance: Any, cls: Optional[type] = None) -> Any:
        owner = self.owner
        with _MAKING:
            if owner.__dict__.get(_FIELDS) is self:
                delattr(owner, _FIELDS)
                try:
                    dataclasses.dataclass(**self.options)(owner)
                except BaseException:
                    setattr(owner, _FIELDS, self)
                    raise
        return owner.__dict__[_FIELDS]


def defer(cls: type, **options: Any) -> None:
    """Makes ``cls`` the dataclass ``dataclass(**options)`` would, at the first look at its fields.
    Until then its class attributes are as declared (a ``field()`` is still a Field): code that
    makes instances must look at the fields first, as ``fields(cls)`` does."""
    setattr(cls, _FIELDS, _PendingFields(cls, options))
