#!/usr/bin/env python3
"""Makes the Windows window's table of controls from the Designer form, so that the form
has one home for the Qt window, the page and the Windows window.

    make_form.py FORM.ui OUT.h

The controls come out in the order the window creates them, which on Windows is also the
Tab order and what screen readers name a field by: each field right after its caption, the
fields in the form's Tab order with the board's frame and buttons in their place, then the
other captions in the form's order, each result right after its caption.
"""
import os
import sys
import xml.etree.ElementTree as ET

# The catalogue's names for the form's texts are make_texts.py's.
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), os.pardir, "texts"))
from make_texts import enumerator  # noqa: E402

KINDS = {"QLabel": "Label", "TCSpinEdit": "Spin", "QRadioButton": "Radio", "QGroupBox": "Group"}


def read_form(path):
    root = ET.parse(path).getroot()
    form = root.find("widget")
    controls = []
    for widget in form.findall("widget"):
        props = {}
        for prop in widget.findall("property"):
            value = next(iter(prop), None)
            if value is None:
                continue
            if value.tag == "rect":
                props[prop.get("name")] = tuple(int(value.find(k).text) for k in ("x", "y", "width", "height"))
            else:
                props[prop.get("name")] = value.text or ""
        kind = KINDS.get(widget.get("class"))
        if kind is None:
            sys.exit(f"make_form.py: {path}: no Windows control for {widget.get('class')} {widget.get('name')}")
        if kind == "Label" and "TextSelectableByMouse" in props.get("textInteractionFlags", ""):
            kind = "Result"
        controls.append({"name": widget.get("name"), "kind": kind, **props})
    title = next(p for p in form.findall("property") if p.get("name") == "windowTitle")[0].text
    form_name = form.get("name")
    geometry = next(p for p in form.findall("property") if p.get("name") == "geometry")[0]
    size = (int(geometry.find("width").text), int(geometry.find("height").text))
    tabs = [t.text for t in root.iter("tabstop")]
    return form_name, title, size, controls, tabs


def creation_order(controls, tabs):
    by_name = {c["name"]: c for c in controls}
    caption_of = {c["buddy"]: c for c in controls if c.get("buddy")}
    ordered = []

    def add(control):
        if control not in ordered:
            ordered.append(control)

    for name in tabs:
        control = by_name[name]
        if control["kind"] == "Radio":
            add(next(c for c in controls if c["kind"] == "Group"))
        if name in caption_of:
            add(caption_of[name])
        add(control)
    for control in controls:
        add(control)
    return ordered


def text_key(widget, prop, text):
    """The catalogue's key for a text of the form (texts/make_texts.py names it so), or none
    for a control without one."""
    if not text.strip():
        return "std::nullopt"
    return "TText::" + enumerator(f"form.{widget}.{prop}")


def main(ui_path, out_path):
    form_name, title, size, controls, tabs = read_form(ui_path)
    lines = [
        f"// Made from {ui_path.rsplit('/', 1)[-1]} by make_form.py when the program is built; not to be edited.",
        "#pragma once",
        "",
        '#include "form_info.h"',
        "",
        f"inline constexpr TFormInfo kForm = {{{text_key(form_name, 'windowTitle', title)}, {size[0]}, {size[1]}}};",
        "",
        "inline constexpr TControlInfo kControls[] = {",
    ]
    for c in creation_order(controls, tabs):
        x, y, w, h = c["geometry"]
        prop = "text" if "text" in c else "title"
        text = text_key(c["name"], prop, c.get(prop, ""))
        number = lambda key: int(c.get(key, "0"))
        tab = tabs.index(c["name"]) if c["name"] in tabs else -1
        lines.append(
            f'    {{TControlKind::{c["kind"]}, "{c["name"]}", {text}, {{{x}, {y}, {w}, {h}}}, '
            f'{{{number("MinValue")}, {number("MaxValue")}, {number("Increment")}}}, {number("Value")}, '
            f'{"true" if c.get("checked") == "true" else "false"}, {tab}}},'
        )
    lines += ["};", ""]
    with open(out_path, "w", encoding="utf-8") as out:
        out.write("\n".join(lines))


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    main(*sys.argv[1:])
