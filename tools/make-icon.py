#!/usr/bin/env python3
"""Draws the editor's icon (a ball rolling between a wall and a hole on a tilted board).

Writes resources/icons/varnolt-32.png and varnolt-16.png (8-bit palette images with 16 colours,
the window icon), the larger sizes of the installed icon, varnolt-48.png ... varnolt-512.png
(RGBA, antialiased by 4 x 4 samples a pixel), and the scalable io.github.varnolt.Varnolt.svg, all
from the one drawing below in a 32 x 32 design space.

Rerun after changing the drawing:  python3 tools/make-icon.py
Only the standard library is used."""

import os
import struct
import zlib

ID = "io.github.varnolt.Varnolt"
SMALL_SIZES = (32, 16)
LARGE_SIZES = (48, 64, 128, 256, 512)
SAMPLES = 4  # per axis, for the large sizes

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


# The drawing in the design space, painted in this order; the board's light edge is the band
# x < 2 or y < 2 inside its rounded square.
BOARD_RADIUS = 5
WALL_SHADOW = (5, 8, 27, 12, 4)
WALL = (5, 7, 26, 11, 3)
HOLE = (23, 22, 4, 5, 6, 1.5)    # centre, radius, colour, ring colour, ring width
BALL = [(11, 21, 6, 9), (10.5, 20.5, 5, 7), (9, 19, 1.8, 8)]  # shade, ball, highlight


def colour_at(u, v):
    """Palette index of the design-space point (u, v); 0 outside the board."""
    r = BOARD_RADIUS
    cu = min(max(u, r), 32 - r)
    cv = min(max(v, r), 32 - r)
    if (u - cu) ** 2 + (v - cv) ** 2 > r * r:
        return 0
    c = 2 if (u < 2 or v < 2) else 1
    for x0, y0, x1, y1, k in (WALL_SHADOW, WALL):
        if x0 <= u < x1 and y0 <= v < y1:
            c = k
    hx, hy, hr, hk, rk, rw = HOLE
    d = (u - hx) ** 2 + (v - hy) ** 2
    if d <= hr * hr:
        c = hk
    elif d <= (hr + rw) ** 2:
        c = rk
    for bx, by, br, k in BALL:
        if (u - bx) ** 2 + (v - by) ** 2 <= br * br:
            c = k
    return c


def draw_rgba(size):
    rows = []
    n = SAMPLES * SAMPLES
    for y in range(size):
        row = bytearray()
        for x in range(size):
            acc = [0, 0, 0, 0]
            for sy in range(SAMPLES):
                for sx in range(SAMPLES):
                    u = (x + (sx + 0.5) / SAMPLES) * 32.0 / size
                    v = (y + (sy + 0.5) / SAMPLES) * 32.0 / size
                    c = colour_at(u, v)
                    if c:
                        r, g, b = PALETTE[c]
                        acc[0] += r
                        acc[1] += g
                        acc[2] += b
                        acc[3] += 1
            if acc[3]:
                row += bytes((acc[0] // acc[3], acc[1] // acc[3], acc[2] // acc[3], acc[3] * 255 // n))
            else:
                row += bytes(4)
        rows.append(bytes(row))
    return rows


def png_rgba(rows):
    size = len(rows)
    raw = b"".join(b"\x00" + row for row in rows)

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    return (b"\x89PNG\r\n\x1a\n"
            + chunk(b"IHDR", struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0))
            + chunk(b"IDAT", zlib.compress(raw, 9))
            + chunk(b"IEND", b""))


def svg():
    def rgb(k):
        return "#%02x%02x%02x" % PALETTE[k]

    def rect(x0, y0, x1, y1, k):
        return f'  <rect x="{x0}" y="{y0}" width="{x1 - x0}" height="{y1 - y0}" fill="{rgb(k)}"/>\n'

    def circle(cx, cy, r, k):
        return f'  <circle cx="{cx}" cy="{cy}" r="{r}" fill="{rgb(k)}"/>\n'

    hx, hy, hr, hk, rk, rw = HOLE
    body = (f'  <rect width="32" height="32" rx="{BOARD_RADIUS}" fill="{rgb(2)}"/>\n'
            f'  <rect x="2" y="2" width="30" height="30" fill="{rgb(1)}" clip-path="url(#board)"/>\n'
            + rect(*WALL_SHADOW) + rect(*WALL)
            + circle(hx, hy, hr + rw, rk) + circle(hx, hy, hr, hk)
            + "".join(circle(*b) for b in BALL))
    return ('<?xml version="1.0" encoding="UTF-8"?>\n'
            '<svg xmlns="http://www.w3.org/2000/svg" width="512" height="512" viewBox="0 0 32 32">\n'
            f'  <clipPath id="board"><rect width="32" height="32" rx="{BOARD_RADIUS}"/></clipPath>\n'
            + body + '</svg>\n')


if __name__ == "__main__":
    out = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "resources", "icons")
    os.makedirs(out, exist_ok=True)
    for size in SMALL_SIZES:
        with open(os.path.join(out, f"varnolt-{size}.png"), "wb") as f:
            f.write(png(draw(size)))
    for size in LARGE_SIZES:
        with open(os.path.join(out, f"varnolt-{size}.png"), "wb") as f:
            f.write(png_rgba(draw_rgba(size)))
    with open(os.path.join(out, f"{ID}.svg"), "w") as f:
        f.write(svg())
