#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The faces the page ships are cuts of faces whose licence reserves their names for the
originals: no name that names a shipped face holds a reserved one, the copyright and licence
entries are kept, and the licence's text lies in the folder beside them.

Usage: tst_web_faces.py PAGE_FOLDER"""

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
        licence = next(PAGE.glob("kolmira-*/fonts/LICENCIA-PISMA.txt")).read_text(encoding="utf-8")
        self.assertIn("SIL OPEN FONT LICENSE Version 1.1", licence)
        self.assertIn("Reserved Font Name", licence)

    def styles(self):
        """The page's own styles and its stylesheet's, each with the folder its addresses start from."""
        page = (PAGE / "Kolmira.html").read_text(encoding="utf-8")
        carried = re.search(r"<style>(.*?)</style>", page, re.S).group(1)
        sheet = next(PAGE.glob("kolmira-*/kolmira.css"))
        return [(carried, PAGE), (sheet.read_text(encoding="utf-8"), sheet.parent)]

    def test_faces_come_from_the_system_else_from_the_folder(self):
        # The opening page carries no face: the system's of the same widths first, the folder's cut
        # where it has none.
        for text, folder in self.styles():
            rules = re.findall(r"@font-face\s*\{(.*?)\}", text, re.S)
            self.assertEqual(len(rules), 3)
            self.assertNotIn("data:", text)
            for rule in rules:
                sources = re.search(r"src:\s*(.*?);", rule, re.S).group(1)
                with self.subTest(sources=sources):
                    self.assertTrue(sources.startswith("local("))
                    shipped = re.findall(r'url\("([^"]+)"\)', sources)
                    self.assertEqual(len(shipped), 1)
                    self.assertTrue(sources.rstrip().endswith('format("woff2")'))
                    self.assertTrue((folder / shipped[0]).is_file(), shipped[0])

    def test_styles_name_only_the_page_faces(self):
        # A reserved name only names the system's own face, unchanged (local()); every face the
        # styles declare or draw with is the page's.
        for text, _ in self.styles():
            names = re.sub(r'local\("[^"]*"\)', "", text).lower()
            self.assertEqual([reserved for reserved in RESERVED if reserved in names], [])


if __name__ == "__main__":
    PAGE = pathlib.Path(sys.argv.pop(1))
    unittest.main()
