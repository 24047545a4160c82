"""The counter, tested with the real program: clicks through the window, the value the client
holds, what the screen shows.

    KELVANE_BIN=build/src/runner/kelvane PYTHONPATH=python python3 -m pytest examples/apps/counter
"""
import asyncio

from kelvane.testing import start
from main import main


def test_the_buttons_count_up_down_and_reset() -> None:
    async def scenario() -> None:
        async with start(main) as pilot:
            for key, expected in (("plus", "1"), ("plus", "2"), ("minus", "1"), ("reset", "0"), ("minus", "-1")):
                await pilot.click(key)
                await pilot.wait_for("count", "value", expected)
            await pilot.wait_for_frame()
            assert await pilot.shown_text("count") == "-1"
    asyncio.run(scenario())
