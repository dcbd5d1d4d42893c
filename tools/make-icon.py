#!/usr/bin/env python3
"""Draws the editor's icon (a ball rolling between a wall and a hole on a tilted board) at 32x32
and 16x16 and writes resources/icons/varnolt-32.png and varnolt-16.png.

Rerun after changing the drawing:  python3 tools/make-icon.py
Only the standard library is used; the PNGs are 8-bit palette images with 16 colours."""

import os
import struct
import zlib

PALETTE = [
    (0, 0, 0),        # 0 transparent (alpha 0)
    (30, 60, 110),    # 1 board, dark blue
    (50, 95, 160),    # 2 board, light edge
    (250, 250, 250),  # 3 wall
    (170, 170, 170),  # 4 wall shadow
    (15, 15, 25),     # 5 hole
    (225, 70, 40),    # 6 goal ring
    (200, 205, 215),  # 7 ball
    (255, 255, 255),  # 8 ball highlight
    (110, 115, 130),  # 9 ball shade
] + [(0, 0, 0)] * 6


def draw(size):
    s = size / 32.0
    px = [[0] * size for _ in range(size)]

    def inside_rounded(x, y, r):
        cx = min(max(x, r), size - 1 - r)
        cy = min(max(y, r), size - 1 - r)
        return (x - cx) ** 2 + (y - cy) ** 2 <= r * r

    for y in range(size):
        for x in range(size):
            if inside_rounded(x + 0.5, y + 0.5, 5 * s):
                px[y][x] = 2 if (x < 2 * s or y < 2 * s) else 1

    def rect(x0, y0, x1, y1, c):
        for y in range(int(y0 * s), int(y1 * s)):
            for x in range(int(x0 * s), int(x1 * s)):
                px[y][x] = c

    def disc(cx, cy, r, c, ring=None):
        for y in range(size):
            for x in range(size):
                d = ((x + 0.5) / s - cx) ** 2 + ((y + 0.5) / s - cy) ** 2
                if d <= r * r:
                    px[y][x] = c
                elif ring and d <= (r + ring[1]) ** 2:
                    px[y][x] = ring[0]

    rect(5, 8, 27, 12, 4)
    rect(5, 7, 26, 11, 3)
    disc(23, 22, 4, 5, ring=(6, 1.5))
    disc(11, 21, 6, 9)
    disc(10.5, 20.5, 5, 7)
    disc(9, 19, 1.8, 8)
    return px


def png(pixels):
    size = len(pixels)
    raw = b"".join(b"\x00" + bytes(row) for row in pixels)

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    return (b"\x89PNG\r\n\x1a\n"
            + chunk(b"IHDR", struct.pack(">IIBBBBB", size, size, 8, 3, 0, 0, 0))
            + chunk(b"PLTE", b"".join(bytes(c) for c in PALETTE))
            + chunk(b"tRNS", b"\x00")
            + chunk(b"IDAT", zlib.compress(raw, 9))
            + chunk(b"IEND", b""))


if __name__ == "__main__":
    out = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "resources", "icons")
    os.makedirs(out, exist_ok=True)
    for size in (32, 16):
        with open(os.path.join(out, f"varnolt-{size}.png"), "wb") as f:
            f.write(png(draw(size)))
