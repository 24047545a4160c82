"""Faults of the Python side with the real program: a handler that raises, a handler that blocks,
the Python side killed and started again, and a short soak of attribute updates."""
import os
import subprocess
import sys
from pathlib import Path

from conftest import Program

ROOT = Path(__file__).resolve().parents[2]

FAULTY = '''
import os, time
import kelvane as kv

def main(page):
    count = kv.Text("0", key="count")
    released = kv.Text("no", key="released")

    def add(e):
        count.value = str(int(count.value) + 1)

    def boom(e):
        raise ValueError("boom in a handler")

    def block(e):
        # Blocks the Python side until the test lets it go.
        while not os.path.exists(os.environ["RELEASE_FILE"]):
            time.sleep(0.01)
        released.value = "yes"

    page.add(count, released, kv.FilledButton("Add", key="add", on_click=add), kv.FilledButton("Boom", key="boom", on_click=boom),
             kv.FilledButton("Block", key="block", on_click=block), kv.TextField(key="field"))

kv.app(main)
'''


def start_app(source: str, directory: Path, env: dict) -> tuple[subprocess.Popen, int, Path]:
    """The app on a port it chose itself, its standard error kept in a file."""
    directory.mkdir(parents=True, exist_ok=True)
    (directory / "main.py").write_text(source)
    errors = directory / "stderr.txt"
    app = subprocess.Popen([sys.executable, str(directory / "main.py")], cwd=directory, env=env,
                           stdout=subprocess.PIPE, stderr=errors.open("w"), text=True)
    line = app.stdout.readline()
    assert line.startswith("kelvane: listening on"), line
    return app, int(line.strip().rsplit(":", 1)[1]), errors


def test_a_handler_that_raises_or_blocks_leaves_the_window_and_the_page_working(scratch, env):
    release = scratch / "release"
    app_env = dict(env, RELEASE_FILE=str(release))
    app_env.pop("KELVANE_PORT", None)
    app, port, errors = start_app(FAULTY, scratch / "app", app_env)
    program = Program([os.environ["KELVANE_BIN"], f"tcp://127.0.0.1:{port}"], env)
    try:
        program.expect("shown")

        # Raises: the package logs the traceback, and the page keeps answering.
        program.click("key=boom")
        program.click("key=add")
        program.wait_for_attribute("key=count", "value", "1")
        assert "Traceback" in errors.read_text() and "ValueError: boom in a handler" in errors.read_text()

        # Blocks: while the Python side is stuck, the window still answers, draws and takes typing.
        program.click("key=block")
        program.click("key=add")  # queued behind the blocked handler on the Python side
        program.send("frame")
        program.expect("frame")
        program.click("key=field")
        program.send("type typed while blocked")
        program.expect("typed ")
        program.wait_for_attribute("key=field", "value", "typed while blocked")
        assert program.attribute("key=count", "value") == "1", "nothing came back from the blocked side"
        release.write_text("go")
        program.wait_for_attribute("key=released", "value", "yes")
        program.wait_for_attribute("key=count", "value", "2")  # the add queued behind it
        assert program.process.poll() is None
    finally:
        program.stop()
        app.kill()
        app.wait()


def run_bench(script: str, *arguments: str) -> str:
    result = subprocess.run([sys.executable, str(ROOT / script), os.environ["KELVANE_BIN"], *arguments],
                            env=dict(os.environ, PYTHONPATH=os.environ["KELVANE_PYTHON_DIR"]),
                            capture_output=True, text=True, timeout=500)
    assert result.returncode == 0, result.stdout + result.stderr
    return result.stdout


def test_the_python_side_killed_and_started_again_finds_its_session_route_and_page():
    # Each restart re-registers with the last session id and the current route, and shows the page.
    output = run_bench("bench/restarts/restarts.py", "--restarts", "5")
    assert "5 restarts over socket" in output and "0 problems" in output, output
    output = run_bench("bench/restarts/restarts.py", "--restarts", "3", "--transport", "websocket")
    assert "3 restarts over websocket" in output and "0 problems" in output, output


def test_a_short_soak_ends_with_the_client_tree_equal_to_the_python_model():
    output = run_bench("bench/soak/soak.py", "--updates", "10000")
    assert "final tree equals the Python side's model" in output, output
