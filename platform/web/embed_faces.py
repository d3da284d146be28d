#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Writes the page with the faces its styles name as url("embed:FILE") carried in it as data: FILE
is a WOFF2 face of the page's folder. A face in the page is there when its styles are, from a
server or from a disk, with nothing to fetch before the first frame can show its text.

Usage: embed_faces.py PAGE.html FOLDER OUT.html"""

import base64
import os
import re
import sys


def main():
    source, folder, target = sys.argv[1:4]
    with open(source, encoding="utf-8") as page:
        text = page.read()

    def carried(match):
        with open(os.path.join(folder, match.group(1)), "rb") as face:
            data = base64.b64encode(face.read()).decode("ascii")
        return f'url("data:font/woff2;base64,{data}")'

    text, count = re.subn(r'url\("embed:([^"]+)"\)', carried, text)
    if count == 0:
        sys.exit(f"{source}: no face to carry")
    with open(target, "w", encoding="utf-8") as page:
        page.write(text)


if __name__ == "__main__":
    main()
