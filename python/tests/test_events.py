"""Events reach the handlers of the generated kinds with their data decoded to the declared type,
handlers switch their events on with the declared attributes, and the package's modules import
one another without a circle."""
import ast
import json
from pathlib import Path

import pytest

import kelvane as kv
from kelvane.session import Session


@pytest.fixture
def session():
    page = kv.Page()
    sent = []
    s = Session("s", page, lambda action, payload: sent.append((action, payload)))
    s.sent = sent
    return s


@pytest.mark.parametrize("make, handler, name, data, value", [
    (kv.Container, "on_tap_down", "tap_down", '{"lx":1,"ly":2.5,"gx":10,"gy":20}', kv.TapEvent(1.0, 2.5, 10.0, 20.0)),
    (kv.Container, "on_hover", "hover", "false", False),
    (kv.Column, "on_scroll", "onScroll", '{"t":"update","p":40,"minse":0,"maxse":300,"vd":100,"sd":4}',
     kv.ScrollEvent(t="update", p=40.0, minse=0.0, maxse=300.0, vd=100.0, sd=4.0)),
    (kv.ReorderableListView, "on_reorder", "reorder", '{"old":0,"new":2}', kv.ReorderEvent(old=0, new=2)),
    (kv.CircleAvatar, "on_image_error", "imageError", "foreground", "foreground"),
    (kv.Text, "on_selection_change", "selection_change", None, None),
    (kv.ElevatedButton, "on_click", "click", None, None),
    (kv.Container, "on_animation_end", "animation_end", "container", "container"),
    (kv.FilePicker, "on_result", "result", '{"path":null,"files":[{"id":0,"name":"a.txt","path":"/d/a.txt","size":3}]}',
     kv.FilePickerResultEvent(path=None, files=[kv.FilePickerFile(id=0, name="a.txt", path="/d/a.txt", size=3)])),
    (kv.FilePicker, "on_upload", "upload", '{"file_name":"a.txt","progress":null,"error":"refused"}',
     kv.FilePickerUploadProgressEvent(file_name="a.txt", progress=None, error="refused")),
    (kv.ShakeDetector, "on_shake", "shake", None, None),
])
def test_a_handler_gets_the_event_data_decoded_to_its_declared_type(session, make, handler, name, data, value):
    got = []
    control = make(**{handler: got.append})
    session.page.controls.append(control)
    session.page.update()
    session.handle_event({"eventTarget": control.id, "eventName": name, "eventData": data})
    [event] = got
    assert (event.name, event.data, event.value) == (name, data, value)


def test_page_events_decode_nested_data_and_keep_the_raw_text(session):
    got = []
    session.page.on_media_change = got.append
    session.page.update()
    media = {"padding": {"top": 24, "right": 0, "bottom": 0, "left": 0}, "view_padding": {"top": 24}}
    session.handle_event({"eventTarget": "page", "eventName": "mediaChange", "eventData": json.dumps(media)})
    [event] = got
    assert event.value == kv.PageMedia(kv.Insets(24.0, 0.0, 0.0, 0.0), kv.Insets(top=24.0), None)
    assert event.json == media


def test_malformed_event_data_fails_in_the_handler_that_reads_it_and_the_session_goes_on(session, caplog):
    values = []
    box = kv.Container(on_tap_down=lambda e: values.append(e.value), on_hover=lambda e: values.append(e.value))
    session.page.controls.append(box)
    session.page.update()
    session.handle_event({"eventTarget": box.id, "eventName": "tap_down", "eventData": "[1, 2]"})
    session.handle_event({"eventTarget": box.id, "eventName": "hover", "eventData": "true"})
    assert values == [True] and "tap_down handler" in caplog.text


@pytest.mark.parametrize("control, attribute", [
    (kv.Page(on_keyboard_event=print), "onkeyboardevent"),
    (kv.View(on_confirm_pop=print), "onconfirmpop"),
    (kv.Container(on_tap_down=print), "ontapdown"),
    (kv.Column(on_scroll=print), "onscroll"),
    (kv.TextSpan("t", on_enter=print), "onenter"),
])
def test_a_handler_switches_on_its_event_with_the_declared_attribute(control, attribute):
    assert control.attributes()[attribute] == "true"


def test_declared_names_and_encodings_reach_the_wire():
    text = kv.Text("x", theme_style="titleLarge", tooltip="hi", col={"md": 6})
    assert text.attributes() == {"value": "x", "theme_style": "titleLarge", "tooltip": '"hi"', "col": '{"md":6}'}
    assert kv.Column(on_scroll_interval=50).attributes() == {"onscrollinterval": "50"}
    assert kv.ElevatedButton("go", on_click=print).attributes() == {"text": "go"}  # click is always sent


def test_a_control_method_is_invoked_on_that_control(session):
    import asyncio
    view = session.page.views[0]

    async def scenario():
        session.page.update()
        task = asyncio.ensure_future(view.confirm_pop(True))
        await asyncio.sleep(0)
        action, payload = session.sent[-1]
        session.handle_event({"eventTarget": "page", "eventName": "invoke_method_result",
                              "eventData": json.dumps({"method_id": payload["methodId"], "result": None, "error": None})})
        await task
        return action, payload
    action, payload = asyncio.run(scenario())
    assert action == "invokeMethod"
    assert (payload["methodName"], payload["controlId"], payload["arguments"]) == (
        "confirm_pop", view.id, {"shouldPop": "true"})


def test_the_package_modules_import_one_another_without_a_circle():
    package = Path(kv.__file__).parent
    imports = {}
    for path in package.glob("*.py"):
        tree = ast.parse(path.read_text())
        # Module-level imports only: those under TYPE_CHECKING and inside functions run later.
        imports[path.stem] = {node.module.split(".")[0] for node in tree.body
                              if isinstance(node, ast.ImportFrom) and node.level == 1 and node.module}
    imports.pop("__init__")

    def visit(module, trail):
        assert module not in trail, " -> ".join(trail + [module])
        for imported in imports.get(module, ()):
            visit(imported, trail + [module])
    for module in imports:
        visit(module, [])
