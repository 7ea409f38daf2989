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
a key a catalogue lacks, or a translation whose {name} places are not its text's, stops the
build in one line: the catalogue, the entry's line, its key and the rule it breaks.

A text that depends on a count is a plural entry (msgid, msgid_plural, msgstr[N]) in every
catalogue, with as many forms as that catalogue's Plural-Forms header says; its msgid and
msgid_plural must be the first catalogue's. Each header's rule becomes a C++ function of the
count (plural_rule.py reads it, and refuses anything but gettext's arithmetic).
"""
import json
import os
import re
import sys
from typing import NamedTuple

try:
    import polib
except ImportError:
    sys.exit("texts/make_texts.py needs Python 3 with polib: Debian's python3-polib")

import plural_rule

# Words of letters and digits, joined by single underscores: each key makes its own name in C++.
KEY = re.compile(r"[a-z][a-z0-9]*(_[a-z0-9]+)*(\.[A-Za-z][A-Za-z0-9]*(_[A-Za-z0-9]+)*)+")
# A place the program fills in, "{option}": a translation keeps its text's, in any order.
PLACE = re.compile(r"\{([A-Za-z_][A-Za-z0-9_]*)\}")


def fail(catalogue, line, key, why):
    # One line, whatever the entry holds: a msgid may span lines.
    sys.exit(f"{catalogue}:{line}: {key}: {why}".replace("\n", "\\n"))


def places(text):
    return sorted(set(PLACE.findall(text)))


def enumerator(key):
    return "".join(word[0].upper() + word[1:] for word in re.split(r"[._]", key))


def literal(text):
    escaped = text.replace("\\", "\\\\").replace('"', '\\"').replace("\n", "\\n")
    return f'"{escaped}"'


def form_texts(model_path):
    """The form's texts by key, from its model; a model that cannot be read stops the build in
    one line, as a catalogue does."""
    try:
        with open(model_path, encoding="utf-8") as model:
            return json.load(model)["texts"]
    except (OSError, ValueError, KeyError, TypeError) as error:
        fail(model_path, 0, "the form's texts", f"not the form's model (form/read_form.py makes it): {error}")


class TEntry(NamedTuple):
    source: object  # msgid, or (msgid, msgid_plural) for a plural text
    texts: list  # msgstr, or each plural form in its order
    line: int


def plural_forms(catalogue, parsed):
    """The catalogue's Plural-Forms rule as (number of forms, parsed rule, its line); None
    when it has no such header."""
    with open(catalogue, encoding="utf-8") as text:
        line = next((number for number, content in enumerate(text, 1) if content.startswith('"Plural-Forms:')), 0)
    header = parsed.metadata.get("Plural-Forms")
    if header is None:
        return None
    try:
        forms, rule = plural_rule.read(header)
    except plural_rule.RuleError as error:
        fail(catalogue, line, "Plural-Forms", str(error))
    return forms, rule, line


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


def line_after(found, keys, key):
    """Where a translation that lacks KEY would hold it: the line of the entry it has for the
    nearest key before KEY in the texts' order, else its first entry's."""
    before = keys[:keys.index(key)]
    for other in reversed(before):
        if other in found:
            return found[other].line
    return min((entry.line for entry in found.values()), default=1)


def entries(catalogue):
    """A catalogue's entries by key, and its plural rule."""
    found, names = {}, {}
    parsed = read(catalogue)
    rule = plural_forms(catalogue, parsed)
    for entry in parsed:
        if entry.obsolete:
            continue
        if not entry.msgctxt or not KEY.fullmatch(entry.msgctxt):
            fail(catalogue, entry.linenum, repr(entry.msgid), 'no key (msgctxt such as "cooling.air")')
        if entry.msgctxt in found:
            fail(catalogue, entry.linenum, entry.msgctxt, "a second entry with this key")
        other = names.setdefault(enumerator(entry.msgctxt), entry.msgctxt)
        if other != entry.msgctxt:
            fail(catalogue, entry.linenum, entry.msgctxt, f"the same name in C++ as {other}")
        if entry.msgid_plural:
            if rule is None:
                fail(catalogue, entry.linenum, entry.msgctxt, "a plural text in a catalogue without Plural-Forms")
            forms = [entry.msgstr_plural.get(form, "") for form in range(rule[0])]
            if entry.fuzzy or not all(forms) or len(entry.msgstr_plural) != rule[0]:
                fail(catalogue, entry.linenum, entry.msgctxt,
                     f"not {rule[0]} plural forms, as Plural-Forms says, or a fuzzy or empty one")
            found[entry.msgctxt] = TEntry((entry.msgid, entry.msgid_plural), forms, entry.linenum)
            continue
        if entry.fuzzy or not entry.msgstr:
            fail(catalogue, entry.linenum, entry.msgctxt, "no text, or a fuzzy one")
        found[entry.msgctxt] = TEntry(entry.msgid, [entry.msgstr], entry.linenum)
    return found, rule


def language(catalogue):
    return os.path.splitext(os.path.basename(catalogue))[0]


def write_plurals(out, keys, plural_keys, languages, forms, rules):
    """Each language's plural rule as a function of the count, and the plural texts' forms."""
    counts = [rule[0] if rule else 1 for rule in rules]
    widest = max(counts)
    out.write("\n// The operators of the catalogues' plural rules, on unsigned long as gettext computes them:\n")
    out.write("// a truth is 0 or 1, and a division by zero gives 0 where C++ would stop.\n")
    out.write("namespace plural {\n")
    out.write("[[nodiscard]] constexpr unsigned long Truth(bool Value) noexcept { return Value ? 1 : 0; }\n")
    for name, operator in (("Quotient", "/"), ("Remainder", "%")):
        out.write(f"[[nodiscard]] constexpr unsigned long {name}(unsigned long A, unsigned long B) noexcept {{\n")
        out.write(f"    return B == 0 ? 0 : A {operator} B;\n}}\n")
    out.write("}  // namespace plural\n\n")
    out.write("// How many plural forms each language has, and which of them a count N takes: each\n")
    out.write("// catalogue's Plural-Forms rule.\n")
    out.write("inline constexpr std::array<std::size_t, kLanguageCount> kPluralFormCount = {{")
    out.write(", ".join(str(count) for count in counts) + "}};\n")
    out.write("[[nodiscard]] constexpr std::size_t PluralForm(TLanguage Language, "
              "[[maybe_unused]] unsigned long N) noexcept {\n")
    out.write("    unsigned long form = 0;\n    switch (Language) {\n")
    for code, rule in zip(languages, rules):
        out.write(f"        case TLanguage::{code.capitalize()}:\n")
        out.write(f"            form = {plural_rule.cpp(rule[1]) if rule else '0'};\n            break;\n")
    out.write("    }\n")
    out.write("    // As gettext does when a rule names a form the catalogue lacks.\n")
    out.write("    return form < kPluralFormCount[static_cast<std::size_t>(Language)] ? form : 0;\n}\n\n")
    out.write(f"inline constexpr std::size_t kMaxPluralForms = {widest};\n")
    out.write(f"inline constexpr std::size_t kPluralTextCount = {len(plural_keys)};\n")
    out.write("// A plural text's place in kPluralTable; kPluralTextCount for a text of one form.\n")
    out.write("[[nodiscard]] constexpr std::size_t PluralPlace([[maybe_unused]] TText Key) noexcept {\n")
    for place, key in enumerate(plural_keys):
        out.write(f"    if (Key == TText::{enumerator(key)}) return {place};\n")
    out.write("    return kPluralTextCount;\n}\n")
    out.write("inline constexpr std::array<std::array<std::array<std::string_view, kMaxPluralForms>, kPluralTextCount>,\n")
    out.write("                            kLanguageCount>\n    kPluralTable = {{\n")
    for code, table in zip(languages, forms):
        out.write(f"        {{{{  // {code}\n")
        for key in plural_keys:
            texts = table[keys.index(key)]
            out.write(f"            {{{{{', '.join(literal(text) for text in texts)}}}}},  // {key}\n")
        out.write("        }},\n")
    out.write("    }};\n")


def main(model_path, header, first, *others):
    first_entries, first_rule = entries(first)
    # A text is what the first catalogue shows; a plural one is named by its two msgids, which
    # every translation repeats.
    source = {key: entry.source if isinstance(entry.source, tuple) else entry.texts[0]
              for key, entry in first_entries.items()}
    for key, text in form_texts(model_path).items():
        if key in source:
            fail(first, first_entries[key].line, key, "the form's own text, which form/razg.ui holds, not the catalogue")
        source[key] = text
    keys = list(source)
    plural_keys = [key for key in keys if isinstance(source[key], tuple)]
    forms = [[first_entries[key].texts if key in first_entries else [source[key]] for key in keys]]
    rules = [first_rule]
    for catalogue in others:
        found, rule = entries(catalogue)
        for key in keys:
            if key not in found:
                fail(catalogue, line_after(found, keys, key), key,
                     f"no translation of {source[key]!r}, which belongs after this line's entry")
            entry = found[key]
            if isinstance(entry.source, tuple) != isinstance(source[key], tuple):
                kind = "a plural text" if isinstance(source[key], tuple) else "a text of one form"
                fail(catalogue, entry.line, key, f"{kind} in {first}, but not here")
            if entry.source != source[key]:
                fail(catalogue, entry.line, key, f"translates {entry.source!r}, but the text is now {source[key]!r}")
            wanted = places(source[key] if isinstance(source[key], str) else source[key][0])
            for text in entry.texts:
                if places(text) != wanted:
                    have = ", ".join(f"{{{name}}}" for name in places(text)) or "none"
                    need = ", ".join(f"{{{name}}}" for name in wanted) or "none"
                    fail(catalogue, entry.line, key, f"its places are {have}, the text's {need}: keep them all")
        for key, entry in found.items():
            if key not in source:
                fail(catalogue, entry.line, key, f"a key {first} and the form do not have")
        forms.append([found[key].texts for key in keys])
        rules.append(rule)
    # A plural text's first form stands for it where no count is given.
    tables = [[texts[0] for texts in table] for table in forms]
    languages = [language(c) for c in (first, *others)]
    # The form's own texts, not the catalogue's keys that merely start like them (form.error.*).
    form_keys = list(form_texts(model_path))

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
        out.write("// Where each of the form's texts goes: its control (the window's own name for the window)\n")
        out.write("// and property. A window takes them by key, so that one text of the form may read\n")
        out.write("// otherwise in another place.\n")
        out.write("struct TFormTextPlace {\n    TText Key;\n    const char* Control;\n    const char* Property;\n};\n")
        out.write(f"inline constexpr std::array<TFormTextPlace, {len(form_keys)}> kFormTextPlaces = {{{{\n")
        for key in form_keys:
            _, control, prop = key.split(".", 2)
            out.write(f"    {{TText::{enumerator(key)}, {literal(control)}, {literal(prop)}}},\n")
        out.write("}};\n\n")
        out.write("// One key's texts in every language, apart from the table: code that names a few keys\n")
        out.write("// takes only those along, where the table would bring every text.\n")
        out.write("template <TText Key>\n")
        out.write("inline constexpr std::array<std::string_view, kLanguageCount> kTextIn = [] {\n")
        out.write("    std::array<std::string_view, kLanguageCount> texts{};\n")
        out.write("    for (std::size_t i = 0; i < kLanguageCount; ++i) "
                  "texts[i] = kTextTable[i][static_cast<std::size_t>(Key)];\n")
        out.write("    return texts;\n}();\n")
        write_plurals(out, keys, plural_keys, languages, forms, rules)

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
