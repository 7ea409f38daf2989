#!/usr/bin/python3
"""Every text the product shows is in the catalogue (texts/ru.po), or in the form
(form/razg.ui), or marked for Qt's own translation (QCoreApplication::translate): none
stands in a string of the code or in the page's template.

    texts_in_catalogue_test.py SOURCE_DIR

In code a string is what stands between double quotes or backticks, comments taken out
first; in the page's template every word outside a comment counts. A string is a text when
it holds a Russian letter, or, in C++, two English words in a row; NOT_TEXTS names the few
such strings that nobody reads as a text.
"""
import pathlib
import re
import sys

FOLDERS = ("calc", "texts", "front", "qt", "win32", "table", "system", "web")
SUFFIXES = (".cpp", ".h", ".py", ".html", ".js")
CYRILLIC = re.compile("[\u0400-\u04ff]")
PROSE = re.compile(r"[A-Za-z]{2,} [A-Za-z]{2,}")
MARKERS = ("translate(", "static_assert(")
# (file, string): names and patterns, not texts.
NOT_TEXTS = {
    # font families the layout asks for
    ("front/layout_font.h", '"MS Sans Serif"'),
    ("front/layout_font.h", '"Liberation Sans"'),
    ("front/layout_font.h", '"Nimbus Sans"'),
    ("front/layout_font.h", '"Nimbus Sans L"'),
    ("front/layout_font.h", '"TeX Gyre Heros"'),
    # what Qt's own start-up failure says, read to pick its reason out
    ("qt/application.cpp", '"Available platform plugins"'),
    ("qt/application.cpp", '"platform plugin \\"([^\\"]+)\\""'),
}
STRING = re.compile(r'"(?:[^"\\\n]|\\.)*"|`[^`]*`')
COMMENT = {
    ".cpp": re.compile(r"//[^\n]*|/\*.*?\*/", re.S),
    ".h": re.compile(r"//[^\n]*|/\*.*?\*/", re.S),
    ".py": re.compile(r'#[^\n]*|"""(?:.|\n)*?"""'),
    ".html": re.compile(r"<!--.*?-->|^\s*//[^\n]*", re.S | re.M),
    ".js": re.compile(r"^\s*//[^\n]*", re.M),
}


def is_test(path):
    return "test" in path.stem or "probe" in path.stem or "tests" in path.parts


def is_text(path, root, code, match):
    if CYRILLIC.search(match[0]):
        return True
    if path.suffix not in (".cpp", ".h") or not PROSE.search(match[0]):
        return False
    # Inside a call that marks it: no statement or block ends between the call and it.
    before = code[max(0, match.start() - 200):match.start()]
    call = max(before.rfind(marker) for marker in MARKERS)
    if call >= 0 and not re.search(r"[;{}]", before[call:]):
        return False
    return (path.relative_to(root).as_posix(), match[0]) not in NOT_TEXTS


def strays(root):
    for folder in FOLDERS:
        for path in sorted((root / folder).rglob("*")):
            if path.suffix not in SUFFIXES or is_test(path):
                continue
            code = path.read_text(encoding="utf-8")
            # Comments become blank lines of the same count, so that line numbers hold.
            code = COMMENT[path.suffix].sub(lambda m: "\n" * m[0].count("\n"), code)
            texts = re.finditer(r"[^<>\n]+", code) if path.suffix == ".html" else STRING.finditer(code)
            for match in texts:
                if is_text(path, root, code, match):
                    line = code.count("\n", 0, match.start()) + 1
                    yield f"{path.relative_to(root)}:{line}: {match[0][:60]}"


def main(root):
    found = list(strays(pathlib.Path(root)))
    for stray in found:
        print(f"FAIL not in the catalogue: {stray}")
    print(f"{len(found)} texts outside texts/ru.po and form/razg.ui")
    return 1 if found else 0


if __name__ == "__main__":
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    sys.exit(main(sys.argv[1]))
