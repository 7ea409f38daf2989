#!/usr/bin/python3
"""The one reader of the Designer form: it turns razg.ui into the form model that every
generator, front end and test takes, so that none of them parses the .ui itself.

    read_form.py FORM.ui OUTDIR

It writes OUTDIR/form.json, for the Python generators and tests, and OUTDIR/form_model.h,
the same as constexpr C++ data, which includes only <array> and <string_view>.

form.json:

    {
      "window": {"name": "Form1", "class": "TForm1", "title": TEXT, "titleKey": KEY,
                 "clientWidth": 619, "clientHeight": 167, "texts": TEXTS},
      "controls": [CONTROL, ...],          # in the form's order
      "tabOrder": ["CSpinEdit1", ...],     # the form's <tabstops>
      "texts": {KEY: TEXT, ...}            # every text of the form, window first, in the form's order
    }

    CONTROL = {
      "name": "Label17", "class": "QLabel",
      "kind": "Group" | "Radio" | "Label" | "Result" | "Spin",
      "geometry": {"left": 536, "top": 40, "width": 24, "height": 13},   # 96 dpi, client area
      "properties": {NAME: VALUE, ...},    # every property but geometry: a string, set, enum
                                           # or cstring as a string, a number as an integer,
                                           # a bool as a bool; dynamic ones (stdset="0") too
      "buddy": "CSpinEdit2" | null,        # the control this caption names
      "texts": TEXTS,
      "textKey": KEY | null,               # the text it shows: text, or a group's title
      "tabOrder": 0 | null,                # its place in "tabOrder"
      "resultField": "cpu_mhz" | null,     # the result it shows (texts/result_text.h's names)
      "writeOrder": 0 | null               # its place in a tick's writes
    }

    TEXTS = {PROPERTY: {"key": KEY, "text": TEXT}, ...}

A text is a property a user reads or hears (text, title, windowTitle, accessibleName,
accessibleDescription, toolTip) that is not blank; its KEY is form.NAME.PROPERTY, the
catalogue's name for it. A blank text (a result's placeholder of spaces) has no key.

A Result is a label the mouse can select (Qt::TextSelectableByMouse) or any control that
carries a result; a result is tagged in the form itself by the dynamic properties
resultField and writeOrder. A control of a class no front end has, a buddy or tab stop
naming no control, or a result without its field or order, or with one that another has,
stops the build and says which.
"""
import json
import os
import re
import sys
import xml.etree.ElementTree as ET

KINDS = {"QGroupBox": "Group", "QRadioButton": "Radio", "QLabel": "Label", "TCSpinEdit": "Spin"}
TEXT_PROPERTIES = ("text", "title", "windowTitle", "accessibleName", "accessibleDescription", "toolTip")
NAME = re.compile(r"[A-Za-z_][A-Za-z0-9_]*")
FIELD = re.compile(r"[a-z][a-z0-9_]*")


class FormError(Exception):
    pass


def value_of(prop):
    """A property's value as JSON has it; None for a rect or a value of no kind known here."""
    value = next(iter(prop), None)
    if value is None:
        return None
    if value.tag in ("string", "set", "enum", "cstring"):
        return value.text or ""
    if value.tag == "number":
        return int(value.text)
    if value.tag == "bool":
        return value.text == "true"
    return None


def rect_of(widget):
    for prop in widget.findall("property"):
        rect = prop.find("rect")
        if prop.get("name") == "geometry" and rect is not None:
            return {side: int(rect.find(tag).text)
                    for side, tag in (("left", "x"), ("top", "y"), ("width", "width"), ("height", "height"))}
    raise FormError(f"{widget.get('name')} has no geometry")


def texts_of(name, properties):
    return {prop: {"key": f"form.{name}.{prop}", "text": properties[prop]}
            for prop in properties if prop in TEXT_PROPERTIES and isinstance(properties[prop], str)
            and properties[prop].strip()}


def read_control(widget, tabs):
    name, class_ = widget.get("name"), widget.get("class")
    if class_ not in KINDS:
        raise FormError(f"{name} is a {class_}, which no front end has")
    if not NAME.fullmatch(name or ""):
        raise FormError(f"{name!r} is no name for a control")
    if widget.find("widget") is not None:
        raise FormError(f"{name} holds controls of its own: every control sits on the form itself")
    properties = {}
    for prop in widget.findall("property"):
        value = value_of(prop)
        if value is not None:
            properties[prop.get("name")] = value
    kind = KINDS[class_]
    field, order = properties.get("resultField"), properties.get("writeOrder")
    if (field is None) != (order is None):
        raise FormError(f"{name} needs both resultField and writeOrder, or neither")
    if field is not None and not (isinstance(field, str) and FIELD.fullmatch(field)):
        raise FormError(f"{name}'s resultField {field!r} is no result field's name")
    if order is not None and (isinstance(order, bool) or not isinstance(order, int)):
        raise FormError(f"{name}'s writeOrder is not a number")
    if kind == "Label" and ("Qt::TextSelectableByMouse" in properties.get("textInteractionFlags", "")
                            or field is not None):
        kind = "Result"
    texts = texts_of(name, properties)
    shown = texts.get("text") or texts.get("title")
    return {
        "name": name,
        "class": class_,
        "kind": kind,
        "geometry": rect_of(widget),
        "properties": properties,
        "buddy": properties.get("buddy"),
        "texts": texts,
        "textKey": shown["key"] if shown else None,
        "tabOrder": tabs.index(name) if name in tabs else None,
        "resultField": field,
        "writeOrder": order,
    }


def read_form(ui_path):
    root = ET.parse(ui_path).getroot()
    form = root.find("widget")
    if form is None:
        raise FormError("no form")
    tabs = [tab.text for tab in root.iter("tabstop")]
    controls = [read_control(widget, tabs) for widget in form.findall("widget")]

    names = [c["name"] for c in controls]
    for name in names:
        if names.count(name) > 1:
            raise FormError(f"two controls are named {name}")
    for tab in tabs:
        if tab not in names:
            raise FormError(f"the tab order names {tab}, which the form does not have")
    for control in controls:
        if control["buddy"] is not None and control["buddy"] not in names:
            raise FormError(f"{control['name']} is the caption of {control['buddy']}, which the form does not have")
    results = [c for c in controls if c["resultField"] is not None]
    for what in ("resultField", "writeOrder"):
        values = [c[what] for c in results]
        for c in results:
            if values.count(c[what]) > 1:
                raise FormError(f"{c['name']} has the {what} {c[what]!r} that another control has")
    if sorted(c["writeOrder"] for c in results) != list(range(len(results))):
        raise FormError("the results' writeOrder must count from 0 without a gap")

    if not NAME.fullmatch(form.get("name") or ""):
        raise FormError(f"{form.get('name')!r} is no name for a form")
    properties = {prop.get("name"): value_of(prop) for prop in form.findall("property")}
    window_texts = texts_of(form.get("name"), properties)
    title = window_texts.get("windowTitle")
    size = rect_of(form)
    # Every text in the order the form holds them, the window's first: the catalogue's
    # table follows that order.
    texts = {}
    for shown in [window_texts, *(control["texts"] for control in controls)]:
        texts.update({text["key"]: text["text"] for text in shown.values()})
    return {
        "window": {
            "name": form.get("name"),
            "class": root.findtext("class"),
            "title": title["text"] if title else None,
            "titleKey": title["key"] if title else None,
            "clientWidth": size["width"],
            "clientHeight": size["height"],
            "texts": window_texts,
        },
        "controls": controls,
        "tabOrder": tabs,
        "texts": texts,
    }


def literal(text):
    return '"' + (text or "").replace("\\", "\\\\").replace('"', '\\"') + '"'


def header(model, ui_name):
    window, controls = model["window"], model["controls"]
    lines = [
        f"// Made from {ui_name} by form/read_form.py when the build is configured; not to be edited.",
        "// The form as data: what every front end takes of the form, with no toolkit and nothing",
        "// else of razg's.",
        "#pragma once",
        "",
        "#include <array>",
        "#include <string_view>",
        "",
        "enum class TFormKind : unsigned char { Group, Radio, Label, Result, Spin };",
        "",
        "struct TFormPlace {",
        "    int Left, Top, Width, Height;  // at 96 dpi, in the client area",
        "};",
        "",
        "struct TFormControl {",
        "    TFormKind Kind;",
        "    std::string_view Name;",
        "    std::string_view TextKey;  // the catalogue's key of the text it shows; empty for none",
        "    TFormPlace Place;",
        "    int MinValue, MaxValue, Increment, Value;  // spin fields (0 otherwise)",
        "    bool Checked;                              // radio buttons",
        "    int TabOrder;                              // its place in the Tab order, -1 for none",
        "    std::string_view Buddy;                    // the control a caption names, empty for none",
        "    std::string_view ResultField;              // the result it shows, by its stable name",
        "    int WriteOrder;                            // its place in a tick's writes, -1 for none",
        "};",
        "",
        "struct TFormWindow {",
        "    std::string_view Name;",
        "    std::string_view TitleKey;",
        "    int ClientWidth, ClientHeight;",
        "};",
        "",
        f"inline constexpr TFormWindow kFormWindow = {{{literal(window['name'])}, {literal(window['titleKey'])}, "
        f"{window['clientWidth']}, {window['clientHeight']}}};",
        "",
        f"inline constexpr std::array<TFormControl, {len(controls)}> kFormControls = {{{{",
    ]
    for c in controls:
        p, g = c["properties"], c["geometry"]
        number = lambda key: int(p.get(key, 0)) if c["kind"] == "Spin" else 0  # noqa: E731
        order = lambda value: -1 if value is None else value  # noqa: E731
        lines.append(
            f"    {{TFormKind::{c['kind']}, {literal(c['name'])}, {literal(c['textKey'])}, "
            f"{{{g['left']}, {g['top']}, {g['width']}, {g['height']}}}, "
            f"{number('MinValue')}, {number('MaxValue')}, {number('Increment')}, {number('Value')}, "
            f"{'true' if p.get('checked') is True else 'false'}, {order(c['tabOrder'])}, {literal(c['buddy'])}, "
            f"{literal(c['resultField'])}, {order(c['writeOrder'])}}},")
    lines += [
        "}};",
        "",
        "// Not constexpr: a constant expression that reaches it does not compile, and the compiler",
        "// names it.",
        "inline const TFormControl& TheFormHasNoSuchControl() noexcept { __builtin_trap(); }",
        "",
        "// The control named Name; for constant expressions, where a name the form lacks fails to",
        "// compile.",
        "constexpr const TFormControl& FormControl(std::string_view Name) {",
        "    for (const TFormControl& control : kFormControls)",
        "        if (control.Name == Name) return control;",
        "    return TheFormHasNoSuchControl();",
        "}",
        "",
        f"inline constexpr std::size_t kFormResultCount = {sum(c['resultField'] is not None for c in controls)};",
        "",
    ]
    return "\n".join(lines)


def main(ui_path, out_dir):
    try:
        model = read_form(ui_path)
    except (FormError, ET.ParseError, ValueError, AttributeError) as error:
        sys.exit(f"read_form.py: {ui_path}: {error}")
    os.makedirs(out_dir, exist_ok=True)
    with open(os.path.join(out_dir, "form.json"), "w", encoding="utf-8") as out:
        json.dump(model, out, ensure_ascii=False, indent=1)
        out.write("\n")
    with open(os.path.join(out_dir, "form_model.h"), "w", encoding="utf-8") as out:
        out.write(header(model, os.path.basename(ui_path)))


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    main(*sys.argv[1:])
