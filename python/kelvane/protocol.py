"""The wire: 4-byte big-endian length frames carrying {"action", "payload"} JSON texts."""
from __future__ import annotations

import json
import struct
from dataclasses import dataclass
from typing import Any

HEADER = struct.Struct(">I")

# Every action name the protocol knows, in its fixed order.
ACTIONS = (
    "registerWebClient",
    "pageEventFromWeb",
    "updateControlProps",
    "appBecomeActive",
    "appBecomeInactive",
    "sessionCrashed",
    "invokeMethod",
    "addPageControls",
    "replacePageControls",
    "pageControlsBatch",
    "appendControlProps",
    "cleanControl",
    "removeControl",
)


class ProtocolError(ValueError):
    """A received message that does not decode; it is dropped as a whole."""


@dataclass(frozen=True)
class Message:
    action: str
    payload: Any


def encode_message(action: str, payload: Any) -> bytes:
    """The JSON text of one envelope, UTF-8 encoded (non-ASCII characters sent raw)."""
    return json.dumps({"action": action, "payload": payload}, ensure_ascii=False,
                      separators=(",", ":")).encode("utf-8")


def frame(data: bytes) -> bytes:
    return HEADER.pack(len(data)) + data


class FrameReader:
    """Splits a byte stream into frames; keeps the leftover between chunks. A 0-length frame is skipped."""

    def __init__(self) -> None:
        self._buffer = bytearray()

    def feed(self, chunk: bytes) -> list[bytes]:
        self._buffer += chunk
        frames: list[bytes] = []
        while len(self._buffer) >= HEADER.size:
            (length,) = HEADER.unpack_from(self._buffer)
            end = HEADER.size + length
            if len(self._buffer) < end:
                break
            data = bytes(self._buffer[HEADER.size:end])
            del self._buffer[:end]
            if data:
                frames.append(data)
        return frames


def decode_message(data: bytes) -> Message:
    """Decodes one received frame; raises ProtocolError when it is not a valid envelope."""
    try:
        text = data.decode("utf-8")
    except UnicodeDecodeError:
        text = data.decode("latin-1")  # one character per byte, never a failure
    try:
        value = json.loads(text)
    except json.JSONDecodeError as e:
        raise ProtocolError(f"not JSON: {e}") from None
    if not isinstance(value, dict):
        raise ProtocolError("not a JSON object")
    action = value.get("action")
    if action not in ACTIONS:
        raise ProtocolError(f"unknown action {action!r}")
    return Message(action, value.get("payload"))


def excerpt(data: bytes | str, limit: int = 120) -> str:
    text = data.decode("utf-8", "replace") if isinstance(data, bytes) else data
    return text if len(text) <= limit else text[:limit] + "…"
