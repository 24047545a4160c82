"""The example apps, served to the fake client: they build their page and answer clicks."""
import json
import runpy
from pathlib import Path

import pytest

from conftest import FakeClient, find, run, started

APPS = Path(__file__).resolve().parents[2] / "examples" / "apps"


def texts(controls):
    return [r["value"] for r in controls.values() if r["t"] == "text" and "value" in r]


async def answer(client, result):
    """Answers the next message, which must be a method invocation, with `result`."""
    action, payload = await client.receive()
    assert action == "invokeMethod"
    await client.event("page", "invoke_method_result",
                       json.dumps({"method_id": payload["methodId"], "result": result, "error": None}))
    return payload


def load(name):
    return runpy.run_path(str(APPS / name / "main.py"))["main"]  # not as __main__: nothing is served


def test_counter_counts():
    async def scenario():
        server = await started(load("counter"))
        client = await FakeClient().connect(server.address)
        controls = (await client.register())["session"]["controls"]
        count = find(controls, value="0")["i"]
        for button, expected in (("+1", "1"), ("+1", "2"), ("−1", "1"), ("Reset", "0")):
            await client.event(find(controls, text=button)["i"], "click")
            assert await client.receive() == ("updateControlProps", {"props": [{"i": count, "value": expected}]})
        await server.close()
    run(scenario())


def test_todo_form_adds_entries_first_and_removes_them():
    async def scenario():
        server = await started(load("todo_form"))
        client = await FakeClient().connect(server.address)
        controls = (await client.register())["session"]["controls"]
        await client.event(find(controls, text="Call")["i"], "click")
        action, payload = await client.receive()
        assert payload["props"][0]["value"] == "Call milk"
        await client.event(find(controls, text="Add")["i"], "click")
        action, payload = await client.receive()
        assert action == "addPageControls" and "at" not in payload["controls"][0]
        assert texts({r["i"]: r for r in payload["controls"]}) == ["1. Call milk"]
        await client.event(find(controls, text="Add")["i"], "click")
        action, second = await client.receive()
        assert second["controls"][0]["at"] == "0"
        done = find({r["i"]: r for r in second["controls"]}, text="Done")["i"]
        await client.event(done, "click")
        assert await client.receive() == ("removeControl", {"ids": [second["controls"][0]["i"]]})
        await server.close()
    run(scenario())


@pytest.mark.parametrize("saved, shown", [(None, "light"), ("dark", "dark")])
def test_theme_switch_restores_the_saved_mode_and_saves_a_change(saved, shown):
    async def scenario():
        server = await started(load("theme_switch"))
        client = await FakeClient().connect(server.address)
        controls = (await client.register())["session"]["controls"]
        assert controls["page"]["thememode"] == "light"
        asked = await answer(client, None if saved is None else json.dumps(json.dumps(saved)))
        assert (asked["methodName"], asked["arguments"]) == ("clientStorage:get", {"key": "theme_switch.mode"})
        if saved:
            action, payload = await client.receive()
            assert {"i": "page", "thememode": "dark"} in payload["props"]
        await client.event(find(controls, t="filledbutton")["i"], "click")
        action, payload = await client.receive()
        flipped = "light" if shown == "dark" else "dark"
        assert {"i": "page", "thememode": flipped} in payload["props"]
        stored = await answer(client, "true")
        assert stored["arguments"] == {"key": "theme_switch.mode", "value": json.dumps(flipped)}
        await server.close()
    run(scenario())


def test_the_demo_counts_keeps_notes_and_remembers_its_theme():
    from conftest import ClientTree
    demo = runpy.run_path(str(APPS.parent / "demo" / "main.py"))["main"]

    async def receive_into(client, tree):
        action, payload = await client.receive()
        tree.apply(action, payload)

    async def scenario():
        server = await started(demo)
        client = await FakeClient().connect(server.address)
        tree = ClientTree(await client.register())
        keyed = lambda key: find(tree.controls, key=key)
        assert (await answer(client, None))["arguments"] == {"key": "demo.theme_mode"}
        for key, expected in (("plus", "1"), ("plus", "2"), ("minus", "1"), ("reset", "0")):
            await client.event(keyed(key)["i"], "click")
            await receive_into(client, tree)
            assert keyed("count")["value"] == expected
        first_idea = keyed("next-note")["value"]
        for _ in range(2):
            await client.event(keyed("add-note")["i"], "click")
            await receive_into(client, tree)
        notes = tree.controls[keyed("notes")["i"]]["c"]
        assert len(notes) == 2 and keyed("summary")["value"] == "2 notes."
        assert texts({c: tree.controls[c] for c in tree.descendants(notes[1])}) == [f"1. {first_idea}"]
        done = find({c: tree.controls[c] for c in tree.descendants(notes[0])}, text="Done")["i"]
        await client.event(done, "click")
        await receive_into(client, tree)
        assert len(tree.controls[keyed("notes")["i"]]["c"]) == 1 and keyed("summary")["value"] == "1 note."
        await client.event(keyed("theme")["i"], "click")
        await receive_into(client, tree)
        assert tree.controls["page"]["thememode"] == "dark" and keyed("theme")["text"] == "Go light"
        stored = await answer(client, "true")
        assert stored["arguments"] == {"key": "demo.theme_mode", "value": json.dumps("dark")}
        await server.close()
    run(scenario())


def test_sketch_sends_its_shapes_shows_the_canvas_size_and_grows_the_sun():
    async def scenario():
        server = await started(load("sketch"))
        client = await FakeClient().connect(server.address)
        controls = (await client.register())["session"]["controls"]
        canvas = find(controls, t="canvas")
        assert canvas["onresize"] == "true"
        shapes = [controls[i]["t"] for i in canvas["c"]]
        assert shapes == ["fill", "circle", "rect", "line", "path", "arc", "text"]
        assert json.loads(find(controls, t="line")["paint"])["stroke_dash_pattern"] == [12, 6]
        await client.event(canvas["i"], "resize", json.dumps({"w": 400.0, "h": 300.0}))
        action, payload = await client.receive()
        assert payload["props"] == [{"i": find(controls, key="size")["i"], "value": "400 × 300"}]
        await client.event(find(controls, key="grow")["i"], "click")
        action, payload = await client.receive()
        assert {"i": find(controls, key="sun")["i"], "radius": "40"} in payload["props"]
        await server.close()
    run(scenario())


def test_buttons_say_what_they_sent():
    async def scenario():
        server = await started(load("buttons"))
        client = await FakeClient().connect(server.address)
        controls = (await client.register())["session"]["controls"]
        last = find(controls, value="Press something")["i"]
        await client.event(find(controls, text="Filled")["i"], "click")
        assert await client.receive() == ("updateControlProps", {"props": [{"i": last, "value": "filled"}]})
        segments = find(controls, t="segmentedbutton")["i"]
        await client.event(segments, "change", '["week"]')
        assert await client.receive() == ("updateControlProps", {"props": [{"i": last, "value": "segments ['week']"}]})
        await server.close()
    run(scenario())


def test_choices_read_the_written_back_values():
    async def scenario():
        server = await started(load("choices"))
        client = await FakeClient().connect(server.address)
        controls = (await client.register())["session"]["controls"]
        last = find(controls, value="Choose something")["i"]
        group = find(controls, t="radiogroup")
        assert group["value"] == "m" and find(controls, t="radio", value="l")["label"] == "Large"
        await client.send("updateControlProps", {"props": [{"i": group["i"], "value": "l"}]})
        await client.event(group["i"], "change", "l")
        action, payload = await client.receive()
        assert {"i": last, "value": "size l"} in payload["props"]
        summary = next(p for p in payload["props"] if p["i"] != last)["value"]
        assert "size=l" in summary and "wifi=True" in summary
        await server.close()
    run(scenario())
