#!/usr/bin/python3
"""read_form.py on small forms: what the model says of each kind of control, and the forms it
refuses, each with the control it names.

    read_form_test.py
"""
import json
import sys
import tempfile
import unittest
from pathlib import Path

import read_form


def widget(class_, name, *properties):
    return (f'<widget class="{class_}" name="{name}"><property name="geometry"><rect><x>1</x><y>2</y>'
            f'<width>30</width><height>13</height></rect></property>{"".join(properties)}</widget>')


def string(name, text, stdset=True):
    dynamic = "" if stdset else ' stdset="0"'
    return f'<property name="{name}"{dynamic}><string>{text}</string></property>'


def number(name, value, stdset=True):
    dynamic = "" if stdset else ' stdset="0"'
    return f'<property name="{name}"{dynamic}><number>{value}</number></property>'


def result(field, order):
    return string("resultField", field, stdset=False) + number("writeOrder", order, stdset=False)


SELECTABLE = '<property name="textInteractionFlags"><set>Qt::TextSelectableByMouse</set></property>'
CAPTION = widget("QLabel", "Label1", string("text", "Поле"), '<property name="buddy"><cstring>CSpinEdit1</cstring></property>')
FIELD = widget("TCSpinEdit", "CSpinEdit1", number("MinValue", 1), number("MaxValue", 5), number("Increment", 1),
               number("Value", 3), result("htt_multiplier", 1))
SHOWN = widget("QLabel", "Label2", string("text", "    "), SELECTABLE, string("accessibleDescription", "ЦП"),
               result("cpu_mhz", 0))


def form(*controls, tabs=("CSpinEdit1",)):
    stops = "".join(f"<tabstop>{tab}</tabstop>" for tab in tabs)
    return ('<?xml version="1.0" encoding="UTF-8"?><ui version="4.0"><class>TForm1</class>'
            '<widget class="QWidget" name="Form1"><property name="geometry"><rect><x>9</x><y>9</y>'
            '<width>300</width><height>100</height></rect></property>'
            f'{string("windowTitle", "Окно")}{"".join(controls)}</widget><tabstops>{stops}</tabstops></ui>')


class ReadFormTest(unittest.TestCase):
    def read(self, ui):
        with tempfile.TemporaryDirectory() as folder:
            path = Path(folder) / "form.ui"
            path.write_text(ui, encoding="utf-8")
            read_form.main(str(path), folder)
            self.assertIn("kFormResultCount", (Path(folder) / "form_model.h").read_text(encoding="utf-8"))
            return json.loads((Path(folder) / "form.json").read_text(encoding="utf-8"))

    def test_each_control_with_its_kind_texts_and_result(self):
        model = self.read(form(CAPTION, FIELD, SHOWN))
        self.assertEqual(model["window"], {
            "name": "Form1", "class": "TForm1", "title": "Окно", "titleKey": "form.Form1.windowTitle",
            "clientWidth": 300, "clientHeight": 100,
            "texts": {"windowTitle": {"key": "form.Form1.windowTitle", "text": "Окно"}}})
        caption, field, shown = model["controls"]
        self.assertEqual((caption["kind"], caption["textKey"], caption["buddy"], caption["tabOrder"]),
                         ("Label", "form.Label1.text", "CSpinEdit1", None))
        self.assertEqual((field["kind"], field["textKey"], field["tabOrder"], field["resultField"], field["writeOrder"]),
                         ("Spin", None, 0, "htt_multiplier", 1))
        self.assertEqual(field["properties"]["Value"], 3)
        self.assertEqual(field["geometry"], {"left": 1, "top": 2, "width": 30, "height": 13})
        # A blank placeholder is no text: nothing to translate, no key.
        self.assertEqual((shown["kind"], shown["textKey"], shown["resultField"], shown["writeOrder"]),
                         ("Result", None, "cpu_mhz", 0))
        self.assertEqual(shown["texts"], {"accessibleDescription": {"key": "form.Label2.accessibleDescription",
                                                                    "text": "ЦП"}})
        self.assertEqual(list(model["texts"].items()), [("form.Form1.windowTitle", "Окно"),
                                                        ("form.Label1.text", "Поле"),
                                                        ("form.Label2.accessibleDescription", "ЦП")])
        self.assertEqual(model["tabOrder"], ["CSpinEdit1"])

    def test_a_result_is_a_selectable_label_or_a_tagged_one(self):
        selectable = widget("QLabel", "Label3", SELECTABLE)
        tagged = widget("QLabel", "Label4", result("rating", 0))
        model = self.read(form(selectable, tagged, tabs=()))
        self.assertEqual([(c["kind"], c["resultField"]) for c in model["controls"]],
                         [("Result", None), ("Result", "rating")])

    def test_a_form_it_cannot_trust_stops_the_build_naming_the_control(self):
        cases = {
            "a class no front end has": (form(widget("QLineEdit", "Edit1")), "Edit1"),
            "a caption of no control": (form(CAPTION.replace("CSpinEdit1</cstring>", "CSpinEdit9</cstring>"), FIELD),
                                        "CSpinEdit9"),
            "a tab stop of no control": (form(CAPTION, FIELD, tabs=("CSpinEdit1", "RadioButton1")), "RadioButton1"),
            "a field without its order": (form(widget("QLabel", "Label5", string("resultField", "rating", False))),
                                          "Label5"),
            "one field shown twice": (form(SHOWN, widget("QLabel", "Label6", result("cpu_mhz", 1)), tabs=()),
                                      "cpu_mhz"),
            "one place written twice": (form(SHOWN, widget("QLabel", "Label7", result("rating", 0)), tabs=()),
                                        "writeOrder"),
            "a gap in the order": (form(widget("QLabel", "Label8", result("rating", 1)), tabs=()), "writeOrder"),
            "a control inside another": (form(widget("QGroupBox", "RadioGroup1", widget("QRadioButton", "R1"))),
                                         "RadioGroup1"),
        }
        for name, (ui, said) in cases.items():
            with self.subTest(name), self.assertRaises(SystemExit) as stop:
                self.read(ui)
            self.assertIn("read_form.py", str(stop.exception))
            self.assertIn(said, str(stop.exception))


if __name__ == "__main__":
    result_ = unittest.main(argv=sys.argv[:1], exit=False, verbosity=2).result
    sys.exit(0 if result_.wasSuccessful() else 1)
