"""Every control kind as a screen reader hears it: the table of kinds_table.py checked against the
real program's accessibility tree, and a screen reader's actions reaching the Python side."""
from __future__ import annotations

import os
import re
import time
from collections import defaultdict
from pathlib import Path

import pytest

import screen_reader
from kinds_table import CASES, Case

SOURCE_DIR = Path(os.environ.get("KELVANE_SOURCE_DIR", Path(__file__).resolve().parents[2]))
# How long a scene may take to show what its table expects before its differences count.
SETTLE_TIMEOUT = 15.0

# FIXME: a nested app's page sets the window's title to its own (none here), so this scene's frame
# keeps no name; the nested page should leave the host's window alone.
UNTITLED_SCENES = {"troskapp"}

SCENES: dict[str, list[Case]] = defaultdict(list)
for _case in CASES:
    SCENES[_case.scene].append(_case)


def cell_name(index: int) -> str:
    return f"cell {index}"


def scene_source(title: str, cases: list[Case]) -> str:
    """An app showing each case in a cell of its own (a node named "cell N" around it), or in the
    page's overlay."""
    lines = ["import kelvane as kv", "", "", "def main(page):", f"    page.title = {title!r}", "    cells = []"]
    for index, case in enumerate(cases):
        if case.overlay:
            lines.append(f"    page.overlay.append({case.control})")
        else:
            lines.append(f"    cells.append(kv.Semantics(kv.Container({case.control}, width=320), "
                         f"label={cell_name(index)!r}, container=True))")
    lines += ["    page.add(kv.Column(cells, spacing=2))", "", "", "kv.app(main)", ""]
    return "\n".join(lines)


def differences(frame: screen_reader.Node, cases: list[Case]) -> list[str]:
    """What the window's tree lacks of each case, one line a case that fails."""
    found = []
    for index, case in enumerate(cases):
        label = f"{case.kind} {case.control}"
        where = frame
        if not case.overlay:
            cell = frame.find_all(lambda n: n.name == cell_name(index))
            if not cell:
                found.append(f"{label}: its cell is not in the tree")
                continue
            where = cell[0]
        nodes = [n for n in where.walk() if n is not where]
        if heard := [f"{n.role} {n.name!r}" for n in nodes
                 if n.name in case.absent and (n.role, n.name) != (case.role, case.name)]:
            found.append(f"{label}: a reader hears {heard}, which should be left out")
            continue
        if case.role is None:
            if not case.overlay and nodes:
                found.append(f"{label}: expected no node, found {[f'{n.role} {n.name!r}' for n in nodes]}")
            continue
        candidates = [n for n in nodes if n.role == case.role and (not case.name or n.name == case.name)]
        if not candidates:
            found.append(f"{label}: no {case.role} {case.name!r} among {[f'{n.role} {n.name!r}' for n in nodes][:12]}")
            continue
        problems = [why for node in candidates if (why := mismatch(node, case))]
        if len(problems) == len(candidates):
            found.append(f"{label}: {problems[0]}")
    return found


def mismatch(node: screen_reader.Node, case: Case) -> str:
    """Why the node is not the one the case expects, or "" when it is."""
    if missing := [s for s in case.states if s not in node.states]:
        return f"states {sorted(node.states)} lack {missing}"
    if present := [s for s in case.unset if s in node.states]:
        return f"states {sorted(node.states)} should not have {present}"
    if case.description is not None and node.description != case.description:
        return f"description {node.description!r}, expected {case.description!r}"
    if case.value is not None and (node.value is None or any(
            abs(got - want) > 1e-6 for got, want in zip(node.value, case.value))):
        return f"value {node.value}, expected {case.value}"
    if case.text is not None and node.text != case.text:
        return f"text {node.text!r}, expected {case.text!r}"
    if missing := [a for a in case.actions if a not in node.actions]:
        return f"actions {list(node.actions)} lack {missing}"
    return ""


def registered_kinds() -> set[str]:
    """Every type name the control factory's tables register."""
    kinds = set()
    for source in (SOURCE_DIR / "src" / "ui").rglob("*_kinds.cpp"):
        kinds |= set(re.findall(r'emplace\("([a-z0-9]+)"', source.read_text()))
    return kinds


def test_every_registered_kind_has_a_line_in_the_table():
    assert registered_kinds() - {case.kind for case in CASES} == set()


@pytest.mark.parametrize("scene", sorted(SCENES))
def test_a_screen_reader_finds_each_kind_with_its_role_name_and_state(show, scene):
    cases = SCENES[scene]
    title = f"Scene {scene}"
    shown = show(scene_source(title, cases), None if scene in UNTITLED_SCENES else title)
    deadline = time.monotonic() + SETTLE_TIMEOUT
    while True:
        frame = shown.frame()
        found = differences(frame, cases)
        if not found or time.monotonic() > deadline:
            break
        time.sleep(0.2)
    assert not found, "\n".join(found) + "\n\nThe tree:\n" + frame.outline()


PRESSES = '''
import kelvane as kv


def main(page):
    page.title = "Presses"
    said = kv.Text("Nothing yet")

    def say(what):
        def handler(e):
            said.value = what
        return handler

    page.add(said,
             kv.FilledButton("Send", on_click=say("clicked")),
             kv.Checkbox("Agree", on_change=say("agree")),
             kv.Container(kv.Text("Box"), on_click=say("box")),
             kv.ListTile(kv.Text("Tile"), on_click=say("tile")),
             kv.Semantics(kv.Text("Node"), label="Node", button=True, on_click=say("node")),
             kv.IconButton("delete", tooltip="Bin it", on_click=say("icon")),
             kv.RadioGroup(kv.Row([kv.Radio("Tea", value="t"), kv.Radio("Coffee", value="c")]), value="t",
                           on_change=say("radio")),
             kv.Tabs([kv.Tab("Day", content=kv.Text("Today")), kv.Tab("Week", content=kv.Text("Later"))],
                     height=80, on_change=say("tab")))


kv.app(main)
'''


@pytest.mark.parametrize("role, name, action, said", [
    ("push button", "Send", "Press", "clicked"),
    ("check box", "Agree", "Toggle", "agree"),
    ("push button", "Box", "Press", "box"),
    ("list item", "Tile", "Press", "tile"),
    ("push button", "Node", "Press", "node"),
    ("push button", "Bin it", "Press", "icon"),
    ("radio button", "Coffee", "Toggle", "radio"),
    ("page tab", "Week", "Press", "tab"),
])
def test_a_screen_readers_action_reaches_the_python_handler(show, role, name, action, said):
    shown = show(PRESSES, "Presses")
    frame = shown.wait_for(lambda f: f.find(role, name) is not None, f"{role} {name!r}")
    screen_reader.press(frame.find(role, name), action)
    shown.wait_for(lambda f: f.find("label", said) is not None, f"the handler's answer {said!r}")


RETITLED = '''
import kelvane as kv


def main(page):
    page.title = "First title"

    def retitle(e):
        page.title = "Second title"

    page.add(kv.FilledButton("Retitle", on_click=retitle))


kv.app(main)
'''


def test_the_window_frame_is_named_by_the_pages_title_and_follows_it(show):
    shown = show(RETITLED, "First title")
    screen_reader.press(shown.frame().find("push button", "Retitle"), "Press")
    shown.wait_for(lambda f: f.name == "Second title", "the new title")


ANNOUNCING = '''
import kelvane as kv


def main(page):
    page.title = "Announcing"
    service = kv.SemanticsService()
    page.overlay.append(service)

    async def announce(e):
        await service.announce_message("Draft saved", False, "assertive")

    page.add(kv.FilledButton("Save", on_click=announce))


kv.app(main)
'''


def test_an_announcement_reaches_the_screen_reader_as_a_notification(show):
    shown = show(ANNOUNCING, "Announcing")
    screen_reader.press(shown.frame().find("push button", "Save"), "Press")
    shown.wait_for(lambda f: f.find("notification", "Draft saved") is not None, "the announcement")
