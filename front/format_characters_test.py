#!/usr/bin/python3
"""front/format_characters.h lists Unicode's format characters (Cf): every one that this
Python's unicodedata knows, and beyond them only code points that its older Unicode has not
assigned yet.

    format_characters_test.py FORMAT_CHARACTERS.H
"""
import re
import sys
import unicodedata


def listed(header):
    with open(header, encoding="utf-8") as text:
        pairs = re.findall(r"\{(0x[0-9A-Fa-f]+), (0x[0-9A-Fa-f]+)\}", text.read())
    return {code for first, last in pairs for code in range(int(first, 16), int(last, 16) + 1)}


def main(header):
    table = listed(header)
    known = {code for code in range(0x110000) if unicodedata.category(chr(code)) == "Cf"}
    missing = sorted(known - table)
    # A character Unicode assigned after this Python's version is still unassigned here.
    wrong = sorted(code for code in table - known if unicodedata.category(chr(code)) != "Cn")
    for code in missing:
        print(f"FAIL U+{code:04X} {unicodedata.name(chr(code), '')} is Cf, and not in {header}")
    for code in wrong:
        print(f"FAIL U+{code:04X} is {unicodedata.category(chr(code))}, not Cf, yet in {header}")
    print(f"{len(table)} code points listed; Unicode {unicodedata.unidata_version} has {len(known)} Cf")
    return 1 if missing or wrong or not table else 0


if __name__ == "__main__":
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    sys.exit(main(sys.argv[1]))
