#!/usr/bin/python3
"""A test-only language made from the English catalogue, in which every text is visibly
marked: its letters accented, a third longer, between ⟦ and ⟧. A text on screen without the
marks was not taken from the catalogue; a caption that overflows shows where a longer
language would not fit. It is never offered to users.

    make_pseudo.py EN.po OUT.po
"""
import math
import re
import sys

import polib

ACCENTED = dict(zip("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ",
                    "àƀçđéƒĝĥíĵķĺɱñöþʠŕšţüṽŵẋýžÀƁÇĐÉƑĜĤÍĴĶĹṀÑÖÞǪŔŠŢÜṼŴẊÝŽ"))
PLACE = re.compile(r"(\{\w+\})")


def pseudo(text):
    """Text accented outside its {places}, a third longer, marked at both ends."""
    parts = PLACE.split(text)
    accented = "".join(part if PLACE.fullmatch(part) else "".join(ACCENTED.get(c, c) for c in part)
                       for part in parts)
    return "⟦" + accented + "·" * math.ceil(len(text) * 0.3) + "⟧"


def main(english, out):
    catalogue = polib.pofile(english)
    made = polib.POFile(wrapwidth=0)
    made.metadata = dict(catalogue.metadata, Language="qps")
    for entry in catalogue:
        if entry.obsolete:
            continue
        # A plural text keeps English's forms, and English's rule with them (the header).
        if entry.msgid_plural:
            made.append(polib.POEntry(msgctxt=entry.msgctxt, msgid=entry.msgid, msgid_plural=entry.msgid_plural,
                                      msgstr_plural={form: pseudo(text) for form, text in entry.msgstr_plural.items()},
                                      flags=entry.flags))
            continue
        made.append(polib.POEntry(msgctxt=entry.msgctxt, msgid=entry.msgid, msgstr=pseudo(entry.msgstr),
                                  flags=entry.flags))
    made.save(out)


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    main(*sys.argv[1:])
