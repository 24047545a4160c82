"""Events the client sends only on request, with the real program: for each, a control without a
handler sends nothing however it is worked, and setting the handler later switches the event on
(the package sends the attribute that asks for it) so the same input then reaches the handler.

"Nothing sent" is checked against a marker: an always-sent click that the client sends after the
input, over the same socket, so whatever the input caused would have arrived before it."""
import asyncio
import os
import sys
from dataclasses import dataclass
from typing import Any, Awaitable, Callable

import pytest

sys.path.insert(0, os.environ["KELVANE_PYTHON_DIR"])

import kelvane as kv  # noqa: E402
from kelvane.controls import schema  # noqa: E402
from kelvane.session import Session  # noqa: E402
from kelvane.testing import Pilot, start  # noqa: E402


@dataclass
class Case:
    target: Callable[[], kv.Control]  # the control under test, keyed "t" (None: the page)
    handler: str                      # its handler field
    event: str                        # the event name the client sends
    act: Callable[[Pilot], Awaitable[None]]


def box(**kw: Any) -> kv.Container:
    return kv.Container(key="t", width=160, height=80, bgcolor="blue", **kw)


async def hover_and_leave(p: Pilot) -> None:
    await p.hover("t")
    await p.leave()


async def wheel(p: Pilot) -> None:
    await p.scroll("t", 240)
    await p.scroll("t", -240)  # back, so the next turn scrolls again


async def key_a(p: Pilot) -> None:
    await p.press("A")


_sizes = iter(range(500, 5000, 40))


async def grow_window(p: Pilot) -> None:
    await p.resize(700, next(_sizes))  # a new size each time


def scrolling_column() -> kv.Column:
    return kv.Column([kv.Container(width=200, height=60, bgcolor="green") for _ in range(10)], key="t", height=120,
                     scroll="auto")


CASES = {
    "page keys": Case(lambda: None, "on_keyboard_event", "keyboard_event", key_a),
    "container hover": Case(box, "on_hover", "hover", hover_and_leave),
    "container long press": Case(box, "on_long_press", "long_press", lambda p: p.long_press("t")),
    "container click": Case(box, "on_click", "click", lambda p: p.click("t")),
    "container tap down": Case(box, "on_tap_down", "tap_down", lambda p: p.click("t")),
    "button long press": Case(lambda: kv.FilledButton("Hold", key="t"), "on_long_press", "long_press",
                              lambda p: p.long_press("t")),
    "button hover": Case(lambda: kv.FilledButton("Over", key="t"), "on_hover", "hover", hover_and_leave),
    "column scroll": Case(scrolling_column, "on_scroll", "onScroll", wheel),
    "gesture enter": Case(lambda: kv.GestureDetector(content=kv.Container(width=160, height=80, bgcolor="red"), key="t"),
                          "on_enter", "enter", hover_and_leave),
    "gesture exit": Case(lambda: kv.GestureDetector(content=kv.Container(width=160, height=80, bgcolor="red"), key="t"),
                         "on_exit", "exit", hover_and_leave),
    "gesture tap": Case(lambda: kv.GestureDetector(content=kv.Container(width=160, height=80, bgcolor="red"), key="t"),
                        "on_tap", "tap", lambda p: p.click("t")),
    # A canvas reports its size when asked to, and again as it changes.
    "canvas resize": Case(lambda: kv.Canvas(key="t", width=300, height=200), "on_resize", "resize", grow_window),
}


@pytest.mark.parametrize("case", CASES.values(), ids=CASES.keys())
def test_an_event_is_sent_only_while_a_handler_asks_for_it(case, monkeypatch):
    received: list[tuple[Any, str]] = []  # (control, event name), every event the client sent
    original = Session.handle_event

    def recording(self: Session, payload: Any) -> None:
        received.append((self.controls.get(payload.get("eventTarget")), payload.get("eventName")))
        original(self, payload)
    monkeypatch.setattr(Session, "handle_event", recording)

    handled: list[Any] = []
    parts: dict[str, kv.Control] = {}

    def main(page: kv.Page) -> None:
        target = case.target()
        parts["t"] = target if target is not None else page
        marker = kv.FilledButton("Marker", key="marker", on_click=lambda e: None)
        page.add(*(c for c in (target, marker) if c is not None))

    def seen(name: str) -> list[Any]:
        return [c for c, n in received if c is parts["t"] and n == name]

    async def until(condition: Callable[[], bool], what: str) -> None:
        for _ in range(500):
            if condition():
                return
            await asyncio.sleep(0.02)
        raise AssertionError(f"{what} never arrived; received {[(getattr(c, 'key', c), n) for c, n in received]}")

    async def gate_reached(pilot: Pilot, gate: str) -> None:
        """Waits until the client holds the attribute that asks for the event."""
        target = "page" if parts["t"] is pilot.page else "key=t"
        for _ in range(500):
            answer = await pilot._ask(f"get {target} {gate}", "attr ")
            if answer.split(" ", 3)[3:] == ["true"]:
                return
            await asyncio.sleep(0.02)
        raise AssertionError(f"{gate} never reached the client")

    async def scenario() -> None:
        async with start(main) as pilot:
            # No handler: the input causes nothing to be sent.
            await case.act(pilot)
            await pilot.click("marker")
            await until(lambda: any(n == "click" and getattr(c, "key", None) == "marker" for c, n in received),
                        "the marker")
            assert seen(case.event) == [], f"{case.event} was sent without a handler"

            # A handler set later switches the event on.
            setattr(parts["t"], case.handler, lambda e: handled.append(e))
            parts["t"].update()
            await gate_reached(pilot, schema(type(parts["t"])).gates[case.handler])
            await case.act(pilot)
            await until(lambda: bool(handled), f"{case.event} with a handler")
            assert seen(case.event), "the handler's event came from the control"
            assert all(e.control is parts["t"] for e in handled)
    asyncio.run(scenario())
