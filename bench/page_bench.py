#!/usr/bin/python3
"""The offline page's size against its budget, and the time from navigation to the first
results in headless Chromium, over file:// as a user opens it; with --site, also the
installed app's, started with its host gone, as a phone with no network starts it.

    page_bench.py RAZG.HTML [LOADS] [LANGUAGES] [--site SITE-DIR]

LANGUAGES is the browser's list (ru by default; en-US shows the page in English).
SITE-DIR is the build's site (build-web/site), served once on 127.0.0.1 to install it.
"""
import functools
import http.server
import statistics
import sys
import threading
from pathlib import Path

from selenium.webdriver.support.ui import WebDriverWait

sys.path.insert(0, str(Path(__file__).resolve().parent.parent / "web"))
from chromium import start_browser  # noqa: E402
from page_budget import BUDGET, BUDGET_GZIPPED, sizes  # noqa: E402

arguments = sys.argv[1:]
site = None
if "--site" in arguments:
    at = arguments.index("--site")
    site = Path(arguments[at + 1]).resolve()
    del arguments[at:at + 2]
page = Path(arguments[0]).resolve()
loads = int(arguments[1]) if len(arguments) > 1 else 20
languages = arguments[2] if len(arguments) > 2 else "ru"
size, packed = sizes(page.read_bytes())
print(f"page size        {size:6d} bytes  (budget {BUDGET}, {100 * size / BUDGET:.0f} %)")
print(f"page gzipped     {packed:6d} bytes  (budget {BUDGET_GZIPPED}, {100 * packed / BUDGET_GZIPPED:.0f} %)")


def first_results(driver, url):
    """Milliseconds from navigation to the page's first results, over LOADS loads."""
    times = []
    for _ in range(loads):
        driver.get(url)
        WebDriverWait(driver, 10).until(
            lambda d: d.execute_script("return performance.getEntriesByName('results').length > 0"))
        times.append(driver.execute_script("return performance.getEntriesByName('results')[0].startTime"))
    return times


def report(what, times):
    print(f"{what:16s} median {statistics.median(times):.1f} ms, best {min(times):.1f} ms, "
          f"worst {max(times):.1f} ms over {loads} loads ({languages})")


class Quiet(http.server.SimpleHTTPRequestHandler):
    def log_message(self, *arguments):
        pass


driver = start_browser(languages=languages)
try:
    report("load to results", first_results(driver, page.as_uri()))
    if site:
        server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), functools.partial(Quiet, directory=str(site)))
        threading.Thread(target=server.serve_forever, daemon=True).start()
        url = f"http://127.0.0.1:{server.server_address[1]}/"
        driver.get(url)
        WebDriverWait(driver, 10).until(lambda d: d.execute_script("return !!navigator.serviceWorker.controller"))
        server.shutdown()
        server.server_close()
        report("installed offline", first_results(driver, url))
finally:
    driver.quit()
