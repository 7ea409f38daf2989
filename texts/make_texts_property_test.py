#!/usr/bin/python3
"""make_texts.py on broken catalogues, as Hypothesis breaks them: whatever a catalogue holds
(a line cut or lost, one too many, bytes that are not UTF-8, a quote gone, a stray byte), the
build either takes it or stops with one line that names the file, the line and the entry,
and never with a traceback. A catalogue that is not broken is taken whole.

    make_texts_property_test.py MAKE_TEXTS.PY
"""
import contextlib
import importlib
import io
import pathlib
import re
import sys
import tempfile
import traceback

from hypothesis import HealthCheck, given, settings, strategies as st

# The form's model as form/read_form.py writes it; make_texts.py reads its texts alone.
FORM = '{"texts": {"form.Form1.windowTitle": "Разгон"}}\n'

HEADER = 'msgid ""\nmsgstr ""\n"Content-Type: text/plain; charset=UTF-8\\n"\n\n'
# The same every run, so that CI reads the same cases; no database is written into the tree.
settings.register_profile("razg", max_examples=300, deadline=None, derandomize=True, database=None,
                          suppress_health_check=[HealthCheck.too_slow])
settings.load_profile("razg")

keys = st.from_regex(r"(unit|cooling|table)\.[a-z][a-z0-9]{0,4}(_[a-z0-9]{1,3}){0,2}", fullmatch=True)


def catalogue_entries():
    """Entries by key, whose keys make distinct names in C++ (unit.a0 and unit.a_0 do not)."""
    return st.dictionaries(keys, texts, min_size=1, max_size=5).filter(
        lambda entries: len({make_texts.enumerator(key) for key in entries}) == len(entries))
texts = st.text(st.characters(blacklist_categories=("Cs",)), min_size=1, max_size=12)


def quoted(text):
    return '"' + text.replace("\\", "\\\\").replace('"', '\\"').replace("\n", "\\n").replace("\r", "\\r") + '"'


def translation(text):
    """Text in capitals but for its {places}, which a translation keeps."""
    return "".join(piece if index % 2 else piece.upper()
                   for index, piece in enumerate(re.split(r"(\{[A-Za-z_][A-Za-z0-9_]*\})", text)))


def catalogue(entries, translated=False):
    """A catalogue of ENTRIES (key -> text); translated: an English one, whose msgid is the text."""
    lines = [HEADER]
    for key, text in entries.items():
        lines.append(f"#, python-brace-format\nmsgctxt {quoted(key)}\nmsgid {quoted(text)}\n"
                     f"msgstr {quoted(translation(text) if translated else text)}\n\n")
    lines.append('msgctxt "form.Form1.windowTitle"\nmsgid "Разгон"\nmsgstr "Overclock"\n' if translated else "")
    return "".join(lines).encode("utf-8")


def cut_line(raw, at):
    lines = raw.split(b"\n")
    del lines[at % len(lines)]
    return b"\n".join(lines)


def extra_line(raw, at, line):
    lines = raw.split(b"\n")
    lines.insert(at % (len(lines) + 1), line)
    return b"\n".join(lines)


def stray_byte(raw, at, byte):
    at %= len(raw) + 1
    return raw[:at] + bytes([byte]) + raw[at:]


def lost_byte(raw, at):
    at %= len(raw)
    return raw[:at] + raw[at + 1:]


def lost_quote(raw, at):
    quotes = [i for i, byte in enumerate(raw) if byte == ord('"')]
    return lost_byte(raw, quotes[at % len(quotes)]) if quotes else raw


breakages = st.one_of(
    st.builds(lambda at: lambda raw: raw[:at % (len(raw) + 1)], st.integers(0, 10_000)),
    st.builds(lambda at: lambda raw: cut_line(raw, at), st.integers(0, 1000)),
    st.builds(lambda at, line: lambda raw: extra_line(raw, at, line), st.integers(0, 1000),
              st.sampled_from([b"garbage", b'msgstr "twice"', b'msgid "again"', b'"a string alone"',
                               b'msgctxt "unit.more"', b"msgid", b'msgstr[0] "plural"', b"#, fuzzy",
                               b'msgctxt "not a key"', b'msgid "\\q"']) | st.binary(max_size=12)),
    st.builds(lambda at, byte: lambda raw: stray_byte(raw, at, byte), st.integers(0, 10_000),
              st.sampled_from([0xFF, 0xC3, 0x80, 0xED, 0x00, ord('"'), ord("\\"), ord("\n")])),
    st.builds(lambda at: lambda raw: lost_byte(raw, at), st.integers(0, 10_000)),
    st.builds(lambda at: lambda raw: lost_quote(raw, at), st.integers(0, 1000)),
)


def load(path):
    """The script as a module, from its own folder, which is left as it was."""
    sys.dont_write_bytecode = True
    sys.path.insert(0, str(pathlib.Path(path).resolve().parent))
    return importlib.import_module(pathlib.Path(path).stem)


def run(make_texts, folder, catalogues):
    """What the build says of CATALOGUES (name -> bytes): None when it takes them, else its
    message. Any other exception than the exit it means fails the property as it is."""
    paths = []
    for name, raw in catalogues.items():
        (folder / name).write_bytes(raw)
        paths.append(str(folder / name))
    (folder / "form.json").write_text(FORM, encoding="utf-8")
    try:
        with contextlib.redirect_stdout(io.StringIO()):
            make_texts.main(str(folder / "form.json"), str(folder / "texts_table.h"), *paths)
    except SystemExit as stop:
        assert isinstance(stop.code, str), f"a bare exit ({stop.code!r}) says nothing"
        return stop.code
    return None


def check_refusal(said, catalogues):
    """One line: FILE:LINE: ENTRY: RULE, FILE one of the catalogues, LINE within it (0 for the
    file as a whole) and ENTRY one of its keys or the header."""
    assert "\n" not in said, f"more than one line: {said!r}"
    match = re.fullmatch(r"(.+?\.po):(\d+): (.+?): (.+)", said)
    assert match, f"not FILE:LINE: ENTRY: RULE: {said!r}"
    name = pathlib.Path(match[1]).name
    assert name in catalogues, f"names no catalogue: {said!r}"
    lines = catalogues[name].count(b"\n") + catalogues[name].count(b"\r") + 2
    assert int(match[2]) <= lines, f"names a line past the end: {said!r}"


@given(catalogue_entries())
def test_a_whole_catalogue_is_taken(entries):
    with tempfile.TemporaryDirectory() as folder:
        said = run(make_texts, pathlib.Path(folder),
                   {"ru.po": catalogue(entries), "en.po": catalogue(entries, translated=True)})
    assert said is None, said


@given(catalogue_entries(), breakages, st.booleans())
def test_a_broken_catalogue_stops_the_build_in_one_line(entries, breakage, in_translation):
    catalogues = {"ru.po": catalogue(entries), "en.po": catalogue(entries, translated=True)}
    broken = "en.po" if in_translation else "ru.po"
    catalogues[broken] = breakage(catalogues[broken])
    with tempfile.TemporaryDirectory() as folder:
        said = run(make_texts, pathlib.Path(folder), catalogues)
    if said is not None:
        check_refusal(said, catalogues)


def test_a_catalogue_that_is_not_there_is_named():
    with tempfile.TemporaryDirectory() as folder:
        said = run(make_texts, pathlib.Path(folder), {"ru.po": catalogue({"unit.mhz": "МГц"})})
        missing = str(pathlib.Path(folder) / "qaa.po")
        try:
            make_texts.main(str(pathlib.Path(folder) / "form.json"), str(pathlib.Path(folder) / "out.h"),
                            str(pathlib.Path(folder) / "ru.po"), missing)
        except SystemExit as stop:
            said = stop.code
    assert said == f"{missing}:0: the whole catalogue: cannot be read (No such file or directory)", said


if __name__ == "__main__":
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    make_texts = load(sys.argv[1])
    failures = 0
    tests = [test_a_whole_catalogue_is_taken, test_a_broken_catalogue_stops_the_build_in_one_line,
             test_a_catalogue_that_is_not_there_is_named]
    for test in tests:
        try:
            test()
            print(f"ok - {test.__name__}")
        except Exception as error:  # a property's counterexample, as Hypothesis reports it
            failures += 1
            print(f"FAIL {test.__name__}:")
            print("".join(traceback.format_exception(error)))
    print(f"{len(tests) - failures} passed, {failures} failed")
    sys.exit(1 if failures else 0)
