#!/usr/bin/python3
"""The offline page's budgets. The page travels whole, to a phone too, and is often carried
over a slow link or kept with the BIOS notes: every language, the script and the module
must fit in them together.

    page_budget.py RAZG.HTML

fails, saying by how much, when the page is over either budget.
"""
import gzip
import sys
from pathlib import Path

BUDGET, BUDGET_GZIPPED = 28 * 1024, 12 * 1024


def sizes(raw):
    """The page's size as it is and gzipped (level 9, as a server would send it at best)."""
    return len(raw), len(gzip.compress(raw, 9))


def main(path):
    size, packed = sizes(Path(path).read_bytes())
    over = [f"{name} {value} bytes, over its budget of {budget} by {value - budget}"
            for name, value, budget in (("the page is", size, BUDGET), ("gzipped it is", packed, BUDGET_GZIPPED))
            if value > budget]
    if over:
        sys.exit(f"page_budget.py: {path}: " + "; ".join(over))
    print(f"{path}: {size} bytes (budget {BUDGET}), {packed} gzipped (budget {BUDGET_GZIPPED})")


if __name__ == "__main__":
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    main(sys.argv[1])
