#!/usr/bin/env python3
"""Makes the offline page: the template with the window's captions, ranges, steps, defaults
and result fields taken from the form's model, and the calculation's WebAssembly inlined.

    make_page.py FORM.json CALC.deflate TEMPLATE.html OUT.html CATALOGUE.po...

FORM.json is the form's model, as form/read_form.py makes it from the Designer form;
CALC.deflate the calculation's WebAssembly module, deflated (raw, RFC 1951). The script is
minified by esbuild: RAZG_ESBUILD's, else the one on the PATH.

The catalogues are the build's (texts/LINGUAS's), the first the language razg was written in.

In the template, {{define NAME PARAMETER...}}...{{end}} defines a block that
{{NAME PARAMETER=WORD...}} repeats; inside it, {{PARAMETER}} stands for its word and
{{PARAMETER.Property}} for that property of the component the word names. Elsewhere
{{results}} stands for every result of the form, each after its caption. {{Name}} stands
for component Name's text (a label's caption, a group's title, a radio
button's text), {{Name.Property}} for one of its properties (text, MinValue, MaxValue,
Increment, Value, checked, resultField: the result it shows), {{wasm}} for the deflated
module in 64 digits, as base64 writes it, {{alphabet}} for those digits, in their order, and
{{bytes}} for the module's size. {{text:KEY}} stands for
the catalogue's text KEY in markup, in the first language of texts/LINGUAS (the one the
page opens in), and {{js:KEY}} for it in the script's language, L[INDEX].

In the page's other languages the script rewrites every element with data-t="KEY" (its
text) or data-ta="KEY" (its aria-label); KEY is a catalogue key, or form.NAME.PROPERTY for a
text of the form. {{texts}} stands for those texts by language, each a list that the
script indexes, the first language's with its script texts alone; {{languages}} for the languages' codes; {{switch}} for a link
to the page in each language, named in that language (page.language).
"""
import base64
import collections
import html
import json
import os
import re
import shutil
import subprocess
import sys

import polib

import rcssmin


def catalogue_texts(form, catalogues):
    """The languages' codes, first the one razg was written in, and each one's texts by key,
    the form's among them (form.NAME.PROPERTY: the form's own in the first language)."""
    codes = [os.path.splitext(os.path.basename(path))[0] for path in catalogues]
    texts = {}
    for code, path in zip(codes, catalogues):
        catalogue = polib.pofile(path)
        # A text with plural forms is the module's to choose by its count: the page has none of them.
        texts[code] = {entry.msgctxt: entry.msgstr for entry in catalogue
                       if entry.msgctxt and not entry.obsolete and not entry.msgid_plural}
    texts[codes[0]].update(form["texts"])
    return codes, texts


def form_values(form):
    """Each control's text and properties as the template names them, every one as text."""
    values = {}
    for control in form["controls"]:
        name = control["name"]
        for key, value in control["properties"].items():
            text = ("true" if value else "false") if isinstance(value, bool) else str(value)
            if key in ("text", "title"):
                values[name] = text
            values[f"{name}.{key}"] = text
    return values


def results(form):
    """Every result of the form, in the form's order, each as a caption and its place: the
    control before it in the form is its caption (a label), and the place has the control's
    name, which the module writes to. The text is the form's own, a spin field's its value."""
    controls = form["controls"]
    rows = []
    for before, control in zip(controls, controls[1:]):
        if not control["resultField"]:
            continue
        if before["kind"] != "Label" or not before["textKey"]:
            sys.exit(f"make_page.py: the result {control['name']} follows {before['name']}, "
                     "which is no caption: the form puts each result right after its caption")
        shown = f"{{{{{control['name']}.Value}}}}" if control["kind"] == "Spin" else f"{{{{{control['name']}}}}}"
        rows.append(f'<dt id="{before["name"]}" data-t="{before["textKey"]}">{{{{{before["name"]}}}}}</dt>'
                    f'<dd id="{control["name"]}">{shown}</dd>')
    return "\n".join(rows)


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
    """The template with its style minified and its markup without indentation and
    comments: the page travels whole, so every byte counts. The captions are filled in
    afterwards, untouched; the script is minified once it is whole (minified_script)."""
    page = re.sub(r"<!--.*?-->\n?", "", page, flags=re.S)
    page = re.sub(r"(<style>)(.*?)(</style>)", lambda m: m[1] + rcssmin.cssmin(m[2]) + m[3], page, flags=re.S)
    lines = (line.strip() for line in page.splitlines())
    return "\n".join(line for line in lines if line) + "\n"


def minified_script(page, esbuild):
    """The page with its script minified by esbuild, local names shortened too, once its
    texts and module are in: a whitespace minifier saves much less. The texts stay UTF-8."""
    def minify(match):
        done = subprocess.run([esbuild, "--minify", "--charset=utf8", "--log-level=error"],
                              input=match[2], capture_output=True, text=True, check=False)
        if done.returncode != 0:
            sys.exit(f"make_page.py: esbuild cannot minify the page's script: {done.stderr.strip()}")
        return match[1] + done.stdout.strip() + match[3]

    return re.sub(r"(<script>)(.*?)(</script>)", minify, page, flags=re.S)


# Characters that the module's digits never use: those that markup would escape.
NOT_DIGITS = set('<>&"\'')


def digits_like(page):
    """The 64 characters that the module's digits are written in: the page's own most frequent
    ones. gzip codes the whole page with one table of characters, so digits that are the
    page's common characters cost less there than base64's own: some 100 bytes gzipped."""
    counts = collections.Counter(c for c in page if " " <= c <= "~" and c not in NOT_DIGITS)
    return "".join(sorted(counts, key=lambda c: (-counts[c], c))[:64])


def in_digits(data, alphabet):
    """Data as base64 does it, 6 bits a digit from the first, in alphabet, padded with its first
    digit to whole groups of four (three bytes): the page reads four at a time."""
    standard = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/"
    if len(set(alphabet)) != 64:
        sys.exit("make_page.py: the page has fewer than 64 characters to write its module in")
    return base64.b64encode(data).decode("ascii").replace("=", "A").translate(str.maketrans(standard, alphabet))


def main(form_path, packed_path, template_path, out_path, *catalogues):
    esbuild = os.environ.get("RAZG_ESBUILD") or shutil.which("esbuild")
    if not esbuild:
        sys.exit("make_page.py: no esbuild, which minifies the page's script (Debian: esbuild)")
    with open(form_path, encoding="utf-8") as model:
        form = json.load(model)
    values = form_values(form)
    with open(packed_path, "rb") as packed:
        module = packed.read()
    with open(template_path, encoding="utf-8") as template:
        page = template.read()

    codes, texts = catalogue_texts(form, list(catalogues))
    first = texts[codes[0]]
    page = minified(expanded(page).replace("{{results}}", results(form)))
    script_keys = list(dict.fromkeys(re.findall(r"\{\{js:([A-Za-z0-9_.]+)\}\}", page)))
    markup_keys = list(dict.fromkeys(re.findall(r' data-ta?="([A-Za-z0-9_.]+)"', page)))
    # The script's texts come first, so that the first language needs no more than those.
    ids = {key: i for i, key in enumerate(dict.fromkeys(script_keys + markup_keys))}
    table = {}
    for i, code in enumerate(codes):
        keys = script_keys if i == 0 else list(ids)
        for key in keys:
            if key not in texts[code]:
                sys.exit(f"make_page.py: {template_path} names {key}, which texts/{code}.po does not have")
        # A markup text the same as the page's own stays as it is: null.
        table[code] = [None if i > 0 and key in markup_keys and texts[code][key] == first[key] else texts[code][key]
                       for key in keys]
    page = re.sub(r' (data-ta?)="([A-Za-z0-9_.]+)"', lambda m: f' {m[1]}="{ids[m[2]]}"', page)
    values["texts"] = json.dumps(table, ensure_ascii=False, separators=(",", ":")).replace("</", "<\\/")
    values["languages"] = json.dumps(codes)
    values["switch"] = " / ".join(
        f'<a href="?lang={code}" hreflang="{code}" lang="{code}">'
        f'{html.escape(texts[code]["page.language"])}</a>' for code in codes)

    def fill(match):
        kind, key = match.group(1), match.group(2)
        if kind:
            if key not in first:
                sys.exit(f"make_page.py: {template_path} names {key}, which texts/{codes[0]}.po does not have")
            if kind == "js":
                return f"L[{ids[key]}]"
            return html.escape(first[key], quote=True)
        if key in ("wasm", "alphabet", "bytes"):
            return match[0]  # once the rest of the page is written
        if key not in values:
            sys.exit(f"make_page.py: {template_path} names {key}, which the form ({form_path}) does not have")
        if key in ("texts", "languages", "switch"):
            return values[key]
        # Attribute-safe: the texts keep their spaces, and no text becomes markup.
        return html.escape(values[key], quote=True)

    page = re.sub(r"\{\{(?:(text|js):)?([A-Za-z0-9_.]+)\}\}", fill, page)
    page = minified_script(page, esbuild)
    alphabet = digits_like(page)
    page = (page.replace("{{alphabet}}", alphabet).replace("{{bytes}}", str(len(module)))
            .replace("{{wasm}}", in_digits(module, alphabet)))
    with open(out_path, "w", encoding="utf-8") as out:
        out.write(page)


if __name__ == "__main__":
    if len(sys.argv) < 6:
        sys.exit(__doc__)
    main(*sys.argv[1:])
