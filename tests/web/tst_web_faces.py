#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The faces the page ships are cuts of faces whose licence reserves their names for the
originals: no name that names a shipped face holds a reserved one, the copyright and licence
entries are kept, and the licence's text lies in the folder beside them.

Usage: tst_web_faces.py PAGE_FOLDER"""

import base64
import pathlib
import re
import sys
import unittest

from fontTools.ttLib import TTFont

# The names the faces' licence reserves, written here as this test's own statement of it.
RESERVED = ["liberation", "arimo", "tinos", "cousine"]
# Family, unique, full, PostScript, typographic family and subfamily, compatible full, WWS
# family, variations PostScript prefix: the entries that name a face.
NAMING = [1, 3, 4, 6, 16, 17, 18, 21, 25]
COPYRIGHT, LICENCE = 0, 13

PAGE = None


class FacesTest(unittest.TestCase):
    def test_no_shipped_face_is_named_by_a_reserved_name(self):
        faces = sorted(PAGE.rglob("*.woff2"))
        self.assertEqual([face.name for face in faces],
                         ["KolmiraSans-Regular.woff2", "KolmiraSerif-Bold.woff2", "KolmiraSerif-Regular.woff2"])
        for path in faces:
            with self.subTest(face=path.name):
                names = TTFont(path)["name"]
                naming = [(record.nameID, record.toUnicode()) for record in names.names
                          if record.nameID in NAMING]
                self.assertTrue(naming)
                self.assertEqual([(number, text) for number, text in naming
                                  if any(reserved in text.lower() for reserved in RESERVED)], [])
                self.assertTrue(names.getDebugName(COPYRIGHT))
                self.assertIn("SIL Open Font License", names.getDebugName(LICENCE) or "")
        licence = (PAGE / "fonts" / "LICENCIA-PISMA.txt").read_text(encoding="utf-8")
        self.assertIn("SIL OPEN FONT LICENSE Version 1.1", licence)
        self.assertIn("Reserved Font Name", licence)

    def test_faces_in_the_page_are_those_of_the_folder(self):
        # The opening window's faces come with the page's styles: the same cut, renamed faces.
        page = (PAGE / "Kolmira.html").read_text(encoding="utf-8")
        carried = [base64.b64decode(data) for data in re.findall(r'url\("data:font/woff2;base64,([^"]+)"\)', page)]
        files = [(PAGE / "fonts" / name).read_bytes()
                 for name in ["KolmiraSans-Regular.woff2", "KolmiraSerif-Regular.woff2"]]
        self.assertEqual(carried, files)

    def test_styles_name_only_the_page_faces(self):
        # The page carries its styles.
        styles = (PAGE / "Kolmira.html").read_text(encoding="utf-8").lower()
        self.assertEqual([reserved for reserved in RESERVED if reserved in styles], [])


if __name__ == "__main__":
    PAGE = pathlib.Path(sys.argv.pop(1))
    unittest.main()
