#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Puts the page's styles together: the page carries them in its one <style> element, which its
policy names by its SHA-256 digest, so that no other inline style runs; the same styles go to a
stylesheet of the page's files for a server's policy that refuses the page's own. Each is the
page's base styles (with the faces' rules for its own address) followed by the window's; those
the page carries without comments or indentation.

Usage: page_styles.py PAGE.html PAGE_STYLES.css FILE_STYLES.css WINDOW.css OUT.html OUT.css"""

import base64
import hashlib
import re
import sys

STYLES = "/* the styles */\n"
DIGEST = "'sha256-of-the-styles'"


def read(path):
    with open(path, encoding="utf-8") as source:
        return source.read()


def bare(text):
    """Styles without their comments and empty lines: what the browser needs, in fewer bytes on the
    line before the first frame. The source keeps the comments, the stylesheet file as well."""
    text = re.sub(r"/\*.*?\*/", "", text, flags=re.S)
    return "".join(line.strip() + "\n" for line in text.splitlines() if line.strip())


def main():
    page_path, page_styles, file_styles, window_styles, out_page, out_styles = sys.argv[1:7]
    page = read(page_path)
    window = read(window_styles)
    carried = bare(read(page_styles) + window)
    if page.count(STYLES) != 1 or page.count(DIGEST) != 1:
        sys.exit(f"{page_path}: no place for the styles and their digest")
    digest = base64.b64encode(hashlib.sha256(carried.encode("utf-8")).digest()).decode("ascii")
    page = page.replace(STYLES, carried).replace(DIGEST, f"'sha256-{digest}'")
    with open(out_page, "w", encoding="utf-8", newline="") as target:
        target.write(page)
    with open(out_styles, "w", encoding="utf-8", newline="") as target:
        target.write(read(file_styles) + window)


if __name__ == "__main__":
    main()
