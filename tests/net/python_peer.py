"""A small UI-protocol server for the integration test, standard library only.

Listens on the Unix-domain socket path given as the first argument and serves one client:
"first" sends a page with one button, answers its click with an update, then ends the
connection and exits; "second" checks the client's re-registration and sends the page again.
Every message it receives is printed as one JSON line, so the test can read what arrived.
"""

import json
import os
import socket
import struct
import sys


def recv_exact(conn, count):
    data = b""
    while len(data) < count:
        chunk = conn.recv(count - len(data))
        if not chunk:
            raise EOFError("client left")
        data += chunk
    return data


def receive(conn):
    (length,) = struct.unpack(">I", recv_exact(conn, 4))
    message = json.loads(recv_exact(conn, length).decode("utf-8"))
    print(json.dumps(message), flush=True)
    return message


def send(conn, action, payload):
    # Raw UTF-8, not \u escapes: the client must read non-ASCII text as it is.
    data = json.dumps({"action": action, "payload": payload}, ensure_ascii=False).encode("utf-8")
    conn.sendall(struct.pack(">I", len(data)) + data)


def page(session_id, text):
    return {
        "session": {
            "id": session_id,
            "controls": {
                "page": {"i": "page", "p": "", "t": "page", "c": ["_1"]},
                "_1": {"i": "_1", "p": "page", "t": "ElevatedButton", "c": [], "text": text},
            },
        },
        "appInactive": False,
        "error": "",
    }


def main():
    path, mode = sys.argv[1], sys.argv[2]
    if os.path.exists(path):
        os.unlink(path)
    server = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
    server.bind(path)
    server.listen(1)
    print(json.dumps({"listening": path}), flush=True)
    conn, _ = server.accept()
    registration = receive(conn)
    assert registration["action"] == "registerWebClient", registration
    if mode == "first":
        send(conn, "registerWebClient", page("py-session-1", "Tap me"))
        while True:
            event = receive(conn)
            payload = event["payload"]
            if event["action"] == "pageEventFromWeb" and payload["eventTarget"] == "_1":
                break
        send(conn, "updateControlProps", {"props": [{"i": "_1", "text": "Done \u2713 " + payload["eventName"]}]})
    else:
        sent_id = registration["payload"]["sessionId"]
        send(conn, "registerWebClient", page(sent_id, "Welcome back"))
        receive(conn)  # the client's next message proves the page arrived
    conn.close()
    server.close()
    os.unlink(path)


if __name__ == "__main__":
    main()
