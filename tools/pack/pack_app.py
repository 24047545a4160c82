#!/usr/bin/python3
"""Packs a Python app into the assets layout the kelvane program reads in packaged mode.

Usage: pack_app.py SOURCE_DIR ASSETS_DIR PACKAGE_NAME

Writes ASSETS_DIR/app/app.zip (every file of SOURCE_DIR; each .py compiled to .pyc by this
interpreter, which must be the one kelvane embeds), app.zip.hash (the archive's SHA-256) and
package_name. Entries carry a fixed time stamp, so the same sources give the same archive and hash:
an unchanged app is not unpacked again at the next start.
"""
import hashlib
import os
import py_compile
import sys
import tempfile
import zipfile

FIXED_TIMESTAMP = (1980, 1, 1, 0, 0, 0)  # the earliest time a ZIP entry can hold
SKIPPED_DIRECTORIES = {"__pycache__", ".git"}


def source_files(source_dir):
    for root, dirs, files in os.walk(source_dir):
        dirs[:] = sorted(d for d in dirs if d not in SKIPPED_DIRECTORIES)
        for name in sorted(files):
            path = os.path.join(root, name)
            yield path, os.path.relpath(path, source_dir).replace(os.sep, "/")


def add_entry(archive, name, data):
    info = zipfile.ZipInfo(name, FIXED_TIMESTAMP)
    info.compress_type = zipfile.ZIP_DEFLATED
    info.external_attr = 0o644 << 16
    archive.writestr(info, data)


def compiled(path, name, scratch):
    target = os.path.join(scratch, "compiled.pyc")
    # Unchecked hash-based .pyc: no source time stamp inside, so the bytes depend on the source only.
    # Tracebacks name the file as it lies in the app, not where it was packed from.
    py_compile.compile(path, cfile=target, dfile=name, doraise=True,
                       invalidation_mode=py_compile.PycInvalidationMode.UNCHECKED_HASH)
    with open(target, "rb") as f:
        return f.read()


def write_atomically(path, data):
    temporary = path + ".tmp"
    with open(temporary, "wb") as f:
        f.write(data)
    os.replace(temporary, path)


def pack(source_dir, assets_dir, package_name):
    app_dir = os.path.join(assets_dir, "app")
    os.makedirs(app_dir, exist_ok=True)
    zip_path = os.path.join(app_dir, "app.zip")
    with tempfile.TemporaryDirectory() as scratch:
        partial = os.path.join(scratch, "app.zip")
        with zipfile.ZipFile(partial, "w") as archive:
            for path, name in source_files(source_dir):
                if name.endswith(".py"):
                    add_entry(archive, name[:-3] + ".pyc", compiled(path, name, scratch))
                else:
                    with open(path, "rb") as f:
                        add_entry(archive, name, f.read())
        with open(partial, "rb") as f:
            data = f.read()
    write_atomically(zip_path, data)
    write_atomically(zip_path + ".hash", hashlib.sha256(data).hexdigest().encode("ascii") + b"\n")
    write_atomically(os.path.join(app_dir, "package_name"), package_name.encode("utf-8") + b"\n")


def main(argv):
    if len(argv) != 4:
        sys.exit(__doc__)
    pack(argv[1], argv[2], argv[3])


if __name__ == "__main__":
    main(sys.argv)
