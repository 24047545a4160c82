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


class ClientTree:
    """The client's copy of the tree, changed the way the kelvane program's reducer changes it;
    raises where the program would abandon a message."""

    def __init__(self, registration: dict[str, Any]) -> None:
        self.controls = {i: dict(r) for i, r in registration["session"]["controls"].items()}

    def apply(self, action: str, payload: Any) -> None:
        if action == "pageControlsBatch":
            for entry in payload:
                self.apply(entry["action"], entry["payload"])
        elif action == "addPageControls":
            first_parent = payload["controls"][0]["p"]
            for record in payload["controls"]:
                old = self.controls.get(record["i"])
                self.controls[record["i"]] = dict(record, c=list(old["c"]) if old else list(record["c"]))
                if record["p"] == first_parent and old is None:
                    siblings = self.controls[first_parent]["c"]
                    at = int(record.get("at", len(siblings)))
                    assert 0 <= at <= len(siblings), "position outside the parent's children"
                    siblings.insert(at, record["i"])
        elif action == "removeControl":
            for control_id in payload["ids"]:
                record = self.controls[control_id]
                for descendant in self.descendants(control_id):
                    del self.controls[descendant]
                del self.controls[control_id]
                parent = self.controls[record["p"]]
                parent["c"] = [c for c in parent["c"] if c != control_id]
        elif action == "cleanControl":
            for control_id in payload["ids"]:
                for descendant in self.descendants(control_id):
                    del self.controls[descendant]
                self.controls[control_id]["c"] = []
        elif action == "updateControlProps":
            for props in payload["props"]:
                record = self.controls.get(props["i"])
                for key, value in props.items():
                    if record is not None and key != "i":
                        if value in (None, ""):
                            record.pop(key, None)
                        else:
                            record[key] = value
        else:
            raise AssertionError(f"unexpected {action}")

    def descendants(self, control_id: str) -> list[str]:
        out = []
        for child in self.controls[control_id]["c"]:
            out += [child] + self.descendants(child)
        return out

    def shape(self, control_id: str = "page") -> Any:
        """The tree as nested (type, attributes, children), without ids and the "at" positions."""
        record = self.controls[control_id]
        attributes = {k: v for k, v in record.items() if k not in ("i", "p", "t", "c", "n", "at")}
        return (record["t"], attributes, [self.shape(c) for c in record["c"]])


def python_shape(control: Any) -> Any:
    """The same shape, from the Python controls."""
    return (control.KIND, control.attributes(), [python_shape(c) for c, _ in control.child_controls()])
