#!/usr/bin/python3
"""Every Russian text the product shows is in the catalogue (texts/ru.po), or in the form
(form/razg.ui): none stands in a string of the code or in the page's template.

    texts_in_catalogue_test.py SOURCE_DIR

In code a string is what stands between double quotes or backticks, comments taken out
first; in the page's template every word outside a comment counts.
"""
import pathlib
import re
import sys

FOLDERS = ("calc", "texts", "front", "qt", "win32", "table", "system", "web")
SUFFIXES = (".cpp", ".h", ".py", ".html", ".js")
CYRILLIC = re.compile("[\u0400-\u04ff]")
STRING = re.compile(r'"(?:[^"\\\n]|\\.)*"|`[^`]*`')
COMMENT = {
    ".cpp": re.compile(r"//[^\n]*|/\*.*?\*/", re.S),
    ".h": re.compile(r"//[^\n]*|/\*.*?\*/", re.S),
    ".py": re.compile(r'#[^\n]*|"""(?:.|\n)*?"""'),
    ".html": re.compile(r"<!--.*?-->|^\s*//[^\n]*", re.S | re.M),
    ".js": re.compile(r"^\s*//[^\n]*", re.M),
}


def is_test(path):
    return "test" in path.stem or "tests" in path.parts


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
                if CYRILLIC.search(match[0]):
                    line = code.count("\n", 0, match.start()) + 1
                    yield f"{path.relative_to(root)}:{line}: {match[0][:60]}"


def main(root):
    found = list(strays(pathlib.Path(root)))
    for stray in found:
        print(f"FAIL not in the catalogue: {stray}")
    print(f"{len(found)} Russian texts outside texts/ru.po and form/razg.ui")
    return 1 if found else 0


if __name__ == "__main__":
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    sys.exit(main(sys.argv[1]))
