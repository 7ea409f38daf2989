#!/usr/bin/env python3
"""Makes the installable site from the offline page: the same page as index.html, with the
site's lines in its head and the site's own script (site_page.js, beside this file: the
worker's registration), a web app manifest, its icons drawn from the desktop icon, and a
service worker that keeps every file of the site under a cache named after this build.

    make_site.py RSVG-CONVERT RAZG.html ICON.svg WORKER.js VERSION OUT-DIR CATALOGUE.po...

The catalogues are the build's (texts/LINGUAS's), the first the page's own language, in
which the manifest speaks. OUT-DIR is emptied first.
"""
import hashlib
import html
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile

import polib

NAME = "razg"
# The page's own colours (web/page.html's --bg), so that the app opens on its background.
LIGHT, DARK = "#f4f4f2", "#161616"
# Platforms cut a maskable icon to a circle of 80 % of its width, and iOS rounds its corners;
# the icon sits inside that on the page's background.
MASKABLE_SHARE, APPLE_SHARE = 0.6, 0.8
ICONS = (  # file, size in pixels, share of the width the icon takes (None: the icon alone), purpose
    ("icon-192.png", 192, None, "any"),
    ("icon-512.png", 512, None, "any"),
    ("icon-maskable-512.png", 512, MASKABLE_SHARE, "maskable"),
    ("apple-touch-icon.png", 180, APPLE_SHARE, None),
)
# What the site's page may reach beyond the single file's: its own manifest, icons and worker.
SITE_SOURCES = ("img-src", "manifest-src", "worker-src")


def drawn(rsvg, svg, size, share, out):
    """The icon as a PNG SIZE pixels square, on the page's background when it takes SHARE of it."""
    if share is not None:
        at, width = 50 * (1 - share), 100 * share

        def placed(root):
            tag = re.sub(r'\s(?:x|y|width|height)="[^"]*"', "", root[0])
            return tag[:-1] + f' x="{at:g}" y="{at:g}" width="{width:g}" height="{width:g}">'

        # Nested as vector, not as an image, which would be drawn at its own 32 pixels.
        inner = re.sub(r"<svg\b[^>]*>", placed, svg, count=1)
        svg = (f'<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100" viewBox="0 0 100 100">'
               f'<rect width="100" height="100" fill="{LIGHT}"/>{inner}</svg>')
    with tempfile.NamedTemporaryFile("w", suffix=".svg", encoding="utf-8") as source:
        source.write(svg)
        source.flush()
        subprocess.run([rsvg, "-w", str(size), "-h", str(size), "-o", out, source.name], check=True)


def site_policy(policy):
    """The page's content security policy with its own origin added where the site needs it,
    and nothing else: a directive that said 'none' says 'self' alone."""
    directives = [d.split() for d in policy.split(";") if d.strip()]
    for name in SITE_SOURCES:
        directive = next((d for d in directives if d[0] == name), None)
        if directive is None:
            directives.append([name, "'self'"])
        elif "'self'" not in directive:
            directive[1:] = ["'self'", *(source for source in directive[1:] if source != "'none'")]
    return "; ".join(" ".join(d) for d in directives)


def site_page(page):
    """The page with what an installed app reads in its head: the manifest, the icons, the
    colours of each scheme and the lines iOS reads for a home-screen app."""
    policy = re.compile(r'(<meta http-equiv="Content-Security-Policy"\s+content=")([^"]*)(")')
    if not policy.search(page):
        sys.exit("make_site.py: the page has no Content-Security-Policy <meta> to open for the site")
    page = policy.sub(lambda m: m[1] + html.escape(site_policy(html.unescape(m[2])), quote=False).replace('"', "&quot;") + m[3], page, count=1)
    head = "\n".join((
        '<link rel="manifest" href="manifest.webmanifest">',
        '<link rel="icon" href="icon-192.png" sizes="192x192">',
        '<link rel="apple-touch-icon" href="apple-touch-icon.png">',
        '<meta name="mobile-web-app-capable" content="yes">',
        '<meta name="apple-mobile-web-app-capable" content="yes">',
        f'<meta name="apple-mobile-web-app-title" content="{NAME}">',
        '<meta name="apple-mobile-web-app-status-bar-style" content="default">',
        f'<meta name="theme-color" content="{LIGHT}" media="(prefers-color-scheme: light)">',
        f'<meta name="theme-color" content="{DARK}" media="(prefers-color-scheme: dark)">',
    ))
    icon = '<link rel="icon" href="data:,">'
    if icon not in page:
        sys.exit(f"make_site.py: the page has no {icon} for the site's icons to take the place of")
    return page.replace(icon, head, 1)


# The site's own script, beside this file: the service worker's registration and the line
# that says a new build is ready, which the single file has no use for.
SITE_SCRIPT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "site_page.js")


def with_site_script(page, catalogues):
    """The page with the site's script after its own, its notice line in every language."""
    ready = {}
    for path in catalogues:
        code = os.path.splitext(os.path.basename(path))[0]
        entry = next((e for e in polib.pofile(path) if e.msgctxt == "page.update_ready" and not e.obsolete), None)
        if entry is None or not entry.msgstr:
            sys.exit(f"make_site.py: {path} has no page.update_ready, the line that says a new build is ready")
        ready[code] = entry.msgstr
    with open(SITE_SCRIPT, encoding="utf-8") as script:
        code = script.read().replace("{{texts}}", json.dumps(ready, ensure_ascii=False).replace("</", "<\\/"))
    if page.count("</body>") != 1:
        sys.exit("make_site.py: the page has no one </body> to put the site's script before")
    return page.replace("</body>", f"<script>\n{code}</script>\n</body>")


def manifest(texts, language):
    return {
        "name": NAME,
        "short_name": NAME,
        "description": texts["version.razg"],
        "lang": language,
        "dir": "ltr",
        "id": "./",
        "start_url": "./",
        "scope": "./",
        "display": "standalone",
        "background_color": LIGHT,
        "theme_color": LIGHT,
        "user_preferences": {"color_scheme_dark": {"background_color": DARK, "theme_color": DARK}},
        "icons": [{"src": file, "sizes": f"{size}x{size}", "type": "image/png", "purpose": purpose}
                  for file, size, _, purpose in ICONS if purpose],
    }


def build_name(version, out, files):
    """VERSION and the first 16 hex digits of the SHA-256 of every file's name and bytes."""
    digest = hashlib.sha256()
    for file in sorted(files):
        with open(os.path.join(out, file), "rb") as content:
            data = content.read()
        digest.update(f"{file}\0{len(data)}\0".encode("utf-8") + data)
    return f"{version}-{digest.hexdigest()[:16]}"


def main(rsvg, page_path, icon_path, worker_path, version, out, *catalogues):
    language = os.path.splitext(os.path.basename(catalogues[0]))[0]
    texts = {e.msgctxt: e.msgstr for e in polib.pofile(catalogues[0]) if e.msgctxt and not e.obsolete}
    with open(page_path, encoding="utf-8") as page, open(icon_path, encoding="utf-8") as icon, \
            open(worker_path, encoding="utf-8") as worker:
        page, svg, worker = page.read(), icon.read(), worker.read()
    shutil.rmtree(out, ignore_errors=True)
    os.makedirs(out)
    svg = re.sub(r"<\?xml[^>]*\?>\s*", "", svg)
    for file, size, share, _ in ICONS:
        drawn(rsvg, svg, size, share, os.path.join(out, file))
    with open(os.path.join(out, "manifest.webmanifest"), "w", encoding="utf-8") as file:
        json.dump(manifest(texts, language), file, ensure_ascii=False, indent=1)
        file.write("\n")
    with open(os.path.join(out, "index.html"), "w", encoding="utf-8") as file:
        file.write(with_site_script(site_page(page), catalogues))
    kept = sorted(os.listdir(out))
    # The page is kept under the site's own address, which is the app's start.
    listed = ["./" if file == "index.html" else file for file in kept]
    worker = worker.replace("{{build}}", build_name(version, out, kept)).replace("{{files}}", json.dumps(listed))
    with open(os.path.join(out, "sw.js"), "w", encoding="utf-8") as file:
        file.write(worker)


if __name__ == "__main__":
    if len(sys.argv) < 8:
        sys.exit(__doc__)
    main(*sys.argv[1:])
