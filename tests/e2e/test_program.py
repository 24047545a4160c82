"""The real program with real Python apps: clicks reach the handlers and their changes come back,
client storage round trips, and the window survives the Python side restarting."""
import json
import os
import sys
import time
from pathlib import Path

from conftest import Program, free_port

COUNTER = '''
import kelvane as kv

def main(page):
    count = kv.Text("0", key="count")

    def add(e):
        count.value = str(int(count.value) + 1)

    page.add(count, kv.FilledButton("Add one", key="add", on_click=add))

kv.app(main)
'''

STORAGE = '''
import json
import kelvane as kv

async def main(page):
    result = kv.Text("waiting", key="result")
    page.add(result)
    page.update()
    await page.client_storage.set("e2e.value", {"n": 1, "words": ["a", "b"]})
    keys = await page.client_storage.get_keys("e2e.")
    value = await page.client_storage.get("e2e.value")
    removed = await page.client_storage.remove("e2e.value")
    gone = await page.client_storage.contains_key("e2e.value")
    result.value = json.dumps([keys, value, removed, gone])
    page.update()

kv.app(main)
'''

GREETING = '''
import kelvane as kv

def main(page):
    page.add(kv.Text("{greeting}", key="greeting"))

kv.app(main)
'''


def test_a_click_reaches_the_python_handler_and_its_change_is_drawn(started):
    app, program = started(COUNTER)
    assert program.shown_text("key=count") == "0"
    for expected in ("1", "2", "3"):
        program.send("watch key=count")
        program.click("key=add")
        program.expect("frame ")  # a frame was drawn after the change arrived
        assert program.shown_text("key=count") == expected


def test_client_storage_round_trip(started):
    app, program = started(STORAGE)
    program.wait_for_attribute("key=result", "value",
                               json.dumps([["e2e.value"], {"n": 1, "words": ["a", "b"]}, True, False]))


def test_the_window_reconnects_when_the_python_side_restarts(started, scratch, env):
    app, program = started(GREETING.replace("{greeting}", "first"))
    port = app.port  # the restarted app listens where the first one did
    assert program.attribute("key=greeting", "value") == "first"
    app.stop()
    from conftest import App
    second = App(GREETING.replace("{greeting}", "second"), scratch / "app", port, env)
    try:
        program.wait_for_attribute("key=greeting", "value", "second")
        assert program.process.poll() is None
    finally:
        second.stop()


def test_run_restarts_the_app_on_a_change_and_the_window_shows_the_new_tree(scratch, env):
    app_dir = scratch / "hello"
    app_dir.mkdir()
    (app_dir / "main.py").write_text(GREETING.replace("{greeting}", "v1"))
    runner = Program([sys.executable, "-m", "kelvane", "run", str(app_dir), "--port", str(free_port())],
                     dict(env, PYTHONPATH=os.environ["KELVANE_PYTHON_DIR"]))
    try:
        runner.expect("shown")
        assert runner.attribute("key=greeting", "value") == "v1"
        changed = app_dir / "main.new"
        changed.write_text(GREETING.replace("{greeting}", "v2"))
        stamp = time.time() + 2  # a later time stamp even on a file system with coarse ones
        os.utime(changed, (stamp, stamp))
        os.replace(changed, app_dir / "main.py")
        runner.wait_for_attribute("key=greeting", "value", "v2")
        assert "main.py changed; restarting the app" in runner.log()
    finally:
        runner.stop()


KEEPER = '''
import json
import kelvane as kv

KEYS = ["app/theme", "a\\\\b", " spaced ", "ключ"]

async def main(page):
    result = kv.Text("waiting", key="result")
    page.add(result)
    page.update()
    if "{mode}" == "write":
        for key in KEYS:
            await page.client_storage.set(key, {{"for": key}})
    found = [await page.client_storage.get(key) for key in KEYS]
    result.value = json.dumps([sorted(await page.client_storage.get_keys("")), found])
    page.update()

kv.app(main)
'''


def test_client_storage_keeps_awkward_keys_exactly_across_a_restart(started, scratch, env):
    keys = ["app/theme", "a\\b", " spaced ", "ключ"]
    expected = json.dumps([sorted(keys), [{"for": key} for key in keys]])
    app, program = started(KEEPER.format(mode="write"))
    program.wait_for_attribute("key=result", "value", expected)
    program.stop()
    app.stop()
    app, program = started(KEEPER.format(mode="read"))
    program.wait_for_attribute("key=result", "value", expected)


def test_a_canvas_reports_its_size_and_redraws_a_changed_shape(started):
    from pathlib import Path
    sketch = (Path(__file__).resolve().parents[2] / "examples" / "apps" / "sketch" / "main.py").read_text()
    app, program = started(sketch)
    # The "resize" event of the first frame reached the handler, whose change came back.
    program.wait_for_attribute("key=size", "value", "400 × 300")
    program.send("watch key=canvas")
    program.click("key=grow")
    program.expect("frame ")  # the canvas drew the grown sun
    assert program.attribute("key=sun_size", "value") == "Sun radius 40"
def test_a_tap_on_a_gesture_detector_reaches_python_with_its_typed_data(started):
    source = (Path(__file__).resolve().parents[2] / "examples" / "apps" / "gestures" / "main.py").read_text()
    app, program = started(source)
    assert program.attribute("key=status", "value") == "Tap or drag on the pad"
    program.click("key=pad")
    # The pad is 200 × 100: the click lands in its middle, by the mouse, and is a tap.
    program.wait_for_attribute("key=status", "value", "down by mouse at 100, 50 — tap")


def test_a_whole_session_over_websocket(started):
    # The same counter served over WebSocket: registration, a click's event, the change coming back.
    source = COUNTER.replace("kv.app(main)", 'kv.app(main, transport="websocket")')
    _app, program = started(source, scheme="http")
    assert program.attribute("key=count", "value") == "0"
    program.click("key=add")
    program.click("key=add")
    program.wait_for_attribute("key=count", "value", "2")
    assert program.shown_text("key=count") == "2"


CLOSER = '''
import kelvane as kv

def main(page):
    def close(e):
        page.window.close()

    page.add(kv.FilledButton("Close", key="close", on_click=close))

kv.app(main)
'''


def test_closing_the_window_ends_the_program(started):
    _app, program = started(CLOSER)
    program.click("key=close")
    # The last window closed: the program ends by itself, cleanly.
    assert program.process.wait(timeout=30) == 0, program.log()
