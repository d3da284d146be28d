#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The page's own raw-deflate decoder (inflate.js, as built beside the program's script), run in node,
against zlib: a block of each kind and the program as the page's script carries it.

Usage: tst_web_inflate.py NODE PAGE-FOLDER"""

import base64
import pathlib
import random
import re
import subprocess
import sys
import unittest
import zlib

NODE, PAGE = sys.argv[1:3]
del sys.argv[1:3]
FILES = next(pathlib.Path(PAGE).glob("kolmira-*/kolmira.js")).parent

# Reads the compressed bytes from stdin and writes what the decoder makes of them to stdout.
RUN = ("const fs = require('fs'); require('vm').runInThisContext(fs.readFileSync(process.argv[1], 'utf8'));"
       "process.stdout.write(kolmiraInflate(new Uint8Array(fs.readFileSync(0))));")


def deflated(data, level, strategy=zlib.Z_DEFAULT_STRATEGY):
    packer = zlib.compressobj(level, zlib.DEFLATED, -15, 9, strategy)
    return packer.compress(data) + packer.flush()


def carried_program():
    """The program in raw deflate as the built page's script carries it."""
    script = (FILES / "kolmira.js").read_text(encoding="utf-8")
    return base64.b64decode(re.search(r'"([A-Za-z0-9+/=]{1000,})"', script).group(1))


def inflated(compressed):
    return subprocess.run([NODE, "-e", RUN, FILES / "inflate.js"], input=compressed, capture_output=True, timeout=60)


class InflateTest(unittest.TestCase):
    def test_against_zlib(self):
        noise = random.Random(7).randbytes(150000)
        # What is compressed, how, and the kind of its first block: 0 stored, 1 fixed, 2 dynamic codes.
        cases = [
            ("nothing", deflated(b"", 9), 1),
            ("stored, in three blocks", deflated(noise, 0), 0),
            ("fixed codes, with copies", deflated(b"abracadabra, " * 40 + b"Kolmira", 9, zlib.Z_FIXED), 1),
            ("dynamic codes, copies of the longest length", deflated(b"7" * 100000 + noise[:3000], 9), 2),
            ("dynamic codes, the program", carried_program(), 2),
            ("stored and dynamic blocks in turn", deflated(noise[:40000] + b"=" * 60000 + noise[40000:80000], 1), 0),
        ]
        for name, compressed, kind in cases:
            with self.subTest(name):
                self.assertEqual((compressed[0] >> 1) & 3, kind)
                result = inflated(compressed)
                self.assertEqual(result.returncode, 0, result.stderr.decode())
                self.assertEqual(result.stdout, zlib.decompress(compressed, -15))

    def test_a_cut_program_fails(self):
        program = carried_program()
        result = inflated(program[:len(program) // 2])
        self.assertNotEqual(result.returncode, 0)
        self.assertIn("cut short", result.stderr.decode())


if __name__ == "__main__":
    unittest.main(verbosity=2)
