#!/usr/bin/env python3
"""A minimal app that speaks Kelvane's UI protocol directly (standard library only).

Usage: protocol_hello.py SOCKET_PATH   — then start `kelvane SOCKET_PATH`.
Shows a text and a button; each click counts up.
"""
import json
import os
import socket
import struct
import sys


def send(conn, action, payload):
    data = json.dumps({"action": action, "payload": payload}).encode("utf-8")
    conn.sendall(struct.pack(">I", len(data)) + data)


def frames(conn):
    buffer = b""
    while True:
        chunk = conn.recv(65536)
        if not chunk:
            return
        buffer += chunk
        while len(buffer) >= 4:
            (length,) = struct.unpack(">I", buffer[:4])
            if len(buffer) < 4 + length:
                break
            frame, buffer = buffer[4:4 + length], buffer[4 + length:]
            if length:
                yield json.loads(frame.decode("utf-8"))


def page_tree():
    return {
        "page": {"i": "page", "p": "", "t": "page", "c": ["view"], "title": "Hello from Python"},
        "view": {"i": "view", "p": "page", "t": "view", "c": ["greeting", "count", "button"],
                 "horizontalalignment": "center", "verticalalignment": "center"},
        "greeting": {"i": "greeting", "p": "view", "t": "text", "c": [], "value": "Hello, Kelvane!",
                     "size": "32", "weight": "bold", "color": "primary"},
        "count": {"i": "count", "p": "view", "t": "text", "c": [], "value": "Clicked 0 times"},
        "button": {"i": "button", "p": "view", "t": "filledbutton", "c": [], "text": "Click me"},
    }


def serve(conn):
    clicks = 0
    for message in frames(conn):
        action, payload = message["action"], message["payload"]
        if action == "registerWebClient":
            send(conn, "registerWebClient",
                 {"session": {"id": "hello", "controls": page_tree()}, "appInactive": False, "error": ""})
        elif action == "pageEventFromWeb" and payload["eventTarget"] == "button" and payload["eventName"] == "click":
            clicks += 1
            send(conn, "updateControlProps", {"props": [{"i": "count", "value": f"Clicked {clicks} times"}]})
        print(json.dumps(message), flush=True)


def main():
    path = sys.argv[1]
    if os.path.exists(path):
        os.unlink(path)
    server = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
    server.bind(path)
    server.listen(1)
    while True:
        conn, _ = server.accept()
        with conn:
            serve(conn)


if __name__ == "__main__":
    main()
