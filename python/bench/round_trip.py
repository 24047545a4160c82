#!/usr/bin/python3
"""Prints the Python side's share of a click: from the click event leaving a client socket to the
handler's change arriving back, with the app in a process of its own (median and 99th percentile).

    /usr/bin/python3 python/bench/round_trip.py
"""
import json
import os
import socket
import statistics
import struct
import subprocess
import sys
import time
from pathlib import Path

PYTHON_DIR = Path(__file__).resolve().parent.parent
APP = """
import kelvane as kv
def main(page):
    count = kv.Text("0", key="count")
    def add(e):
        count.value = str(int(count.value) + 1)
    page.add(count, kv.FilledButton("+", key="add", on_click=add))
kv.app(main)
"""


def send(conn, action, payload):
    data = json.dumps({"action": action, "payload": payload}).encode()
    conn.sendall(struct.pack(">I", len(data)) + data)


def receive(conn):
    header = b""
    while len(header) < 4:
        header += conn.recv(4 - len(header))
    (length,) = struct.unpack(">I", header)
    data = b""
    while len(data) < length:
        data += conn.recv(length - len(data))
    return json.loads(data)


def main(clicks=2000):
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        port = s.getsockname()[1]
    env = dict(os.environ, PYTHONPATH=str(PYTHON_DIR), KELVANE_PORT=str(port))
    app = subprocess.Popen([sys.executable, "-c", APP], env=env, stdout=subprocess.PIPE, text=True)
    try:
        app.stdout.readline()  # listening
        conn = socket.create_connection(("127.0.0.1", port))
        conn.setsockopt(socket.IPPROTO_TCP, socket.TCP_NODELAY, 1)
        send(conn, "registerWebClient", {"pageRoute": "/", "sessionId": ""})
        controls = receive(conn)["payload"]["session"]["controls"]
        button = next(r["i"] for r in controls.values() if r.get("key") == "add")
        times = []
        for _ in range(clicks):
            start = time.perf_counter()
            send(conn, "pageEventFromWeb", {"eventTarget": button, "eventName": "click", "eventData": None})
            receive(conn)
            times.append(time.perf_counter() - start)
        times.sort()
        print(f"click round trip through the Python side, {clicks} clicks: "
              f"median {statistics.median(times) * 1e6:.0f} µs, p99 {times[int(len(times) * 0.99)] * 1e6:.0f} µs")
    finally:
        app.kill()
        app.wait()


if __name__ == "__main__":
    main()
