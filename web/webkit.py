"""WebKit, the engine of Safari on every iPhone: WebKitGTK's MiniBrowser driven through its
WebDriver (Debian's webkit2gtk-driver), in a window on an Xvfb display of its own, as the
page's tests and benchmark start it.

WebKitGTK takes the user's language from the locale it runs in, so each browser starts in a
locale of the language it is to prefer, compiled once into razg's cache as the scripts'
compiled_locale does (tools/common.sh).
"""
import atexit
import glob
import inspect
import os
import subprocess
import time

from selenium import webdriver
from selenium.webdriver.webkitgtk.options import Options

# WebKitGTK's own browser, where its library installs it: webkit2gtk-4.1 (GTK 3) or
# webkitgtk-6.0 (GTK 4), whichever the driver came with.
MINIBROWSERS = sorted(glob.glob("/usr/lib/*/webkit2gtk-4.1/MiniBrowser")
                      + glob.glob("/usr/lib/*/webkitgtk-6.0/MiniBrowser"))
DRIVER = "/usr/bin/WebKitWebDriver"
LOCALES = os.path.join(os.environ.get("XDG_CACHE_HOME") or os.path.expanduser("~/.cache"), "razg", "locale")

_display = None


def display():
    """The display the browsers open on: Xvfb, started once and ended with the tests."""
    global _display
    if _display is None:
        read, write = os.pipe()
        xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(write), "-screen", "0", "1280x900x24", "-nolisten", "tcp"],
                                pass_fds=(write,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write)
        number = os.read(read, 16).decode().strip()
        os.close(read)
        if not number:
            raise SystemExit("cannot start Xvfb for WebKit")
        atexit.register(xvfb.terminate)
        _display = ":" + number
    return _display


def glibc_locales(code):
    """The UTF-8 locales glibc lists for a language code (ru, en)."""
    with open("/usr/share/i18n/SUPPORTED", encoding="utf-8") as listed:
        return [line.split()[0] for line in listed
                if line.startswith(code + "_") and line.split()[0].endswith(".UTF-8")]


def can_prefer(language):
    """Whether WebKit can be started preferring Language: glibc has a locale of it."""
    return bool(glibc_locales(language.replace("_", "-").partition("-")[0]))


def locale_for(language):
    """A UTF-8 locale of Language (a tag, ru or en-US), compiled into the cache if need be:
    the tag's own region where it names one or the locale is called after the language
    (ru_RU), else the first that glibc lists for it."""
    code, _, region = language.replace("_", "-").partition("-")
    supported = glibc_locales(code)
    wanted = [f"{code}_{(region or code).upper()}.UTF-8"]
    name = next((n for n in wanted + supported if n in supported), None)
    if name is None:
        raise SystemExit(f"glibc has no UTF-8 locale for {language}")
    if not glob.glob(os.path.join(LOCALES, name, "LC_MESSAGES", "SYS_LC_MESSAGES")):
        os.makedirs(LOCALES, exist_ok=True)
        # localedef warns about the sources' details and exits 1 for that alone.
        subprocess.run(["localedef", "-i", name.split(".")[0], "-f", "UTF-8", os.path.join(LOCALES, name)],
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=False)
    return name


def start_webkit(languages="ru", dark=False):
    """A MiniBrowser whose user prefers the first of Languages (WebKitGTK knows one), on a
    desktop of the light or the Dark scheme (its GTK theme's)."""
    os.environ.update(DISPLAY=display(), LOCPATH=LOCALES, LANG=locale_for(languages.split(",")[0]),
                      GTK_THEME="Adwaita:dark" if dark else "Adwaita")
    for name in ("LANGUAGE", "LC_ALL", "LC_MESSAGES"):
        os.environ.pop(name, None)
    if not MINIBROWSERS:
        raise SystemExit("no MiniBrowser: WebKit's tests need webkit2gtk-driver's WebKitGTK")
    options = Options()
    options.binary_location = MINIBROWSERS[0]
    options.add_argument("--automation")
    try:
        # Selenium 4.10 and later take the driver as a Service, as Debian 13's does.
        if "service" in inspect.signature(webdriver.WebKitGTK).parameters:
            from selenium.webdriver.webkitgtk.service import Service
            driver = webdriver.WebKitGTK(options=options, service=Service(DRIVER))
        else:
            driver = webdriver.WebKitGTK(options=options, executable_path=DRIVER)
    except Exception as error:  # the reason, not a quiet skip
        raise SystemExit(f"cannot start WebKit's MiniBrowser through WebKitWebDriver: {error}") from error
    driver.set_window_rect(0, 0, 1280, 900)
    return driver


def wait_for(driver, script, seconds=10, *arguments):
    """Waits until Script returns something true, and returns it."""
    for _ in range(int(seconds * 20)):
        try:
            seen = driver.execute_script(script, *arguments)
        except Exception:  # a page that is reloading answers nothing
            seen = None
        if seen:
            return seen
        time.sleep(0.05)
    raise AssertionError(f"never true: {script}")
