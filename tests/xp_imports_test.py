#!/usr/bin/python3
"""What a Windows XP SP3 loader asks of a program: every function it imports must be in the
reviewed list of what XP's DLLs export, and its headers must not ask for a Windows newer
than 5.1. A program that breaks either would not start on XP.

    xp_imports_test.py LIST PROGRAM.exe... [--refused PROBE.exe FUNCTION]

--refused names a program that must fail the check for importing FUNCTION (one built with
the posix thread model, whose thread library imports GetTickCount64, which came with Vista).
"""
import sys

import pefile


def read_list(path):
    allowed = set()
    with open(path, encoding="utf-8") as listed:
        for line in listed:
            line = line.strip()
            if line and not line.startswith("#"):
                dll, function = line.split()
                allowed.add((dll.lower(), function))
    return allowed


def problems(path, allowed):
    pe = pefile.PE(path, fast_load=True)
    pe.parse_data_directories(directories=[pefile.DIRECTORY_ENTRY["IMAGE_DIRECTORY_ENTRY_IMPORT"]])
    found = []
    header = pe.OPTIONAL_HEADER
    for what, major, minor in (
        ("operating system", header.MajorOperatingSystemVersion, header.MinorOperatingSystemVersion),
        ("subsystem", header.MajorSubsystemVersion, header.MinorSubsystemVersion),
    ):
        if (major, minor) > (5, 1):
            found.append(f"asks for {what} version {major}.{minor}, newer than XP's 5.1")
    imports = getattr(pe, "DIRECTORY_ENTRY_IMPORT", [])
    if not imports:
        found.append("imports nothing at all, which no Windows program does: the check would prove nothing")
    for entry in imports:
        dll = entry.dll.decode().lower()
        for symbol in entry.imports:
            name = symbol.name.decode() if symbol.name else f"#{symbol.ordinal}"
            if (dll, name) not in allowed:
                found.append(f"imports {dll} {name}, which is not in the list of what XP SP3 has")
    return found


def main(argv):
    if len(argv) < 2:
        sys.exit(__doc__)
    allowed = read_list(argv[0])
    programs, refused = [], []
    args = iter(argv[1:])
    for arg in args:
        if arg == "--refused":
            refused.append((next(args), next(args)))
        else:
            programs.append(arg)
    passed = failed = 0
    for program in programs:
        found = problems(program, allowed)
        for problem in found:
            print(f"FAIL {program}: {problem}")
        passed, failed = (passed + 1, failed) if not found else (passed, failed + 1)
        if not found:
            print(f"ok - {program} loads on XP SP3")
    for program, function in refused:
        found = [problem for problem in problems(program, allowed) if f" {function}," in problem]
        if found:
            print(f"ok - {program} is refused: {found[0]}")
            passed += 1
        else:
            print(f"FAIL {program} is not refused for importing {function}")
            failed += 1
    print(f"{passed} passed, {failed} failed")
    return 1 if failed or not passed else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
