"""The Python side's spans in the program's timeline trace (``kelvane --trace FILE``).

When the program records a trace it names a file in ``KELVANE_TRACE`` (``python3 -m kelvane run --trace``
does the same for an app it starts); each finished span is appended to it as one Chrome trace event
per line, which the program takes into its trace when it writes it. Times are CLOCK_MONOTONIC, the
program's clock, so both sides line up. Off (the variable unset), ``span()`` returns one shared
do-nothing context manager.
"""
from __future__ import annotations

import contextlib
import json
import os
import threading
import time
from typing import IO, Any, ContextManager, Optional

ENV = "KELVANE_TRACE"

_lock = threading.Lock()
_file: Optional[IO[str]] = None
_named_threads: set[int] = set()
_OFF: ContextManager[None] = contextlib.nullcontext()


def _open() -> Optional[IO[str]]:
    path = os.environ.get(ENV)
    if not path:
        return None
    try:
        return open(path, "a", encoding="utf-8", buffering=1)  # a line at a time: a stopped app leaves whole lines
    except OSError:
        return None


_file = _open()


def enabled() -> bool:
    return _file is not None


def _write(event: dict[str, Any]) -> None:
    assert _file is not None
    thread = threading.get_native_id()
    event["pid"] = os.getpid()
    event["tid"] = thread
    with _lock:
        try:
            if thread not in _named_threads:
                _named_threads.add(thread)
                name = {"name": "thread_name", "ph": "M", "pid": event["pid"], "tid": thread,
                        "args": {"name": f"Python {threading.current_thread().name}"}}
                _file.write(json.dumps(name, separators=(",", ":")) + ",\n")
            _file.write(json.dumps(event, separators=(",", ":")) + ",\n")
        except (OSError, ValueError):
            pass  # a trace that cannot be written never stops the app


class _Span:
    __slots__ = ("name", "args", "start")

    def __init__(self, name: str, args: dict[str, Any]) -> None:
        self.name = name
        self.args = args
        self.start = 0

    def __enter__(self) -> "_Span":
        self.start = time.monotonic_ns()
        return self

    def __exit__(self, *_: object) -> None:
        complete(self.name, self.start, **self.args)


def complete(name: str, start_ns: int, **args: Any) -> None:
    """Records a span that started at ``start_ns`` (time.monotonic_ns()) and ends now."""
    if _file is None:
        return
    end = time.monotonic_ns()
    event: dict[str, Any] = {"name": name, "cat": "python", "ph": "X", "ts": start_ns / 1000,
                             "dur": (end - start_ns) / 1000}
    if args:
        event["args"] = args
    _write(event)


def span(name: str, **args: Any) -> ContextManager[Any]:
    """A span around a ``with`` block; ``args`` (small JSON values) show beside it."""
    if _file is None:
        return _OFF
    return _Span(name, args)
