#!/usr/bin/env python3
"""Makes the offline page: the template with the window's captions, ranges, steps and
defaults taken from the Designer form, and the calculation's WebAssembly inlined.

    make_page.py FORM.ui CALC.wasm TEMPLATE.html OUT.html

In the template, {{define NAME PARAMETER...}}...{{end}} defines a block that
{{NAME PARAMETER=WORD...}} repeats; inside it, {{PARAMETER}} stands for its word and
{{PARAMETER.Property}} for that property of the component the word names. Elsewhere
{{Name}} stands for component Name's text (a label's caption, a group's title, a radio
button's text), {{Name.Property}} for one of its properties (text, MinValue, MaxValue,
Increment, Value, checked), and {{wasm}} for the module in base64. {{text:KEY}} stands for
the catalogue's text KEY (texts/ru.po) in markup, {{js:KEY}} for it as a script's string.
"""
import base64
import html
import json
import os
import re
import sys
import xml.etree.ElementTree as ET

import polib
import rcssmin
import rjsmin

CATALOGUE = os.path.join(os.path.dirname(os.path.abspath(__file__)), os.pardir, "texts", "ru.po")


def catalogue_texts(path):
    return {entry.msgctxt: entry.msgstr for entry in polib.pofile(path) if entry.msgctxt and not entry.obsolete}


def form_values(ui_path):
    values = {}
    for widget in ET.parse(ui_path).iter("widget"):
        name = widget.get("name")
        for prop in widget.findall("property"):
            value = next(iter(prop), None)
            if value is None or value.tag not in ("string", "number", "bool"):
                continue
            text = value.text or ""
            key = prop.get("name")
            if key in ("text", "title"):
                values[name] = text
            values[f"{name}.{key}"] = text
    return values


def expanded(page):
    """The template with its {{define NAME PARAMETER...}}...{{end}} blocks taken out and each
    use of one, {{NAME PARAMETER=WORD...}}, replaced by the block with its words put in."""
    blocks = {}

    def define(match):
        blocks[match[1]] = (set(match[2].split()), match[3])
        return ""

    page = re.sub(r"\{\{define (\w+)((?: \w+)*)\}\}\n(.*?)\{\{end\}\}\n", define, page, flags=re.S)

    def use(match):
        parameters, block = blocks[match[1]]
        words = dict(argument.partition("=")[::2] for argument in match[2].split())
        if set(words) != parameters or not all(words.values()):
            sys.exit(f"make_page.py: {{{{{match[1]} {match[2]}}}}} must give each of "
                     f"{', '.join(sorted(parameters))} a word, and nothing else")

        def put(holder):
            if holder[1] not in parameters:
                return holder[0]
            return words[holder[1]] if holder[2] is None else "{{" + words[holder[1]] + holder[2] + "}}"

        return re.sub(r"\{\{(\w+)(\.\w+)?\}\}", put, block).rstrip("\n")

    return re.sub(r"\{\{(" + "|".join(blocks) + r") ([^}]+)\}\}", use, page) if blocks else page


def minified(page):
    """The template with its style and script minified and its markup without indentation
    and comments: the page travels whole, so every byte counts. The captions are filled in
    afterwards, untouched."""
    page = re.sub(r"<!--.*?-->\n?", "", page, flags=re.S)
    page = re.sub(r"(<style>)(.*?)(</style>)", lambda m: m[1] + rcssmin.cssmin(m[2]) + m[3], page, flags=re.S)
    page = re.sub(r"(<script>)(.*?)(</script>)", lambda m: m[1] + rjsmin.jsmin(m[2]) + m[3], page, flags=re.S)
    lines = (line.strip() for line in page.splitlines())
    return "\n".join(line for line in lines if line) + "\n"


def main(ui_path, wasm_path, template_path, out_path):
    values = form_values(ui_path)
    with open(wasm_path, "rb") as wasm:
        values["wasm"] = base64.b64encode(wasm.read()).decode("ascii")
    with open(template_path, encoding="utf-8") as template:
        page = template.read()

    texts = catalogue_texts(CATALOGUE)

    def fill(match):
        kind, key = match.group(1), match.group(2)
        if kind:
            if key not in texts:
                sys.exit(f"make_page.py: {template_path} names {key}, which {CATALOGUE} does not have")
            if kind == "js":
                # A script's string: no text ends the script or becomes code.
                return json.dumps(texts[key], ensure_ascii=False).replace("</", "<\\/")
            return html.escape(texts[key], quote=True)
        if key not in values:
            sys.exit(f"make_page.py: {template_path} names {key}, which {ui_path} does not have")
        # Attribute-safe: the texts keep their spaces, and no text becomes markup.
        return html.escape(values[key], quote=True)

    page = re.sub(r"\{\{(?:(text|js):)?([A-Za-z0-9_.]+)\}\}", fill, minified(expanded(page)))
    with open(out_path, "w", encoding="utf-8") as out:
        out.write(page)


if __name__ == "__main__":
    if len(sys.argv) != 5:
        sys.exit(__doc__)
    main(*sys.argv[1:])
