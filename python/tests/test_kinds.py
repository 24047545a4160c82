"""The kinds' declarations: the generated Python and reference match them, they are checked when
read, and they declare every attribute the C++ of each kind reads and every event it sends."""
import re
import sys
from pathlib import Path

import pytest

sys.path.insert(0, str(Path(__file__).resolve().parents[1] / "tools"))

import gen_api  # noqa: E402
import gen_controls  # noqa: E402
import kinds  # noqa: E402
from cpp_reads import Scanner, sent_events, sources_under  # noqa: E402

ROOT = kinds.ROOT
# The library decoders whose own reads count for whoever calls them (parseRotate reads "rotate").
CORE_READERS = [ROOT / "src/core/control.h", ROOT / "src/core/control.cpp",
                *sources_under(ROOT / "src/core/decode", ROOT / "src/core/style", ROOT / "src/core/theme")]

# Reads whose name the scanner cannot tell from the call, with the names they stand for. Each name
# must appear as a literal in the file or its header, so an entry cannot outlive the code it explains.
INDIRECT = {
    # The two picture layers' attribute names sit in a table in the header.
    ("circle_avatar_control.cpp", 'attrString(layer.attribute, "")'): ["backgroundImageSrc", "foregroundImageSrc"],
}


@pytest.fixture(scope="module")
def declarations():
    return kinds.load()


@pytest.fixture(scope="module")
def scanner():
    return Scanner(sources_under(ROOT / "src/core", ROOT / "src/ui"), CORE_READERS)


def test_the_generated_files_are_up_to_date():
    assert gen_controls.stale() == [], "run python/tools/gen_controls.py"
    assert gen_api.OUT.read_text() == gen_api.render(), "run python/tools/gen_api.py"


# ---- the C++ against the declarations ----------------------------------------------------------

def rel(path):
    return path.relative_to(ROOT).as_posix()


def with_headers(paths):
    """The files and the headers beside them: what a kind's C++ is made of."""
    out = []
    for path in paths:
        out.append(ROOT / path)
        header = (ROOT / path).with_suffix(".h")
        if (ROOT / path).suffix == ".cpp" and header.exists():
            out.append(header)
    return list(dict.fromkeys(out))


def kind_files(d):
    """Each C++ file a declaration names, with the kinds naming it (none for the common files)."""
    files = {path: [] for path in with_headers(d.common.sources)}
    for kind in d.kinds.values():
        for path in with_headers(kind.all_sources()):
            files.setdefault(path, []).append(kind)
    return files


def reads(scanner, path):
    """The names a file reads, with their lines, and the reads whose name cannot be told."""
    found, unresolved = scanner.reads(path)
    names = [(r.name, r.line) for r in found]
    faults = []
    for call in unresolved:
        indirect = INDIRECT.get((path.name, call.call))
        if indirect is None:
            faults.append(f"{rel(path)}:{call.line}: cannot tell which attribute {call.call} reads")
        else:
            names += [(n, call.line) for n in indirect]
    return names, faults


def declared_names(kind, d):
    """Lower-cased names a kind's C++ may read: its attributes and event gates, and what it reads
    of other kinds."""
    names = {a.lower() for a in kind.all_attributes()} | {a.lower() for a in kind.window}
    names |= {e.gate.lower() for e in kind.all_events().values() if e.gate}
    for other, read in kind.reads_of.items():
        names |= declared_names(d.kinds[other], d) if read == "all" else {n.lower() for n in read}
    return names


def common_names(d):
    return {a.lower() for a in d.common.attributes} | {e.gate.lower() for e in d.common.events.values() if e.gate}


def test_every_file_a_declaration_names_exists(declarations):
    d = declarations
    named = [(f"{k.file}: {k.name}", s) for k in d.kinds.values() for s in k.all_sources()]
    named += [(str(d.common.file), s) for s in d.common.sources]
    missing = [f"{where}: {s}" for where, s in named if not (ROOT / s).is_file()]
    assert not missing, "\n".join(missing)


def test_every_attribute_the_cpp_of_a_kind_reads_is_declared_for_it(declarations, scanner):
    d = declarations
    faults = []
    for path, owners in kind_files(d).items():
        if not path.is_file():
            continue  # reported by the test above
        allowed = common_names(d).union(*(declared_names(k, d) for k in owners))
        names, unresolved = reads(scanner, path)
        faults += unresolved
        who = ", ".join(k.name for k in owners) or "every kind (common.toml)"
        faults += [f"{rel(path)}:{line}: \"{name}\" is read but not declared for {who}"
                   for name, line in names if name.lower() not in allowed]
    assert not faults, "\n".join(faults)


def test_every_declared_attribute_is_read_by_its_kinds_cpp(declarations, scanner):
    """A declared name that no C++ reads is a misspelling, or an attribute the client dropped."""
    d = declarations
    files = {path: owners for path, owners in kind_files(d).items() if path.is_file()}
    read = {path: {n.lower() for n, _ in reads(scanner, path)[0]} for path in files}
    everywhere = set().union(*read.values())
    faults = [f"{d.common.file}: {a.name}" for a in d.common.attributes.values()
              if not a.written_back and a.wire not in everywhere]
    faults += [f"{d.common.file}: {e.gate}" for e in d.common.events.values() if e.gate and e.gate.lower() not in everywhere]
    def read_by(kind):
        return set().union(*(read[p] for p in with_headers(kind.all_sources()) if p in read))

    for kind in d.kinds.values():
        own = read_by(kind)
        for reader in d.kinds.values():  # read where another kind reads it, as the page reads its views' routes
            names = reader.reads_of.get(kind.name)
            if names is not None:
                own |= read_by(reader) & (declared_names(kind, d) if names == "all" else {n.lower() for n in names})
        wanted = [a for a in {**kind.all_attributes(), **kind.window}.values() if not a.written_back]
        faults += [f"{kind.file}: {kind.name}: {a.name}" for a in wanted if a.wire not in own]
        faults += [f"{kind.file}: {kind.name}: {e.gate}" for e in kind.all_events().values()
                   if e.gate and e.gate.lower() not in own]
        for other, names in kind.reads_of.items():
            if names != "all":
                faults += [f"{kind.file}: {kind.name}: reads_of {other}: {n}" for n in names if n.lower() not in own]
    assert not faults, "\n".join(faults)


def test_what_a_kind_reads_of_another_declared_kind_is_declared_there(declarations):
    d = declarations
    faults = []
    for kind in d.kinds.values():
        for other, names in kind.reads_of.items():
            if other in d.kinds and names != "all":
                theirs = declared_names(d.kinds[other], d) | common_names(d)
                faults += [f"{kind.name} reads {other}'s {n}" for n in names if n.lower() not in theirs]
    assert not faults, "\n".join(faults)


def test_names_standing_for_indirect_reads_appear_in_their_files(declarations):
    sources = {path.name: path for path in kind_files(declarations)}
    for (name, _), names in INDIRECT.items():
        text = "".join(p.read_text() for p in with_headers([sources[name].relative_to(ROOT)]))
        assert all(f'"{n}"' in text for n in names), (name, names)


def test_every_event_the_cpp_of_a_kind_sends_is_declared_for_it(declarations, scanner):
    d = declarations
    faults = []
    for path, owners in kind_files(d).items():
        if not path.is_file():
            continue
        declared = set(d.common.events).union(*(k.all_events() for k in owners))
        faults += [f"{rel(path)}:{line}: sends \"{name}\", which is not declared"
                   for name, line in sent_events(scanner.source(path)) if name not in declared]
    assert not faults, "\n".join(faults)


def test_the_factory_builds_exactly_the_declared_kinds_of_each_family(declarations):
    registered = {}
    for path in (ROOT / "src/ui").rglob("*_kinds.cpp"):
        for name in re.findall(r'\.emplace\(\s*"([a-z0-9]+)"', path.read_text()):
            registered[name] = path.parent.relative_to(ROOT)
    declared = {k.name: k.folder for k in declarations.kinds.values() if k.factory}
    assert declared == registered


# ---- reading the declarations -------------------------------------------------------------------

COMMON = 'sources = []\n[attributes]\nkey = { type = "str", doc = "k" }\n'
GOOD = '[kinds.box]\nclass = "Box"\ndoc = "A box."\nsources = []\nslots.content = { doc = "c" }\n'


@pytest.mark.parametrize("family, fault", [
    (GOOD + 'attributes.size = { type = "number", doc = "s" }\n', "unknown type 'number'"),
    (GOOD + 'atributes.size = { type = "float", doc = "s" }\n', "unknown keys ['atributes']"),
    (GOOD + 'positional = "child"\n', "positional 'child'"),
    (GOOD + 'include = ["scrolling"]\n', "no such group"),
    (GOOD + 'attributes.content = { type = "str", doc = "a" }\n', "fields declared twice: ['content']"),
    (GOOD + 'events.hover = { data = "Pointer", doc = "h" }\n', "unknown data 'Pointer'"),
    (GOOD + 'methods.go = { via = "method", doc = "g" }\n', "lacks"),
    (GOOD + '[kinds.tile]\nclass = "Box"\ndoc = "A tile."\n', "class Box"),
    ('[kinds.tile]\nlike = "box"\nclass = "Tile"\n' + GOOD, "no such kind"),
])
def test_a_faulty_declaration_is_refused_with_its_place(tmp_path, family, fault):
    (tmp_path / "src/ui/element").mkdir(parents=True)
    (tmp_path / "src/ui/element/common.toml").write_text(COMMON)
    (tmp_path / "src/ui/box").mkdir()
    (tmp_path / "src/ui/box/kinds.toml").write_text(family)
    with pytest.raises(kinds.DeclarationError, match=re.escape(fault)):
        kinds.load(tmp_path)
