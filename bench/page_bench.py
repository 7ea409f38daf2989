#!/usr/bin/python3
"""The offline page's size against its budget, and the time from navigation to the first
results in headless Chromium, over file:// as a user opens it.

    page_bench.py RAZG.HTML [LOADS] [LANGUAGES]

LANGUAGES is the browser's list (ru by default; en-US shows the page in English).
"""
import statistics
import sys
from pathlib import Path

from selenium.webdriver.support.ui import WebDriverWait

sys.path.insert(0, str(Path(__file__).resolve().parent.parent / "web"))
from chromium import start_browser  # noqa: E402
from page_budget import BUDGET, BUDGET_GZIPPED, sizes  # noqa: E402

page = Path(sys.argv[1]).resolve()
loads = int(sys.argv[2]) if len(sys.argv) > 2 else 20
languages = sys.argv[3] if len(sys.argv) > 3 else "ru"
size, packed = sizes(page.read_bytes())
print(f"page size        {size:6d} bytes  (budget {BUDGET}, {100 * size / BUDGET:.0f} %)")
print(f"page gzipped     {packed:6d} bytes  (budget {BUDGET_GZIPPED}, {100 * packed / BUDGET_GZIPPED:.0f} %)")

driver = start_browser(languages=languages)
try:
    times = []
    for _ in range(loads):
        driver.get(page.as_uri())
        WebDriverWait(driver, 10).until(
            lambda d: d.execute_script("return performance.getEntriesByName('results').length > 0"))
        times.append(driver.execute_script("return performance.getEntriesByName('results')[0].startTime"))
finally:
    driver.quit()
print(f"load to results  median {statistics.median(times):.1f} ms, best {min(times):.1f} ms, "
      f"worst {max(times):.1f} ms over {loads} loads ({languages})")
