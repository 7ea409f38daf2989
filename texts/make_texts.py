#!/usr/bin/python3
"""Every text razg shows, from the catalogue to C++: an enumeration of the keys and a table
of the texts, which the calculation's front ends index.

    make_texts.py CATALOGUE.po OUT.h

A key ("cooling.air") becomes an enumerator (TText::CoolingAir). An entry without a key,
with a key twice, fuzzy, or without its text stops the build and names the entry.
"""
import re
import sys

import polib

KEY = re.compile(r"[a-z][a-z0-9_]*(\.[a-z][a-z0-9_]*)+")


def fail(catalogue, entry, why):
    sys.exit(f"{catalogue}:{entry.linenum}: {why}: {entry.msgctxt or entry.msgid!r}")


def enumerator(key):
    return "".join(word.capitalize() for word in re.split(r"[._]", key))


def literal(text):
    escaped = text.replace("\\", "\\\\").replace('"', '\\"').replace("\n", "\\n")
    return f'"{escaped}"'


def main(catalogue, header):
    entries = []
    seen = set()
    for entry in polib.pofile(catalogue):
        if entry.obsolete:
            continue
        if not entry.msgctxt or not KEY.fullmatch(entry.msgctxt):
            fail(catalogue, entry, "no key (msgctxt such as \"cooling.air\")")
        if entry.msgctxt in seen:
            fail(catalogue, entry, "a second entry with this key")
        if entry.fuzzy or not entry.msgstr:
            fail(catalogue, entry, "no text, or a fuzzy one")
        seen.add(entry.msgctxt)
        entries.append(entry)
    names = [enumerator(e.msgctxt) for e in entries]
    with open(header, "w", encoding="utf-8") as out:
        out.write("// Made from the catalogue by texts/make_texts.py: every text razg shows, by key.\n")
        out.write("#pragma once\n\n#include <array>\n#include <cstddef>\n#include <string_view>\n\n")
        out.write("enum class TText {\n")
        for entry, name in zip(entries, names):
            out.write(f"    {name},  // {entry.msgctxt}\n")
        out.write("};\n\n")
        out.write(f"inline constexpr std::array<std::string_view, {len(entries)}> kTexts = {{{{\n")
        for entry in entries:
            out.write(f"    {literal(entry.msgstr)},\n")
        out.write("}};\n\n")
        out.write("// The text of Key: UTF-8, in static storage.\n")
        out.write("[[nodiscard]] constexpr std::string_view Text(TText Key) noexcept {\n")
        out.write("    return kTexts[static_cast<std::size_t>(Key)];\n}\n\n")
        out.write("// The same for a Key known when compiling, apart from the table: code that picks among a\n")
        out.write("// few of these takes only those along, where Text() would take the whole table.\n")
        out.write("template <TText Key>\n")
        out.write("inline constexpr std::string_view kText = kTexts[static_cast<std::size_t>(Key)];\n")


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    main(*sys.argv[1:])
