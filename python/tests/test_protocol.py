import json
import socket
import struct

import pytest

from kelvane.protocol import FrameReader, ProtocolError, decode_message, encode_message, frame


def frames_of(*payloads: bytes) -> bytes:
    return b"".join(struct.pack(">I", len(p)) + p for p in payloads)


@pytest.mark.parametrize("chunk_sizes", [[1] * 14, [3, 3, 3, 3, 2], [10, 4], [14]])
def test_a_frame_split_anywhere_arrives_once_and_whole(chunk_sizes):
    data = frames_of(b"0123456789")
    reader, out, position = FrameReader(), [], 0
    for size in chunk_sizes:
        out += reader.feed(data[position:position + size])
        position += size
    assert out == [b"0123456789"]


def test_several_frames_in_one_chunk_keep_their_order_and_empty_frames_are_skipped():
    reader = FrameReader()
    assert reader.feed(frames_of(b"first", b"", b"second") + b"\x00\x00") == [b"first", b"second"]
    assert reader.feed(b"\x00\x03ab") == []
    assert reader.feed(b"c") == [b"abc"]


def test_non_ascii_text_is_sent_as_utf8_with_the_byte_count_in_the_header():
    data = frame(encode_message("updateControlProps", {"props": [{"i": "_1", "value": "héllo €"}]}))
    (length,) = struct.unpack(">I", data[:4])
    assert length == len(data) - 4
    assert "héllo €".encode("utf-8") in data[4:]
    assert json.loads(data[4:].decode("utf-8"))["action"] == "updateControlProps"


@pytest.mark.parametrize("data, reason", [
    (b"not json", "not JSON"),
    (b"[1, 2]", "not a JSON object"),
    (b'{"action": "dance", "payload": {}}', "unknown action"),
    (b'{"payload": {}}', "unknown action"),
])
def test_texts_that_are_not_envelopes_fail_to_decode(data, reason):
    with pytest.raises(ProtocolError, match=reason):
        decode_message(data)


def test_a_frame_that_is_not_utf8_falls_back_to_one_character_per_byte():
    message = decode_message(b'{"action": "pageEventFromWeb", "payload": {"eventData": "caf\xe9"}}')
    assert message.payload["eventData"] == "caf\u00e9"


def test_frames_cross_a_real_socket_pair_in_both_directions():
    left, right = socket.socketpair()
    with left, right:
        left.sendall(frame(encode_message("removeControl", {"ids": ["_3"]})) * 2)
        reader, received = FrameReader(), []
        while len(received) < 2:
            received += reader.feed(right.recv(7))  # small reads: frames arrive in pieces
        assert [decode_message(d).payload for d in received] == [{"ids": ["_3"]}] * 2
