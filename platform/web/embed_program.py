#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Writes the page's script: the compiled program, as base64, ahead of emscripten's script that
runs it, which takes it as Module.wasmBinary. A page opened from file:// may load scripts but not
fetch a separate .wasm. The browser's own base64 decoder, where it has one, turns the text into
the program's bytes many times faster than a loop of the page's.

Usage: embed_program.py SCRIPT.js PROGRAM.wasm OUT.js"""

import base64
import sys

PROLOGUE = """// SPDX-License-Identifier: GPL-3.0-or-later
var Module = {wasmBinary: (function (text) {
    if (Uint8Array.fromBase64)
        return Uint8Array.fromBase64(text);
    var bytes = atob(text);
    var program = new Uint8Array(bytes.length);
    for (var i = 0; i < bytes.length; ++i)
        program[i] = bytes.charCodeAt(i);
    return program;
})("%s")};
"""


def main():
    script, program, target = sys.argv[1:4]
    with open(program, "rb") as source:
        encoded = base64.b64encode(source.read()).decode("ascii")
    with open(script, encoding="utf-8") as source:
        runner = source.read()
    with open(target, "w", encoding="utf-8") as out:
        out.write(PROLOGUE % encoded)
        out.write(runner)


if __name__ == "__main__":
    main()
