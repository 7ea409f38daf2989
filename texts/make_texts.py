#!/usr/bin/python3
"""Every text razg shows, from the catalogues to C++: an enumeration of the keys, the
languages, and a table of the texts by language and key, which the front ends index.

    make_texts.py FORM.ui OUT.h CATALOGUE.po...

It writes OUT.cmake beside OUT.h too: the texts a build file needs (version.*), as CMake
variables.

The first catalogue is the language razg was written in; its form texts are the form's own
(FORM.ui), under keys form.WIDGET.PROPERTY. Every other catalogue translates every key of
the first one and every text of the form; its msgid must be the text it translates. A key
("cooling.air") becomes an enumerator (TText::CoolingAir). An entry without a key, with a
key twice, fuzzy, without its text, translating a text that is no longer the one it names,
or a key a catalogue lacks, stops the build and names the entry and the catalogue.
"""
import os
import re
import sys
import xml.etree.ElementTree as ET

import polib

# Words of letters and digits, joined by single underscores: each key makes its own name in C++.
KEY = re.compile(r"[a-z][a-z0-9]*(_[a-z0-9]+)*(\.[A-Za-z][A-Za-z0-9]*(_[A-Za-z0-9]+)*)+")
# The form's properties that a user reads or hears.
FORM_PROPERTIES = ("text", "title", "windowTitle", "accessibleName", "accessibleDescription", "toolTip")


def fail(catalogue, line, key, why):
    # One line, whatever the entry holds: a msgid may span lines.
    sys.exit(f"{catalogue}:{line}: {why}: {key}".replace("\n", "\\n"))


def enumerator(key):
    return "".join(word[0].upper() + word[1:] for word in re.split(r"[._]", key))


def literal(text):
    escaped = text.replace("\\", "\\\\").replace('"', '\\"').replace("\n", "\\n")
    return f'"{escaped}"'


def form_texts(ui_path):
    texts = {}
    for widget in ET.parse(ui_path).iter("widget"):
        for prop in widget.findall("property"):
            value = prop.find("string")
            if prop.get("name") in FORM_PROPERTIES and value is not None and (value.text or "").strip():
                texts[f"form.{widget.get('name')}.{prop.get('name')}"] = value.text
    return texts


def entry_at(lines, line):
    """The key of the entry that holds LINE (1-based) of a catalogue, for an error there."""
    for text in reversed(lines[:line]):
        key = re.match(r'\s*msgctxt\s+"([^"]*)"', text)
        if key:
            return key[1] or "an entry with an empty key"
    return "the header, before any entry"


def read(catalogue):
    """A catalogue's entries as polib reads them. A file that is not there, not UTF-8 or not
    in gettext's format stops the build in one line that names the file, the line and the
    entry there, never with a traceback."""
    try:
        with open(catalogue, "rb") as file:
            raw = file.read()
    except OSError as error:
        fail(catalogue, 0, "the whole catalogue", f"cannot be read ({error.strerror})")
    try:
        raw.decode("utf-8")
    except UnicodeDecodeError as error:
        line = raw[:error.start].count(b"\n") + 1
        lines = raw[:error.start].decode("utf-8").split("\n")
        fail(catalogue, line, entry_at(lines, line), "not UTF-8")
    try:
        return polib.pofile(catalogue, encoding="utf-8")
    except (OSError, ValueError) as error:
        said = str(error)
        where = re.search(r"line (\d+)", said)
        line = int(where[1]) if where else 0
        why = f" ({said.split('): ', 1)[1]})" if "): " in said else ""
        lines = raw.decode("utf-8").splitlines()
        fail(catalogue, line, entry_at(lines, line), f"not in gettext's format{why}")


def entries(catalogue):
    """A catalogue's entries by key, each as (msgid, msgstr, line)."""
    found, names = {}, {}
    for entry in read(catalogue):
        if entry.obsolete:
            continue
        if not entry.msgctxt or not KEY.fullmatch(entry.msgctxt):
            fail(catalogue, entry.linenum, repr(entry.msgid), 'no key (msgctxt such as "cooling.air")')
        if entry.msgctxt in found:
            fail(catalogue, entry.linenum, entry.msgctxt, "a second entry with this key")
        other = names.setdefault(enumerator(entry.msgctxt), entry.msgctxt)
        if other != entry.msgctxt:
            fail(catalogue, entry.linenum, entry.msgctxt, f"the same name in C++ as {other}")
        if entry.fuzzy or not entry.msgstr:
            fail(catalogue, entry.linenum, entry.msgctxt, "no text, or a fuzzy one")
        found[entry.msgctxt] = (entry.msgid, entry.msgstr, entry.linenum)
    return found


def language(catalogue):
    return os.path.splitext(os.path.basename(catalogue))[0]


def main(ui_path, header, first, *others):
    source = {key: text for key, (_, text, _) in entries(first).items()}
    for key, text in form_texts(ui_path).items():
        if key in source:
            sys.exit(f"{first}: {key} is the form's own text ({ui_path}), not the catalogue's")
        source[key] = text
    keys = list(source)
    tables = [[source[key] for key in keys]]
    for catalogue in others:
        found = entries(catalogue)
        for key in keys:
            if key not in found:
                fail(catalogue, 0, key, f"no translation of {source[key]!r}")
            msgid, _, line = found[key]
            if msgid != source[key]:
                fail(catalogue, line, key, f"translates {msgid!r}, but the text is now {source[key]!r}")
        for key, (_, _, line) in found.items():
            if key not in source:
                fail(catalogue, line, key, f"a key {first} and the form do not have")
        tables.append([found[key][1] for key in keys])
    languages = [language(c) for c in (first, *others)]
    # Qt finds a form text's translation by the form's own text, so one text of the form has
    # one translation in each language.
    form_keys = [key for key in keys if key.startswith("form.")]
    for table, catalogue in zip(tables[1:], others):
        said = {}
        for key in form_keys:
            text, translation = source[key], table[keys.index(key)]
            if said.setdefault(text, (key, translation))[1] != translation:
                fail(catalogue, 0, key, f"translates {text!r} otherwise than {said[text][0]} does")

    with open(header, "w", encoding="utf-8") as out:
        out.write("// Made from the catalogues by texts/make_texts.py: every text razg shows, by key and\n")
        out.write("// language. texts.h reads it.\n")
        out.write("#pragma once\n\n#include <array>\n#include <cstddef>\n#include <cstdint>\n")
        out.write("#include <string_view>\n\n")
        out.write("enum class TText {\n")
        for key in keys:
            out.write(f"    {enumerator(key)},  // {key}\n")
        out.write("};\n\n")
        out.write("// The languages razg speaks; the first is the one it was written in.\n")
        out.write("enum class TLanguage : std::uint8_t {\n")
        for code in languages:
            out.write(f"    {code.capitalize()},\n")
        out.write("};\n")
        out.write(f"inline constexpr std::size_t kLanguageCount = {len(languages)};\n")
        out.write("// Each language's code, as --lang and ?lang= take it.\n")
        out.write("inline constexpr std::array<std::string_view, kLanguageCount> kLanguageCodes = {{")
        out.write(", ".join(literal(code) for code in languages) + "}};\n\n")
        out.write(f"inline constexpr std::size_t kTextCount = {len(keys)};\n")
        out.write("inline constexpr std::array<std::array<std::string_view, kTextCount>, kLanguageCount> "
                  "kTextTable = {{\n")
        for code, table in zip(languages, tables):
            out.write(f"    {{{{  // {code}\n")
            for text in table:
                out.write(f"        {literal(text)},\n")
            out.write("    }},\n")
        out.write("}};\n\n")
        out.write("// The form's texts, which the form itself names in the first language.\n")
        out.write(f"inline constexpr std::array<TText, {len(form_keys)}> kFormTexts = {{{{\n")
        for key in form_keys:
            out.write(f"    TText::{enumerator(key)},\n")
        out.write("}};\n\n")
        out.write("// One key's texts in every language, apart from the table: code that names a few keys\n")
        out.write("// takes only those along, where the table would bring every text.\n")
        out.write("template <TText Key>\n")
        out.write("inline constexpr std::array<std::string_view, kLanguageCount> kTextIn = [] {\n")
        out.write("    std::array<std::string_view, kLanguageCount> texts{};\n")
        out.write("    for (std::size_t i = 0; i < kLanguageCount; ++i) "
                  "texts[i] = kTextTable[i][static_cast<std::size_t>(Key)];\n")
        out.write("    return texts;\n}();\n")

    # The texts a build file puts into a resource (the Windows version record), as CMake
    # variables: RAZG_TEXT_<key with _ for .>_<code>.
    with open(os.path.splitext(header)[0] + ".cmake", "w", encoding="utf-8") as out:
        out.write("# Made from the catalogues by texts/make_texts.py.\n")
        for key in keys:
            if not key.startswith("version."):
                continue
            for code, table in zip(languages, tables):
                text = table[keys.index(key)]
                for special in ("\\", '"', "$", ";"):
                    text = text.replace(special, "\\" + special)
                out.write(f'set(RAZG_TEXT_{key.replace(".", "_")}_{code} "{text}")\n')


if __name__ == "__main__":
    if len(sys.argv) < 4:
        sys.exit(__doc__)
    main(*sys.argv[1:])
