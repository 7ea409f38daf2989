#!/usr/bin/python3
"""What Windows reads from the programs themselves: each one's version record, razg.exe's
icon and manifest, and which subsystem each asks for (a window for razg, a console for
razg-table).

    pe_resources_test.py RAZG.EXE RAZG-TABLE.EXE VERSION
"""
import struct
import sys
import unittest

import pefile

RAZG, TABLE, VERSION = sys.argv[1:4]
GUI, CONSOLE = pefile.SUBSYSTEM_TYPE["IMAGE_SUBSYSTEM_WINDOWS_GUI"], pefile.SUBSYSTEM_TYPE["IMAGE_SUBSYSTEM_WINDOWS_CUI"]


def strings(pe):
    found = {}
    for info in getattr(pe, "FileInfo", []):
        for entry in info:
            for table in getattr(entry, "StringTable", []):
                found.update({k.decode(): v.decode() for k, v in table.entries.items()})
    return found


def tables(pe):
    """The version record's string tables by their language and code page, "041904B0"."""
    found = {}
    for info in getattr(pe, "FileInfo", []):
        for entry in info:
            for table in getattr(entry, "StringTable", []):
                found[table.LangID.decode().upper()] = {k.decode(): v.decode() for k, v in table.entries.items()}
    return found


class ResourcesTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.razg = pefile.PE(RAZG)
        cls.table = pefile.PE(TABLE)

    def test_each_program_asks_for_the_right_subsystem(self):
        self.assertEqual(self.razg.OPTIONAL_HEADER.Subsystem, GUI)
        self.assertEqual(self.table.OPTIONAL_HEADER.Subsystem, CONSOLE)

    def test_each_version_record_names_its_program_and_the_version(self):
        numbers = tuple(int(n) for n in VERSION.split("."))
        as_words = lambda ms, ls: (ms >> 16, ms & 0xFFFF, ls >> 16, ls & 0xFFFF)
        for pe, name in ((self.razg, "razg"), (self.table, "razg-table")):
            with self.subTest(program=name):
                fixed = pe.VS_FIXEDFILEINFO[0]
                self.assertEqual(as_words(fixed.FileVersionMS, fixed.FileVersionLS), numbers)
                self.assertEqual(as_words(fixed.ProductVersionMS, fixed.ProductVersionLS), numbers)
                record = strings(pe)
                self.assertEqual(record["FileVersion"], VERSION)
                self.assertEqual(record["ProductVersion"], VERSION)
                self.assertEqual(record["ProductName"], "razg")
                self.assertTrue(record["FileDescription"].startswith(name + ","), record["FileDescription"])
                self.assertEqual(record["OriginalFilename"], name + ".exe")

    def test_each_version_record_speaks_russian_ukrainian_and_english(self):
        for pe, name in ((self.razg, "razg"), (self.table, "razg-table")):
            with self.subTest(program=name):
                found = tables(pe)
                self.assertEqual(sorted(found), ["040904B0", "041904B0", "042204B0"])
                russian, ukrainian, english = (found[block]["FileDescription"]
                                               for block in ("041904B0", "042204B0", "040904B0"))
                self.assertTrue(russian.startswith(name + ", ") and any("а" <= c <= "я" for c in russian), russian)
                # Its own words, in letters Ukrainian has, not the Russian block's again.
                self.assertTrue(ukrainian.startswith(name + ", ") and any("а" <= c <= "я" for c in ukrainian)
                                and not any(c in "ыэъё" for c in ukrainian) and ukrainian != russian, ukrainian)
                self.assertTrue(english.startswith(name + ", ") and english.isascii(), english)
                for block in found.values():
                    self.assertEqual(block["OriginalFilename"], name + ".exe")

    def test_the_manifest_asks_for_the_common_controls_look_and_the_screens_scale(self):
        manifests = []
        for kind in self.razg.DIRECTORY_ENTRY_RESOURCE.entries:
            if kind.id != pefile.RESOURCE_TYPE["RT_MANIFEST"]:
                continue
            for name in kind.directory.entries:
                for language in name.directory.entries:
                    manifests.append(self.razg.get_data(language.data.struct.OffsetToData, language.data.struct.Size))
        self.assertEqual(len(manifests), 1, "one manifest")
        manifest = manifests[0].decode("utf-8")
        self.assertIn('name="Microsoft.Windows.Common-Controls" version="6.0.0.0"', manifest)
        self.assertIn("PerMonitorV2", manifest)
        self.assertIn('level="asInvoker"', manifest)

    def test_the_icon_has_32_pixels_at_16_colours_and_larger_sizes(self):
        icons = {}
        groups = []
        for kind in self.razg.DIRECTORY_ENTRY_RESOURCE.entries:
            for name in kind.directory.entries:
                for language in name.directory.entries:
                    data = self.razg.get_data(language.data.struct.OffsetToData, language.data.struct.Size)
                    if kind.id == pefile.RESOURCE_TYPE["RT_ICON"]:
                        icons[name.id] = data
                    elif kind.id == pefile.RESOURCE_TYPE["RT_GROUP_ICON"]:
                        groups.append(data)
        self.assertEqual(len(groups), 1, "one application icon")
        group = groups[0]
        count = struct.unpack_from("<HHH", group)[2]
        sizes = set()
        for i in range(count):
            width, height, colours, _, planes, bits, size, ident = struct.unpack_from("<BBBBHHIH", group, 6 + 14 * i)
            self.assertIn(ident, icons)
            self.assertEqual(len(icons[ident]), size)
            sizes.add((width or 256, height or 256, bits))
        self.assertIn((32, 32, 4), sizes, "the 32 x 32 image at 16 colours")
        self.assertTrue({(48, 48, 32), (256, 256, 32)} <= sizes, sizes)


if __name__ == "__main__":
    result = unittest.main(argv=sys.argv[:1], exit=False, verbosity=2).result
    failed = len(result.failures) + len(result.errors)
    print(f"{result.testsRun - failed} passed, {failed} failed")
    sys.exit(1 if failed else 0)
