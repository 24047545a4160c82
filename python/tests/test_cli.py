"""The command line: pack's layout and hash, the packed app serving, run's hot reload."""
import hashlib
import json
import os
import socket
import subprocess
import sys
import time
import zipfile
from pathlib import Path

import pytest

from conftest import FakeClient, find, run

PYTHON_DIR = Path(__file__).resolve().parent.parent

APP = '''
import kelvane as kv

def main(page: kv.Page):
    page.add(kv.Text("{greeting}", key="greeting"))

kv.app(main)
'''


def kelvane(*args, **kwargs):
    env = dict(os.environ, PYTHONPATH=str(PYTHON_DIR))
    return subprocess.run([sys.executable, "-m", "kelvane", *args], env=env, capture_output=True, text=True,
                          timeout=60, **kwargs)


@pytest.fixture
def app_dir(tmp_path):
    app = tmp_path / "My App"
    (app / "assets").mkdir(parents=True)
    (app / "main.py").write_text(APP.format(greeting="v1"))
    (app / "helpers.py").write_text("X = 1\n")
    (app / "assets" / "logo.svg").write_text("<svg/>")
    (app / "__pycache__").mkdir()
    (app / "__pycache__" / "stale.pyc").write_bytes(b"old")
    return app


def test_pack_writes_the_layout_the_program_reads(app_dir, tmp_path):
    result = kelvane("pack", str(app_dir), "-o", str(tmp_path / "out"))
    assert result.returncode == 0, result.stderr
    assert "pack: compiling" in result.stdout and "pack: wrote" in result.stdout
    app = tmp_path / "out" / "app"
    data = (app / "app.zip").read_bytes()
    assert (app / "app.zip.hash").read_text() == hashlib.sha256(data).hexdigest() + "\n"
    assert (app / "package_name").read_text() == "my_app\n"
    names = zipfile.ZipFile(app / "app.zip").namelist()
    assert {"main.pyc", "helpers.pyc", "assets/logo.svg", "kelvane/__init__.pyc", "kelvane/session.pyc"} <= set(names)
    assert not [n for n in names if n.endswith(".py") or "__pycache__" in n]


def test_a_one_file_app_is_packed_as_main_and_named_after_its_file(tmp_path):
    source = tmp_path / "Hello World.py"
    source.write_text(APP.format(greeting="hi"))
    (tmp_path / "unrelated.txt").write_text("not part of the app")
    result = kelvane("pack", str(source), "-o", str(tmp_path / "out"))
    assert result.returncode == 0, result.stderr
    app = tmp_path / "out" / "app"
    names = zipfile.ZipFile(app / "app.zip").namelist()
    assert "main.pyc" in names and not [n for n in names if "unrelated" in n or "Hello" in n]
    assert (app / "package_name").read_text() == "hello_world\n"
    assert kelvane("pack", str(tmp_path / "unrelated.txt"), "-o", str(tmp_path / "out")).returncode == 1


def test_version_is_printed():
    from kelvane import __version__
    result = kelvane("--version")
    assert result.returncode == 0 and result.stdout.strip() == f"kelvane {__version__}"


def test_packing_the_same_sources_again_gives_the_same_hash_and_a_change_a_new_one(app_dir, tmp_path):
    hashes = []
    for greeting in ("v1", "v1", "v2"):
        (app_dir / "main.py").write_text(APP.format(greeting=greeting))
        assert kelvane("pack", str(app_dir), "-o", str(tmp_path / "out"), "--package-name", "demo").returncode == 0
        hashes.append((tmp_path / "out" / "app" / "app.zip.hash").read_text())
    assert hashes[0] == hashes[1] != hashes[2]


@pytest.mark.parametrize("setup, message", [
    (lambda d: (d / "main.py").unlink(), "has no main.py"),
    (lambda d: (d / "main.py").write_text("def broken(:\n"), "main.py"),
])
def test_pack_refuses_an_app_it_cannot_pack(app_dir, tmp_path, setup, message):
    setup(app_dir)
    result = kelvane("pack", str(app_dir), "-o", str(tmp_path / "out"))
    assert result.returncode == 1 and message in result.stderr
    assert not (tmp_path / "out" / "app" / "app.zip").exists()


def test_the_packed_app_serves_on_the_unix_socket_it_is_given(app_dir, tmp_path):
    assert kelvane("pack", str(app_dir), "-o", str(tmp_path / "out")).returncode == 0
    unpacked = tmp_path / "unpacked"
    zipfile.ZipFile(tmp_path / "out" / "app" / "app.zip").extractall(unpacked)
    socket_path = str(tmp_path / "trosk_1.sock")
    # As the program's bootstrap does: the unpacked app is the current directory and main runs as a module.
    process = subprocess.Popen([sys.executable, "-c", "import runpy; runpy.run_module('main', run_name='__main__')"],
                               cwd=unpacked, env={"TROSK_SERVER_UDS_PATH": socket_path, "PATH": os.environ["PATH"]},
                               stdout=subprocess.PIPE, text=True)
    try:
        assert process.stdout.readline().strip() == f"kelvane: listening on {socket_path}"

        async def scenario():
            client = await FakeClient().connect(socket_path)
            controls = (await client.register())["session"]["controls"]
            assert find(controls, key="greeting")["value"] == "v1"
            await client.close()
        run(scenario())
        # Stopped as a service manager stops it: quietly, and the socket file goes with it.
        process.terminate()
        assert process.wait(timeout=10) == 0
        assert not os.path.exists(socket_path)
    finally:
        process.kill()
        process.wait()


FAKE_PROGRAM = r'''#!/usr/bin/python3
# Stands in for the kelvane program: connects to the address it is given, registers, logs each
# registration's texts, registers again whenever the connection drops; exits 7 after the second.
import json, socket, struct, sys, time
address = next(a for a in sys.argv[1:] if a.startswith("tcp://"))
host, port = address[len("tcp://"):].rsplit(":", 1)
log = open(sys.argv[0] + ".log", "a", buffering=1)
session = ""
def register():
    while True:
        try:
            conn = socket.create_connection((host, int(port)))
            data = json.dumps({"action": "registerWebClient", "payload": {"pageRoute": "/", "sessionId": session}})
            conn.sendall(struct.pack(">I", len(data)) + data.encode())
            buffer = b""
            while len(buffer) < 4 or len(buffer) < 4 + struct.unpack(">I", buffer[:4])[0]:
                chunk = conn.recv(65536)
                if not chunk:
                    raise ConnectionError("closed")
                buffer += chunk
            return conn, json.loads(buffer[4:])["payload"]
        except OSError:
            time.sleep(0.05)  # not listening yet, or going away: try again, as the program does
for registration in range(2):
    conn, response = register()
    session = response["session"]["id"]
    texts = [r["value"] for r in response["session"]["controls"].values() if r["t"] == "text"]
    log.write(json.dumps({"args": sys.argv[1:], "texts": texts}) + "\n")
    if registration == 0:
        try:
            while conn.recv(65536):
                pass  # until the app restarts
        except OSError:
            pass
sys.exit(7)
'''


def wait_for(condition, seconds=20.0):
    deadline = time.monotonic() + seconds
    while not condition():
        assert time.monotonic() < deadline, "timed out"
        time.sleep(0.05)


def test_run_restarts_the_app_on_a_change_while_the_program_stays(app_dir, tmp_path):
    program = tmp_path / "fake_kelvane"
    program.write_text(FAKE_PROGRAM)
    program.chmod(0o755)
    log = Path(str(program) + ".log")
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        port = s.getsockname()[1]
    env = dict(os.environ, PYTHONPATH=str(PYTHON_DIR), KELVANE_BIN=str(program))
    runner = subprocess.Popen([sys.executable, "-m", "kelvane", "run", str(app_dir), "--port", str(port), "--debug"],
                              env=env, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
    try:
        wait_for(lambda: log.exists() and log.read_text().count("\n") == 1)
        changed = app_dir / "main.new"
        changed.write_text(APP.format(greeting="v2"))
        stamp = time.time() + 2  # a later time stamp even on a file system with coarse ones
        os.utime(changed, (stamp, stamp))
        os.replace(changed, app_dir / "main.py")
        code = runner.wait(30)
        output = runner.stdout.read()
        assert code == 7, output  # the program's exit code ends run
    finally:
        runner.kill()
    entries = [json.loads(line) for line in log.read_text().splitlines()]
    assert [e["texts"] for e in entries] == [["v1"], ["v2"]]
    assert entries[0]["args"][:2] == ["--debug", f"tcp://127.0.0.1:{port}"]
    assert entries[0]["args"][3] == str(app_dir / "assets")  # after the PID file
    assert "main.py changed; restarting the app" in output


def test_run_shows_that_the_app_exited_until_a_change_starts_it_again(app_dir, tmp_path):
    program = tmp_path / "fake_kelvane"
    program.write_text(FAKE_PROGRAM)
    program.chmod(0o755)
    log = Path(str(program) + ".log")
    (app_dir / "main.py").write_text("import sys\nprint('config.toml is missing', file=sys.stderr)\nsys.exit(3)\n")
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        port = s.getsockname()[1]
    env = dict(os.environ, PYTHONPATH=str(PYTHON_DIR), KELVANE_BIN=str(program))
    runner = subprocess.Popen([sys.executable, "-m", "kelvane", "run", str(app_dir), "--port", str(port)],
                              env=env, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
    try:
        # The window gets a page in the app's place, saying how it ended.
        wait_for(lambda: log.exists() and log.read_text().count("\n") == 1)
        changed = app_dir / "main.new"
        changed.write_text(APP.format(greeting="back"))
        stamp = time.time() + 2
        os.utime(changed, (stamp, stamp))
        os.replace(changed, app_dir / "main.py")
        assert runner.wait(30) == 7
        assert "config.toml is missing" in runner.stdout.read(), "and still reach the terminal"
    finally:
        runner.kill()
    entries = [json.loads(line) for line in log.read_text().splitlines()]
    assert entries[0]["texts"][0] == "The app exited with code 3"
    assert entries[0]["texts"][2] == "config.toml is missing", "the app's last error lines are on the page"
    assert entries[1]["texts"] == ["back"], "the changed app replaces the stand-in"
