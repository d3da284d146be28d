# SPDX-License-Identifier: GPL-3.0-or-later
"""Pictures as rows of (red, green, blue) pixels: the committed BMP files and the PNG screenshots
that Chromium takes, read with the standard library alone. The BMP reading is the tests' own,
apart from the build's converter, so that a fault in the converter cannot hide itself."""

import struct
import zlib


def read_bmp(path):
    """An uncompressed BMP file of 1 or 24 bits a pixel."""
    with open(path, "rb") as file:
        data = file.read()
    offset, = struct.unpack_from("<I", data, 10)
    header_size, width, height = struct.unpack_from("<Iii", data, 14)
    bits, = struct.unpack_from("<H", data, 28)
    stride = (width * bits + 31) // 32 * 4
    palette = [tuple(data[14 + header_size + 4 * i + 2 - c] for c in range(3)) for i in range(2)] if bits == 1 else []
    rows = []
    for y in range(abs(height)):
        stored = y if height < 0 else abs(height) - 1 - y
        row = data[offset + stored * stride:offset + (stored + 1) * stride]
        if bits == 24:
            rows.append([(row[3 * x + 2], row[3 * x + 1], row[3 * x]) for x in range(width)])
        else:
            rows.append([palette[(row[x >> 3] >> (7 - (x & 7))) & 1] for x in range(width)])
    return rows


def _paeth(a, b, c):
    p = a + b - c
    pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
    if pa <= pb and pa <= pc:
        return a
    return b if pb <= pc else c


def read_png(data):
    """An 8-bit RGB or RGBA PNG, not interlaced, as Chromium writes its screenshots."""
    position = 8
    idat = b""
    while position < len(data):
        length, kind = struct.unpack_from(">I4s", data, position)
        body = data[position + 8:position + 8 + length]
        if kind == b"IHDR":
            width, height, depth, colour_type, _, _, interlace = struct.unpack(">IIBBBBB", body)
            if depth != 8 or colour_type not in (2, 6) or interlace:
                raise ValueError("only 8-bit RGB or RGBA PNG without interlace is read")
        elif kind == b"IDAT":
            idat += body
        position += 12 + length
    channels = 3 if colour_type == 2 else 4
    stride = width * channels
    raw = zlib.decompress(idat)
    rows, previous = [], bytearray(stride)
    for y in range(height):
        kind = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            left = line[i - channels] if i >= channels else 0
            up = previous[i]
            corner = previous[i - channels] if i >= channels else 0
            if kind == 1:
                line[i] = (line[i] + left) & 0xFF
            elif kind == 2:
                line[i] = (line[i] + up) & 0xFF
            elif kind == 3:
                line[i] = (line[i] + (left + up) // 2) & 0xFF
            elif kind == 4:
                line[i] = (line[i] + _paeth(left, up, corner)) & 0xFF
        rows.append([tuple(line[x * channels:x * channels + 3]) for x in range(width)])
        previous = line
    return rows


def differences(picture, screen, left, top, width, height):
    """How many pixels of the picture's top-left width x height differ from the screen's at
    (left, top), and the first one that does."""
    count, first = 0, None
    for y in range(height):
        for x in range(width):
            if picture[y][x] != screen[top + y][left + x]:
                count += 1
                first = first or (x, y, picture[y][x], screen[top + y][left + x])
    return count, first
