"""The page: root of the control tree, the window, page events and the page-level methods."""
from __future__ import annotations

import asyncio
import inspect
import json
import logging
import typing
from dataclasses import dataclass, field, fields
from typing import Any, Callable, Optional

from .controls import Control, kind
from .events import Event  # noqa: F401  (kelvane.page.Event was its first home)
from .kinds import Offstage, PageBase, View, WindowAttributes
from .values import from_wire, wire_value

if typing.TYPE_CHECKING:
    from .session import Session


class MethodError(RuntimeError):
    """The client answered a method invocation with an error."""


@dataclass(eq=False)
class Window(WindowAttributes):
    """The desktop window, as attributes of the page ("width" travels as "windowwidth").
    The client writes size, position and state back when they change."""

    def __setattr__(self, name: str, value: Any) -> None:
        object.__setattr__(self, name, value)
        page = self.__dict__.get("_page")
        if page is not None and name[0] != "_":
            page._changed()

    def __post_init__(self) -> None:
        self._page: Optional[Page] = None
        self._requests = 0

    def attributes(self) -> dict[str, str]:
        out = {}
        for f in fields(self):
            text = wire_value(getattr(self, f.name))
            if text is not None:
                out[f.metadata["wire"]] = text
        return out

    def apply_attribute(self, attribute: str, text: Optional[str]) -> bool:
        hints = typing.get_type_hints(type(self))
        for f in fields(self):
            if f.metadata["wire"] == attribute:
                object.__setattr__(self, f.name, from_wire(text, hints[f.name]))
                return True
        return False

    def _request(self, name: str) -> None:
        self._requests += 1  # a fresh text each time: the client acts on a changed value
        setattr(self, name, str(self._requests))
        if self._page is not None:
            self._page.update()

    def center(self) -> None:
        self._request("center_request")

    def close(self) -> None:
        self._request("close_request")

    def to_front(self) -> None:
        if self._page is not None:
            self._page.invoke_method_no_reply("windowToFront")


class Timer:
    """A callback the page calls later (``set_timeout``) or again and again (``set_interval``)."""

    def __init__(self, page: "Page", seconds: float, callback: Callable[[], Any], repeat: bool) -> None:
        if seconds < 0:
            raise ValueError("the delay must not be negative")
        self._page, self._seconds, self._callback, self._repeat = page, seconds, callback, repeat
        self._handle: Optional[asyncio.TimerHandle] = None
        self._cancelled = False
        self._schedule()

    @property
    def active(self) -> bool:
        return not self._cancelled

    def cancel(self) -> None:
        """Stops the timer; a call already running finishes."""
        self._cancelled = True
        if self._handle is not None:
            self._handle.cancel()

    def _schedule(self) -> None:
        session = self._page._session
        loop = session.loop if session is not None else None
        if loop is None:
            raise RuntimeError("the page is not connected")
        self._handle = loop.call_later(self._seconds, self._fire)

    def _fire(self) -> None:
        if self._cancelled:
            return
        if not self._repeat:
            self._cancelled = True
        else:
            self._schedule()  # the next call counts from this one, not from its end
        session = self._page._session
        try:
            result = self._callback()
        except Exception:
            logging.getLogger("kelvane").exception("kelvane: timer callback failed")
            self._page.update()
            return
        if inspect.isawaitable(result) and session is not None:
            session.run_task(result)
        else:
            self._page.update()


class ClientStorage:
    """Key-value storage kept by the client across runs. Values are anything JSON can hold."""

    def __init__(self, page: "Page") -> None:
        self._page = page

    async def _call(self, operation: str, **arguments: str) -> Any:
        result = await self._page.invoke_method("clientStorage:" + operation, arguments)
        return None if result is None else json.loads(result)

    async def set(self, key: str, value: Any) -> bool:
        return bool(await self._call("set", key=key, value=json.dumps(value, ensure_ascii=False)))

    async def get(self, key: str) -> Any:
        text = await self._call("get", key=key)
        return None if text is None else json.loads(text)

    async def contains_key(self, key: str) -> bool:
        return bool(await self._call("containskey", key=key))

    async def get_keys(self, prefix: str = "") -> list[str]:
        return list(await self._call("getkeys", key_prefix=prefix))

    async def remove(self, key: str) -> bool:
        return bool(await self._call("remove", key=key))

    async def clear(self) -> bool:
        return bool(await self._call("clear"))


@kind("page")
class Page(PageBase):
    """The root of one client's tree. Its views stack up; the client shows the last one.
    ``page.controls`` are the controls of the first view."""

    window: Window = field(default_factory=Window, kw_only=True, metadata={"local": True})

    def __post_init__(self) -> None:
        super().__post_init__()
        if not self.views:
            self.views.append(View())
        self.window._page = self
        self._session: Optional["Session"] = None
        self._client_storage = ClientStorage(self)

    @property
    def client_storage(self) -> ClientStorage:
        """Key-value storage the client keeps for this app across runs."""
        return self._client_storage

    # ---- the tree ----

    @property
    def controls(self) -> list[Control]:
        """The first view's controls."""
        return self.views[0].controls

    @property
    def overlay(self) -> list[Control]:
        """Controls above every view, and the services that draw nothing (FilePicker, HapticFeedback,
        ShakeDetector, SemanticsService)."""
        if self.offstage is None:
            self.offstage = Offstage()
        return typing.cast(Offstage, self.offstage).controls

    def add(self, *controls: Control) -> None:
        """Appends controls to the first view and sends the change."""
        self.controls.extend(controls)
        self.update()

    def update(self) -> None:
        """Sends every change made since the last update, as the smallest set of messages. Safe to
        call from any thread: from outside the page's event loop the update is handed to it."""
        if self._session is not None:
            self._session.update()

    def attributes(self) -> dict[str, str]:
        out = super().attributes()
        out.update(self.window.attributes())
        return out

    def apply_attribute(self, attribute: str, text: Optional[str]) -> bool:
        return self.window.apply_attribute(attribute.lower(), text) or super().apply_attribute(attribute, text)

    def get_control(self, control_id: str) -> Optional[Control]:
        return self._session.controls.get(control_id) if self._session else None

    # ---- tasks and methods ----

    def set_timeout(self, seconds: float, callback: Callable[[], Any]) -> Timer:
        """Calls ``callback`` (a function or a coroutine function) once after ``seconds`` on the page's
        event loop, then sends the changes it made. ``cancel()`` on the result stops it."""
        return Timer(self, seconds, callback, repeat=False)

    def set_interval(self, seconds: float, callback: Callable[[], Any]) -> Timer:
        """Calls ``callback`` every ``seconds`` on the page's event loop until the timer is
        cancelled, sending the changes after each call."""
        if seconds <= 0:
            raise ValueError("the interval must be positive")
        return Timer(self, seconds, callback, repeat=True)

    def run_task(self, coroutine: typing.Coroutine[Any, Any, Any]) -> "asyncio.Task[Any]":
        """Runs a coroutine on the page's event loop (for example from a sync handler);
        changes it makes are sent when it finishes."""
        if self._session is None:
            raise RuntimeError("the page is not connected")
        return self._session.run_task(coroutine)

    async def invoke_method(self, name: str, arguments: Optional[dict[str, str]] = None, *,
                            control: Optional[Control] = None, timeout: Optional[float] = 10.0) -> Optional[str]:
        """Invokes a page method (or ``control``'s method) on the client and returns its result text.
        Raises MethodError when the client reports an error, TimeoutError when it does not answer."""
        if self._session is None:
            raise RuntimeError("the page is not connected")
        return await self._session.invoke_method(name, arguments, control, timeout)

    def invoke_method_no_reply(self, name: str, arguments: Optional[dict[str, str]] = None) -> None:
        """Invokes a page method that has no answer (launchUrl, setClipboard, windowToFront)."""
        if self._session is not None:
            self._session.invoke_method_no_reply(name, arguments)

    def set_clipboard(self, text: str) -> None:
        self.invoke_method_no_reply("setClipboard", {"data": text})

    async def get_clipboard(self) -> Optional[str]:
        return await self.invoke_method("getClipboard")

    def launch_url(self, url: str, *, window_name: Optional[str] = None) -> None:
        arguments = {"url": url}
        if window_name is not None:
            arguments["web_window_name"] = window_name
        self.invoke_method_no_reply("launchUrl", arguments)

    async def can_launch_url(self, url: str) -> bool:
        return await self.invoke_method("canLaunchUrl", {"url": url}) == "true"
