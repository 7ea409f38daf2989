#!/usr/bin/python3
"""Every text razg shows, from the catalogues to C++: an enumeration of the keys, the
languages, and a table of the texts by language and key, which the front ends index.

    make_texts.py FORM.json OUT.h CATALOGUE.po...

It writes OUT.cmake beside OUT.h too: the texts a build file needs (version.*), as CMake
variables.

The first catalogue is the language razg was written in; its form texts are the form's own,
under keys form.WIDGET.PROPERTY, as the form's model (FORM.json, made by form/read_form.py)
lists them. Every other catalogue translates every key of
the first one and every text of the form; its msgid must be the text it translates. A key
("cooling.air") becomes an enumerator (TText::CoolingAir). An entry without a key, with a
key twice, fuzzy, without its text, translating a text that is no longer the one it names,
or a key a catalogue lacks, stops the build and names the entry and the catalogue.
"""
import json
import os
import re
import sys

import polib

KEY = re.compile(r"[a-z][a-z0-9_]*(\.[A-Za-z][A-Za-z0-9_]*)+")


def fail(catalogue, line, key, why):
    sys.exit(f"{catalogue}:{line}: {why}: {key}")


def enumerator(key):
    return "".join(word[0].upper() + word[1:] for word in re.split(r"[._]", key))


def literal(text):
    escaped = text.replace("\\", "\\\\").replace('"', '\\"').replace("\n", "\\n")
    return f'"{escaped}"'


def form_texts(model_path):
    with open(model_path, encoding="utf-8") as model:
        return json.load(model)["texts"]


def entries(catalogue):
    """A catalogue's entries by key, each as (msgid, msgstr, line)."""
    found = {}
    for entry in polib.pofile(catalogue):
        if entry.obsolete:
            continue
        if not entry.msgctxt or not KEY.fullmatch(entry.msgctxt):
            fail(catalogue, entry.linenum, entry.msgid, 'no key (msgctxt such as "cooling.air")')
        if entry.msgctxt in found:
            fail(catalogue, entry.linenum, entry.msgctxt, "a second entry with this key")
        if entry.fuzzy or not entry.msgstr:
            fail(catalogue, entry.linenum, entry.msgctxt, "no text, or a fuzzy one")
        found[entry.msgctxt] = (entry.msgid, entry.msgstr, entry.linenum)
    return found


def language(catalogue):
    return os.path.splitext(os.path.basename(catalogue))[0]


def main(model_path, header, first, *others):
    source = {key: text for key, (_, text, _) in entries(first).items()}
    for key, text in form_texts(model_path).items():
        if key in source:
            sys.exit(f"{first}: {key} is the form's own text, not the catalogue's")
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
        out.write("// Each key as the catalogue names it, for TextKeyed: read in constant expressions only, so\n")
        out.write("// that no program carries the keys.\n")
        out.write("inline constexpr std::array<std::string_view, kTextCount> kTextKeys = {{\n")
        for key in keys:
            out.write(f"    {literal(key)},\n")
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
