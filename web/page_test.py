#!/usr/bin/python3
"""The offline page in a real browser: headless Chromium driven through Selenium, over
file:// as a user opens it, compared with razg-table for the same inputs.

    page_test.py RAZG.HTML RAZG-TABLE RAZG.UI

A browser that cannot start fails the run with its reason; nothing is skipped.
"""
import csv
import subprocess
import sys
import time
import unittest
import xml.etree.ElementTree as ET
from pathlib import Path

from chromium import start_browser
from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys

PAGE, TABLE, FORM = (Path(a).resolve() for a in sys.argv[1:4])
URL = PAGE.as_uri()

# razg-table's columns, and the page's component that shows each.
COLUMNS = {"fsb_mhz": "Label21", "mem_base_mhz": "Label11", "mem_mhz": "Label18", "timings": "Label12",
           "cpu_mhz": "Label17", "htt_multiplier": "CSpinEdit1", "htt_mhz": "Label19", "voltage": "Label7",
           "cooling": "Label8", "rating": "Label23"}
BOARDS, STOCKS, CACHES, PERCENTS = ("ultra", "4x"), range(1800, 2801, 200), (512, 1024), range(0, 101)


def table_rows(board, stock, cache):
    """razg-table's texts for every percentage of the window's range, by percentage."""
    out = subprocess.run([str(TABLE), "--board", board, "--stock", str(stock), "--cache", str(cache),
                          "--format", "csv", "--columns", "percent," + ",".join(COLUMNS)],
                         check=True, capture_output=True, text=True).stdout.splitlines()[1:]
    return {int(cells[0]): dict(zip(COLUMNS.values(), cells[1:])) for cells in csv.reader(out)}


def form_texts():
    texts = {}
    for widget in ET.parse(FORM).iter("widget"):
        for prop in widget.findall("property"):
            if prop.get("name") in ("text", "title") and prop.find("string") is not None:
                texts[widget.get("name")] = prop.find("string").text or ""
    return texts


class Page:
    def __init__(self, driver, query=""):
        self.driver = driver
        driver.get(URL + query)
        for _ in range(100):
            if driver.execute_script("return document.documentElement.dataset.ready === 'true'"):
                return
            time.sleep(0.05)
        raise AssertionError("the page never showed its results")

    def el(self, id_):
        return self.driver.find_element(By.ID, id_)

    def text(self, id_):
        return self.driver.execute_script("return document.getElementById(arguments[0]).textContent", id_)

    def value(self, id_):
        return int(self.el(id_).get_attribute("value"))

    def results(self):
        return {id_: self.text(id_) for id_ in COLUMNS.values()}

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
        # Every control has a label a screen reader reads, and the results are announced.
        for id_ in ("CSpinEdit1", "CSpinEdit2", "CSpinEdit3", "CSpinEdit4", "RadioButton1", "RadioButton2"):
            self.assertTrue(self.driver.execute_script(
                "return document.getElementById(arguments[0]).labels.length > 0", id_), id_)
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

    def test_every_window_input_reads_as_razg_table_shows_it(self):
        Page(self.driver)
        inputs = [[b, p, s, c] for b in BOARDS for s in STOCKS for c in CACHES for p in PERCENTS]
        shown = self.driver.execute_script(
            "return arguments[0].map(([b, p, s, c]) => window.razgCalculate(b, p, s, c));", inputs)
        self.assertEqual(len(shown), 2424)
        for (board, percent, stock, cache), result in zip(inputs, shown):
            expected = dict(self.expected(board, percent, stock, cache))
            self.assertFalse(result["unreal"])
            expected_multiplier = expected.pop("CSpinEdit1")
            self.assertEqual(str(result["multiplier"]), expected_multiplier)
            self.assertEqual({id_: result[id_] or "" for id_ in expected}, expected,
                             f"{board} {percent} % {stock} MHz {cache} KB")
        unreal = self.driver.execute_script("return window.razgCalculate('ultra', 150, 1800, 512)")
        self.assertTrue(unreal["unreal"])
        self.assertEqual(unreal["message"], "Unreal Overclock!!!")

    def test_the_address_presets_the_inputs(self):
        page = Page(self.driver, "?board=4x&percent=42&stock=2200&cache=1024")
        self.assertEqual(page.inputs(), ("4x", 42, 2200, 1024))
        self.assertFalse(page.el("notice").is_displayed())
        self.assertShowsTheTable(page)
        page = Page(self.driver, "?BOARD=4x&board=Ultra")
        self.assertEqual(page.inputs()[0], "ultra")

    def test_what_the_address_gets_wrong_is_ignored_and_said_once(self):
        bad = {"percent=150": "percent", "stock=1900": "stock", "cache=768": "cache", "board=nforce": "board",
               "percent=3.5": "percent", "stock=%3Cb%3E1800%3C%2Fb%3E": "stock", "speed=9": "speed",
               "cache=" + "9" * 500: "cache"}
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
        self.assertIn("<b>1800</b>", notice.text)  # shown as text, never as markup
        self.assertEqual(self.driver.find_elements(By.CSS_SELECTOR, "#notice b"), [])
        self.assertShowsTheTable(page)

    def test_the_page_asks_for_nothing_over_the_network(self):
        page = Page(self.driver)
        self.assertEqual(self.driver.execute_script("return performance.getEntriesByType('resource').length"), 0)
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
return {scroll: document.documentElement.scrollWidth > width, outside, overlaps, small};
"""


class LayoutTest(unittest.TestCase):
    def check(self, width):
        driver = start_browser(width, 800)
        try:
            Page(driver, "?percent=100&stock=2800&cache=1024")  # the longest advice
            seen = driver.execute_script(LAYOUT)
            self.assertFalse(seen["scroll"], "the page scrolls sideways")
            self.assertEqual(seen["outside"], [])
            self.assertEqual(seen["overlaps"], [])
            if width < 600:
                self.assertEqual(seen["small"], [], "text under 16 px on a phone")
        finally:
            driver.quit()

    def test_a_phone_360_px_wide(self):
        self.check(360)

    def test_the_narrowest_phone_320_px_wide(self):
        self.check(320)

    def test_a_desktop_1280_px_wide(self):
        self.check(1280)


class WithoutScriptTest(unittest.TestCase):
    def test_without_javascript_it_says_so_in_russian(self):
        driver = start_browser(javascript=False)
        try:
            driver.get(URL)
            self.assertIn("нужен JavaScript", driver.find_element(By.TAG_NAME, "body").text)
            self.assertFalse(driver.find_element(By.ID, "Form1").is_displayed())
        finally:
            driver.quit()

    def test_without_webassembly_it_says_so_in_russian(self):
        driver = start_browser()
        try:
            # As in a browser that has none.
            driver.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument",
                                   {"source": "delete globalThis.WebAssembly;"})
            driver.get(URL)
            self.assertIn("не умеет WebAssembly", driver.find_element(By.ID, "fatal").text)
            self.assertFalse(driver.find_element(By.ID, "Form1").is_displayed())
        finally:
            driver.quit()


if __name__ == "__main__":
    result = unittest.main(argv=sys.argv[:1], exit=False, verbosity=2).result
    failed = len(result.failures) + len(result.errors)
    print(f"{result.testsRun - failed} passed, {failed} failed")
    sys.exit(1 if failed or not result.wasSuccessful() else 0)
