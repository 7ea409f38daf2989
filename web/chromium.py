"""Headless Chromium through ChromeDriver, as the page's tests and benchmark start it."""
import tempfile
import time

from selenium import webdriver
from selenium.webdriver.chrome.service import Service


def start_browser(width=1280, height=900, *arguments, javascript=True, languages="ru"):
    """A browser whose user prefers Languages (its Accept-Language list): Russian unless a
    test says otherwise, the page's own language."""
    options = webdriver.ChromeOptions()
    options.binary_location = "/usr/bin/chromium"
    # Root needs --no-sandbox; the rest keeps Chromium from reaching for the network.
    for argument in ("--headless=new", "--no-sandbox", "--disable-gpu", "--disable-dev-shm-usage",
                     "--no-first-run", "--disable-background-networking", "--disable-component-update",
                     "--disable-sync", "--disable-default-apps", f"--window-size={width},{height}",
                     f"--user-data-dir={tempfile.mkdtemp(prefix='razg-page-')}", f"--accept-lang={languages}",
                     *arguments):
        options.add_argument(argument)
    if not javascript:
        options.add_experimental_option("prefs", {"profile.managed_default_content_settings.javascript": 2})
    try:
        return webdriver.Chrome(service=Service("/usr/bin/chromedriver"), options=options)
    except Exception as error:  # the reason, not a quiet skip
        raise SystemExit(f"cannot start Chromium through ChromeDriver: {error}") from error


def wait_until_ready(driver):
    """Waits, up to 5 s, until the page has shown its first results."""
    for _ in range(100):
        if driver.execute_script("return document.documentElement.dataset.ready === 'true'"):
            return
        time.sleep(0.05)
    raise AssertionError("the page never showed its results")
