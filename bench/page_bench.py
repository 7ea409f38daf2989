#!/usr/bin/python3
"""The offline page's size against its budget, and the time from navigation to the first
results in headless Chromium, over file:// as a user opens it.

    page_bench.py RAZG.HTML [LOADS]
"""
import gzip
import statistics
import sys
import tempfile
from pathlib import Path

from selenium import webdriver
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.support.ui import WebDriverWait

BUDGET, BUDGET_GZIPPED = 16 * 1024, 8 * 1024

page = Path(sys.argv[1]).resolve()
loads = int(sys.argv[2]) if len(sys.argv) > 2 else 20
raw = page.read_bytes()
packed = len(gzip.compress(raw, 9))
print(f"page size        {len(raw):6d} bytes  (budget {BUDGET}, {100 * len(raw) / BUDGET:.0f} %)")
print(f"page gzipped     {packed:6d} bytes  (budget {BUDGET_GZIPPED}, {100 * packed / BUDGET_GZIPPED:.0f} %)")

options = webdriver.ChromeOptions()
options.binary_location = "/usr/bin/chromium"
for argument in ("--headless=new", "--no-sandbox", "--disable-gpu", "--disable-dev-shm-usage", "--no-first-run",
                 "--disable-background-networking", "--disable-component-update", "--disable-sync",
                 f"--user-data-dir={tempfile.mkdtemp(prefix='razg-bench-')}"):
    options.add_argument(argument)
driver = webdriver.Chrome(service=Service("/usr/bin/chromedriver"), options=options)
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
      f"worst {max(times):.1f} ms over {loads} loads")
