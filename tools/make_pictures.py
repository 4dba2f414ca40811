#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Draws the start-up picture (400 x 300, 256-colour BMP) and the program icon
(PNG) of Kelbrin32 Tally. Standard library only; the output is deterministic.

    python3 tools/make_pictures.py src/dialogs/resources
"""

import math
import struct
import sys
import zlib
from pathlib import Path

# 5 x 7 capitals and digits for the picture's lettering.
GLYPHS = {
    "K": ["10001", "10010", "10100", "11000", "10100", "10010", "10001"],
    "E": ["11111", "10000", "10000", "11110", "10000", "10000", "11111"],
    "L": ["10000", "10000", "10000", "10000", "10000", "10000", "11111"],
    "B": ["11110", "10001", "10001", "11110", "10001", "10001", "11110"],
    "R": ["11110", "10001", "10001", "11110", "10100", "10010", "10001"],
    "I": ["01110", "00100", "00100", "00100", "00100", "00100", "01110"],
    "N": ["10001", "11001", "10101", "10011", "10001", "10001", "10001"],
    "T": ["11111", "00100", "00100", "00100", "00100", "00100", "00100"],
    "A": ["01110", "10001", "10001", "11111", "10001", "10001", "10001"],
    "Y": ["10001", "10001", "01010", "00100", "00100", "00100", "00100"],
    "3": ["11110", "00001", "00001", "01110", "00001", "00001", "11110"],
    "2": ["01110", "10001", "00001", "00110", "01000", "10000", "11111"],
    " ": ["00000"] * 7,
}

WIDTH, HEIGHT = 400, 300

# Palette: 0..127 the sky gradient, 128..191 a bar gradient, then fixed colours.
WHITE, SHADOW, GOLD, LINE = 192, 193, 194, 195


def palette():
    colours = []
    for i in range(128):
        t = i / 127
        colours.append((int(10 + 20 * t), int(30 + 90 * t), int(90 + 120 * t)))
    for i in range(64):
        t = i / 63
        colours.append((int(240 - 60 * t), int(170 + 60 * t), int(40 + 30 * t)))
    colours += [(255, 255, 255), (5, 15, 45), (255, 214, 90), (150, 200, 240)]
    while len(colours) < 256:
        colours.append((0, 0, 0))
    return colours


def draw_text(pixels, text, left, top, scale, colour):
    x = left
    for ch in text:
        for row, bits in enumerate(GLYPHS[ch]):
            for col, bit in enumerate(bits):
                if bit == "1":
                    for dy in range(scale):
                        for dx in range(scale):
                            px, py = x + col * scale + dx, top + row * scale + dy
                            if 0 <= px < WIDTH and 0 <= py < HEIGHT:
                                pixels[py][px] = colour
        x += 6 * scale


def text_width(text, scale):
    return len(text) * 6 * scale - scale


def splash_pixels():
    pixels = [[int(127 * y / (HEIGHT - 1)) for _ in range(WIDTH)] for y in range(HEIGHT)]
    # A month of connection bars along the bottom.
    base = 270
    for day in range(31):
        h = int(20 + 60 * (0.5 + 0.5 * math.sin(day * 0.7)) * (0.6 + 0.4 * math.cos(day * 0.23)))
        x0 = 22 + day * 12
        for y in range(base - h, base):
            shade = 128 + int(63 * (base - y) / 80)
            for x in range(x0, x0 + 8):
                pixels[y][x] = min(shade, 191)
    for x in range(16, WIDTH - 16):
        pixels[base][x] = LINE
    # The title, with a drop shadow.
    title = "KELBRIN32"
    scale = 6
    left = (WIDTH - text_width(title, scale)) // 2
    draw_text(pixels, title, left + 3, 53, scale, SHADOW)
    draw_text(pixels, title, left, 50, scale, WHITE)
    sub = "TALLY"
    scale = 4
    left = (WIDTH - text_width(sub, scale)) // 2
    draw_text(pixels, sub, left + 2, 112, scale, SHADOW)
    draw_text(pixels, sub, left, 110, scale, GOLD)
    return pixels


def write_bmp(path, pixels, colours):
    row_size = (WIDTH + 3) // 4 * 4
    image = bytearray()
    for y in range(HEIGHT - 1, -1, -1):
        row = bytes(pixels[y])
        image += row + b"\0" * (row_size - WIDTH)
    pal = b"".join(struct.pack("<BBBB", b, g, r, 0) for r, g, b in colours)
    offset = 14 + 40 + len(pal)
    header = struct.pack("<2sIHHI", b"BM", offset + len(image), 0, 0, offset)
    info = struct.pack("<IiiHHIIiiII", 40, WIDTH, HEIGHT, 1, 8, 0, len(image), 2835, 2835, 256, 0)
    Path(path).write_bytes(header + info + pal + bytes(image))


def icon_pixels(size):
    # A rounded blue tile holding three rising bars and a gold baseline.
    px = []
    r = size * 0.2
    for y in range(size):
        row = []
        for x in range(size):
            cx = min(max(x + 0.5, r), size - r)
            cy = min(max(y + 0.5, r), size - r)
            inside = (x + 0.5 - cx) ** 2 + (y + 0.5 - cy) ** 2 <= r * r
            if not inside:
                row.append((0, 0, 0, 0))
                continue
            t = y / (size - 1)
            row.append((int(20 + 30 * t), int(60 + 80 * t), int(150 + 80 * t), 255))
        px.append(row)
    unit = size / 32
    bars = [(6, 14), (13, 9), (20, 4)]
    for bx, top in bars:
        for y in range(int(top * unit + 4 * unit), int(25 * unit)):
            for x in range(int(bx * unit), int((bx + 6) * unit)):
                px[y][x] = (255, 255, 255, 255)
    for y in range(int(25 * unit), int(27 * unit)):
        for x in range(int(4 * unit), int(28 * unit)):
            px[y][x] = (255, 214, 90, 255)
    return px


def write_png(path, px):
    size = len(px)
    raw = b"".join(b"\0" + b"".join(struct.pack("BBBB", *p) for p in row) for row in px)

    def chunk(kind, data):
        return (struct.pack(">I", len(data)) + kind + data +
                struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF))

    png = b"\x89PNG\r\n\x1a\n"
    png += chunk(b"IHDR", struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(raw, 9))
    png += chunk(b"IEND", b"")
    Path(path).write_bytes(png)


def main():
    out = Path(sys.argv[1] if len(sys.argv) > 1 else ".")
    out.mkdir(parents=True, exist_ok=True)
    write_bmp(out / "splash.bmp", splash_pixels(), palette())
    write_png(out / "kelbrin32.png", icon_pixels(32))
    write_png(out / "kelbrin32-64.png", icon_pixels(64))


if __name__ == "__main__":
    main()
