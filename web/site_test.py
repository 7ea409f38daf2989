#!/usr/bin/python3
"""The installable site in Chromium and in WebKit, served by this test's own server on
127.0.0.1: the service worker takes the page, the app is installable, it starts offline, a
new build replaces the old one whole, and nothing is asked of any other origin.

    site_test.py SITE-DIR RAZG.html RSVG-CONVERT ICON.svg WORKER.js VERSION CATALOGUE.po...

SITE-DIR is the build's site; the rest is what make_site.py made it of, from which the test
makes a second build with a changed text. The catalogues are texts/LINGUAS's, the first the
page's own language; the app is opened in each.

A browser that cannot start fails the run with its reason. The one thing skipped, and said:
a language glibc has no locale of, which WebKit takes its language from, in WebKit.
"""
import http.server
import json
import os
import re
import shutil
import socketserver
import struct
import sys
import tempfile
import threading
import time
import unittest
from pathlib import Path

import make_site
import polib
from chromium import start_browser
from webkit import can_prefer, start_webkit, wait_for

SITE, PAGE, RSVG, ICON, WORKER, VERSION = sys.argv[1:7]
CATALOGUES = sys.argv[7:]
CODES = [Path(path).stem for path in CATALOGUES]
TEXTS = {code: {e.msgctxt: e.msgstr for e in polib.pofile(path) if e.msgctxt and not e.obsolete}
         for code, path in zip(CODES, CATALOGUES)}
PRESETS = "?board=4x&percent=42&stock=2200&cache=1024"
READY = "return document.documentElement.dataset.ready === 'true'"
CONTROLLED = "return !!(navigator.serviceWorker && navigator.serviceWorker.controller)"
CACHES = "const done = arguments[arguments.length - 1]; caches.keys().then(done, () => done(null));"
SHOWN = """return {lang: document.documentElement.lang, title: document.title,
  heading: document.querySelector('h1').textContent, notice: document.getElementById('notice').hidden ? null
    : document.getElementById('notice').textContent,
  inputs: [document.getElementById('RadioButton2').checked ? '4x' : 'ultra',
           ...['CSpinEdit2', 'CSpinEdit3', 'CSpinEdit4'].map((id) => +document.getElementById(id).value)],
  results: Object.fromEntries([...document.querySelectorAll('#results dd')].map((e) => [e.id, e.textContent]))}"""
# Every address of another origin the page asked for, as the browser times each request.
ELSEWHERE = """return performance.getEntriesByType('resource').map((e) => e.name)
  .filter((name) => new URL(name).origin !== location.origin)"""


class Server(socketserver.ThreadingMixIn, http.server.HTTPServer):
    """A static host of one folder on 127.0.0.1, which remembers every path it was asked for.
    Offline, it answers nothing and closes each connection, as an unreachable host fails;
    online again, it may serve another folder at the same address."""
    daemon_threads = True

    def __init__(self, root):
        self.root, self.asked, self.offline = root, [], False
        super().__init__(("127.0.0.1", 0), Handler)
        threading.Thread(target=self.serve_forever, daemon=True).start()

    @property
    def url(self):
        return f"http://127.0.0.1:{self.server_address[1]}/"

    def serve(self, root):
        self.root, self.offline = root, False

    def stop(self):
        self.shutdown()
        self.server_close()


class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                      ".webmanifest": "application/manifest+json", ".js": "text/javascript"}

    # The folder and whether to answer are the server's at each request, not when the
    # connection came: a browser opens its connections ahead of the requests.
    def do_GET(self):
        if self.server.offline:
            self.close_connection = True
            return
        self.server.asked.append(self.path)
        self.directory = self.server.root
        super().do_GET()

    def log_message(self, *arguments):
        pass


def build_name(site):
    """The cache the site's worker keeps its files in, less the scope it adds."""
    return re.search(r'const build = "([^"]+)"', Path(site, "sw.js").read_text(encoding="utf-8"))[1]


def second_build(into):
    """The site made again with a changed text: the page's heading."""
    page = Path(PAGE).read_text(encoding="utf-8")
    changed = Path(into, "razg.html")
    os.makedirs(into)
    if "<h1>razg</h1>" not in page:
        raise AssertionError("the page has no heading <h1>razg</h1> to change")
    changed.write_text(page.replace("<h1>razg</h1>", "<h1>razg 2</h1>", 1), encoding="utf-8")
    site = os.path.join(into, "site")
    make_site.main(RSVG, str(changed), ICON, WORKER, VERSION, site, *CATALOGUES)
    return site


class Engine:
    """One engine's browser, started in a language, which remembers every address of
    another origin that a page it opened asked for."""

    def __init__(self, engine, language):
        self.elsewhere = []
        self.driver = start_browser(languages=language) if engine == "chromium" else start_webkit(language)

    def shown(self):
        wait_for(self.driver, READY)
        self.elsewhere += self.driver.execute_script(ELSEWHERE)
        return self.driver.execute_script(SHOWN)

    def open(self, url):
        self.driver.get(url)
        return self.shown()

    def reload(self):
        self.driver.refresh()
        return self.shown()

    def installed(self, url):
        """Opens the site and waits until its worker has taken the page and kept its files."""
        shown = self.open(url)
        wait_for(self.driver, CONTROLLED)
        return shown

    def caches(self, until=None):
        """The origin's caches' names; with Until, as soon as they are those, for up to 5 s."""
        for _ in range(50 if until else 1):
            names = self.driver.execute_async_script(CACHES)
            if names == until:
                break
            time.sleep(0.1)
        return names

    def calculated(self, inputs):
        """The results the single file shows for these inputs, opened from its address."""
        board, percent, stock, cache = inputs
        query = f"?board={board}&percent={percent}&stock={stock}&cache={cache}"
        return self.open(Path(PAGE).resolve().as_uri() + query)["results"]


class SiteTest:
    """The same checks in each engine (ENGINE)."""
    ENGINE = None

    @classmethod
    def setUpClass(cls):
        cls.work = tempfile.mkdtemp(prefix="razg-site-")

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.work, ignore_errors=True)

    def assertNothingElsewhere(self, browser):
        self.assertEqual(browser.elsewhere, [], "requests to another origin")

    def test_installed_it_starts_offline_and_a_new_build_replaces_it_whole(self):
        server = Server(SITE)
        browser = Engine(self.ENGINE, CODES[0])
        try:
            driver = browser.driver
            online = browser.installed(server.url)
            scope = server.url
            first = f"razg {scope} {build_name(SITE)}"
            self.assertEqual(browser.caches(), [first])
            # The worker kept every file of the site when it installed.
            kept = driver.execute_async_script(
                "const [name, done] = arguments; caches.open(name).then((c) => c.keys())"
                ".then((r) => done(r.map((q) => new URL(q.url).pathname)))", first)
            files = sorted(p.name for p in Path(SITE).iterdir() if p.name not in ("sw.js", "index.html"))
            self.assertCountEqual(kept, ["/", *(f"/{name}" for name in files)])
            if self.ENGINE == "chromium":
                self.assertEqual(driver.execute_cdp_cmd("Page.getInstallabilityErrors", {})["installabilityErrors"],
                                 [])
                manifest = driver.execute_cdp_cmd("Page.getAppManifest", {})
                self.assertEqual(manifest["errors"], [])
                self.assertTrue(manifest["url"].endswith("/manifest.webmanifest"), manifest["url"])

            server.offline = True
            offline = browser.reload()
            self.assertEqual(offline, online)
            self.assertEqual(offline["inputs"], ["ultra", 30, 1800, 512])
            self.assertEqual(offline["results"], browser.calculated(offline["inputs"]))
            # A link with presets, never opened before, opens offline with its inputs.
            presets = browser.open(scope + PRESETS)
            self.assertEqual(presets["inputs"], ["4x", 42, 2200, 1024])
            self.assertEqual(presets["results"], browser.calculated(presets["inputs"]))
            self.assertNotEqual(presets["results"], offline["results"])

            # A new build at the same address: the running app fetches it whole and says so,
            # and the next start shows it, with the old build's cache gone.
            second = second_build(os.path.join(self.work, self.ENGINE))
            server.serve(second)
            driver.get("about:blank")
            shown = browser.open(scope)
            self.assertEqual(shown["heading"], "razg")
            wait_for(driver, "return !document.getElementById('notice').hidden")
            self.assertEqual(driver.execute_script("return document.getElementById('notice').textContent"),
                             TEXTS[CODES[0]]["page.update_ready"])
            if self.ENGINE == "webkit":
                # Started again in the same window, where the old page stays until the new one
                # is there: the page hands over to the build said at its last start, and starts
                # again in it.
                driver.refresh()
            else:
                # Chromium lets the waiting build take over only once the old page is gone, as
                # when the app's window is closed: started afresh, the new build opens.
                driver.get("about:blank")
                driver.get(scope)
            wait_for(driver, "return document.querySelector('h1') && document.querySelector('h1').textContent"
                             " === 'razg 2' && document.documentElement.dataset.ready === 'true'")
            wait_for(driver, CONTROLLED)
            newer = f"razg {scope} {build_name(second)}"
            self.assertEqual(browser.caches(until=[newer]), [newer])
            self.assertIsNone(driver.execute_script(SHOWN)["notice"])
            # And with the host gone for good, the new build starts.
            server.stop()
            self.assertEqual(browser.reload()["heading"], "razg 2")
            self.assertNothingElsewhere(browser)
        finally:
            browser.driver.quit()
            server.stop()

    def test_the_single_page_on_a_server_asks_for_no_worker(self):
        alone = os.path.join(self.work, f"alone-{self.ENGINE}")
        os.makedirs(alone, exist_ok=True)
        shutil.copy(PAGE, os.path.join(alone, "razg.html"))
        server = Server(alone)
        browser = Engine(self.ENGINE, CODES[0])
        try:
            browser.open(server.url + "razg.html")
            self.assertEqual(browser.driver.execute_async_script(
                "const done = arguments[0]; navigator.serviceWorker.getRegistrations().then((r) => done(r.length))"), 0)
            self.assertEqual(server.asked, ["/razg.html"])
            self.assertNothingElsewhere(browser)
        finally:
            browser.driver.quit()
            server.stop()

    def test_the_app_opens_offline_in_the_browsers_language(self):
        tags = {"en": "en-US", "ru": "ru-RU", "uk": "uk-UA"}
        for code in CODES:
            with self.subTest(language=code):
                if self.ENGINE == "webkit" and not can_prefer(tags.get(code, code)):
                    # WebKitGTK takes its one language from a locale; Chromium is given any.
                    self.skipTest(f"glibc has no locale of {code}, from which WebKit would prefer it")
                server = Server(SITE)
                browser = Engine(self.ENGINE, tags.get(code, code))
                try:
                    online = browser.installed(server.url)
                    server.stop()
                    offline = browser.reload()
                    self.assertEqual(offline, online)
                    self.assertEqual((offline["lang"], offline["title"]), (code, TEXTS[code]["page.title"]))
                    self.assertEqual(offline["results"], browser.calculated(offline["inputs"]))
                    self.assertNothingElsewhere(browser)
                finally:
                    browser.driver.quit()
                    server.stop()


class ChromiumSiteTest(SiteTest, unittest.TestCase):
    ENGINE = "chromium"


class WebKitSiteTest(SiteTest, unittest.TestCase):
    ENGINE = "webkit"


class MakeSiteTest(unittest.TestCase):
    """What the build makes: the page's policy opened to its own origin alone, and a cache
    named after every byte of the site."""

    def test_the_site_policy_adds_its_own_origin_and_nothing_else(self):
        cases = [
            ("default-src 'none'; img-src data:",
             "default-src 'none'; img-src 'self' data:; manifest-src 'self'; worker-src 'self'"),
            ("default-src 'none'; worker-src 'none'; manifest-src 'self'",
             "default-src 'none'; worker-src 'self'; manifest-src 'self'; img-src 'self'"),
        ]
        for policy, expected in cases:
            with self.subTest(policy=policy):
                self.assertEqual(make_site.site_policy(policy), expected)

    def test_the_built_page_reaches_no_other_origin(self):
        page = Path(SITE, "index.html").read_text(encoding="utf-8")
        policy = re.search(r'http-equiv="Content-Security-Policy"\s+content="([^"]*)"', page)[1]
        sources = {source for directive in policy.split(";") for source in directive.split()[1:]}
        self.assertLessEqual(sources, {"'none'", "'self'", "'unsafe-inline'", "'wasm-unsafe-eval'", "data:"})
        script = re.search(r"<script>\n// What the site's page has beyond the single file.*?</script>\n", page, re.S)
        self.assertIsNotNone(script, "the site's page has its own script")
        self.assertEqual(page.replace(re.search(r"<link rel=\"manifest\".*?dark\)\">\n", page, re.S)[0],
                                      '<link rel="icon" href="data:,">\n').replace(policy, "X")
                             .replace(script[0], ""),
                         Path(PAGE).read_text(encoding="utf-8").replace(
                             re.search(r'http-equiv="Content-Security-Policy"\s+content="([^"]*)"',
                                       Path(PAGE).read_text(encoding="utf-8"))[1], "X"),
                         "the site's page is the single page but for its head and its own script")

    def test_the_worker_keeps_the_sites_own_files_and_the_icons_are_their_size(self):
        worker = Path(SITE, "sw.js").read_text(encoding="utf-8")
        listed = json.loads(re.search(r"files = (\[.*?\]);", worker)[1])
        on_disk = sorted(p.name for p in Path(SITE).iterdir() if p.name != "sw.js")
        self.assertEqual(sorted("index.html" if f == "./" else f for f in listed), on_disk)
        manifest = json.loads(Path(SITE, "manifest.webmanifest").read_text(encoding="utf-8"))
        self.assertEqual((manifest["start_url"], manifest["scope"], manifest["display"], manifest["lang"]),
                         ("./", "./", "standalone", CODES[0]))
        icons = {(icon["sizes"], icon["purpose"]): icon["src"] for icon in manifest["icons"]}
        self.assertLessEqual({("192x192", "any"), ("512x512", "any"), ("512x512", "maskable")}, set(icons))
        page = Path(SITE, "index.html").read_text(encoding="utf-8")
        apple = re.search(r'<link rel="apple-touch-icon" href="([^"]+)">', page)[1]
        for size, src in [(int(sizes.split("x")[0]), src) for (sizes, _), src in icons.items()] + [(180, apple)]:
            with self.subTest(icon=src):
                png = Path(SITE, src).read_bytes()
                self.assertEqual(png[:8], b"\x89PNG\r\n\x1a\n")
                self.assertEqual(struct.unpack(">II", png[16:24]), (size, size))

    def test_the_cache_is_named_after_every_byte_of_the_site(self):
        built = build_name(SITE)
        self.assertTrue(built.startswith(VERSION + "-"), built)
        with tempfile.TemporaryDirectory() as copy:
            site = os.path.join(copy, "site")
            shutil.copytree(SITE, site)
            names = {}
            for file in ("icon-192.png", "manifest.webmanifest", "index.html"):
                with open(os.path.join(site, file), "ab") as changed:
                    changed.write(b"\n")
                files = [name for name in os.listdir(site) if name != "sw.js"]
                names[file] = make_site.build_name(VERSION, site, files)
            self.assertEqual(len(set(names.values()) | {built}), 4, names)


if __name__ == "__main__":
    result = unittest.main(argv=sys.argv[:1], exit=False, verbosity=2).result
    failed = len(result.failures) + len(result.errors)
    skipped = len(result.skipped)
    print(f"{result.testsRun - failed - skipped} passed, {failed} failed, {skipped} skipped")
    sys.exit(1 if failed or not result.wasSuccessful() else 0)
