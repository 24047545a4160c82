"""Packs an app into the assets layout the kelvane program reads in packaged mode:

    OUT/app/app.zip        the app (main.pyc at the top) with the kelvane package bundled
    OUT/app/app.zip.hash   the archive's SHA-256; a new hash makes the program unpack again
    OUT/app/package_name   the package name, one line

Python files are compiled by this interpreter, which must be the version the program embeds (3.11).
Entries carry a fixed time stamp and hash-based .pyc files, so the same sources give the same hash.
"""
from __future__ import annotations

import hashlib
import io
import os
import py_compile
import re
import sys
import tempfile
import zipfile
from pathlib import Path
from typing import Callable, Iterator, Optional

FIXED_TIMESTAMP = (1980, 1, 1, 0, 0, 0)
SKIPPED = {"__pycache__", ".git", ".hg", ".svn", ".venv", ".mypy_cache", ".pytest_cache"}
PACKAGE_DIR = Path(__file__).resolve().parent
EMBEDDED_PYTHON = (3, 11)


class PackError(Exception):
    pass


def default_package_name(app_dir: Path) -> str:
    name = re.sub(r"[^a-z0-9_]+", "_", app_dir.resolve().name.lower()).strip("_")
    return name or "app"


def _files(root: Path, prefix: str = "") -> Iterator[tuple[Path, str]]:
    for directory, dirs, files in os.walk(root):
        dirs[:] = sorted(d for d in dirs if d not in SKIPPED)
        for name in sorted(files):
            path = Path(directory, name)
            yield path, prefix + path.relative_to(root).as_posix()


def _compile(path: Path, name: str, scratch: str) -> bytes:
    target = os.path.join(scratch, "compiled.pyc")
    try:
        # Tracebacks name the file as it lies in the app, wherever it was packed from.
        py_compile.compile(str(path), cfile=target, dfile=name, doraise=True,
                           invalidation_mode=py_compile.PycInvalidationMode.UNCHECKED_HASH)
    except py_compile.PyCompileError as e:
        raise PackError(f"{path}: {e.msg}") from None
    return Path(target).read_bytes()


def _write_atomically(path: Path, data: bytes) -> None:
    temporary = path.with_name(path.name + ".tmp")
    temporary.write_bytes(data)
    os.replace(temporary, path)


def pack(app_dir: Path | str, out: Path | str, *, package_name: Optional[str] = None,
         progress: Callable[[str], None] = print) -> Path:
    """Writes the layout under ``out`` and returns the path of app.zip. ``app_dir`` is the app's
    directory (holding main.py), or one Python file: a one-file app, packed as main.py."""
    app_dir, out = Path(app_dir), Path(out)
    if app_dir.is_file():
        if app_dir.suffix != ".py":
            raise PackError(f"{app_dir} is not a Python file")
        entries = [(app_dir, "main.py")]
        package_name = package_name or default_package_name(app_dir.with_suffix(""))
    elif not (app_dir / "main.py").is_file():
        raise PackError(f"{app_dir} has no main.py")
    else:
        entries = list(_files(app_dir))
        package_name = package_name or default_package_name(app_dir)
    if "/" in package_name or package_name in ("", ".", ".."):
        raise PackError(f"{package_name!r} is not a plain file name")
    if not any(name.split("/")[0] == "kelvane" for _, name in entries):
        entries += list(_files(PACKAGE_DIR, "kelvane/"))
    sources = sum(1 for _, name in entries if name.endswith(".py"))
    if sys.version_info[:2] != EMBEDDED_PYTHON:
        progress(f"pack: warning: compiling with Python {sys.version_info[0]}.{sys.version_info[1]}; the program "
                 f"embeds {EMBEDDED_PYTHON[0]}.{EMBEDDED_PYTHON[1]} and cannot load these .pyc files")
    progress(f"pack: compiling {sources} Python files, adding {len(entries) - sources} other files")
    buffer = io.BytesIO()
    with tempfile.TemporaryDirectory() as scratch, zipfile.ZipFile(buffer, "w") as archive:
        for path, name in entries:
            data = _compile(path, name, scratch) if name.endswith(".py") else path.read_bytes()
            info = zipfile.ZipInfo(name[:-3] + ".pyc" if name.endswith(".py") else name, FIXED_TIMESTAMP)
            info.compress_type = zipfile.ZIP_DEFLATED
            info.external_attr = 0o644 << 16
            archive.writestr(info, data)
    data = buffer.getvalue()
    target = out / "app"
    target.mkdir(parents=True, exist_ok=True)
    zip_path = target / "app.zip"
    digest = hashlib.sha256(data).hexdigest()
    _write_atomically(zip_path, data)
    _write_atomically(target / "app.zip.hash", digest.encode("ascii") + b"\n")
    _write_atomically(target / "package_name", package_name.encode("utf-8") + b"\n")
    progress(f"pack: wrote {zip_path} ({len(data) // 1024} KB, sha256 {digest[:12]}), package {package_name}")
    return zip_path
