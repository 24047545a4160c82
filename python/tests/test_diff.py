"""page.update() sends exactly what changed since the last update."""
import json
import random

import pytest

import kelvane as kv
from conftest import ClientTree, python_shape
from kelvane.session import Session


class Fixture:
    def __init__(self):
        self.a, self.b, self.c = kv.Text("a"), kv.Text("b"), kv.Text("c")
        self.column = kv.Column([self.a, self.b, self.c])
        self.other = kv.Row()
        self.page = kv.Page()
        self.page.controls.extend([self.column, self.other])
        self.sent = []
        self.session = Session("s", self.page, lambda action, payload: self.sent.append((action, payload)))
        self.page.update()  # the registration response with the whole tree
        action, registration = self.sent.pop()
        assert action == "registerWebClient"
        self.client = ClientTree(registration)

    def ids(self, *controls):
        return [c.id for c in controls]

    def update(self):
        """Sends the changes, applies them to the client's copy and checks it matches the controls."""
        self.page.update()
        sent, self.sent = self.sent, []
        for action, payload in sent:
            self.client.apply(action, payload)
        assert self.client.shape() == python_shape(self.page)
        return sent


@pytest.fixture
def f():
    return Fixture()


def test_nothing_changed_sends_nothing(f):
    assert f.update() == []


def test_one_changed_attribute_sends_one_update_with_only_that_attribute(f):
    f.b.value = "B"
    f.b.size = 20
    assert f.update() == [("updateControlProps", {"props": [{"i": f.b.id, "value": "B", "size": "20"}]})]


def test_an_attribute_set_to_none_is_removed_with_an_empty_text(f):
    f.a.value = None
    assert f.update() == [("updateControlProps", {"props": [{"i": f.a.id, "value": ""}]})]


def test_appending_adds_the_control_without_a_position(f):
    d = kv.Text("d")
    f.column.controls.append(d)
    [(action, payload)] = f.update()
    assert action == "addPageControls"
    assert payload == {"controls": [{"i": d.id, "p": f.column.id, "t": "text", "c": [], "value": "d"}], "trimIDs": []}
    assert f.column.id and d.id not in (f.a.id, f.b.id, f.c.id)


@pytest.mark.parametrize("index", [0, 1, 2])
def test_inserting_before_the_end_carries_the_position(f, index):
    d = kv.Text("d")
    f.column.controls.insert(index, d)
    [(action, payload)] = f.update()
    assert action == "addPageControls"
    assert payload["controls"][0]["at"] == str(index)


def test_a_new_subtree_goes_in_one_message_parents_first_with_slot_names(f):
    button = kv.FilledButton("go")
    box = kv.Container(kv.Column([button]), bgcolor="primary")
    f.other.controls.append(box)
    [(action, payload)] = f.update()
    records = payload["controls"]
    assert action == "addPageControls"
    assert [r["t"] for r in records] == ["container", "column", "filledbutton"]
    assert records[0]["p"] == f.other.id and records[0]["c"] == [records[1]["i"]]
    assert records[1]["n"] == "content" and records[1]["c"] == [button.id]
    assert records[2]["p"] == records[1]["i"] and "n" not in records[2]


def test_removing_sends_only_the_removed_control(f):
    f.column.controls.remove(f.b)
    removed_id = f.b.id
    assert f.update() == [("removeControl", {"ids": [removed_id]})]
    assert f.page.get_control(removed_id) is None and f.b.page is None


def test_replacing_every_child_cleans_the_parent_instead_of_naming_each_child(f):
    f.column.controls = [kv.Text("new")]
    [(action, batch)] = f.update()
    assert [e["action"] for e in batch] == ["cleanControl", "addPageControls"]
    assert batch[0]["payload"] == {"ids": [f.column.id]}
    assert "at" not in batch[1]["payload"]["controls"][0]


def test_reordering_moves_as_few_controls_as_possible(f):
    f.column.controls[:] = [f.c, f.a, f.b]  # c moved to the front; a and b keep their order
    messages = f.update()
    assert [m[0] for m in messages] == ["pageControlsBatch"]
    batch = messages[0][1]
    assert [e["action"] for e in batch] == ["removeControl", "addPageControls"]
    assert batch[0]["payload"] == {"ids": [f.c.id]}
    assert [(r["i"], r["at"]) for r in batch[1]["payload"]["controls"]] == [(f.c.id, "0")]


def test_a_control_moved_to_another_parent_is_removed_before_it_is_added_there(f):
    f.column.controls.remove(f.a)
    f.other.controls.append(f.a)
    f.b.value = "changed"
    [(action, batch)] = f.update()
    assert action == "pageControlsBatch"
    assert [(e["action"], e["payload"].get("ids") or [r["i"] for r in e["payload"].get("controls", [])])
            for e in batch if e["action"] != "updateControlProps"] == [
        ("removeControl", [f.a.id]), ("addPageControls", [f.a.id])]
    assert batch[1]["payload"]["controls"][0]["p"] == f.other.id
    assert batch[2] == {"action": "updateControlProps", "payload": {"props": [{"i": f.b.id, "value": "changed"}]}}


def test_several_changes_go_in_one_batch_in_order_removals_additions_updates(f):
    f.column.controls.pop(0)
    f.column.controls.insert(1, kv.Text("x"))
    f.c.italic = True
    [(action, batch)] = f.update()
    assert action == "pageControlsBatch"
    assert [e["action"] for e in batch] == ["removeControl", "addPageControls", "updateControlProps"]
    assert batch[1]["payload"]["controls"][0]["at"] == "1"  # after b, before c


def test_handlers_set_the_attributes_that_switch_their_events_on(f):
    f.b.on_animation_end = lambda e: None
    button = kv.ElevatedButton("x", on_click=lambda e: None, on_long_press=lambda e: None)
    f.other.controls.append(button)
    [(action, batch)] = f.update()
    added, update = (e["payload"] for e in batch)
    assert added["controls"][0]["onlongpress"] == "true" and "onclick" not in added["controls"][0]
    assert update == {"props": [{"i": f.b.id, "onanimationend": "true"}]}


@pytest.mark.parametrize("value, text", [
    (True, "true"), (False, "false"), (12, "12"), (12.5, "12.5"), ("x", "x"),
    (kv.Padding.symmetric(horizontal=8), '{"l":8,"t":0,"r":8,"b":0}'),
    (kv.ThemeMode.DARK, "dark"),
    (kv.Theme(color_scheme_seed="teal"), '{"color_scheme_seed":"teal"}'),
])
def test_values_travel_as_texts(f, value, text):
    box = kv.Container()
    f.other.controls.append(box)
    f.update()
    box.padding = value
    assert f.update() == [("updateControlProps", {"props": [{"i": box.id, "padding": text}]})]


def test_window_attributes_travel_on_the_page(f):
    f.page.window.width = 640
    f.page.window.always_on_top = True
    f.page.title = "Hi"
    assert f.update() == [("updateControlProps", {"props": [
        {"i": "page", "title": "Hi", "windowwidth": "640", "windowalwaysontop": "true"}]})]


def test_a_kind_declared_in_a_few_lines_sends_its_fields_slots_and_gated_events(f):
    from typing import Optional

    @kv.kind("listtile")
    class Tile(kv.Control):
        title: Optional[kv.Control] = kv.slot("title", kw_only=False)
        content_padding: Optional[float] = None
        on_hover: kv.controls.Handler = kv.handler(gate=True)
        items: list[kv.Control] = kv.children()

    tile = Tile(kv.Text("t"), content_padding=4, on_hover=print, items=[kv.Text("x")])
    f.other.controls.append(tile)
    [(action, payload)] = f.update()
    top, title, item = payload["controls"]
    assert {k: top[k] for k in ("t", "contentpadding", "onhover")} == {
        "t": "listtile", "contentpadding": "4", "onhover": "true"}
    assert top["c"] == [title["i"], item["i"]] and title["n"] == "title" and "n" not in item
    assert tile.apply_attribute("contentPadding", "7.5") and tile.content_padding == 7.5


def test_a_kind_built_from_few_fields_keeps_the_meaning_of_its_defaults():
    from typing import Optional

    @kv.kind("chip")
    class Chip(kv.Control):
        label: str
        elevation: Optional[float] = 1.0
        items: list[kv.Control] = kv.children()

    chip = Chip("a", elevation=None)
    assert (chip.label, chip.elevation, Chip("b").elevation) == ("a", None, 1.0)
    assert chip.attributes() == {"label": "a"} and Chip("b").attributes() == {"label": "b", "elevation": "1.0"}
    assert isinstance(chip.items, kv.controls.ControlList) and chip.items is not Chip("c").items
    with pytest.raises(TypeError):
        Chip()


def test_changes_below_a_removed_control_are_not_sent(f):
    f.a.value = "edited"
    f.column.controls.remove(f.a)   # would fail on the client if sent after the column's removal
    f.page.controls.remove(f.column)
    column_id = f.column.id
    assert f.update() == [("removeControl", {"ids": [column_id]})]
    assert all(f.page.get_control(c.id) is None for c in (f.a, f.b, f.c))


def test_a_detached_control_changes_silently_and_comes_back_as_it_is_now(f):
    f.column.controls.remove(f.b)
    f.update()
    f.b.value = "while away"
    assert f.update() == []
    f.other.controls = [f.b]  # assigning a list counts like changing it in place
    [(action, payload)] = f.update()
    assert action == "addPageControls"
    assert [(r["p"], r["value"]) for r in payload["controls"]] == [(f.other.id, "while away")]


def test_list_changes_through_any_list_operation_are_seen(f):
    d, e = kv.Text("d"), kv.Text("e")
    operations = [
        lambda l: l.append(d), lambda l: l.pop(), lambda l: l.extend([d, e]), lambda l: l.__delitem__(slice(3, 5)),
        lambda l: l.insert(1, d), lambda l: l.remove(d), lambda l: l.reverse(), lambda l: l.sort(key=lambda c: c.value),
        lambda l: l.__setitem__(0, e), lambda l: l.__iadd__([d]), lambda l: l.clear(),
    ]
    for operation in operations:
        operation(f.column.controls)
        assert f.update(), operation  # the client's copy matches after each


def test_random_edits_keep_the_clients_copy_equal_to_the_controls(f):
    rng = random.Random(11)
    containers = [f.column, f.other]
    for step in range(400):
        parent = rng.choice(containers)
        mounted = [c for c in f.page.walk() if c.page is not None]
        choice = rng.random()
        if choice < 0.3:
            new = rng.choice([kv.Text(f"t{step}"), kv.Row([kv.Text(f"r{step}")]), kv.Column()])
            parent.controls.insert(rng.randint(0, len(parent.controls)), new)
            if isinstance(new, (kv.Row, kv.Column)):
                containers.append(new)
        elif choice < 0.45 and parent.controls:
            parent.controls.pop(rng.randrange(len(parent.controls)))
        elif choice < 0.6 and parent.controls:
            moving = parent.controls.pop(rng.randrange(len(parent.controls)))
            target = rng.choice(containers)
            if moving is not target and moving not in target.walk() and target not in moving.walk():
                target.controls.insert(rng.randint(0, len(target.controls)), moving)
        elif choice < 0.7:
            rng.shuffle(parent.controls)
        else:
            for control in rng.sample(mounted, min(3, len(mounted))):
                if isinstance(control, kv.Text):
                    control.value = rng.choice([None, f"v{step}", "x"])
                    control.italic = rng.choice([None, True])
        if rng.random() < 0.5:
            f.update()
    f.update()


def test_scroll_requests_are_sent_once_each_even_when_repeated(f):
    sent = []
    for _ in range(2):
        f.column.scroll_to(key="c", duration=200)
        [(action, payload)] = f.update()
        [entry] = payload["props"]
        sent.append(json.loads(entry["method"]))
        cleared = {"props": [{"i": f.column.id, "method": ""}]}  # the client clears it once done
        f.session.handle_props(cleared)
        f.client.apply("updateControlProps", cleared)
        assert f.column.method is None and f.update() == []
    assert [s["n"] for s in sent] == ["scroll_to"] * 2 and sent[0]["p"] == {"key": "c", "duration": 200}
    assert sent[0] != sent[1]
