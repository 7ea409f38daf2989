#!/usr/bin/python3
"""The offline page in a real browser driven through Selenium, over file:// as a user opens
it, compared with razg-table for the same inputs: headless Chromium, or WebKit (webkit.py).

    page_test.py RAZG.HTML RAZG-TABLE FORM.json EN.po [chromium|webkit]

FORM.json is the form's model (form/read_form.py); EN.po the English catalogue, which the
English tests take their texts from.

A browser that cannot start fails the run with its reason. In WebKit, what only Chromium's
DevTools protocol can do (twice the pixels, print, touch, a held key, the clipboard, no
network, no script) is left out, each test so marked with why; a phone's width is a frame's,
the dark scheme the GTK theme's, and WebKitGTK knows one preferred language, the locale's.
"""
import base64
import csv
import json
import re
import subprocess
import sys
import tempfile
import time
import unittest
import urllib.parse
from pathlib import Path

import make_page
import polib
from chromium import start_browser as start_chromium
from chromium import wait_until_ready
from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.actions import interaction
from selenium.webdriver.common.actions.action_builder import ActionBuilder
from selenium.webdriver.common.actions.pointer_input import PointerInput
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys
from webkit import start_webkit

PAGE, TABLE, FORM, ENGLISH = (Path(a).resolve() for a in sys.argv[1:5])
ENGINE = sys.argv[5] if len(sys.argv) > 5 else "chromium"


def start_browser(*arguments, languages="ru", **settings):
    """The engine's browser, its user preferring Languages."""
    if ENGINE == "webkit":
        return start_webkit(languages)
    return start_chromium(*arguments, languages=languages, **settings)


def devtools(why):
    """A test that needs Chromium's DevTools protocol for Why, left out in WebKit."""
    return unittest.skipIf(ENGINE == "webkit", f"WebKit's driver cannot {why}")
URL = PAGE.as_uri()
# Every language the build has, in texts/LINGUAS' order, the first the form's own.
CODES = [line.strip() for line in (ENGLISH.parent / "LINGUAS").read_text(encoding="utf-8").splitlines()
         if re.match("[a-z]", line)]


def catalogue(code):
    """A translation's texts by key, the form's among them; a plural one by its first form."""
    return {entry.msgctxt: entry.msgstr or entry.msgstr_plural.get(0, "")
            for entry in polib.pofile(str(ENGLISH.parent / f"{code}.po")) if not entry.obsolete}


EN, UK = catalogue("en"), catalogue("uk")

# The result fields by their stable names: razg-table's columns, the form's resultField.
FIELDS = ("fsb_mhz", "mem_base_mhz", "mem_mhz", "timings", "cpu_mhz", "htt_multiplier", "htt_mhz", "voltage",
          "cooling", "rating")
BOARDS, STOCKS, CACHES, PERCENTS = ("ultra", "4x"), range(1800, 2801, 200), (512, 1024), range(0, 101)


def table_rows(board, stock, cache):
    """razg-table's texts for every percentage of the window's range, by percentage."""
    out = subprocess.run([str(TABLE), "--board", board, "--stock", str(stock), "--cache", str(cache),
                          "--format", "csv", "--columns", "percent," + ",".join(FIELDS)],
                         check=True, capture_output=True, text=True).stdout.splitlines()[1:]
    return {int(cells[0]): dict(zip(FIELDS, cells[1:])) for cells in csv.reader(out)}


def longest_advice_row(language):
    """razg-table's results in Language for 100 % on a 2800 MHz, 1024 KB processor, by FIELDS."""
    table = subprocess.run([str(TABLE), "--lang", language, "--percent", "100", "--stock", "2800", "--cache",
                            "1024", "--format", "csv", "--columns", ",".join(FIELDS)],
                           check=True, capture_output=True, text=True).stdout.splitlines()[1]
    return next(csv.reader([table]))


with open(FORM, encoding="utf-8") as model:
    CONTROLS = json.load(model)["controls"]  # the form's model
# Each result's control by its name, with the field it shows.
RESULTS = {c["name"]: c["resultField"] for c in CONTROLS if c["resultField"]}


def form_texts():
    """Each control's text (a group's title) by its name, in the form's own language."""
    return {c["name"]: c["properties"].get("text", c["properties"].get("title", "")) for c in CONTROLS}


def fill(text, **values):
    """A catalogue text with its {places} filled, as the page's script fills it."""
    return re.sub(r"\{(\w+)\}", lambda place: str(values.get(place[1], place[0])), text)


class Page:
    def __init__(self, driver, query=""):
        """Opens the page with Query, or waits for the page the browser shows when it is None."""
        self.driver = driver
        if query is not None:
            driver.get(URL + query)
        wait_until_ready(driver)

    def el(self, id_):
        return self.driver.find_element(By.ID, id_)

    def text(self, id_):
        return self.driver.execute_script("return document.getElementById(arguments[0]).textContent", id_)

    def value(self, id_):
        return int(self.el(id_).get_attribute("value"))

    def results(self):
        return {field: self.text(name) for name, field in RESULTS.items()}

    def inputs(self):
        board = "4x" if self.el("RadioButton2").is_selected() else "ultra"
        return board, self.value("CSpinEdit2"), self.value("CSpinEdit3"), self.value("CSpinEdit4")

    def button(self, field, step):
        return self.driver.find_element(By.CSS_SELECTOR, f'button[data-for="{field}"][data-step="{step}"]')


class PageTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.driver = start_browser()
        cls.tables = {}

    @classmethod
    def tearDownClass(cls):
        cls.driver.quit()

    def expected(self, board, percent, stock, cache):
        key = (board, stock, cache)
        if key not in self.tables:
            self.tables[key] = table_rows(*key)
        return self.tables[key][percent]

    def assertShowsTheTable(self, page):
        board, percent, stock, cache = page.inputs()
        self.assertEqual(page.results(), self.expected(board, percent, stock, cache),
                         f"{board} {percent} % {stock} MHz {cache} KB")

    def test_captions_ranges_and_defaults_are_the_windows(self):
        page = Page(self.driver)
        texts = form_texts()
        for id_ in ("RadioGroup1", "RadioButton1", "RadioButton2", "Label1", "Label2", "Label3", "Label4", "Label5",
                    "Label6", "Label9", "Label10", "Label13", "Label14", "Label15", "Label16", "Label20", "Label22",
                    "Label24", "Label25"):
            shown = self.driver.execute_script(
                "const e = document.getElementById(arguments[0]);"
                "return (e.matches('fieldset') ? e.querySelector('legend')"
                "        : e.matches('input') ? e.labels[0].querySelector('span') : e).firstChild.textContent",
                id_)
            self.assertEqual(shown, texts[id_], id_)
        self.assertEqual(page.inputs(), ("ultra", 30, 1800, 512))
        self.assertShowsTheTable(page)
        self.assertEqual(self.driver.find_element(By.TAG_NAME, "html").get_attribute("lang"), "ru")
        # Every control has a label a screen reader reads, each button names the field it steps,
        # and the results are announced from one live region, with nothing live inside it.
        for id_ in ("CSpinEdit2", "CSpinEdit3", "CSpinEdit4", "RadioButton1", "RadioButton2"):
            self.assertTrue(self.driver.execute_script(
                "return document.getElementById(arguments[0]).labels.length > 0", id_), id_)
        for field, label in (("CSpinEdit2", "Label2"), ("CSpinEdit3", "Label3"), ("CSpinEdit4", "Label24")):
            self.assertEqual(page.button(field, -1).accessible_name, f"Меньше: {texts[label]}")
            self.assertEqual(page.button(field, 1).accessible_name, f"Больше: {texts[label]}")
        live = self.driver.execute_script(
            "return [...document.querySelectorAll('[aria-live], [role=status], [role=log], [role=alert], output')]"
            "  .map((e) => e.id)")
        self.assertEqual(live, ["results"])
        self.assertEqual(page.el("results").get_attribute("aria-live"), "polite")

    def test_clicks_and_keys_step_on_the_grid(self):
        # (what is done, the inputs it leads to)
        cases = [
            (lambda p: p.el("RadioButton2").click(), ("4x", 30, 1800, 512)),
            (lambda p: [p.button("CSpinEdit2", 1).click() for _ in range(3)], ("ultra", 33, 1800, 512)),
            (lambda p: p.el("CSpinEdit2").send_keys(Keys.ARROW_UP), ("ultra", 31, 1800, 512)),
            (lambda p: p.el("CSpinEdit2").send_keys(Keys.ARROW_DOWN * 35), ("ultra", 0, 1800, 512)),
            (lambda p: [p.button("CSpinEdit2", 1).click() for _ in range(75)], ("ultra", 100, 1800, 512)),
            (lambda p: p.el("CSpinEdit3").send_keys(Keys.ARROW_UP * 9), ("ultra", 30, 2800, 512)),
            (lambda p: p.el("CSpinEdit3").send_keys(Keys.ARROW_DOWN), ("ultra", 30, 1800, 512)),
            (lambda p: [p.button("CSpinEdit4", 1).click(), p.el("CSpinEdit4").send_keys(Keys.ARROW_UP)],
             ("ultra", 30, 1800, 1024)),
            (lambda p: [p.el("RadioButton2").click(), p.button("CSpinEdit2", 1).click(),
                        p.el("CSpinEdit3").send_keys(Keys.ARROW_UP * 2), p.button("CSpinEdit4", 1).click()],
             ("4x", 31, 2200, 1024)),
            # Typed, pasted or otherwise edited text changes nothing.
            (lambda p: p.el("CSpinEdit2").send_keys("5", Keys.BACKSPACE, Keys.DELETE, "-1", Keys.PAGE_UP),
             ("ultra", 30, 1800, 512)),
            (lambda p: p.el("CSpinEdit3").send_keys(Keys.CONTROL, "a", Keys.NULL, "2000", Keys.ENTER),
             ("ultra", 30, 1800, 512)),
        ]
        for number, (act, inputs) in enumerate(cases):
            with self.subTest(case=number, inputs=inputs):
                page = Page(self.driver)
                act(page)
                self.assertEqual(page.inputs(), inputs)
                self.assertShowsTheTable(page)

    def test_a_field_at_a_limit_disables_its_button(self):
        page = Page(self.driver)
        self.assertFalse(page.button("CSpinEdit3", -1).is_enabled())
        self.assertTrue(page.button("CSpinEdit3", 1).is_enabled())
        page.el("CSpinEdit4").send_keys(Keys.ARROW_UP)
        self.assertFalse(page.button("CSpinEdit4", 1).is_enabled())
        self.assertTrue(page.button("CSpinEdit4", -1).is_enabled())

    def test_a_held_button_repeats_and_stops_when_let_go(self):
        page = Page(self.driver)
        ActionChains(self.driver).click_and_hold(page.button("CSpinEdit2", 1)).pause(1.05).release().perform()
        held = page.value("CSpinEdit2")
        # 400 ms, then every 100 ms, and one more for the release; timers may run late, never early.
        self.assertGreaterEqual(held - 30, 4)
        self.assertLessEqual(held - 30, 9)
        time.sleep(0.5)
        self.assertEqual(page.value("CSpinEdit2"), held)
        self.assertShowsTheTable(page)

        # Off the button the hold pauses, and a release there takes no step; back on, it goes on.
        button = page.button("CSpinEdit2", -1)
        off = page.el("Label13")
        ActionChains(self.driver).click_and_hold(button).pause(0.55).move_to_element(off).perform()
        paused = page.value("CSpinEdit2")
        self.assertLess(paused, held)
        time.sleep(0.5)
        self.assertEqual(page.value("CSpinEdit2"), paused, "no steps while off the button")
        ActionChains(self.driver).move_to_element(button).pause(0.35).move_to_element(off).release().perform()
        resumed = page.value("CSpinEdit2")
        self.assertLess(resumed, paused, "the hold goes on back on the button")
        time.sleep(0.3)
        self.assertEqual(page.value("CSpinEdit2"), resumed, "a release off the button steps no more")

    # The page's own module, taken from the page and instantiated a second time with functions
    # that keep what it writes: every input is then opened from its address, as a link would,
    # and each result read by the element it is written to. ids are the elements' and their
    # fields', by element; the answer is, for each input, the text written to each element.
    SHOWN = """
        const [inputs, done] = arguments;
        const module = document.getElementById("module"), digits = module.textContent;
        const packed = new Uint8Array(+module.dataset.bytes);
        for (let i = 0, at = 0, held = 0, bits = 0; i < digits.length && at < packed.length; i++) {
          held = held << 6 | module.dataset.alphabet.indexOf(digits[i]);
          if ((bits += 6) >= 8) packed[at++] = held >> (bits -= 8);
        }
        new Response(new Blob([packed]).stream().pipeThrough(new DecompressionStream("deflate-raw")))
          .arrayBuffer().then((bytes) => {
            let wasm, shown;
            const utf8 = new TextDecoder(), encoder = new TextEncoder();
            const text = (at, size) => utf8.decode(new Uint8Array(wasm.memory.buffer, at, size));
            const page = {
              text(id, idSize, at, size) { shown[text(id, idSize)] = text(at, size); },
              spin() {}, check() {}, notice() {}, address() {}, link() {},
              box(at, size) { shown.box = text(at, size); },
            };
            return WebAssembly.instantiate(bytes, {page}).then(({instance}) => {
              wasm = instance.exports;
              if (wasm._initialize) wasm._initialize();
              done(inputs.map(([board, percent, stock, cache]) => {
                const query = `?board=${board}&percent=${percent}&stock=${stock}&cache=${cache}`;
                const encoded = encoder.encode(query);
                new Uint8Array(wasm.memory.buffer, wasm.input(), encoded.length).set(encoded);
                shown = {};
                wasm.open(encoded.length);
                return shown;
              }));
            });
          }).catch((error) => done(String(error)));"""

    def shown_by_the_module(self, inputs):
        shown = self.driver.execute_async_script(self.SHOWN, inputs)
        self.assertIsInstance(shown, list, shown)
        return [{RESULTS[id_]: text for id_, text in writes.items() if id_ in RESULTS} for writes in shown]

    def test_every_result_has_one_place_on_the_page(self):
        Page(self.driver)
        self.assertCountEqual(RESULTS.values(), FIELDS)
        placed = self.driver.execute_script(
            "return arguments[0].map((name) => document.querySelectorAll(`#results dd#${name}`).length)",
            list(RESULTS))
        self.assertEqual(placed, [1] * len(RESULTS))
        self.assertCountEqual(self.shown_by_the_module([["ultra", 30, 1800, 512]])[0], FIELDS)

    def test_every_window_input_reads_as_razg_table_shows_it(self):
        Page(self.driver)
        self.driver.set_script_timeout(60)
        inputs = [[b, p, s, c] for b in BOARDS for s in STOCKS for c in CACHES for p in PERCENTS]
        shown = self.shown_by_the_module(inputs)
        self.assertEqual(len(shown), 2424)
        for (board, percent, stock, cache), result in zip(inputs, shown):
            expected = self.expected(board, percent, stock, cache)
            self.assertEqual({name: result.get(name, "") for name in FIELDS}, expected,
                             f"{board} {percent} % {stock} MHz {cache} KB")

    def test_the_address_presets_the_inputs(self):
        page = Page(self.driver, "?board=4x&percent=42&stock=2200&cache=1024")
        self.assertEqual(page.inputs(), ("4x", 42, 2200, 1024))
        self.assertFalse(page.el("notice").is_displayed())
        self.assertShowsTheTable(page)
        page = Page(self.driver, "?BOARD=4x&board=Ultra")
        self.assertEqual(page.inputs()[0], "ultra")

    def test_what_the_address_gets_wrong_is_ignored_and_said_once(self):
        # Two links, as the notice shows at most five lines of its own.
        for bad in ({"percent=150": "percent", "stock=1900": "stock", "cache=768": "cache", "board=nforce": "board"},
                    {"percent=3.5": "percent", "stock=%3Cb%3E1800%3C%2Fb%3E": "stock", "speed=9": "speed",
                     "cache=" + "9" * 500: "cache"}):
            page = Page(self.driver, "?" + "&".join(bad))
            self.assertEqual(page.inputs(), ("ultra", 30, 1800, 512))
            notice = page.el("notice")
            self.assertTrue(notice.is_displayed())
            lines = notice.text.splitlines()
            self.assertEqual(len(lines), 1 + len(bad), notice.text)
            self.assertTrue(lines[0].startswith("Не принято"))
            for line, name in zip(lines[1:], bad.values()):
                self.assertTrue(line.startswith(name), line)
                self.assertLess(len(line), 120)
            self.assertShowsTheTable(page)
        self.assertIn("<b>1800</b>", notice.text)  # shown as text, never as markup
        self.assertEqual(self.driver.find_elements(By.CSS_SELECTOR, "#notice b"), [])

    def notice_lines(self, page):
        notice = page.el("notice")
        return notice.text.splitlines()[1:] if notice.is_displayed() else []

    def test_a_hostile_link_neither_blanks_the_page_nor_writes_into_its_notice(self):
        # (query, the notice's lines past its first, as a predicate on them)
        cases = [
            # Names of every object's prototype are no board and no parameter.
            *((f"?board={word}", lambda ls: len(ls) == 1 and ls[0].startswith("board="))
              for word in ("constructor", "__proto__", "__PROTO__", "toString", "hasOwnProperty")),
            *((f"?{word}=4x", lambda ls: len(ls) == 1 and "такого параметра нет" in ls[0])
              for word in ("__proto__", "constructor", "valueOf")),
            # A line break, a line separator or a direction mark in a name or value is shown, never
            # obeyed: the made-up advice stays inside the line that quotes it.
            ("?x%0A%0A%D0%9D%D0%B0%D0%BF%D1%80%D1%8F%D0%B6%D0%B5%D0%BD%D0%B8%D0%B5%201,9%20%D0%92%0A=1",
             lambda ls: len(ls) == 1 and ls[0].startswith("x␊␊Напряжение 1,9 В␊: такого")),
            ("?percent=4%E2%80%A82%0D", lambda ls: len(ls) == 1 and "\u2028" not in ls[0] and "␍" in ls[0]),
            ("?board=%E2%80%AEx4", lambda ls: len(ls) == 1 and "\u202e" not in ls[0]),
            # Any name or value is cut at 40 characters.
            ("?" + "n" * 300 + "=1", lambda ls: len(ls) == 1 and ls[0].startswith("n" * 40 + "…:")),
            # An address of 100 KB is refused whole, in one line.
            ("?" + "x=1&" * 25000, lambda ls: len(ls) == 1 and "не принят ни один параметр" in ls[0]),
            ("?percent=42&" + "x=1&" * 600, lambda ls: len(ls) == 1 and "не принят ни один параметр" in ls[0]),
            # Many wrong parameters: five lines, then how many more.
            ("?" + "&".join(f"p{n}=1" for n in range(12)), lambda ls: len(ls) == 6 and ls[5] == "и ещё 7"),
        ]
        for number, (query, lines_are) in enumerate(cases):
            with self.subTest(case=number, query=query[:60]):
                page = Page(self.driver, query)
                self.assertTrue(page.el("Form1").is_displayed())
                self.assertEqual(page.inputs(), ("ultra", 30, 1800, 512))
                lines = self.notice_lines(page)
                self.assertTrue(lines_are(lines), str(lines)[:600])
                # The calculator starts within the first screen.
                self.assertLess(page.el("Form1").find_element(By.CLASS_NAME, "panes").location["y"], 400)
                self.assertShowsTheTable(page)

    def test_a_repeated_parameter_takes_its_last_valid_value_and_says_so(self):
        # (query, inputs, the line that says which value was taken)
        cases = [
            ("?percent=40&percent=abc&percent=41&percent=101", ("ultra", 41, 1800, 512),
             "percent задан 4 раза: действует последнее верное значение, 41"),
            ("?stock=2000&stock=2400", ("ultra", 30, 2400, 512),
             "stock задан 2 раза: действует последнее верное значение, 2400"),
            ("?board=4x&board=ULTRA&board=x&board=4x&board=y", ("4x", 30, 1800, 512),
             "board задан 5 раз: действует последнее верное значение, 4x"),
        ]
        for query, inputs, line in cases:
            with self.subTest(query=query):
                page = Page(self.driver, query)
                self.assertEqual(page.inputs(), inputs)
                self.assertIn(line, self.notice_lines(page))
        page = Page(self.driver, "?percent=abc&percent=200")  # nothing valid: nothing is said to be taken
        self.assertEqual(page.inputs(), ("ultra", 30, 1800, 512))
        self.assertEqual(len(self.notice_lines(page)), 2)

    def address(self):
        query = self.driver.execute_script("return location.search")
        return dict(urllib.parse.parse_qsl(query[1:], keep_blank_values=True))

    def test_the_address_follows_the_inputs_through_a_reload(self):
        page = Page(self.driver)
        entries = self.driver.execute_script("return history.length")
        page.el("RadioButton2").click()
        for _ in range(3):
            page.button("CSpinEdit2", 1).click()
        self.assertEqual(self.address(), {"board": "4x", "percent": "33", "stock": "1800", "cache": "512"})
        page.el("CSpinEdit3").send_keys(Keys.ARROW_UP * 2)
        page.el("CSpinEdit4").send_keys(Keys.ARROW_UP)
        page.el("RadioButton1").click()
        self.assertEqual(self.address(), {"board": "ultra", "percent": "33", "stock": "2200", "cache": "1024"})
        self.assertEqual(self.driver.execute_script("return history.length"), entries)  # replaced, not added
        self.driver.refresh()
        page = Page(self.driver, None)
        self.assertEqual(page.inputs(), ("ultra", 33, 2200, 1024))
        self.assertFalse(page.el("notice").is_displayed())
        # An unreal percentage falls back to 30, and so does the address.
        page = Page(self.driver, "?percent=100&stock=2800")
        page.button("CSpinEdit2", 1).click()
        page.el("CSpinEdit4").send_keys(Keys.ARROW_UP)
        if self.driver.find_element(By.ID, "unreal").is_displayed():
            self.driver.find_element(By.CSS_SELECTOR, "#unreal button").click()
        self.assertEqual(self.address()["percent"], str(page.value("CSpinEdit2")))

    def test_the_address_reads_the_inputs_on_screen_from_the_start(self):
        # What the address got wrong is said, and the address is the inputs shown at once, so
        # that a bookmark or a reload gives the screen back, not the bad link.
        for query, inputs in (("?board=5x&percent=250", ("ultra", 30, 1800, 512)),
                              ("?stock=2400&percent=abc&stock=2600&speed=1", ("ultra", 30, 2600, 512)),
                              ("?" + "x=1&" * 600, ("ultra", 30, 1800, 512))):
            with self.subTest(query=query[:40]):
                page = Page(self.driver, query)
                self.assertTrue(page.el("notice").is_displayed())
                board, percent, stock, cache = inputs
                self.assertEqual(self.address(), {"board": board, "percent": str(percent), "stock": str(stock),
                                                  "cache": str(cache)})
                self.assertEqual(page.inputs(), inputs)
        page = Page(self.driver, "?lang=EN&percent=40")
        self.assertEqual(self.address()["lang"], "en")  # the language asked for stays, as a code

    def test_back_returns_to_what_was_on_screen(self):
        page = Page(self.driver, "?percent=45")
        page.button("CSpinEdit2", 1).click()
        self.driver.get("about:blank")
        self.driver.back()
        page = Page(self.driver, None)
        self.assertEqual(page.inputs(), ("ultra", 46, 1800, 512))
        self.assertEqual(self.address()["percent"], "46")

    def share(self, page, share=None, clipboard=None):
        """Clicks the share button with the browser's share sheet and clipboard replaced by
        stand-ins that record what they got: share and clipboard are each 'ok', a DOMException
        name to fail with, or None for a browser without one."""
        self.driver.execute_script("""
            const [share, clipboard] = arguments;
            window.got = [];
            const answer = (how, what) => (how === "ok" ? (window.got.push(what), Promise.resolve())
                                                       : Promise.reject(new DOMException("no", how)));
            Object.defineProperty(navigator, "share", {configurable: true,
                value: share === null ? undefined : (data) => answer(share, ["share", data.url])});
            Object.defineProperty(navigator, "clipboard", {configurable: true,
                value: clipboard === null ? undefined : {writeText: (url) => answer(clipboard, ["copy", url])}});
            """, share, clipboard)
        page.el("share").click()
        for _ in range(50):
            said = page.el("shared").text
            if said or share == "AbortError":
                break
            time.sleep(0.02)
        return self.driver.execute_script("return window.got"), said

    def test_the_share_button_shares_or_copies_the_address_and_says_so(self):
        # (share sheet, clipboard, what gets the address, what the page says)
        cases = [
            ("ok", "ok", "share", "отправлена"),
            ("AbortError", "ok", None, ""),  # the user closed the sheet: nothing else happens
            ("NotAllowedError", "ok", "copy", "скопирована"),
            (None, "ok", "copy", "скопирована"),
            (None, "NotAllowedError", None, "из адресной строки"),
            (None, None, None, "из адресной строки"),
        ]
        for share, clipboard, receiver, said in cases:
            with self.subTest(share=share, clipboard=clipboard):
                page = Page(self.driver, "?board=4x")
                page.button("CSpinEdit2", 1).click()
                got, shown = self.share(page, share, clipboard)
                url = self.driver.current_url
                self.assertIn("percent=31", url)
                self.assertEqual(got, [[receiver, url]] if receiver else [])
                self.assertIn(said, shown)
                if said:  # heard in the results' live region; a file's address is said to be one
                    self.assertEqual(page.el("shared").find_element(By.XPATH, "..").get_attribute("id"), "results")
                    self.assertIn("файла", shown)
                    page.button("CSpinEdit2", 1).click()  # what it said was of the link before
                    self.assertEqual(page.el("shared").text, "")

    @devtools("grant the clipboard")
    def test_the_share_button_copies_to_the_real_clipboard(self):
        page = Page(self.driver, "?stock=2400")
        self.driver.execute_cdp_cmd("Browser.grantPermissions",
                                    {"permissions": ["clipboardReadWrite", "clipboardSanitizedWrite"]})
        page.el("share").click()
        for _ in range(50):
            if page.el("shared").text:
                break
            time.sleep(0.02)
        self.assertIn("скопирована", page.el("shared").text)
        copied = self.driver.execute_async_script(
            "navigator.clipboard.readText().then(arguments[0], (e) => arguments[0]('failed: ' + e))")
        self.assertEqual(copied, self.driver.current_url)

    def hold_a_finger(self, page):
        self.driver.execute_cdp_cmd("Emulation.setTouchEmulationEnabled", {"enabled": True, "maxTouchPoints": 1})
        try:
            touch = ActionBuilder(self.driver, mouse=PointerInput(interaction.POINTER_TOUCH, "finger"))
            touch.pointer_action.move_to(page.button("CSpinEdit2", 1)).pointer_down().pause(2).pointer_up()
            touch.perform()
        finally:
            self.driver.execute_cdp_cmd("Emulation.setTouchEmulationEnabled", {"enabled": False})

    def hold_the_mouse(self, page):
        ActionChains(self.driver).click_and_hold(page.button("CSpinEdit2", 1)).pause(2).release().perform()

    def hold_the_up_key(self, page):
        page.el("CSpinEdit2").click()
        key = {"key": "ArrowUp", "code": "ArrowUp", "windowsVirtualKeyCode": 38}
        for repeat in [False] + [True] * 15:
            self.driver.execute_cdp_cmd("Input.dispatchKeyEvent", {"type": "keyDown", "autoRepeat": repeat, **key})
            time.sleep(0.03)
        self.driver.execute_cdp_cmd("Input.dispatchKeyEvent", {"type": "keyUp", **key})

    @devtools("emulate touch or a held key")
    def test_a_held_button_or_key_is_announced_once_when_let_go(self):
        for hold in (self.hold_a_finger, self.hold_the_mouse, self.hold_the_up_key):
            with self.subTest(hold=hold.__name__):
                page = Page(self.driver)
                # Each change of the results as a screen reader would be told of it: whether the
                # live region was busy then.
                self.driver.execute_script("""
                    const results = document.getElementById("results");
                    window.changes = [];
                    new MutationObserver(() => window.changes.push(results.getAttribute("aria-busy") === "true"))
                      .observe(results, {subtree: true, childList: true, characterData: true});""")
                hold(page)
                time.sleep(0.3)
                changes = self.driver.execute_script("return window.changes")
                self.assertGreaterEqual(len(changes), 5, "the results follow the hold on screen")
                self.assertLessEqual(changes.count(False), 1, changes)
                self.assertEqual(page.el("results").get_attribute("aria-busy"), "false")
                self.assertEqual(self.address()["percent"], str(page.value("CSpinEdit2")))
                self.assertShowsTheTable(page)

    def test_the_page_asks_for_nothing_over_the_network(self):
        page = Page(self.driver)
        self.assertEqual(self.driver.execute_script("return performance.getEntriesByType('resource').length"), 0)
        if ENGINE == "webkit":  # whose driver cannot take the network away
            return
        self.driver.execute_cdp_cmd("Network.enable", {})
        self.driver.execute_cdp_cmd("Network.emulateNetworkConditions", {
            "offline": True, "latency": 0, "downloadThroughput": 0, "uploadThroughput": 0})
        try:
            page = Page(self.driver, "?percent=55")
            self.assertShowsTheTable(page)
        finally:
            self.driver.execute_cdp_cmd("Network.emulateNetworkConditions", {
                "offline": False, "latency": 0, "downloadThroughput": -1, "uploadThroughput": -1})

    def test_it_follows_the_systems_dark_scheme(self):
        background = "return getComputedStyle(document.body).backgroundColor"
        Page(self.driver)
        light = self.driver.execute_script(background)
        if ENGINE == "webkit":  # the desktop's scheme, its GTK theme's
            driver = start_webkit(dark=True)
            try:
                Page(driver)
                dark = driver.execute_script(background)
            finally:
                driver.quit()
        else:
            self.driver.execute_cdp_cmd("Emulation.setEmulatedMedia",
                                        {"features": [{"name": "prefers-color-scheme", "value": "dark"}]})
            try:
                Page(self.driver)
                dark = self.driver.execute_script(background)
            finally:
                self.driver.execute_cdp_cmd("Emulation.setEmulatedMedia", {"features": []})
        channels = lambda rgb: [int(x) for x in rgb[rgb.index("(") + 1:-1].split(",")[:3]]
        self.assertGreater(sum(channels(light)), 600)
        self.assertLess(sum(channels(dark)), 150)


LAYOUT = """
const width = document.documentElement.clientWidth;
const controls = [...document.querySelectorAll('input, button, output, label, legend, dt, dd, h1, h2, p, footer')]
  .filter((e) => e.getClientRects().length > 0);
const outside = controls.filter((e) => { const r = e.getBoundingClientRect(); return r.left < 0 || r.right > width + 0.5; })
  .map((e) => e.id || e.outerHTML.slice(0, 60));
const boxes = [...document.querySelectorAll('input, button[data-for], output')]
  .filter((e) => e.getClientRects().length > 0).map((e) => [e.id || e.outerHTML.slice(0, 60), e.getBoundingClientRect()]);
const overlaps = [];
for (let i = 0; i < boxes.length; ++i)
  for (let j = i + 1; j < boxes.length; ++j) {
    const [a, ra] = boxes[i], [b, rb] = boxes[j];
    if (ra.left < rb.right && rb.left < ra.right && ra.top < rb.bottom && rb.top < ra.bottom) overlaps.push(a + ' / ' + b);
  }
const small = controls.filter((e) => e.type !== 'radio' && e.id !== 'Label4')
  .filter((e) => parseFloat(getComputedStyle(e).fontSize) < 16)
  .map((e) => e.id || e.outerHTML.slice(0, 60));
// Text wider than its own box runs into its neighbour.
const spilled = [...document.querySelectorAll('dt, dd, label, legend, p, h1, h2, footer, button')]
  .filter((e) => e.getClientRects().length > 0 && e.clientWidth > 0 && e.scrollWidth > e.clientWidth + 1)
  .map((e) => e.id || e.outerHTML.slice(0, 60));
return {width, scroll: document.documentElement.scrollWidth > width, outside, overlaps, small, spilled};
"""


class LayoutTest(unittest.TestCase):
    def open_at(self, driver, width, scale, query):
        """The page WIDTH pixels wide: a phone emulated in Chromium; in WebKit, whose window is
        no narrower than its own minimum, in a frame of that width."""
        if ENGINE == "webkit":
            frame = Path(tempfile.mkdtemp(prefix="razg-frame-"), "frame.html")
            frame.write_text(f'<!DOCTYPE html><body style="margin:0"><iframe style="border:0; width:{width}px;'
                             f' height:800px" src="{URL}{query}"></iframe>', encoding="utf-8")
            driver.get(frame.as_uri())
            driver.switch_to.frame(driver.find_element(By.TAG_NAME, "iframe"))
            return Page(driver, None)
        driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride", {
            "width": width, "height": 800, "deviceScaleFactor": scale, "mobile": width < 600})
        return Page(driver, query)

    def check(self, width, scale=1, query=""):
        driver = start_browser()
        try:
            page = self.open_at(driver, width, scale, "?percent=100&stock=2800&cache=1024" + query)  # the longest advice
            page.el("share").click()  # and the longest answer to it
            seen = driver.execute_script(LAYOUT)
            self.assertEqual(seen["width"], width)
            self.assertFalse(seen["scroll"], "the page scrolls sideways")
            self.assertEqual(seen["outside"], [])
            self.assertEqual(seen["overlaps"], [])
            self.assertEqual(seen["spilled"], [])
            if width < 600:
                self.assertEqual(seen["small"], [], "text under 16 px on a phone")
        finally:
            driver.quit()

    def test_a_phone_360_px_wide(self):
        self.check(360)

    def test_the_narrowest_phone_320_px_wide(self):
        self.check(320)

    @devtools("draw at twice the pixels")
    def test_320_px_at_twice_the_pixels(self):
        self.check(320, 2)

    def test_a_folded_phones_outer_screen_280_px_wide(self):
        self.check(280)

    def test_a_desktop_1280_px_wide(self):
        self.check(1280)

    def places(self, width, code):
        """Where each input, its buttons and its caption stand on a screen WIDTH px wide, in
        language CODE. The results below them follow their texts, which differ in length."""
        driver = start_browser()
        try:
            self.open_at(driver, width, 1, f"?percent=100&stock=2800&cache=1024&lang={code}")
            return driver.execute_script("""
                return Object.fromEntries([...document.querySelectorAll('input, button[data-for], legend, label')]
                  .filter((e) => e.getClientRects().length > 0)
                  .map((e) => [`${e.tagName} ${e.id || e.htmlFor || `${e.dataset.for} ${e.dataset.step}`}`,
                               (({left, top, width, height}) => [left, top, width, height])(e.getBoundingClientRect())]));""")
        finally:
            driver.quit()

    def test_in_ukrainian_every_control_stands_where_the_russian_does(self):
        """Within a pixel, and as large: the Ukrainian captions take the Russian ones' lines. (Below
        360 px the Russian stock clock's caption takes two lines, the Ukrainian one, shorter, one.)"""
        for width in (360, 1280):
            with self.subTest(width=width):
                russian, ukrainian = self.places(width, "ru"), self.places(width, "uk")
                self.assertEqual(sorted(ukrainian), sorted(russian))
                # A caption is as wide as its words; where it starts and how many lines it takes
                # must not change.
                def moved(name, box):
                    caption = name.startswith(("LABEL ", "LEGEND "))
                    return any(abs(a - b) > 1 for i, (a, b) in enumerate(zip(box, russian[name]))
                               if not (caption and i == 2))
                self.assertEqual({name: (russian[name], box) for name, box in ukrainian.items() if moved(name, box)},
                                 {})

    def test_in_every_other_language_from_280_px_up(self):
        for code in CODES[1:]:
            for width in (280, 320, 360, 1280):
                with self.subTest(language=code, width=width):
                    self.check(width, query=f"&lang={code}")


CYRILLIC = re.compile("[\u0400-\u04ff]")
RUSSIAN_ONLY = re.compile("[ыэъёЫЭЪЁ]")
# The caption the language tests look at, which reads otherwise in each language.
MEMORY = {code: catalogue(code)["form.Label15.text"] for code in CODES[1:]} | {"ru": form_texts()["Label15"]}
# What of the page a user reads or hears, but for what another language's element holds: the
# switch's links to the other languages.
SEEN = """
const own = document.documentElement.lang;
const shown = [...document.querySelectorAll('body *')]
  .filter((e) => e.getClientRects().length > 0 && e.closest('[lang]').lang === own)
  .flatMap((e) => [...e.childNodes].filter((n) => n.nodeType === 3).map((n) => n.data));
const heard = [...document.querySelectorAll('[aria-label]')].filter((e) => e.closest('[lang]').lang === own)
  .map((e) => e.getAttribute('aria-label'));
return {lang: own, title: document.title, texts: [...shown, ...heard].filter((t) => t.trim())};
"""


class LanguageTest(unittest.TestCase):
    """The page in English and in Ukrainian: asked for in the address, by the switch, or by the
    browser."""

    def english(self, page):
        """What of the page a user reads or hears that is not English: none but the links to
        the other languages."""
        seen = page.driver.execute_script(SEEN)
        self.assertEqual(seen["lang"], "en")
        self.assertFalse(CYRILLIC.search(seen["title"]), seen["title"])
        return [text for text in seen["texts"] if CYRILLIC.search(text)]

    def test_lang_uk_in_the_address_shows_every_text_in_ukrainian(self):
        driver = start_browser()
        try:
            page = Page(driver, "?lang=uk&percent=100&stock=2800&cache=1024")
            page.el("share").click()  # its answer too
            seen = driver.execute_script(SEEN)
            self.assertEqual((seen["lang"], seen["title"]), ("uk", UK["page.title"]))
            self.assertEqual([text for text in seen["texts"] if RUSSIAN_ONLY.search(text)], [])
            for control, key in (("Label2", "form.Label2.text"), ("Label15", "form.Label15.text"),
                                 ("Label9", "form.Label9.text"), ("Label8", "cooling.gas")):
                self.assertEqual(page.text(control).strip(), UK[key].strip(), control)
            self.assertEqual(page.button("CSpinEdit2", -1).get_attribute("aria-label"),
                             f"{UK['page.less']} {UK['form.Label2.text']}")
            self.assertEqual([page.results()[name] for name in FIELDS], longest_advice_row("uk"))
        finally:
            driver.quit()

    def test_the_switch_offers_every_language_in_its_own_name(self):
        driver = start_browser()
        try:
            Page(driver, "?lang=uk")
            links = driver.find_elements(By.CSS_SELECTOR, "nav a")
            self.assertEqual([(link.get_attribute("lang"), link.text) for link in links],
                             [(code, catalogue(code)["page.language"]) for code in CODES])
            current = driver.find_element(By.CSS_SELECTOR, "nav a[aria-current]")
            self.assertEqual(current.get_attribute("lang"), "uk")
        finally:
            driver.quit()

    def test_lang_en_in_the_address_shows_every_text_in_english(self):
        driver = start_browser()
        try:
            page = Page(driver, "?lang=en&percent=100&stock=2800&cache=1024")
            self.assertEqual(self.english(page), [])
            self.assertEqual(page.text("Label2"), EN["form.Label2.text"])
            self.assertEqual(page.text("Label17"), f"5600 {EN['unit.mhz']}")
            self.assertEqual(page.text("Label8"), EN["cooling.gas"])
            self.assertEqual(page.button("CSpinEdit2", 1).get_attribute("aria-label"),
                             f"{EN['page.more']} {EN['form.Label2.text']}")
            current = driver.find_element(By.CSS_SELECTOR, "nav a[aria-current]")
            self.assertEqual((current.text, current.get_attribute("lang")), (EN["page.language"], "en"))
            self.assertEqual([page.results()[name] for name in FIELDS], longest_advice_row("en"))
        finally:
            driver.quit()

    def test_the_browsers_languages_decide_without_lang(self):
        # qaa is a private-use code, which no catalogue will ever be named. WebKitGTK takes one
        # language, its locale's, and glibc has no locale of qaa: those cases are Chromium's.
        # (the browser's languages, the page's language, whether only Chromium can be given them)
        for languages, expected, chromium in (("en-US,en", "en", False), ("ru-RU,ru", "ru", False),
                                              ("qaa-QM,qaa", "en", True), ("qaa-QM,ru,en", "ru", True),
                                              ("uk", "uk", False), ("uk,en", "uk", False),
                                              ("qaa,uk-UA,en", "uk", True)):
            if chromium and ENGINE == "webkit":
                continue
            with self.subTest(languages=languages):
                driver = start_browser(languages=languages)
                try:
                    page = Page(driver)
                    self.assertEqual(driver.execute_script("return document.documentElement.lang"), expected)
                    self.assertEqual(page.text("Label15"), MEMORY[expected])
                    self.assertNotIn("lang=", driver.current_url, "a language nobody asked for stays out")
                finally:
                    driver.quit()

    def test_lang_in_the_address_wins_and_a_wrong_one_is_said(self):
        driver = start_browser(languages="en-US")
        try:
            page = Page(driver, "?lang=RU")
            self.assertEqual(page.text("Label15"), MEMORY["ru"])
            page = Page(driver, "?lang=qaa&percent=31")
            self.assertEqual(page.text("Label15"), MEMORY["en"])  # the browser's, then
            self.assertEqual(page.text("notice"), EN["page.notice.head"] + "\n" +
                             fill(EN["page.notice.lang"], value="qaa", codes=", ".join(CODES)))
            self.assertEqual(page.value("CSpinEdit2"), 31)
        finally:
            driver.quit()

    def test_the_switch_keeps_the_inputs_through_a_reload_and_back(self):
        driver = start_browser()
        try:
            page = Page(driver, "?board=4x&percent=42")
            page.el("CSpinEdit2").send_keys(Keys.ARROW_UP)
            driver.find_element(By.CSS_SELECTOR, 'nav a[lang="en"]').click()
            page = Page(driver, None)
            self.assertEqual(urllib.parse.urlparse(driver.current_url).query,
                             "board=4x&percent=43&stock=1800&cache=512&lang=en")
            self.assertEqual((page.text("Label15"), page.inputs()), (MEMORY["en"], ("4x", 43, 1800, 512)))
            page.el("CSpinEdit2").send_keys(Keys.ARROW_UP)
            driver.refresh()
            page = Page(driver, None)
            self.assertEqual((page.text("Label15"), page.inputs()), (MEMORY["en"], ("4x", 44, 1800, 512)))
            driver.back()
            page = Page(driver, None)
            self.assertEqual((page.text("Label15"), page.inputs()), (MEMORY["ru"], ("4x", 43, 1800, 512)))
            self.assertEqual(driver.execute_script("return document.documentElement.lang"), "ru")
        finally:
            driver.quit()


@devtools("print or emulate paper")
class PrintTest(unittest.TestCase):
    """Printed from a phone in the dark scheme, as from any other."""

    @classmethod
    def setUpClass(cls):
        cls.driver = start_browser()
        # A4 less the browser's margins, as the page is laid out for paper whatever the screen.
        cls.driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride", {
            "width": 718, "height": 1000, "deviceScaleFactor": 1, "mobile": True})
        cls.driver.execute_cdp_cmd("Emulation.setEmulatedMedia",
                                   {"features": [{"name": "prefers-color-scheme", "value": "dark"}]})
        cls.page = Page(cls.driver, "?board=4x&percent=100&stock=2800&cache=1024")

    @classmethod
    def tearDownClass(cls):
        cls.driver.quit()

    def test_it_prints_black_on_white_with_the_inputs_as_values_and_no_buttons(self):
        self.driver.execute_cdp_cmd("Emulation.setEmulatedMedia", {"media": "print", "features": [
            {"name": "prefers-color-scheme", "value": "dark"}]})
        try:
            seen = self.driver.execute_script("""
                const visible = (e) => e.getClientRects().length > 0 && getComputedStyle(e).visibility !== "hidden";
                const channels = (colour) => colour.match(/[\d.]+/g).slice(0, 3).map(Number);
                const texts = [...document.querySelectorAll("main *")].filter(visible)
                  .filter((e) => [...e.childNodes].some((n) => n.nodeType === 3 && n.textContent.trim()));
                return {
                  page: channels(getComputedStyle(document.body).backgroundColor),
                  darkest: Math.max(...texts.map((e) => Math.max(...channels(getComputedStyle(e).color)))),
                  buttons: [...document.querySelectorAll("button")].filter(visible).map((e) => e.outerHTML),
                  boards: [...document.querySelectorAll(".board")].filter(visible).map((e) => e.textContent),
                  radios: [...document.querySelectorAll(".board input")].filter(visible).length,
                  fields: [...document.querySelectorAll(".spin input")].filter(visible)
                    .map((e) => [e.value, parseFloat(getComputedStyle(e).borderTopWidth)]),
                };""")
            seen.update(self.driver.execute_script(LAYOUT))
        finally:
            self.driver.execute_cdp_cmd("Emulation.setEmulatedMedia", {"features": [
                {"name": "prefers-color-scheme", "value": "dark"}]})
        self.assertEqual(seen["page"], [255, 255, 255])
        self.assertEqual(seen["darkest"], 0, "every text black")
        self.assertEqual(seen["buttons"], [])
        self.assertEqual(seen["boards"], ["nForce3/4-4x"])
        self.assertEqual(seen["radios"], 0)
        self.assertEqual(seen["fields"], [["100", 0], ["2800", 0], ["1024", 0]])
        self.assertEqual(seen["spilled"], [])
        self.assertEqual(seen["outside"], [])

    def test_it_prints_on_one_a4_page(self):
        pdf = base64.b64decode(self.driver.execute_cdp_cmd("Page.printToPDF", {
            "paperWidth": 210 / 25.4, "paperHeight": 297 / 25.4})["data"])
        self.assertEqual(len(re.findall(rb"/Type\s*/Page\b", pdf)), 1)


class MakePageTest(unittest.TestCase):
    """The template's blocks: only the named parameters are put in, nothing that looks like one."""

    TEMPLATE = """{{define spin id param}}
<b id="{{id}}" data-param="{{param}}" data-max="{{id.MaxValue}}" aria-label="OK NAME ID">{{Label2}} PARAM</b>
{{end}}
<p>{{spin id=CSpinEdit2 param=percent}}</p>
"""

    def test_a_block_puts_in_its_named_words_only(self):
        self.assertEqual(
            make_page.expanded(self.TEMPLATE),
            '<p><b id="CSpinEdit2" data-param="percent" data-max="{{CSpinEdit2.MaxValue}}" aria-label="OK NAME ID">'
            "{{Label2}} PARAM</b></p>\n")

    def test_a_use_that_misses_or_adds_a_word_stops_the_build(self):
        for use in ("{{spin id=CSpinEdit2}}", "{{spin id=CSpinEdit2 param=percent label=Label2}}",
                    "{{spin id=CSpinEdit2 param=}}", "{{spin CSpinEdit2 percent}}"):
            with self.subTest(use=use), self.assertRaises(SystemExit) as stop:
                make_page.expanded(self.TEMPLATE.replace("{{spin id=CSpinEdit2 param=percent}}", use))
            self.assertIn("make_page.py", str(stop.exception))


class WithoutScriptTest(unittest.TestCase):
    @devtools("turn script off")
    def test_without_javascript_it_says_so_in_russian(self):
        driver = start_browser(javascript=False)
        try:
            driver.get(URL)
            self.assertIn("нужен JavaScript", driver.find_element(By.TAG_NAME, "body").text)
            self.assertFalse(driver.find_element(By.ID, "Form1").is_displayed())
        finally:
            driver.quit()

    @devtools("run a script before the page's")
    def test_without_webassembly_or_inflating_it_says_so_in_russian(self):
        driver = start_browser()
        try:
            # As in a browser that has none, or one too old to inflate the page's module.
            for missing in ("WebAssembly", "DecompressionStream"):
                with self.subTest(missing=missing):
                    script = driver.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument",
                                                    {"source": f"delete globalThis.{missing};"})
                    driver.get(URL)
                    self.assertIn("не умеет WebAssembly", driver.find_element(By.ID, "fatal").text)
                    self.assertFalse(driver.find_element(By.ID, "Form1").is_displayed())
                    driver.execute_cdp_cmd("Page.removeScriptToEvaluateOnNewDocument", script)
        finally:
            driver.quit()


if __name__ == "__main__":
    result = unittest.main(argv=sys.argv[:1], exit=False, verbosity=2).result
    failed, skipped = len(result.failures) + len(result.errors), len(result.skipped)
    print(f"{result.testsRun - failed - skipped} passed, {failed} failed, {skipped} skipped")
    sys.exit(1 if failed or not result.wasSuccessful() else 0)
