"""The server against a fake client over real sockets: registration, events, write-backs, methods."""
import asyncio
import json
import logging

import pytest

import kelvane as kv
from conftest import FakeClient, find, run, started


def counter_app(log=None):
    def main(page: kv.Page):
        count = kv.Text("0", key="count")

        def add(e: kv.Event):
            count.value = str(int(count.value) + 1)
            if log is not None:
                log.append((e.name, e.data))

        async def add_later(e: kv.Event):
            await asyncio.sleep(0)
            count.value = "async " + (e.data or "")

        def broken(e):
            raise RuntimeError("handler bug")

        page.title = "Counter"
        page.add(kv.Column([count, kv.FilledButton("+", key="add", on_click=add),
                            kv.FilledButton("later", key="later", on_click=add_later),
                            kv.FilledButton("broken", key="broken", on_click=broken)]))
    return main


@pytest.mark.parametrize("transport", ["tcp", "unix"])
def test_registration_answers_with_the_page_tree(tmp_path, transport):
    async def scenario():
        server = await started(counter_app(), str(tmp_path / "app.sock") if transport == "unix" else None)
        client = await FakeClient().connect(server.address)
        response = await client.register(pageWidth="1024.0", windowWidth="1200")
        controls = response["session"]["controls"]
        assert response["error"] == "" and response["appInactive"] is False
        page = controls["page"]
        assert page["t"] == "page" and page["p"] == "" and page["title"] == "Counter"
        view = controls[page["c"][0]]
        column = controls[view["c"][0]]
        assert [controls[i]["key"] for i in column["c"]] == ["count", "add", "later", "broken"]
        assert all(isinstance(v, str) for r in controls.values() for k, v in r.items() if k != "c")
        session = server.sessions[response["session"]["id"]]
        assert session.page.width == 1024.0 and session.page.window.width == 1200.0
        await client.close()
        await server.close()
    run(scenario())


def test_clicks_reach_sync_and_async_handlers_and_the_change_comes_back():
    log = []

    async def scenario():
        server = await started(counter_app(log))
        client = await FakeClient().connect(server.address)
        controls = (await client.register())["session"]["controls"]
        count, add, later = (find(controls, key=k)["i"] for k in ("count", "add", "later"))
        await client.event(add, "click")
        assert await client.receive() == ("updateControlProps", {"props": [{"i": count, "value": "1"}]})
        await client.event(add, "click", "data")
        assert await client.receive() == ("updateControlProps", {"props": [{"i": count, "value": "2"}]})
        await client.event(later, "click", "x")
        assert await client.receive() == ("updateControlProps", {"props": [{"i": count, "value": "async x"}]})
        assert log == [("click", None), ("click", "data")]
        await server.close()
    run(scenario())


def test_a_failing_handler_is_logged_and_the_session_goes_on(caplog):
    async def scenario():
        server = await started(counter_app())
        client = await FakeClient().connect(server.address)
        controls = (await client.register())["session"]["controls"]
        await client.event(find(controls, key="broken")["i"], "click")
        # The window shows what failed, in a bar above the page.
        action, payload = await client.receive()
        records = payload["controls"] if action == "addPageControls" else [
            r for m in payload for r in m["payload"].get("controls", [])]
        bar = next(r for r in records if r["t"] == "snackbar")
        message = next(r for r in records if r["t"] == "text" and r["p"] == bar["i"])["value"]
        assert bar["open"] == "true"
        assert message == "The click handler of FilledButton 'broken' failed: RuntimeError: handler bug"
        await client.event(find(controls, key="add")["i"], "click")
        action, payload = await client.receive()
        assert payload["props"][0]["value"] == "1"
        await server.close()
    with caplog.at_level(logging.ERROR, "kelvane"):
        run(scenario())
    assert "handler bug" in caplog.text and "the click handler of FilledButton 'broken' failed" in caplog.text


BAD_MESSAGES = [
    b"\xff\xfe not json",
    b"[]",
    b'{"action": "fly", "payload": {}}',
    b'{"action": "pageEventFromWeb", "payload": []}',
    b'{"action": "pageEventFromWeb", "payload": {"eventTarget": 5, "eventName": "click"}}',
    b'{"action": "pageEventFromWeb", "payload": {"eventTarget": "page", "eventName": "invoke_method_result",'
    b' "eventData": "not json"}}',
    b'{"action": "updateControlProps", "payload": {"props": "x"}}',
    b'{"action": "updateControlProps", "payload": {"props": [{"value": "no id"}]}}',
    b'{"action": "addPageControls", "payload": {"controls": [], "trimIDs": []}}',
]


def test_bad_messages_are_logged_and_ignored(caplog):
    async def scenario():
        server = await started(counter_app())
        client = await FakeClient().connect(server.address)
        controls = (await client.register())["session"]["controls"]
        for data in BAD_MESSAGES:
            await client.send_raw(len(data).to_bytes(4, "big") + data)
        await client.event("_999", "click")  # an unknown control
        await client.event(find(controls, key="add")["i"], "click")
        action, payload = await client.receive()  # the first answer is the good click's
        assert (action, payload["props"][0]["value"]) == ("updateControlProps", "1")
        await server.close()
    with caplog.at_level(logging.WARNING, "kelvane"):
        run(scenario())
    ignored = [r for r in caplog.records if "bad message" in r.getMessage()]
    assert len(ignored) == len(BAD_MESSAGES)
    assert "unknown control" in caplog.text


def test_messages_before_registration_are_ignored(caplog):
    async def scenario():
        server = await started(counter_app())
        client = await FakeClient().connect(server.address)
        await client.event("page", "resized", "{}")
        response = await client.register()
        assert response["error"] == ""
        await server.close()
    with caplog.at_level(logging.WARNING, "kelvane"):
        run(scenario())
    assert "before registration" in caplog.text


def test_write_backs_change_the_controls_and_are_not_sent_back():
    seen = []

    def main(page: kv.Page):
        text = kv.Text("typed", key="t")

        def on_route(e):
            seen.append((page.route, page.window.width, page.window.maximized, page.media, text.value))
            text.size = 30
        page.on_route_change = on_route
        page.add(text)

    async def scenario():
        server = await started(main)
        client = await FakeClient().connect(server.address)
        text = find((await client.register())["session"]["controls"], key="t")["i"]
        await client.send("updateControlProps", {"props": [
            {"i": "page", "route": "/settings", "windowwidth": "900.5", "windowmaximized": "true",
             "media": '{"padding": {"top": 1}}'},
            {"i": text, "value": "from the client"},
            {"i": "_404", "value": "ignored"}]})
        await client.event("page", "route_change", "/settings")
        # Only the handler's own change comes back, not the written-back values.
        assert await client.receive() == ("updateControlProps", {"props": [{"i": text, "size": "30"}]})
        assert seen == [("/settings", 900.5, True, {"padding": {"top": 1}}, "from the client")]
        await server.close()
    run(scenario())


def storage_client(store: dict):
    """Answers clientStorage and clipboard invocations the way the kelvane program does."""
    async def answer(client: FakeClient, count: int):
        for _ in range(count):
            action, payload = await client.receive()
            assert action == "invokeMethod" and payload["controlId"] == ""
            name, args = payload["methodName"], payload["arguments"]
            result, error = None, None
            if name == "clientStorage:set":
                store[args["key"]] = args["value"]
                result = "true"
            elif name == "clientStorage:get":
                result = json.dumps(store[args["key"]]) if args["key"] in store else None
            elif name == "clientStorage:getkeys":
                result = json.dumps([k for k in store if k.startswith(args["key_prefix"])])
            elif name == "getClipboard":
                error = "no clipboard here"
            data = json.dumps({"method_id": payload["methodId"], "result": result, "error": error})
            await client.event("page", "invoke_method_result", data)
    return answer


def test_page_methods_await_the_clients_results():
    store, results = {}, []

    def main(page: kv.Page):
        async def go(e):
            results.append(await page.client_storage.set("user.prefs", {"dark": True, "n": 3}))
            results.append(await page.client_storage.get("user.prefs"))
            results.append(await page.client_storage.get("missing"))
            results.append(await page.client_storage.get_keys("user."))
            with pytest.raises(kv.MethodError, match="no clipboard here"):
                await page.get_clipboard()
            results.append("done")
        page.add(kv.FilledButton("go", key="go", on_click=go))

    async def scenario():
        server = await started(main)
        client = await FakeClient().connect(server.address)
        go = find((await client.register())["session"]["controls"], key="go")["i"]
        await client.event(go, "click")
        await storage_client(store)(client, 5)
        while "done" not in results:
            await asyncio.sleep(0.01)
        await server.close()
    run(scenario())
    assert results == [True, {"dark": True, "n": 3}, None, ["user.prefs"], "done"]
    assert store == {"user.prefs": '{"dark": true, "n": 3}'}


def test_methods_without_an_answer_are_sent_with_string_arguments():
    def main(page: kv.Page):
        def go(e):
            page.set_clipboard("copied")
            page.launch_url("https://example.org", window_name="_blank")
            page.window.to_front()
            page.window.center()
        page.add(kv.FilledButton("go", key="go", on_click=go))

    async def scenario():
        server = await started(main)
        client = await FakeClient().connect(server.address)
        go = find((await client.register())["session"]["controls"], key="go")["i"]
        await client.event(go, "click")
        sent = [await client.receive() for _ in range(4)]
        assert [(a, p["methodName"], p["controlId"], p["arguments"]) for a, p in sent[:3]] == [
            ("invokeMethod", "setClipboard", "", {"data": "copied"}),
            ("invokeMethod", "launchUrl", "", {"url": "https://example.org", "web_window_name": "_blank"}),
            ("invokeMethod", "windowToFront", "", {})]
        assert sent[3] == ("updateControlProps", {"props": [{"i": "page", "windowcenter": "1"}]})
        await server.close()
    run(scenario())


def test_a_method_left_unanswered_when_the_client_goes_away_fails():
    outcome = []

    def main(page: kv.Page):
        async def go(e):
            try:
                await page.invoke_method("getClipboard")
            except ConnectionError as error:
                outcome.append(str(error))
        page.add(kv.FilledButton("go", key="go", on_click=go))

    async def scenario():
        server = await started(main)
        client = await FakeClient().connect(server.address)
        go = find((await client.register())["session"]["controls"], key="go")["i"]
        await client.event(go, "click")
        assert (await client.receive())[0] == "invokeMethod"
        await client.close()
        while not outcome:
            await asyncio.sleep(0.01)
        await server.close()
    run(scenario())
    assert outcome == ["the client disconnected"]


def test_a_client_registering_again_with_its_session_id_gets_its_current_tree_back():
    async def scenario():
        server = await started(counter_app())
        first = await FakeClient().connect(server.address)
        response = await first.register()
        controls = response["session"]["controls"]
        await first.event(find(controls, key="add")["i"], "click")
        await first.receive()
        await first.close()
        second = await FakeClient().connect(server.address)
        again = await second.register(response["session"]["id"])
        assert again["session"]["id"] == response["session"]["id"]
        assert again["session"]["controls"].keys() == controls.keys()
        assert find(again["session"]["controls"], key="count")["value"] == "1"
        fresh = await (await FakeClient().connect(server.address)).register("unknown")
        assert fresh["session"]["id"] != response["session"]["id"]
        assert find(fresh["session"]["controls"], key="count")["value"] == "0"
        await server.close()
    run(scenario())


@pytest.mark.parametrize("asynchronous", [False, True])
def test_a_failing_main_answers_the_registration_with_its_error(asynchronous):
    def main(page):
        raise ValueError("main is broken")

    async def amain(page):
        raise ValueError("main is broken")

    async def scenario():
        server = await started(amain if asynchronous else main)
        response = await (await FakeClient().connect(server.address)).register()
        assert response["session"] is None and "main is broken" in response["error"]
        # Where the app failed, not how the package called it.
        assert 'raise ValueError("main is broken")' in response["error"] and "test_server.py" in response["error"]
        assert "kelvane/server.py" not in response["error"]
        await server.close()
    run(scenario())


def test_a_long_running_async_main_sends_its_tree_at_its_first_update():
    async def main(page: kv.Page):
        clock = kv.Text("0", key="clock")
        page.add(clock)
        for tick in range(1, 3):
            await asyncio.sleep(0)
            clock.value = str(tick)
            page.update()
        await asyncio.Event().wait()

    async def scenario():
        server = await started(main)
        client = await FakeClient().connect(server.address)
        response = await client.register()
        clock = find(response["session"]["controls"], key="clock")
        assert clock["value"] == "0"
        assert await client.receive() == ("updateControlProps", {"props": [{"i": clock["i"], "value": "1"}]})
        assert await client.receive() == ("updateControlProps", {"props": [{"i": clock["i"], "value": "2"}]})
        await server.close()
    run(scenario())


def test_websocket_serving_registers_and_carries_events_both_ways():
    websockets = pytest.importorskip("websockets.client")
    log = []

    async def scenario():
        server = kv.Server(counter_app(log))
        await server.start_websocket()
        assert server.address.startswith("http://127.0.0.1:")
        async with websockets.connect("ws://" + server.address[len("http://"):] + "/ws") as ws:
            await ws.send(json.dumps({"action": "registerWebClient", "payload": {"pageRoute": "/", "sessionId": ""}}))
            response = json.loads(await ws.recv())
            assert response["action"] == "registerWebClient"
            controls = response["payload"]["session"]["controls"]
            add = find(controls, key="add")["i"]
            count = find(controls, key="count")["i"]
            for _ in range(2):
                await ws.send(json.dumps({"action": "pageEventFromWeb",
                                          "payload": {"eventTarget": add, "eventName": "click", "eventData": None}}))
            values = [json.loads(await ws.recv())["payload"]["props"] for _ in range(2)]
            assert values == [[{"i": count, "value": "1"}], [{"i": count, "value": "2"}]], "in order, one message each"
        await server.close()
        assert log == [("click", None), ("click", None)]
    run(scenario())
