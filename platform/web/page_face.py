#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Cuts a face to the letters the page writes and saves it as WOFF2 under a name of its own.

The cut face is a modified version of the original, whose licence reserves the original's names:
the names that name the face (family, full, unique and PostScript) become the page's, and the
description says what was changed; the copyright and licence entries stay as they are.

Usage: page_face.py IN.ttf OUT.woff2 FAMILY UNICODES
FAMILY is the page's name of the face ("Kolmira Serif"); UNICODES as pyftsubset takes them."""

import sys

from fontTools import subset
from fontTools.ttLib import TTFont

COPYRIGHT, FAMILY, STYLE, UNIQUE, FULL, VERSION, POSTSCRIPT = 0, 1, 2, 3, 4, 5, 6
DESCRIPTION, LICENCE, LICENCE_URL = 10, 13, 14
KEPT = [COPYRIGHT, FAMILY, STYLE, UNIQUE, FULL, VERSION, POSTSCRIPT, DESCRIPTION, LICENCE, LICENCE_URL]


def main():
    source, target, family, unicodes = sys.argv[1:5]
    options = subset.Options()
    options.flavor = "woff2"
    options.name_IDs = KEPT
    options.name_languages = ["*"]
    # The font editor's timestamp, which the cut cannot keep up to date.
    options.drop_tables += ["FFTM"]
    # The original's date stays, so that the same build makes the same file.
    face = TTFont(source, recalcTimestamp=False)
    names = face["name"]
    original = names.getDebugName(FULL)
    version = (names.getDebugName(VERSION) or "").replace("Version ", "")
    subsetter = subset.Subsetter(options)
    subsetter.populate(unicodes=subset.parse_unicodes(unicodes))
    subsetter.subset(face)

    style = names.getDebugName(STYLE) or "Regular"
    full = family if style == "Regular" else f"{family} {style}"
    postscript = f"{family.replace(' ', '')}-{style.replace(' ', '')}"
    description = (f"A modified version of {original} {version}: cut to the letters of a page and "
                   f"renamed {full}, as its licence asks of a modified version.")
    for record in names.names:
        value = {FAMILY: family, UNIQUE: f"{full} {version}", FULL: full, POSTSCRIPT: postscript,
                 DESCRIPTION: description}.get(record.nameID)
        if value is not None:
            record.string = value
    if not names.getName(DESCRIPTION, 3, 1, 0x409):
        names.setName(description, DESCRIPTION, 3, 1, 0x409)
        names.setName(description, DESCRIPTION, 1, 0, 0)
    face.flavor = "woff2"
    face.save(target)


if __name__ == "__main__":
    main()
