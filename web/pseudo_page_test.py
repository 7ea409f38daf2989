#!/usr/bin/python3
"""The page in the test-only pseudo-language (?lang=qps): every text it shows or names to a
screen reader is marked with ⟦ ⟧, so a text not taken from the catalogue stands out. The
program's name, the buttons' − and +, the punctuation between two captions, a figure alone
and the links to the other languages, each in its own language, are not texts to translate.

    pseudo_page_test.py RAZG.HTML
"""
import sys
from pathlib import Path

from chromium import start_browser, wait_until_ready

SEEN = """
const shown = [...document.querySelectorAll('body *')]
  .filter((e) => e.getClientRects().length > 0 && !e.closest('[lang]:not([lang="qps"])'))
  .flatMap((e) => [...e.childNodes].filter((n) => n.nodeType === 3).map((n) => n.data.trim()));
const heard = [...document.querySelectorAll('[aria-label]')].map((e) => e.getAttribute('aria-label'));
return [document.title, ...shown, ...heard].filter((t) => t && !t.includes('⟦'));
"""
NOT_TEXTS = {"razg", "−", "+", "/", ","}


def main(page):
    driver = start_browser(languages="en-US")
    try:
        unmarked = []
        for query in ("?lang=qps", "?lang=qps&percent=100&stock=2800&board=x"):
            driver.get(Path(page).resolve().as_uri() + query)
            wait_until_ready(driver)
            # A figure alone (the multiplier) is no text.
            unmarked += [text for text in driver.execute_script(SEEN) if text not in NOT_TEXTS and not text.isdigit()]
    finally:
        driver.quit()
    for text in unmarked:
        print(f"FAIL not from the catalogue: {text!r}")
    print(f"{len(unmarked)} texts not from the catalogue")
    return 1 if unmarked else 0


if __name__ == "__main__":
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    sys.exit(main(sys.argv[1]))
