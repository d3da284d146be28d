#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Writes the page's script: the compiled program, compressed (raw deflate) and as base64, ahead of
emscripten's script that runs it, which takes it as Module.wasmBinary. A page opened from file://
may load scripts but not fetch a separate .wasm; and a server that sends files as they are sends
the program in less than half its bytes: a binary .wasm beside the script would be larger there
and no smaller where the server compresses. The browser inflates it (DecompressionStream, or the
page's own decoder beside the script where it has none), then
emscripten's script runs, in a function of its own, so that it leaves no names in the page.

The whole is then minified by UglifyJS, which gives every name inside that function a short one:
emscripten's own minifier keeps them, and its names are a third of its script.

Usage: embed_program.py SCRIPT.js PROGRAM.wasm OUT.js UGLIFYJS"""

import base64
import subprocess
import sys
import zlib

# A browser without the decompression, or without it for raw deflate, loads the decoder beside the
# script (inflate.js) and inflates the program with it. An error on the way (a program that fails
# to start) is thrown again outside the promise, where the start script hears it as the page's
# error.
PROLOGUE = """// SPDX-License-Identifier: GPL-3.0-or-later
(function (text) {
    var run = function (Module) {
@RUNNER@
    };
    // Read as the script runs, for the address of the files beside it.
    var script = document.currentScript;
    var fail = function (error) {
        setTimeout(function () {
            throw error;
        });
    };
    try {
        var compressed;
        if (Uint8Array.fromBase64) {
            compressed = Uint8Array.fromBase64(text);
        } else {
            var bytes = atob(text);
            compressed = new Uint8Array(bytes.length);
            for (var i = 0; i < bytes.length; ++i)
                compressed[i] = bytes.charCodeAt(i);
        }
        var inflated;
        try {
            inflated = new Response(new Blob([compressed]).stream().pipeThrough(new DecompressionStream('deflate-raw')))
                .arrayBuffer();
        } catch (error) {
            inflated = Promise.reject(error);
        }
        inflated.catch(function () {
            return new Promise(function (done, refused) {
                var decoder = document.createElement('script');
                decoder.src = script.src.replace(/[^/]*$/, 'inflate.js');
                decoder.onload = function () {
                    done(kolmiraInflate(compressed));
                };
                decoder.onerror = refused;
                document.head.append(decoder);
            });
        }).then(function (program) {
            run({wasmBinary: new Uint8Array(program)});
        }).catch(fail);
    } catch (error) {
        fail(error);
    }
})("@PROGRAM@");
"""


def deflated(data):
    packer = zlib.compressobj(9, zlib.DEFLATED, -15, 9)
    return packer.compress(data) + packer.flush()


def main():
    script, program, target, uglifyjs = sys.argv[1:5]
    with open(program, "rb") as source:
        encoded = base64.b64encode(deflated(source.read())).decode("ascii")
    with open(script, encoding="utf-8") as source:
        runner = source.read()
    head, rest = PROLOGUE.split("@RUNNER@")
    middle, tail = rest.split("@PROGRAM@")
    # Beside emscripten's script, out of the page's folder.
    whole = script.removesuffix(".js") + "-embedded.js"
    with open(whole, "w", encoding="utf-8") as out:
        out.write(head + runner + middle + encoded + tail)
    subprocess.run([uglifyjs, whole, "--compress", "--mangle", "--comments", "/SPDX-License-Identifier/",
                    "--output", target], check=True)


if __name__ == "__main__":
    main()
