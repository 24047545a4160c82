"""What a screen reader sees of a running program: its accessibility tree read over AT-SPI with
pyatspi, as Orca reads it, on the session bus this run has of its own (dbus-run-session).

A `Node` is a plain snapshot of one accessible object (role, name, description, states, value,
actions) with its children, so that a failing check can print the whole tree it looked at.
"""
from __future__ import annotations

import time
from dataclasses import dataclass, field
from typing import Callable, Iterator

import gi

gi.require_version("Atspi", "2.0")
gi.require_version("Gio", "2.0")
from gi.repository import Atspi, Gio, GLib  # noqa: E402
import pyatspi  # noqa: E402

TIMEOUT = 30.0

# A program that hangs or goes without leaving the bus must not cost each later question the
# bus's 25 s default: every question to an application gives up after 3 s.
Atspi.set_timeout(3000, 15000)
# Deep enough for every page the tests show; a deeper tree means an item cycle.
MAX_DEPTH = 60


def turn_on_accessibility() -> None:
    """Says on the bus that a screen reader runs, as Orca does at its start: programs that ask
    (Qt reads org.a11y.Status) then build their accessibility trees."""
    bus = Gio.bus_get_sync(Gio.BusType.SESSION, None)
    for name in ("IsEnabled", "ScreenReaderEnabled"):
        bus.call_sync("org.a11y.Bus", "/org/a11y/bus", "org.freedesktop.DBus.Properties", "Set",
                      GLib.Variant("(ssv)", ("org.a11y.Status", name, GLib.Variant("b", True))),
                      None, Gio.DBusCallFlags.NONE, 10_000, None)


@dataclass
class Node:
    role: str
    name: str
    description: str = ""
    states: frozenset[str] = frozenset()
    value: tuple[float, float, float, float] | None = None  # current, minimum, maximum, step
    text: str | None = None
    actions: tuple[str, ...] = ()
    children: list["Node"] = field(default_factory=list)
    source: object = field(default=None, repr=False, compare=False)  # the live Atspi object

    def walk(self) -> Iterator["Node"]:
        yield self
        for child in self.children:
            yield from child.walk()

    def find_all(self, test: Callable[["Node"], bool]) -> list["Node"]:
        return [node for node in self.walk() if test(node)]

    def find(self, role: str, name: str | None = None) -> "Node | None":
        found = self.find_all(lambda n: n.role == role and (name is None or n.name == name))
        return found[0] if found else None

    def outline(self, depth: int = 0) -> str:
        """The tree as a screen reader's outline: role 'name' [states] and the rest, indented."""
        parts = [f"{self.role} {self.name!r}"]
        if self.description:
            parts.append(f"description={self.description!r}")
        if self.value is not None:
            parts.append(f"value={self.value}")
        if self.text is not None and self.text != self.name:
            parts.append(f"text={self.text!r}")
        if self.actions:
            parts.append(f"actions={list(self.actions)}")
        parts.append("[" + " ".join(sorted(self.states)) + "]")
        lines = ["  " * depth + " ".join(parts)]
        lines += [child.outline(depth + 1) for child in self.children]
        return "\n".join(lines)


def _states(accessible) -> frozenset[str]:
    states = accessible.getState().getStates()
    return frozenset(pyatspi.stateToString(s).replace("_", " ") for s in states)


def snapshot(accessible, depth: int = 0) -> Node:
    """The node and everything below it, read now."""
    node = Node(role=accessible.getRoleName(), name=accessible.name or "",
                description=accessible.description or "", states=_states(accessible), source=accessible)
    interfaces = set(pyatspi.listInterfaces(accessible))
    if "Value" in interfaces:
        v = accessible.queryValue()
        node.value = (v.currentValue, v.minimumValue, v.maximumValue, v.minimumIncrement)
    if "Text" in interfaces:
        t = accessible.queryText()
        node.text = t.getText(0, -1)
    if "Action" in interfaces:
        a = accessible.queryAction()
        node.actions = tuple(a.getName(i) for i in range(a.nActions))
    if depth < MAX_DEPTH:
        for i in range(accessible.childCount):
            child = accessible.getChildAtIndex(i)
            if child is not None:
                node.children.append(snapshot(child, depth + 1))
    return node


def application(pid: int, timeout: float = TIMEOUT):
    """The program's application node on the desktop, once it has registered itself."""
    deadline = time.monotonic() + timeout
    while True:
        desktop = pyatspi.Registry.getDesktop(0)
        desktop.clear_cache()  # the list of applications as the registry has it now
        for i in range(desktop.childCount):
            app = desktop.getChildAtIndex(i)
            try:
                if app is not None and app.get_process_id() == pid:
                    # Read every property afresh: a cached name would hide a change.
                    app.set_cache_mask(Atspi.Cache.NONE)
                    return app
            except GLib.Error:
                continue  # an application leaving the bus meanwhile
        assert time.monotonic() < deadline, f"process {pid} never appeared on the accessibility bus"
        time.sleep(0.1)


def wait_for(read: Callable[[], Node], test: Callable[[Node], bool], what: str,
             timeout: float = TIMEOUT) -> Node:
    """Reads the tree until `test` holds of it (the program builds its items as messages arrive)."""
    deadline = time.monotonic() + timeout
    while True:
        tree = read()
        if test(tree):
            return tree
        assert time.monotonic() < deadline, f"{what} never showed; the tree:\n{tree.outline()}"
        time.sleep(0.1)


def press(node: Node, action: str) -> None:
    """Performs the node's action named `action`, as a screen reader's command does."""
    actions = node.source.queryAction()
    names = [actions.getName(i) for i in range(actions.nActions)]
    assert action in names, f"{node.role} {node.name!r} has no action {action!r}, only {names}"
    actions.doAction(names.index(action))
