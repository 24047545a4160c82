"""Kelvane's packaged demo: a text and a button that counts clicks.

It speaks the UI protocol directly (standard library only): it listens on the Unix-domain socket
named by TROSK_SERVER_UDS_PATH, answers the client's registration with the page's control tree,
and answers each click with an update of the counter text. Each frame is a 4-byte big-endian
length followed by the UTF-8 JSON text {"action": ..., "payload": ...}.
"""
import json
import os
import socket
import struct

FRAME_HEADER = struct.Struct(">I")


def send(conn, action, payload):
    data = json.dumps({"action": action, "payload": payload}).encode("utf-8")
    conn.sendall(FRAME_HEADER.pack(len(data)) + data)


def receive_messages(conn):
    """Yields each received message until the client closes the connection."""
    buffer = b""
    while True:
        chunk = conn.recv(65536)
        if not chunk:
            return
        buffer += chunk
        while len(buffer) >= FRAME_HEADER.size:
            (length,) = FRAME_HEADER.unpack_from(buffer)
            if len(buffer) < FRAME_HEADER.size + length:
                break
            frame = buffer[FRAME_HEADER.size:FRAME_HEADER.size + length]
            buffer = buffer[FRAME_HEADER.size + length:]
            if frame:
                yield json.loads(frame.decode("utf-8"))


def clicks_text(clicks):
    return "You clicked the button once." if clicks == 1 else f"You clicked the button {clicks} times."


def page_tree(clicks):
    return {
        "page": {"i": "page", "p": "", "t": "page", "c": ["view"], "title": "Kelvane demo"},
        "view": {"i": "view", "p": "page", "t": "view", "c": ["greeting", "count", "button"],
                 "verticalalignment": "center", "horizontalalignment": "center", "spacing": "16"},
        "greeting": {"i": "greeting", "p": "view", "t": "text", "c": [],
                     "value": "Hello from Python!", "size": "28", "weight": "bold", "color": "primary"},
        "count": {"i": "count", "p": "view", "t": "text", "c": [], "value": clicks_text(clicks)},
        "button": {"i": "button", "p": "view", "t": "filledbutton", "c": [], "text": "Click me"},
    }


def serve(conn, state):
    for message in receive_messages(conn):
        action, payload = message.get("action"), message.get("payload") or {}
        if action == "registerWebClient":
            send(conn, "registerWebClient",
                 {"session": {"id": "demo", "controls": page_tree(state["clicks"])},
                  "appInactive": False, "error": ""})
        elif (action == "pageEventFromWeb" and payload.get("eventTarget") == "button"
              and payload.get("eventName") == "click"):
            state["clicks"] += 1
            send(conn, "updateControlProps",
                 {"props": [{"i": "count", "value": clicks_text(state["clicks"])}]})


def main():
    path = os.environ["TROSK_SERVER_UDS_PATH"]
    if os.path.exists(path):
        os.unlink(path)
    server = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
    server.bind(path)
    server.listen(1)
    state = {"clicks": 0}  # kept across reconnections of the client
    print("demo: listening on", path, flush=True)
    while True:
        conn, _ = server.accept()
        with conn:
            serve(conn, state)


if __name__ == "__main__":
    main()
