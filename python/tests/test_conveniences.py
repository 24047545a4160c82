"""What app authors reach for: one control where a list is expected, misspelt attributes caught,
timers on the page's loop, and updates from other threads — against a fake client over a socket."""
import asyncio
import threading

import pytest

import kelvane as kv
from conftest import FakeClient, run, started


@pytest.mark.parametrize("make", [lambda c: kv.Column(c), lambda c: kv.Row(controls=c), lambda c: kv.Stack(c)])
def test_a_single_control_is_taken_where_a_list_is_expected(make):
    text = kv.Text("a")
    assert list(make(text).controls) == [text]


@pytest.mark.parametrize("control, attribute, text", [
    (kv.Container(expand=True), "expand", "1"),  # a flex factor of one, not the malformed "true"
    (kv.Container(expand=False), "expand", "0"),
    (kv.Text("a", expand=3), "expand", "3"),
    (kv.Checkbox(value=True), "value", "true"),  # a bool attribute keeps its text
])
def test_a_bool_given_for_an_integer_attribute_goes_as_a_number(control, attribute, text):
    assert control.attributes()[attribute] == text


def test_a_misspelt_attribute_raises_but_an_apps_own_subclass_keeps_its_own_names():
    text = kv.Text("a")
    with pytest.raises(AttributeError, match="valeu"):
        text.valeu = "b"  # type: ignore[attr-defined]
    text.value = "b"

    class Counter(kv.Text):
        pass
    counter = Counter("0")
    counter.count = 1  # type: ignore[attr-defined]
    assert counter.count == 1


def _app(started_page):
    def main(page: kv.Page):
        page.add(kv.Text("0", key="ticks"))
        started_page.append(page)
    return main


async def _connected(pages):
    server = await started(_app(pages))
    client = await FakeClient().connect(server.address)
    await client.register()
    return server, client


async def _next_value(client):
    action, payload = await client.receive()
    assert action == "updateControlProps", (action, payload)
    return payload["props"][0]["value"]


def test_an_interval_calls_again_and_again_until_cancelled_and_sends_each_change():
    pages = []

    async def scenario():
        server, client = await _connected(pages)
        page = pages[0]
        ticks = page.controls[0]

        def tick():
            ticks.value = str(int(ticks.value) + 1)
            if ticks.value == "3":
                timer.cancel()
        timer = page.set_interval(0.001, tick)
        assert [await _next_value(client) for _ in range(3)] == ["1", "2", "3"]
        assert not timer.active
        await asyncio.sleep(0.05)
        assert ticks.value == "3" and not client.inbox, "nothing after the cancel"
        await client.close()
        await server.close()
    run(scenario())


def test_a_timeout_calls_an_async_callback_once():
    pages = []

    async def scenario():
        server, client = await _connected(pages)
        ticks = pages[0].controls[0]

        async def later():
            await asyncio.sleep(0)
            ticks.value = "done"
        timer = pages[0].set_timeout(0.001, later)
        assert await _next_value(client) == "done"
        assert not timer.active
        with pytest.raises(ValueError):
            pages[0].set_interval(0, later)
        await client.close()
        await server.close()
    run(scenario())


def test_an_update_from_another_thread_is_sent_by_the_pages_loop():
    pages = []

    async def scenario():
        server, client = await _connected(pages)
        page = pages[0]
        ticks = page.controls[0]
        sent_from = []
        original = page._session.send

        def recording_send(*args):
            sent_from.append(threading.current_thread())
            original(*args)
        page._session.send = recording_send

        def worker():
            ticks.value = "from a thread"
            page.update()
        thread = threading.Thread(target=worker)
        thread.start()
        assert await _next_value(client) == "from a thread"
        thread.join()
        assert sent_from == [threading.main_thread()], "sent on the loop's thread, not the worker's"
        await client.close()
        await server.close()
    run(scenario())
