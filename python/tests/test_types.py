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
