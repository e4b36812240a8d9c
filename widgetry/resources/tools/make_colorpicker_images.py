#!/usr/bin/env python3
"""Draws the raster images of the colour picker into widgetry/resources/colorpicker/.

gradient.png: the palette, 27 x 9 cells of 10 pixels between 1-pixel black lines (271 x 91);
the middle pixel of each cell holds exactly the colour of the table below, which the palette
widget samples at run time.
img_transparent_motif.png: the 96 x 96 checkerboard shown behind translucent colours.

Only the standard library is used. Run it again after changing the table and commit the result.
"""

import os
import struct
import zlib

PALETTE_ROWS = [
    "ffffff eeffff ebfaff e7f5ff e5f0ff e6eeff e6eeff f0eeff f5eeff fbefff fdefff fdeefa feecf4 "
    "feebef feeae9 feeae8 feefe8 fef4e8 fff9e9 fffeea f9feea f3fee9 f0fee9 f0fee9 f0fee9 f0fef0 effef5",
    "e0e0e0 cdfeff c5f0ff b7e2fe b2d4fe b4ccfe b4ccfe d2cdfe e2cdfe f2cffe fad0fe facbef fbc7df "
    "fbc4cf fbc2be fcc1ba fcd0bb fddfbc feefbf fffcc1 eefbc0 ddfbbf d2fbbe d2fbbe d2fbbe d1fbd2 d0fce1",
    "c7c7c7 a5fdfe 95e4fe 7ccafd 73b0fd 77a2fd 76a2fd ada3fd caa5fd e7a8fe f6a9fd f7a1e2 f799c5 "
    "f893a8 f89089 f98f81 faa983 fbc586 fee18b fef98e e1f88c c0f78a adf789 adf789 adf789 acf8ae aaf9c8",
    "adadad 7cfcfe 65d8fe 40b1fd 338cfd 3978fc 3778fc 8879fc b17cfd dc80fd f181fd f376d5 f46aab "
    "f56181 f55d53 f65c47 f7814a f9aa4e fdd455 fef65a d3f557 a4f455 87f453 87f453 87f453 85f589 84f6af",
    "999999 5bfbfe 3ecefe 109efc 006ffc 0856fb 0556fb 6a58fb 9e5bfc d360fd ee62fc f054ca f14596 "
    "f23a61 f33428 f43319 f5621d f89522 fdc92b fef431 c8f32d 8df12a 69f128 69f128 69f128 67f26b 65f49b",
    "7a7a7a 49c9cb 32a5cb 0d7eca 0059ca 0645c9 0445c9 5546c9 7e49ca a94dca be4eca c043a2 c13778 "
    "c22e4e c22a20 c32914 c44e17 c6771b caa122 cbc327 a0c224 71c122 54c120 54c120 54c120 52c256 51c37c",
    "5c5c5c 379798 257c98 0a5f97 004397 053497 033497 403597 5f3797 7f3a98 8f3b97 903279 91295a "
    "91233a 921f18 921f0f 933b11 955914 98791a 98921d 78921b 559119 3f9118 3f9118 3f9118 3e9140 3d925d",
    "3d3d3d 246466 195266 063f65 002c65 032264 022264 2a2364 3f2465 542665 5f2765 602251 601c3c "
    "611727 611510 62140a 62270c 633c0e 655011 666214 506112 386011 2a6010 2a6010 2a6010 29612b 28623e",
    "000000 173f40 103440 04283f 001c3f 02163f 01163f 1b163f 28173f 35183f 3c193f 3c1533 3c1126 "
    "3d0f18 3d0d0a 3d0d06 3d1907 3e2509 3f320b 403d0c 323d0b 233c0b 1a3c0a 1a3c0a 1a3c0a 1a3d1b 193d27",
]

CELL = 10


def write_png(path, width, height, pixel):
    """Writes an 8-bit RGB PNG; pixel(x, y) gives an (r, g, b) tuple."""
    raw = bytearray()
    for y in range(height):
        raw.append(0)  # no filter
        for x in range(width):
            raw.extend(pixel(x, y))

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xffffffff)

    header = struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)
    with open(path, "wb") as out:
        out.write(b"\x89PNG\r\n\x1a\n")
        out.write(chunk(b"IHDR", header))
        out.write(chunk(b"IDAT", zlib.compress(bytes(raw), 9)))
        out.write(chunk(b"IEND", b""))


def palette_pixel(rows):
    def pixel(x, y):
        if x % CELL == 0 or y % CELL == 0:
            return (0, 0, 0)
        value = rows[y // CELL][x // CELL]
        return (int(value[0:2], 16), int(value[2:4], 16), int(value[4:6], 16))
    return pixel


def motif_pixel(x, y):
    square = 8
    light = ((x // square) + (y // square)) % 2 == 0
    return (255, 255, 255) if light else (204, 204, 204)


def main():
    rows = [row.split() for row in PALETTE_ROWS]
    columns = len(rows[0])
    assert all(len(row) == columns for row in rows)
    target = os.path.join(os.path.dirname(os.path.abspath(__file__)), os.pardir, "colorpicker")
    write_png(os.path.join(target, "gradient.png"),
              columns * CELL + 1, len(rows) * CELL + 1, palette_pixel(rows))
    write_png(os.path.join(target, "img_transparent_motif.png"), 96, 96, motif_pixel)


if __name__ == "__main__":
    main()
