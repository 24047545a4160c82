"""Tests for apps, with the real program: the app is served in the test's own event loop, the kelvane
program shows it offscreen and a pilot works it through the program's test driver — real clicks and
key presses through the window, the values the client holds, what the screen shows::

    import asyncio
    from kelvane.testing import start
    from main import main          # the app under test

    def test_the_counter_counts():
        async def scenario():
            async with start(main) as pilot:
                await pilot.click("add")
                await pilot.wait_for("count", "value", "1")
                assert await pilot.shown_text("count") == "1"
        asyncio.run(scenario())

Controls are named by their ``key``. The program is ``$KELVANE_BIN``, else the one built in this
source tree; it runs offscreen (the software renderer) with its user folders in a scratch directory.
"""
from __future__ import annotations

import asyncio
import contextlib
import os
import tempfile
from pathlib import Path
from typing import AsyncIterator, Optional

from .page import Page
from .run import find_program
from .server import AppMain, Server

ANSWER = "kelvane-test: "
TIMEOUT = 10.0


class PilotError(AssertionError):
    """The program answered with an error, or not in time."""


class Pilot:
    """Works the app through the program's window. Every method waits for the program's answer."""

    def __init__(self, process: asyncio.subprocess.Process, server: Server) -> None:
        self._process = process
        self._server = server
        self._answers: asyncio.Queue[str] = asyncio.Queue()
        self._output: list[str] = []
        self._reader = asyncio.get_running_loop().create_task(self._read())

    @property
    def page(self) -> Optional[Page]:
        """The page of the program's session (None before it registered), to look at from the test."""
        sessions = list(self._server.sessions.values())
        return sessions[-1].page if sessions else None

    @property
    def output(self) -> str:
        """Everything the program printed so far."""
        return "".join(self._output)

    async def click(self, key: str) -> None:
        """A left click at the centre of the control."""
        await self._ask(f"click key={key}", "clicked ")

    async def hover(self, key: str) -> None:
        """Moves the pointer onto the centre of the control."""
        await self._ask(f"hover key={key}", "hovered ")

    async def leave(self) -> None:
        """Moves the pointer to the window's bottom-right corner (off whatever it hovered)."""
        await self._ask("leave", "left")

    async def long_press(self, key: str) -> None:
        """A left press at the centre of the control, held past every long-press delay, then released."""
        await self._ask(f"longpress key={key}", "longpressed ")

    async def scroll(self, key: str, dy: int) -> None:
        """Mouse-wheel notches at the centre of the control, one per 120 of ``dy``: down, or up when negative."""
        await self._ask(f"scroll key={key} {dy}", "scrolled ")

    async def resize(self, width: int, height: int) -> None:
        """Resizes the window."""
        await self._ask(f"resize {width} {height}", "resized ")

    async def type(self, key: str, text: str) -> None:
        """Clicks the control (to give it focus), then types ``text`` a key at a time."""
        await self.click(key)
        await self._ask(f"type {text}", "typed ")

    async def press(self, key_name: str) -> None:
        """One key by name: "Return", "Tab", "Shift+Tab", "Escape", "Ctrl+A", …"""
        await self._ask(f"key {key_name}", "pressed ")

    async def get(self, key: str, attribute: str) -> str:
        """The attribute's value on the client ("" when it has none)."""
        answer = await self._ask(f"get key={key} {attribute}", "attr ")
        parts = answer.split(" ", 3)
        return parts[3] if len(parts) > 3 else ""

    async def shown_text(self, key: str) -> str:
        """The text the control shows on screen (read from what is drawn, not from its attributes)."""
        answer = await self._ask(f"text key={key}", "text ")
        parts = answer.split(" ", 2)
        return parts[2] if len(parts) > 2 else ""

    async def wait_for(self, key: str, attribute: str, value: str, timeout: float = TIMEOUT) -> None:
        """Waits until the client holds ``value`` for the attribute (changes travel from the app's
        handler to the program asynchronously)."""
        deadline = asyncio.get_running_loop().time() + timeout
        while (current := await self.get(key, attribute)) != value:
            if asyncio.get_running_loop().time() > deadline:
                raise PilotError(f"{key}.{attribute} is {current!r}, not {value!r}, after {timeout} s")
            await asyncio.sleep(0.02)

    async def wait_for_frame(self) -> None:
        """Waits until the window has drawn its next frame."""
        await self._ask("frame", "frame")

    async def screenshot(self, path: str | Path) -> Path:
        """Saves what the window shows as a PNG file."""
        target = Path(path).resolve()
        await self._ask(f"screenshot {target}", "screenshot ")
        return target

    async def _ask(self, command: str, prefix: str) -> str:
        assert self._process.stdin is not None
        self._process.stdin.write((command + "\n").encode("utf-8"))
        await self._process.stdin.drain()
        return await self._expect(prefix)

    async def _expect(self, prefix: str, timeout: float = TIMEOUT) -> str:
        try:
            answer = await asyncio.wait_for(self._answers.get(), timeout)
        except asyncio.TimeoutError:
            raise PilotError(f"no answer {prefix!r} within {timeout} s; the program said:\n{self.output}") from None
        if not answer.startswith(prefix):
            raise PilotError(f"expected {prefix!r}, got {answer!r}")
        return answer

    async def _read(self) -> None:
        assert self._process.stdout is not None
        while line := await self._process.stdout.readline():
            text = line.decode("utf-8", "replace")
            self._output.append(text)
            start = text.find(ANSWER)
            if start >= 0:
                self._answers.put_nowait(text[start + len(ANSWER):].rstrip("\n"))

    async def _stop(self) -> None:
        if self._process.returncode is None:
            self._process.terminate()
            try:
                await asyncio.wait_for(self._process.wait(), 10)
            except asyncio.TimeoutError:
                self._process.kill()
                await self._process.wait()
        self._reader.cancel()


def _environment(home: Path) -> dict[str, str]:
    env = dict(os.environ, KELVANE_TEST_DRIVER="1", QT_QPA_PLATFORM="offscreen", QT_QUICK_BACKEND="software")
    for name, folder in (("HOME", "home"), ("XDG_CONFIG_HOME", "config"), ("XDG_DATA_HOME", "data"),
                         ("XDG_CACHE_HOME", "cache"), ("XDG_RUNTIME_DIR", "runtime")):
        (home / folder).mkdir(mode=0o700)
        env[name] = str(home / folder)
    for name in ("TROSK_HIDE_WINDOW_ON_START", "TROSK_HIDE_APP_ON_START", "TROSK_SERVER_UDS_PATH"):
        env.pop(name, None)
    return env


@contextlib.asynccontextmanager
async def start(main: AppMain, *, program: Optional[str] = None) -> AsyncIterator[Pilot]:
    """Serves ``main`` in this event loop, starts the program connected to it and yields a pilot
    once the app's page is on screen; stops both on the way out."""
    found = find_program(program)
    if found is None:
        raise PilotError("the kelvane program was not found: set $KELVANE_BIN or build it (scripts/build.sh)")
    server = Server(main)
    await server.start_tcp()
    with tempfile.TemporaryDirectory(prefix="kelvane-test-") as scratch:
        process = await asyncio.create_subprocess_exec(
            str(found), server.address, env=_environment(Path(scratch)), stdin=asyncio.subprocess.PIPE,
            stdout=asyncio.subprocess.PIPE, stderr=asyncio.subprocess.STDOUT)
        pilot = Pilot(process, server)
        try:
            await pilot._expect("shown")
            yield pilot
        finally:
            await pilot._stop()
            await server.close()
