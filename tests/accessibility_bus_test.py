#!/usr/bin/python3
"""Drives a running razg window through the accessibility bus, as a screen reader would.

Started by accessibility_bus_test.sh, which brings up the display, the buses and the window first.
Prints one line per check, "ok" or "FAILED", and exits non-zero if any failed.
"""

import os
import sys
import time
import warnings
from pathlib import Path

import gi
import polib

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, GLib  # noqa: E402

LANGUAGE = os.environ.get("RAZG_A11Y_LANGUAGE", "ru")


def catalogue_texts(code):
    """The texts by key in the language of the run, from its catalogue. Russian, which the
    form holds, is any translation's msgid: the Russian it translates (make_texts.py holds
    them so)."""
    texts = Path(__file__).resolve().parent.parent / "texts"
    catalogue = polib.pofile(str(texts / f"{'en' if code == 'ru' else code}.po"))
    return {e.msgctxt: e.msgid if code == "ru" else e.msgstr for e in catalogue if not e.obsolete}


TEXTS = catalogue_texts(LANGUAGE)
# The window's fields, by accessible name, with what they show on start.
PERCENT = TEXTS["form.CSpinEdit2.accessibleName"]
STOCK = TEXTS["form.CSpinEdit3.accessibleName"]
CACHE = TEXTS["form.CSpinEdit4.accessibleName"]
MULTIPLIER = TEXTS["form.CSpinEdit1.accessibleName"]
DEFAULTS = {PERCENT: 30, STOCK: 1800, CACHE: 512, MULTIPLIER: 4}
SHORT = {PERCENT: "percentage", STOCK: "stock clock", CACHE: "cache", MULTIPLIER: "multiplier"}

# The result labels looked at, by the accessible description each carries.
CPU, FSB, RATING = (TEXTS[f"form.{name}.accessibleDescription"] for name in ("Label17", "Label21", "Label23"))


def results(cpu, fsb, rating):
    mhz, plus = TEXTS["unit.mhz"], TEXTS["unit.rating"]
    return {CPU: f"{cpu} {mhz}", FSB: f"{fsb} {mhz}", RATING: f"{rating}{plus}"}


DEFAULT_RESULTS = results(2340, 260, 3900)

# One timer tick is 100 ms. This checks that the results follow, not how fast (bench/ measures
# that), so a loaded machine gets ample time.
RESULT_DEADLINE_S = 2.0
# How long a refused write is given to show up anywhere before the window is looked at.
SETTLE_S = 0.3

failures = 0


def report(ok, what, detail=""):
    global failures
    if not ok:
        failures += 1
    line = f"{'ok' if ok else 'FAILED'} - {what}"
    if detail:
        line += f" ({detail})"
    print(line, flush=True)


def find_app(timeout_s):
    desktop = Atspi.get_desktop(0)
    deadline = time.monotonic() + timeout_s
    while time.monotonic() < deadline:
        for i in range(desktop.get_child_count()):
            child = desktop.get_child_at_index(i)
            if child is not None and child.get_name() == "razg":
                return child
        time.sleep(0.1)
    return None


def walk(node):
    yield node
    for i in range(node.get_child_count()):
        child = node.get_child_at_index(i)
        if child is not None:
            yield from walk(child)


class Window:
    def __init__(self, app):
        self.fields = {}
        self.labels = {}
        for node in walk(app):
            role = node.get_role_name()
            if role == "spin button":
                self.fields[node.get_name()] = node
            elif role == "label" and node.get_description():
                self.labels[node.get_description()] = node

    def values(self):
        return {name: int(field.get_current_value()) for name, field in self.fields.items()}

    def results(self):
        return {kind: self.labels[kind].get_name() for kind in (CPU, FSB, RATING)}

    def results_within(self, expected, deadline_s):
        """How long the results took to read `expected`, or None if not within deadline_s."""
        start = time.monotonic()
        while True:
            elapsed = time.monotonic() - start
            if self.results() == expected:
                return elapsed
            if elapsed > deadline_s:
                return None
            time.sleep(0.01)


def action_name(field, index):
    # The replacement named in the warning is missing from this version of the bindings.
    with warnings.catch_warnings():
        warnings.simplefilter("ignore", DeprecationWarning)
        return field.get_action_name(index)


def action_index(field, word):
    """The index of the field's action whose name holds `word`, or None."""
    for i in range(field.get_n_actions()):
        if word in action_name(field, i).lower():
            return i
    return None


def step(window, name, word):
    field = window.fields[name]
    index = action_index(field, word)
    field.do_action(index)
    return int(field.get_current_value())


def check_writes_refused(window):
    # Values off the step, out of range and perfectly ordinary ones alike.
    writes = [
        (PERCENT, 77),
        (STOCK, 1900),
        (CACHE, 768),
        (PERCENT, 150),
        (PERCENT, 31),
        (STOCK, 2000),
        (CACHE, 1024),
    ]
    for name, value in writes:
        window.fields[name].set_current_value(float(value))
        time.sleep(SETTLE_S)
        values, shown = window.values(), window.results()
        ok = values == DEFAULTS and shown == DEFAULT_RESULTS
        report(ok, f"write of {value} to the {SHORT[name]} field is refused", "" if ok else f"{values} {shown}")


# Each input field's limits and step, and the results shown at each limit.
LIMITS = [
    (PERCENT, 0, 100, 1, results(1800, 200, 3000), results(3600, 400, 6000)),
    (STOCK, 1800, 2800, 200, DEFAULT_RESULTS, results(3640, 260, 6066)),
    (CACHE, 512, 1024, 512, DEFAULT_RESULTS, results(2340, 260, 4100)),
]


def check_actions(window):
    for name, low, high, increment, at_low, at_high in LIMITS:
        field = window.fields[name]
        what = SHORT[name]
        names = [action_name(field, i) for i in range(field.get_n_actions())]
        has_both = action_index(field, "increase") is not None and action_index(field, "decrease") is not None
        report(has_both, f"the {what} field offers Increase and Decrease", f"actions {names}")
        if not has_both:
            continue
        limits = (field.get_minimum_value(), field.get_maximum_value(), field.get_minimum_increment())
        report(limits == (low, high, increment), f"the {what} field tells its limits and step", f"{limits}")
        step_size = int(field.get_minimum_increment()) or 1

        default = DEFAULTS[name]
        # Down to the low end, one step at a time, then once more against it.
        seen = [default]
        for _ in range((default - low) // step_size + 1):
            seen.append(step(window, name, "decrease"))
        expected = list(range(default, low - 1, -step_size)) + [low]
        ok = seen == expected and window.results_within(at_low, RESULT_DEADLINE_S) is not None
        report(ok, f"Decrease steps the {what} field by {step_size} and stops at {low}",
               "" if ok else f"{seen} {window.results()}")
        # Up to the high end, then once more against it.
        seen = [low]
        for _ in range((high - low) // step_size + 1):
            seen.append(step(window, name, "increase"))
        expected = list(range(low, high + 1, step_size)) + [high]
        ok = seen == expected and window.results_within(at_high, RESULT_DEADLINE_S) is not None
        report(ok, f"Increase steps the {what} field by {step_size} and stops at {high}",
               "" if ok else f"{seen} {window.results()}")
        # Back to the default for what follows.
        for _ in range((high - default) // step_size):
            step(window, name, "decrease")
        value = int(field.get_current_value())
        shown = window.results_within(DEFAULT_RESULTS, 1.0)
        ok = value == default and shown is not None
        report(ok, f"the {what} field steps back to {default}", "" if ok else f"{value} {window.results()}")


def check_results_follow_steps(window):
    # From the defaults: the action on the field, the value then, and the results due.
    cases = [
        (PERCENT, "increase", 31, results(2358, 262, 3930)),
        (PERCENT, "decrease", 30, DEFAULT_RESULTS),
        (PERCENT, "decrease", 29, results(2322, 258, 3870)),
        (PERCENT, "increase", 30, DEFAULT_RESULTS),
        (STOCK, "increase", 2000, results(2600, 260, 4333)),
        (STOCK, "decrease", 1800, DEFAULT_RESULTS),
        (CACHE, "increase", 1024, results(2340, 260, 4100)),
        (CACHE, "decrease", 512, DEFAULT_RESULTS),
    ]
    for name, word, value, expected in cases:
        got = step(window, name, word)
        took = window.results_within(expected, RESULT_DEADLINE_S)
        ok = got == value and took is not None
        detail = f"in {took * 1000:.0f} ms" if ok else f"value {got}, results {window.results()}"
        report(ok, f"{word.capitalize()} to {value} on the {SHORT[name]} field shows {expected[CPU]}, "
               f"FSB {expected[FSB]}, rating {expected[RATING]}", detail)


def check_text_interfaces(window):
    # Last, as reading or replacing a field's text has been seen to bring the window down.
    checks = [(f"the {SHORT[name]} field's text reads {value}", name, None) for name, value in DEFAULTS.items()]
    # Replacing the text is another way to write, refused like the Value interface's.
    checks += [(f"text edit to {text} in the {SHORT[name]} field is refused", name, text)
               for name, text in [(PERCENT, "55"), (STOCK, "2200"), (CACHE, "1024")]]
    for what, name, text in checks:
        field = window.fields[name]
        try:
            if text is None:
                count, shown = Atspi.Text.get_character_count(field), Atspi.Text.get_text(field, 0, -1)
                report(shown == str(DEFAULTS[name]) and count == len(shown), what, f"{count} characters, {shown!r}")
            else:
                Atspi.EditableText.set_text_contents(field, text)
                time.sleep(SETTLE_S)
                values, shown = window.values(), window.results()
                ok = values == DEFAULTS and shown == DEFAULT_RESULTS
                report(ok, what, "" if ok else f"{values} {shown}")
        except GLib.Error as error:
            report(False, what, f"the window is gone: {error.message}")
            return


def main():
    app = find_app(timeout_s=20)
    report(app is not None, "razg is on the accessibility desktop")
    if app is None:
        return 1
    # Read every property from the window itself, never from a stale copy.
    app.set_cache_mask(Atspi.Cache.NONE)
    window = Window(app)
    missing = [SHORT[name] for name in DEFAULTS if name not in window.fields]
    missing += [kind for kind in (CPU, FSB, RATING) if kind not in window.labels]
    report(not missing, "the four spin fields and the result labels are found", f"missing {missing}" if missing else "")
    if missing:
        return 1
    took = window.results_within(DEFAULT_RESULTS, 5.0)
    ok = took is not None and window.values() == DEFAULTS
    report(ok, "the window starts on the defaults", "" if ok else f"{window.values()} {window.results()}")
    if not ok:
        return 1

    check_writes_refused(window)
    check_actions(window)
    check_results_follow_steps(window)
    check_text_interfaces(window)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
