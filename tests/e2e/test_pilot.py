"""The app authors' test helper (kelvane.testing) against the real program: keys typed and pressed
reach the page's keyboard handler, screenshots are written, frames are waited for."""
import asyncio
import os
import sys

sys.path.insert(0, os.environ["KELVANE_PYTHON_DIR"])

import kelvane as kv  # noqa: E402
from kelvane.testing import PilotError, start  # noqa: E402


def keys_app(seen):
    def main(page: kv.Page) -> None:
        shown = kv.Text("none", key="last")

        def key_down(e: kv.Event[kv.KeyboardEvent]) -> None:
            seen.append((e.value.key, bool(e.value.ctrl), bool(e.value.shift)))
            shown.value = e.value.key
        page.on_keyboard_event = key_down
        page.add(shown, kv.FilledButton("Focus me", key="button"))
    return main


def test_typed_and_pressed_keys_reach_the_page_in_order(tmp_path):
    seen = []

    async def scenario():
        async with start(keys_app(seen)) as pilot:
            await pilot.type("button", "ab")
            await pilot.press("Ctrl+S")
            await pilot.press("Shift+Tab")
            await pilot.wait_for("last", "value", "Tab")
            await pilot.wait_for_frame()
            assert await pilot.shown_text("last") == "Tab"
            shot = await pilot.screenshot(tmp_path / "keys.png")
            assert shot.read_bytes()[:8] == b"\x89PNG\r\n\x1a\n"
            try:
                await pilot.click("no-such-key")
            except PilotError as e:
                assert "no such control" in str(e)
            else:
                raise AssertionError("a click on a missing control must fail")
            assert pilot.page is not None and pilot.page.controls[0].key == "last"
    asyncio.run(scenario())
    assert seen == [("A", False, False), ("B", False, False), ("S", True, False), ("Tab", False, True)]
