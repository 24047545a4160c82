"""Kelvane: desktop apps whose UI is described in Python and shown by the kelvane program."""
import time as _time

_import_started = _time.monotonic_ns()  # for the timeline trace's "import kelvane" span

from . import _deferred_ssl

_deferred_ssl.import_asyncio()  # before any module of the package imports asyncio

from . import _trace
from . import common as _common
from . import events as _events
from . import kinds as _kinds
from .common import *  # noqa: F401,F403  (the named value sets)
from .controls import Control, Handler, kind
from .event_data import *  # noqa: F401,F403  (the event data classes, named so type checkers see them)
from .events import *  # noqa: F401,F403  (Event and the event data classes)
from .kinds import *  # noqa: F401,F403  (one class per control kind, generated from their declarations)
from .data_table import DataTable
from .page import ClientStorage, MethodError, Page, Window
from .server import Server, app, serve
from .values import Alignment, Padding, Theme, ThemeMode, attribute, children, handler, local, slot

__all__ = [
    "Alignment", "ClientStorage", "Control", "Handler", "MethodError", "Padding", "Page", "Server", "Theme",
    "ThemeMode", "Window", "app", "attribute", "children", "handler", "kind", "local", "serve", "slot",
    *_kinds.__all__, *_events.__all__, *[n for n in _common.__all__ if n != "CommonAttributes"],
]
__version__ = "0.1.0"
_trace.complete("import kelvane", _import_started)
