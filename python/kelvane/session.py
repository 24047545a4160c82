"""One client's session: the page's control tree as last sent, the differences, events and methods."""
from __future__ import annotations

import asyncio
import bisect
import inspect
import itertools
import json
import logging
import os
from typing import Any, Callable, Optional

from . import _trace
from .controls import Control
from .events import Event
from .kinds import SnackBar, Text
from .page import MethodError, Page

log = logging.getLogger("kelvane")

Send = Callable[[str, Any], None]
FAILURE_BAR_MS = 10_000  # how long a handler's failure stays on screen

# Registration values that land on the page as if the client had written them back.
_REGISTRATION_ATTRIBUTES = {
    "pageRoute": "route", "pageWidth": "width", "pageHeight": "height",
    "windowWidth": "windowwidth", "windowHeight": "windowheight",
    "windowTop": "windowtop", "windowLeft": "windowleft",
    "platformBrightness": "platformbrightness", "media": "media",
}


def new_id() -> str:
    """A random id in the form of ``uuid.uuid4().hex``, without importing uuid (which imports
    platform and its regular expressions: about 10 ms at start)."""
    raw = bytearray(os.urandom(16))
    raw[6] = (raw[6] & 0x0F) | 0x40  # version 4
    raw[8] = (raw[8] & 0x3F) | 0x80  # the RFC 4122 variant
    return raw.hex()


def _kept_children(old: list[Control], new: list[Control]) -> set[Control]:
    """The children that stay where they are: the longest run of ``new`` that keeps the order of
    ``old``. Every other old child is removed, every other new child is added at its place."""
    position = {c: i for i, c in enumerate(old)}
    sequence = [c for c in new if c in position]
    tails: list[int] = []          # tails[k]: index into sequence ending the best run of length k+1
    previous: list[int] = [-1] * len(sequence)
    for i, c in enumerate(sequence):
        k = bisect.bisect_left([position[sequence[t]] for t in tails], position[c])
        previous[i] = tails[k - 1] if k else -1
        if k == len(tails):
            tails.append(i)
        else:
            tails[k] = i
    kept: set[Control] = set()
    i = tails[-1] if tails else -1
    while i != -1:
        kept.add(sequence[i])
        i = previous[i]
    return kept


def _running_loop() -> Optional[asyncio.AbstractEventLoop]:
    try:
        return asyncio.get_running_loop()
    except RuntimeError:
        return None


def describe(control: Control) -> str:
    """A control as people name it in a log line: its kind and key (else its id on the page)."""
    key = getattr(control, "key", None)
    return f"{type(control).__name__} {key!r}" if key else f"{type(control).__name__} {control._id or '(unsent)'}"


def _sent_id(control: Control) -> str:
    """The id of a control that has been sent (every control the differences visit)."""
    assert control._id is not None, "a control on the client has its id"
    return control._id


class Session:
    def __init__(self, session_id: str, page: Page, send: Optional[Send]) -> None:
        self.id = session_id
        self.page = page
        self.send: Optional[Send] = send
        self.controls: dict[str, Control] = {}
        self.registered = False  # the registration response carrying the tree went out
        self._ids = itertools.count(1)
        self._pending: dict[str, asyncio.Future[Optional[str]]] = {}
        self._tasks: set[asyncio.Task[Any]] = set()
        self.dirty: dict[Control, None] = {}  # controls changed since the last update, in order
        self._failure_bar: Optional[SnackBar] = None
        try:
            self.loop: Optional[asyncio.AbstractEventLoop] = asyncio.get_running_loop()
        except RuntimeError:
            self.loop = None  # made outside a loop (tests): updates run where they are called
        page._session = self

    # ---- registration ----

    def apply_registration(self, payload: dict[str, Any]) -> None:
        for key, attribute in _REGISTRATION_ATTRIBUTES.items():
            value = payload.get(key)
            if isinstance(value, str) and value != "":
                self.page.apply_attribute(attribute, value)
        if isinstance(payload.get("platform"), str):
            self.page.platform = payload["platform"]

    def registration_response(self) -> dict[str, Any]:
        """The whole tree as it is now; everything in it counts as sent."""
        for c in list(self.controls.values()):
            c._sent_children = []
        self.controls.clear()
        records: dict[str, Any] = {}
        for record in self._records(self.page, ""):
            records[record["i"]] = record
        self.dirty = {}
        self.registered = True
        return {"session": {"id": self.id, "controls": records}, "appInactive": False, "error": ""}

    # ---- sending the tree ----

    def _assign(self, control: Control) -> str:
        if control._id is None:
            control._id = "page" if isinstance(control, Page) and control is self.page else f"_{next(self._ids)}"
        existing = self.controls.get(control._id)
        if existing is not None and existing is not control:
            control._id = f"_{next(self._ids)}"  # a control of another page: give it an id of its own here
        self.controls[control._id] = control
        control._page = self.page
        return control._id

    def _records(self, control: Control, parent_id: str, at: Optional[int] = None,
                 slot_name: Optional[str] = None, out: Optional[list[dict[str, Any]]] = None) -> list[dict[str, Any]]:
        """Records of ``control`` and its whole subtree, parents first, and marks them sent."""
        out = [] if out is None else out
        control_id = self._assign(control)
        kids = control.child_controls()
        attributes = control.attributes()
        control._sent_attrs = attributes
        control._sent_children = [child for child, _ in kids]
        record: dict[str, Any] = dict(attributes)
        record.update(i=control_id, p=parent_id, t=control.KIND, c=[self._assign(child) for child, _ in kids])
        if slot_name is not None:
            record["n"] = slot_name
        if at is not None:
            record["at"] = str(at)
        out.append(record)
        for child, child_slot in kids:
            self._records(child, control_id, None, child_slot, out)
        return out

    def _mounted(self, control: Control) -> bool:
        return control._id is not None and self.controls.get(control._id) is control

    def _subtree(self, control: Control) -> list[Control]:
        """The control and its descendants as last sent."""
        out, stack = [], [control]
        while stack:
            c = stack.pop()
            out.append(c)
            stack.extend(c._sent_children)
        return out

    def changes(self) -> list[tuple[str, Any]]:
        """The messages that bring the client's tree up to date with the controls changed since the
        last update: removals (a control losing all its children is cleaned), then additions (one
        message per parent, "at" for inserts), then one attribute update. Costs what the change costs, not what the tree costs."""
        dirty = [c for c in self.dirty if self._mounted(c)]
        self.dirty = {}

        # Pass 1: the children each changed control lost, and everything below them.
        plans: list[tuple[Control, list[tuple[Control, Optional[str]]], set[Control]]] = []
        gone: set[Control] = set()
        for control in dirty:
            kids = control.child_controls()
            new = [child for child, _ in kids]
            if new == control._sent_children:
                continue
            kept = _kept_children(control._sent_children, new)
            plans.append((control, kids, kept))
            for child in control._sent_children:
                if child not in kept:
                    gone.update(self._subtree(child))

        # Pass 2: removals and additions, skipping controls that went away with an ancestor.
        removed: list[str] = []
        cleaned: list[str] = []
        adds: list[tuple[str, list[dict[str, Any]]]] = []
        added: set[Control] = set()
        for control, kids, kept in plans:
            if control in gone:
                continue
            if not kept and len(control._sent_children) > 1:
                cleaned.append(_sent_id(control))  # every child goes: one id instead of all of theirs
            else:
                removed.extend(_sent_id(c) for c in control._sent_children if c not in kept)
            current = [c for c in control._sent_children if c in kept]
            current.sort(key={c: i for i, (c, _) in enumerate(kids)}.__getitem__)
            for index, (child, slot_name) in enumerate(kids):
                if child in kept:
                    continue
                records = self._records(child, _sent_id(control), index if index < len(current) else None, slot_name)
                added.update(self.controls[r["i"]] for r in records)
                if adds and adds[-1][0] == control._id:
                    adds[-1][1].extend(records)
                else:
                    adds.append((_sent_id(control), records))
                current.insert(index, child)
            control._sent_children = [child for child, _ in kids]

        # Pass 3: forget what left the page for good (a moved control was sent again in pass 2).
        for control in gone - added:
            if self._mounted(control):
                del self.controls[_sent_id(control)]
            control._page = None
            control._sent_children = []

        # Pass 4: attribute changes of the controls that stayed.
        props: list[dict[str, Any]] = []
        for control in dirty:
            if control in gone or control in added:
                continue
            attributes = control.attributes()
            if attributes != control._sent_attrs:
                entry: dict[str, Any] = {"i": control._id}
                entry.update({k: v for k, v in attributes.items() if control._sent_attrs.get(k) != v})
                entry.update({k: "" for k in control._sent_attrs if k not in attributes})
                props.append(entry)
                control._sent_attrs = attributes

        messages: list[tuple[str, Any]] = []
        if removed:
            messages.append(("removeControl", {"ids": removed}))
        if cleaned:
            messages.append(("cleanControl", {"ids": cleaned}))
        messages.extend(("addPageControls", {"controls": records, "trimIDs": []}) for _, records in adds)
        if props:
            messages.append(("updateControlProps", {"props": props}))
        return messages

    def update(self) -> None:
        loop = self.loop
        if loop is not None and not loop.is_closed() and _running_loop() is not loop:
            # Another thread (or no loop at all): the update runs on the session's own loop,
            # which owns the connection and the sent state.
            loop.call_soon_threadsafe(self.update)
            return
        if self.send is None:
            return  # not connected: the next registration sends the whole tree
        if not self.registered:
            self.send("registerWebClient", self.registration_response())
            return
        with _trace.span("diff"):
            messages = self.changes()
        if not messages:
            return
        with _trace.span("send", messages=len(messages)):
            if len(messages) == 1:
                self.send(*messages[0])
            else:
                self.send("pageControlsBatch", [{"action": a, "payload": p} for a, p in messages])

    # ---- received messages ----

    def handle_event(self, payload: Any) -> None:
        if not isinstance(payload, dict):
            raise ValueError("payload is not an object")
        target, name, data = payload.get("eventTarget"), payload.get("eventName"), payload.get("eventData")
        if not isinstance(target, str) or not isinstance(name, str) or not (data is None or isinstance(data, str)):
            raise ValueError("eventTarget and eventName must be strings, eventData a string or null")
        if target == "page" and name == "invoke_method_result":
            self._method_result(data)
            return
        control = self.controls.get(target)
        if control is None:
            log.warning("kelvane: event %r for unknown control %r ignored", name, target)
            return
        found = control.event_for(name, data, self.page)
        if found is not None:
            with _trace.span("event", event=name, target=target):
                self.call_handler(*found)

    def handle_props(self, payload: Any) -> None:
        """Attribute changes made on the client: applied to the controls without being sent back."""
        if not isinstance(payload, dict) or not isinstance(payload.get("props"), list):
            raise ValueError('"props" must be a list')
        for entry in payload["props"]:
            if not isinstance(entry, dict) or not isinstance(entry.get("i"), str):
                raise ValueError('each props entry needs an "i" string')
            control = self.controls.get(entry["i"])
            if control is None:
                continue
            applied = []
            for attribute, value in entry.items():
                if attribute == "i":
                    continue
                if value is not None and not isinstance(value, str):
                    log.warning("kelvane: value of %r on %r is not a string; ignored", attribute, entry["i"])
                    continue
                if control.apply_attribute(attribute, value):
                    applied.append(attribute.lower())
            # The client has these values already: count them as sent, in the form we would send them.
            now = control.attributes()
            for attribute in applied:
                if attribute in now:
                    control._sent_attrs[attribute] = now[attribute]
                else:
                    control._sent_attrs.pop(attribute, None)

    def call_handler(self, function: Callable[[Event[Any]], Any], event: Event[Any]) -> None:
        try:
            with _trace.span("handler"):
                result = function(event)
        except Exception as error:
            what = f"the {event.name} handler of {describe(event.control)} failed"
            log.exception("kelvane: %s", what)
            self.show_failure(what, error)
            self.update()
            return
        if inspect.isawaitable(result):
            self.run_task(result)
        else:
            self.update()

    def show_failure(self, what: str, error: BaseException) -> None:
        """Shows a failure of the app's code in the window: a bar at the bottom saying what failed
        and why, closed by the user or after a while (the log has the whole traceback). A newer
        failure replaces the bar."""
        bar = SnackBar(Text(f"{what[:1].upper()}{what[1:]}: {type(error).__name__}: {error}", color="onErrorContainer"),
                       open=True, show_close_icon=True, duration=FAILURE_BAR_MS, bg_color="errorContainer",
                       close_icon_color="onErrorContainer", behavior="floating")
        overlay = self.page.overlay
        if self._failure_bar is not None and self._failure_bar in overlay:
            overlay.remove(self._failure_bar)
        overlay.append(bar)
        self._failure_bar = bar

    def run_task(self, coroutine: Any) -> "asyncio.Task[Any]":
        async def run() -> Any:
            try:
                return await coroutine
            except Exception as error:
                log.exception("kelvane: a task failed")
                self.show_failure("a task failed", error)
            finally:
                self.update()
        task = asyncio.get_running_loop().create_task(run())
        self._tasks.add(task)
        task.add_done_callback(self._tasks.discard)
        return task

    # ---- methods ----

    def _invoke(self, method_id: str, name: str, arguments: Optional[dict[str, str]], control_id: str) -> None:
        self.update()  # the method may concern a control that is not on the client yet
        if self.send is None:
            raise ConnectionError("the client is not connected")
        self.send("invokeMethod", {"methodId": method_id, "methodName": name, "controlId": control_id,
                                   "arguments": {k: str(v) for k, v in (arguments or {}).items()}})

    async def invoke_method(self, name: str, arguments: Optional[dict[str, str]], control: Optional[Control],
                            timeout: Optional[float]) -> Optional[str]:
        method_id = new_id()
        future: asyncio.Future[Optional[str]] = asyncio.get_running_loop().create_future()
        self._pending[method_id] = future
        try:
            self._invoke(method_id, name, arguments, control._id or "" if control else "")
            return await asyncio.wait_for(future, timeout)
        finally:
            self._pending.pop(method_id, None)

    def invoke_method_no_reply(self, name: str, arguments: Optional[dict[str, str]]) -> None:
        self._invoke(new_id(), name, arguments, "")

    def _method_result(self, data: Optional[str]) -> None:
        result = json.loads(data or "null")
        if not isinstance(result, dict) or not isinstance(result.get("method_id"), str):
            raise ValueError("invoke_method_result without a method_id")
        future = self._pending.get(result["method_id"])
        if future is None or future.done():
            if result.get("error"):
                log.warning("kelvane: method failed on the client: %s", result["error"])
            return
        if result.get("error") is not None:
            future.set_exception(MethodError(str(result["error"])))
        else:
            value = result.get("result")
            future.set_result(None if value is None else str(value))

    def disconnected(self) -> None:
        self.send = None
        for future in self._pending.values():
            if not future.done():
                future.set_exception(ConnectionError("the client disconnected"))
