"""The package type-checks strictly, and every example app type-checks against it (mypy as Debian
ships it; scripts/setup.sh installs it)."""
import os
import shutil
import subprocess
import sys
from pathlib import Path

import pytest

PYTHON_DIR = Path(__file__).resolve().parent.parent
EXAMPLES = sorted((PYTHON_DIR.parent / "examples").glob("**/main.py"))


def mypy(*args, cache):
    found = shutil.which("mypy")
    assert found, "mypy is missing: scripts/setup.sh installs it"
    env = dict(os.environ, MYPYPATH=str(PYTHON_DIR))
    return subprocess.run([found, "--cache-dir", str(cache), "--no-error-summary", *args], env=env,
                          capture_output=True, text=True, timeout=300)


@pytest.fixture(scope="module")
def cache(tmp_path_factory):
    return tmp_path_factory.mktemp("mypy_cache")


def test_the_package_passes_strict_type_checks(cache):
    result = mypy("--strict", str(PYTHON_DIR / "kelvane"), cache=cache)
    assert result.returncode == 0, result.stdout + result.stderr


@pytest.mark.parametrize("app", EXAMPLES, ids=[p.parent.name for p in EXAMPLES])
def test_an_example_type_checks_against_the_package(app, cache):
    result = mypy(str(app), cache=cache)
    assert result.returncode == 0, result.stdout + result.stderr


# A handler's event names its control by the control's own class: e.control.value is the slider's
# value, a handler written for another kind is refused, and one taking the plain Event still fits.
HANDLER_CASES = {
    "the control's own fields": ("""
import kelvane as kv
def main(page: kv.Page) -> None:
    def moved(e: kv.ControlEvent[kv.Slider, float]) -> None:
        print(e.value + 1, e.control.divisions)
    s = kv.Slider(on_change_end=moved)
    s.on_change_start = lambda e: print((e.control.value or 0) + e.value)
    t = kv.TextField(on_change=lambda e: print(e.control.value.upper() if e.control.value else ""))
    c = kv.Column(on_scroll=lambda e: print(e.control.spacing, e.value.p))
    page.on_keyboard_event = lambda e: print(e.control.views, e.value.key)
    page.add(s, t, c)
""", None),
    "a plain Event still fits": ("""
import kelvane as kv
def moved(e: kv.Event[float]) -> None: ...
kv.Slider(on_change_end=moved)
""", None),
    "a field the kind does not have": ("""
import kelvane as kv
kv.Slider(on_change_end=lambda e: print(e.control.text))
""", '"Slider" has no attribute "text"'),
    "a handler written for another kind": ("""
import kelvane as kv
def typed(e: kv.ControlEvent[kv.TextField, float]) -> None: ...
kv.Slider(on_change_end=typed)
""", "Argument \"on_change_end\" to \"Slider\" has incompatible type"),
}


@pytest.mark.parametrize("source,error", HANDLER_CASES.values(), ids=HANDLER_CASES.keys())
def test_a_handlers_event_is_typed_by_its_control(source, error, cache, tmp_path):
    app = tmp_path / "app.py"
    app.write_text(source)
    result = mypy("--strict", str(app), cache=cache)
    if error is None:
        assert result.returncode == 0, result.stdout + result.stderr
    else:
        assert result.returncode != 0 and error in result.stdout, result.stdout + result.stderr
