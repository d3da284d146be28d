#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Writes a BMP picture (uncompressed, 1 or 24 bits a pixel) as PNG, pixel for pixel: one bit a
pixel when it holds only black and white, else 8-bit RGB. Usage: bmp_to_png.py IN.bmp OUT.png"""

import struct
import sys
import zlib


def read_bmp(data):
    if data[:2] != b"BM":
        raise ValueError("not a BMP file")
    offset, = struct.unpack_from("<I", data, 10)
    width, height = struct.unpack_from("<ii", data, 18)
    bits, compression = struct.unpack_from("<HI", data, 28)
    if compression != 0 or bits not in (1, 24):
        raise ValueError("only uncompressed 1- and 24-bit BMP files are read")
    palette = []
    if bits == 1:
        header_size, = struct.unpack_from("<I", data, 14)
        start = 14 + header_size
        palette = [(data[start + 4 * i + 2], data[start + 4 * i + 1], data[start + 4 * i]) for i in range(2)]
    stride = (width * bits + 31) // 32 * 4
    rows = []
    for y in range(abs(height)):
        stored = y if height < 0 else abs(height) - 1 - y
        row = data[offset + stored * stride:offset + (stored + 1) * stride]
        if bits == 24:
            rows.append([(row[3 * x + 2], row[3 * x + 1], row[3 * x]) for x in range(width)])
        else:
            rows.append([palette[(row[x >> 3] >> (7 - (x & 7))) & 1] for x in range(width)])
    return width, abs(height), rows


def chunk(kind, body):
    return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF)


def png(width, height, rows):
    colours = {pixel for row in rows for pixel in row}
    black_and_white = colours <= {(0, 0, 0), (255, 255, 255)}
    raw = bytearray()
    for row in rows:
        raw.append(0)
        if black_and_white:
            for x in range(0, width, 8):
                byte = 0
                for bit, pixel in enumerate(row[x:x + 8]):
                    if pixel == (255, 255, 255):
                        byte |= 0x80 >> bit
                raw.append(byte)
        else:
            for pixel in row:
                raw.extend(pixel)
    depth, colour_type = (1, 0) if black_and_white else (8, 2)
    header = struct.pack(">IIBBBBB", width, height, depth, colour_type, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(bytes(raw), 9))
            + chunk(b"IEND", b""))


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    with open(sys.argv[1], "rb") as source:
        width, height, rows = read_bmp(source.read())
    with open(sys.argv[2], "wb") as target:
        target.write(png(width, height, rows))


if __name__ == "__main__":
    main()
