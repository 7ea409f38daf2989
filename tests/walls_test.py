#!/usr/bin/python3
"""CONTRIBUTING.md's table of walls says what each folder may use; the build says what each
folder's libraries and programs link. The two must agree both ways: a folder links no folder
of the project that the table leaves out, and the table names none that the folder does not
link. Linking Qt needs "Qt" in the folder's row, and "no Qt" there says it links none.

    walls_test.py CONTRIBUTING.md LINKS.txt...

Each LINKS.txt is one build's (cmake/Walls.cmake): the desktop build, the page's and the
Windows build each make their own, and a folder is checked in the builds that have it.
Tests, benchmarks and probes are programs of their own and may link more.
"""
import re
import sys

TESTS = re.compile(r"_(test|bench|probe)$|^(fortify|xp|window)_probe$")


def walls(guide):
    """The table's rows: folder -> the project folders and outside libraries it may use."""
    rows = {}
    section = guide.split("## The walls", 1)[1].split("\n## ", 1)[0]
    for line in section.splitlines():
        cells = [cell.strip() for cell in line.strip().strip("|").split("|")]
        if len(cells) != 3 or not cells[0].startswith("`"):
            continue
        folder = cells[0].strip("`").rstrip("/")
        rows[folder] = (set(re.findall(r"`([a-z0-9_]+)`", cells[2])), cells[2])
    return rows


def links(paths):
    """target -> (folder, type, linked), over every build given."""
    targets = {}
    for path in paths:
        with open(path, encoding="utf-8") as listed:
            for line in listed:
                folder, target, kind, *linked = line.split()
                targets[target] = (folder, kind, set(",".join(linked).split(",")) - {""})
    return targets


def main(guide_path, *link_paths):
    with open(guide_path, encoding="utf-8") as guide:
        rows = walls(guide.read())
    targets = links(link_paths)
    folder_of = {target: folder for target, (folder, _, _) in targets.items()}
    failures = []
    for folder, (allowed, text) in sorted(rows.items()):
        products = [t for t, (f, _, _) in targets.items() if f == folder and not TESTS.search(t)]
        if not products:
            continue  # not in these builds (the Windows window, the page's module)
        used, qt = set(), False
        for target in products:
            for linked in targets[target][2]:
                qt |= linked.startswith("Qt")
                if folder_of.get(linked, folder) != folder:
                    used.add(folder_of[linked])
        for extra in sorted(used - allowed):
            failures.append(f"{folder}/ links {extra} ({', '.join(products)}), which its row does not name")
        for missing in sorted(allowed & set(rows) - used):
            failures.append(f"{folder}/'s row names {missing}, which {', '.join(products)} do not link")
        if qt != bool(re.search(r"(?<!no )\bQt\b", text)):  # "(no Qt)" says it links none
            failures.append(f"{folder}/ {'links' if qt else 'does not link'} Qt, its row says otherwise")
        print(f"{folder}/: {', '.join(sorted(used)) or 'no folder of the project'}")
    for failure in failures:
        print("FAIL:", failure)
    sys.exit(1 if failures else 0)


if __name__ == "__main__":
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    main(*sys.argv[1:])
