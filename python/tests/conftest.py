"""A fake client for the tests: a real socket speaking the length-prefixed frames, like the kelvane
program does, against a real server started in the test's event loop."""
from __future__ import annotations

import asyncio
import json
import sys
from pathlib import Path
from typing import Any, Optional

sys.path.insert(0, str(Path(__file__).resolve().parent.parent))

from kelvane.protocol import FrameReader, encode_message, frame  # noqa: E402
from kelvane.server import Server  # noqa: E402

TIMEOUT = 5.0


class FakeClient:
    def __init__(self) -> None:
        self.reader: Optional[asyncio.StreamReader] = None
        self.writer: Optional[asyncio.StreamWriter] = None
        self.frames = FrameReader()
        self.inbox: list[tuple[str, Any]] = []

    async def connect(self, address: str) -> "FakeClient":
        if address.startswith("tcp://"):
            host, port = address[len("tcp://"):].rsplit(":", 1)
            self.reader, self.writer = await asyncio.open_connection(host, int(port))
        else:
            self.reader, self.writer = await asyncio.open_unix_connection(address)
        return self

    async def send_raw(self, data: bytes) -> None:
        self.writer.write(data)
        await self.writer.drain()

    async def send(self, action: str, payload: Any) -> None:
        await self.send_raw(frame(encode_message(action, payload)))

    async def receive(self) -> tuple[str, Any]:
        while not self.inbox:
            chunk = await asyncio.wait_for(self.reader.read(65536), TIMEOUT)
            if not chunk:
                raise ConnectionError("server closed the connection")
            for data in self.frames.feed(chunk):
                message = json.loads(data.decode("utf-8"))
                self.inbox.append((message["action"], message["payload"]))
        return self.inbox.pop(0)

    async def register(self, session_id: str = "", **values: str) -> dict[str, Any]:
        payload = {"pageName": "", "pageRoute": "/", "pageWidth": "800.0", "pageHeight": "600.0",
                   "windowWidth": "", "windowHeight": "", "windowTop": "", "windowLeft": "",
                   "isPWA": "false", "isWeb": "false", "isDebug": "false", "platform": "linux",
                   "platformBrightness": "light", "media": "{}", "sessionId": session_id}
        payload.update(values)
        await self.send("registerWebClient", payload)
        action, response = await self.receive()
        assert action == "registerWebClient"
        return response

    async def event(self, target: str, name: str, data: Optional[str] = None) -> None:
        await self.send("pageEventFromWeb", {"eventTarget": target, "eventName": name, "eventData": data})

    async def close(self) -> None:
        self.writer.close()
        await self.writer.wait_closed()


def find(controls: dict[str, Any], **attributes: str) -> dict[str, Any]:
    """The one record of a registration tree whose attributes hold these values."""
    found = [r for r in controls.values() if all(r.get(k) == v for k, v in attributes.items())]
    assert len(found) == 1, (attributes, found)
    return found[0]


async def started(main: Any, unix_path: Optional[str] = None) -> Server:
    server = Server(main)
    if unix_path:
        await server.start_unix(unix_path)
    else:
        await server.start_tcp()
    return server


def run(coroutine: Any) -> Any:
    return asyncio.run(asyncio.wait_for(coroutine, 20))
