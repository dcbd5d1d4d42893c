#!/usr/bin/env python3
"""Writes the seed corpora under fuzz/corpus/. Rerun after changing how a check decodes its input
(ByteReader, EditingCheck, PixelOpsCheck); the level text seeds are plain files written here too.
Usage: fuzz/make_seeds.py"""
import pathlib
import struct

HERE = pathlib.Path(__file__).resolve().parent
INT_MAX, INT_MIN = 2**31 - 1, -(2**31)


def write(target, name, data):
    d = HERE / "corpus" / target
    d.mkdir(parents=True, exist_ok=True)
    (d / name).write_bytes(data if isinstance(data, bytes) else data.encode("latin-1"))


# --- level text ------------------------------------------------------------------------------
LEVELS = {
    "simple": "B 40 40\r\nE 440 600\r\nW 0 0 480 10\r\nW 100 200 300 220\r\nH 240 320\r\nH 60 500\r\n",
    "loose-lines": "B 1 2\nB 5\nE 3\nW10 20 30 40\nw 1 2 3 4\n W 1 2 3 4\nD\nH 5\nH\nWabc\n\n\nX 1\n",
    "cr-only": "B 1 2\rE 3 4\rW -5 -6 7 8\rD 1",
    "mixed-ends": "B 7 8\n\rE 9 10\r\rW 1 2 3 4\n\nH 5 6",
    "extremes": "W 2147483647 -2147483648 0 0\r\nH -2147483648 2147483647\r\nB 99999999999 -99999999999\r\n"
                "E +12 -0\r\nW-1-2-3-4\r\nW 2147483648 4294967296 -2147483649 0\r\n",
    "too-many": "".join(f"W {i} {i} {i + 10} {i + 10}\r\n" for i in range(120))
                + "".join(f"H {i} {640 - i}\r\n" for i in range(120)),
    "empty": "",
    "nul-inside": "B 1 2\r\nE 3 4\x00W 1 2 3 4\r\n",
    "over-4096": "W 1 2 3 4\r\n" + "x" * 4090 + "\r\nH 9 9\r\n" + "W 5 6 7 8\r\n" * 10,
    "long-numbers": "".join(f"W -2147483648 -2147483648 -2147483648 -{i}\r\n" for i in range(100)),
}
for name, text in LEVELS.items():
    write("level_text", name + ".txt", text)


# --- pack import ------------------------------------------------------------------------------
def pack(levels, comment="", version=1, sizes=None, tail=b""):
    """A pack of `levels` (dict level number -> bytes); `sizes` overrides the announced sizes."""
    announced = [len(levels.get(n, b"")) for n in range(1, 33)]
    for n, s in (sizes or {}).items():
        announced[n - 1] = s
    units = comment.encode("utf-16-le")[:512]
    header = struct.pack("<i32i", version, *announced) + units + b"\0" * (512 - len(units))
    return header + b"".join(levels.get(n, b"") for n in range(1, 33)) + tail


simple = LEVELS["simple"].encode()
write("pack_import", "three-levels", pack({1: simple, 3: b"B 5 5\r\nE 6 6\r\n", 32: simple}, "abc"))
write("pack_import", "all-empty", pack({}, "empty pack\r\nsecond line"))
write("pack_import", "not-a-pack", pack({1: simple}, version=2))
write("pack_import", "short-header", pack({}, "x")[:100])
write("pack_import", "size-4097", pack({1: simple}, sizes={2: 4097}))
write("pack_import", "negative-size", pack({1: simple}, sizes={7: -1}))
write("pack_import", "data-short", pack({1: simple, 2: simple})[:-5])
write("pack_import", "size-4096", pack({4: b"W 1 2 3 4\r\n" * 372 + b"x" * 4}))
write("pack_import", "trailing-bytes", pack({2: simple}, tail=b"trailing"))
write("pack_import", "full-comment", pack({5: simple}, "\u3042" * 256))


# --- pixel operations -------------------------------------------------------------------------
def near(v):  # ByteReader::coordinate, kind 0: u16 % (span + 64) - 32
    return struct.pack("<BH", 0, v + 32)


def far(v):  # kind 2: any 32-bit value
    return struct.pack("<Bi", 2, v)


def extent(v):  # pickExtent: small, surface-sized, up to 4096, or any 32-bit value
    if -8 <= v < 64:
        return bytes([0, v + 8])
    if v < 1392:
        return struct.pack("<BH", 192, v + 8)
    if v < 4096:
        return struct.pack("<BH", 240, v + 64)
    return struct.pack("<Bi", 252, v)


# Shape (0: the editor surface), cut (0: none), then 0 for one buffer or 200 and the source's.
SURFACE = bytes([0, 0, 0])
TWO_SURFACES = bytes([0, 0, 200, 0, 0])
SMALL = bytes([200, 4, 2, 0, 200, 200, 2, 2, 0])  # a 5 x 3 and a 3 x 3 image, rows padded


def op(kind, x, y, w, h, extra=b""):
    return bytes([kind]) + x + y + extent(w) + extent(h) + extra


write("pixel_ops", "editor-frame",
      SURFACE
      + op(2, near(0), near(0), 480, 640)                               # fillWhite of the screen
      + op(3, near(470), near(100), 20, 1, bytes([250, 60, 60]))        # fillRect wrapping a row
      + op(0, near(5), near(5), 100, 20, near(10) + near(730) + bytes([6]))  # blend multiply
      + op(1, near(0), near(0), 120, 40, near(0) + near(690) + bytes([0]))   # SRCCOPY
      + op(5, near(0), near(0), 124, 44, bytes([2]))                    # one blur pass
      + op(4, near(0), near(0), 120, 40)                                # lighten
      + op(6, near(479), near(639), 0, 0, struct.pack("<I", 0xCCCCCC))
      + op(7, near(480), near(640), 0, 0, bytes([1, 2, 3])))
write("pixel_ops", "far-outside",
      TWO_SURFACES
      + op(3, far(INT_MAX - 3), near(10), 50, 50, bytes([1, 2, 3]))
      + op(5, far(INT_MIN + 1), far(INT_MAX - 1), 4000, 4000, bytes([3]))
      + op(1, far(-1000000), far(1000000), 600, 700, far(INT_MIN) + far(INT_MAX) + bytes([1]))
      + op(2, near(-32), near(1300), 600, 4000)
      + op(0, near(400), near(1200), 200, 200, far(-5) + far(2000) + bytes([4]))
      + op(4, near(0), near(5), INT_MAX, 16)
      + op(3, far(-100000), near(0), 5, INT_MAX, bytes([7, 7, 7])))
write("pixel_ops", "small-padded",
      SMALL
      + op(5, near(0), near(0), 5, 3, bytes([3]))
      + op(3, near(3), near(1), 4, 2, bytes([9, 9, 9]))
      + op(1, near(-1), near(0), 4, 3, near(0) + near(0) + bytes([2]))
      + op(4, near(4), near(2), 3, 3))


# --- editing ----------------------------------------------------------------------------------
def level_prefix(text):
    data = text.encode("latin-1")
    return struct.pack("<H", len(data)) + data


def stylus(kind, x, y):  # kinds 0 press, 1 move, 2 release; x' % 520 - 20, y' % 680 - 20
    return struct.pack("<BHH", kind, x + 20, y + 20)


def gesture(points):
    (x, y), rest = points[0], points[1:]
    out = stylus(0, x, y)
    for px, py in rest:
        out += stylus(1, px, py)
    return out + stylus(2, *points[-1])


NEXT, PREV, CHOOSE, GRID = bytes([4]), bytes([5]), bytes([10]), bytes([11])


def grid_answer(use, spacing):  # k & 1: OK; (k >> 1) & 1: useGrid; spacing = 3 + b % 98
    return bytes([8, 1 | use << 1, spacing - 3])


def level_answers(box, accepted, index, exit_=0):  # box 0 Yes, 1 No, 2 Cancel
    return bytes([9, box | accepted << 2 | exit_ << 3, index + 1])


LEVEL = LEVELS["simple"]
write("editing", "draw-walls", level_prefix(LEVEL) + NEXT
      + gesture([(100, 100), (150, 180)]) + gesture([(300, 300), (250, 250), (297, 303)])
      + gesture([(10, 600), (10, 600)]))
write("editing", "move-items", level_prefix(LEVEL)
      + gesture([(40, 40), (60, 70), (0, 0)]) + gesture([(440, 600), (479, 639)])
      + gesture([(240, 320), (250, 330)]) + gesture([(200, 210), (220, 230), (-20, 659)]))
write("editing", "resize-corners", level_prefix(LEVEL) + NEXT + NEXT
      + gesture([(101, 201), (400, 400), (305, 215)]) + gesture([(300, 220), (50, 50)]))
write("editing", "grid-holes", level_prefix(LEVEL) + grid_answer(1, 8) + GRID + NEXT + NEXT + NEXT
      + gesture([(5, 5), (470, 630)]) + gesture([(123, 456)])
      + PREV + PREV + PREV + gesture([(123, 456), (10, 10)]) + gesture([(40, 40), (477, 3)]))
write("editing", "delete-items", level_prefix(LEVEL) + NEXT + NEXT + NEXT + NEXT
      + gesture([(240, 320), (245, 322)]) + gesture([(150, 210), (200, 210)])
      + gesture([(150, 210)]) + stylus(2, 150, 210) + stylus(2, 150, 210))
write("editing", "panel-and-marker", level_prefix(LEVEL)
      + gesture([(110, 30)]) + gesture([(60, 20), (400, 659)]) + gesture([(470, 630)]))
write("editing", "switch-levels", level_prefix(LEVEL) + gesture([(40, 40), (80, 80)])
      + level_answers(0, 1, 1) + CHOOSE + NEXT + gesture([(10, 10), (30, 30)])
      + level_answers(1, 1, 0) + bytes([6, 0]) + bytes([6, 2]) + level_answers(2, 0, 5) + CHOOSE
      + level_answers(0, 1, 31, 1) + CHOOSE + bytes([12]))
write("editing", "extreme-level",
      level_prefix("B 2147483647 -2147483648\r\nE -2147483648 2147483647\r\n"
                   "W -2147483648 -2147483648 2147483647 2147483647\r\nW 2147483647 0 -2147483648 9\r\n"
                   "H 2147483647 2147483647\r\n")
      + gesture([(200, 200), (210, 190), (0, 639)]) + NEXT + NEXT + gesture([(0, 5), (300, 300)])
      + grid_answer(1, 100) + GRID + gesture([(200, 200), (479, 0)]) + bytes([7, 0, 7, 1, 7, 2]))


# --- play -------------------------------------------------------------------------------------
def held(steps, x, y):  # a tilt held for 1..256 steps; values in -1000..1000 as given
    return struct.pack("<BHH", steps - 1, x + 1000, y + 1000)


def full(steps, right, down):  # full tilt: the high bit set, the low bit the direction
    return struct.pack("<BHH", steps - 1, 0x8000 | right, 0x8000 | down)


def play_input(text, script, start=None):
    head = level_prefix(text) + (bytes([0]) if start is None else bytes([1]) + near(start[0]) + near(start[1]))
    return head + b"".join(script)


CORNERS = ("B 60 60\r\nE 420 580\r\nW 120 0 121 400\r\nW 120 450 300 451\r\nW 200 100 260 160\r\n"
           "W 300 200 240 180\r\nW 350 300 480 310\r\nW 470 400 500 420\r\nH 240 320\r\nH 400 120\r\n")
write("play", "straight-down", play_input(LEVEL, [held(240, 0, 1000)]))
write("play", "corners-full-tilt", play_input(CORNERS, [full(60, 1, 1), full(90, 0, 1), full(45, 1, 0),
                                                        full(120, 0, 0), full(30, 1, 1), full(200, 0, 1)]))
write("play", "thin-wall-at-the-cap", play_input("B 60 320\r\nE -100 -100\r\nW 300 0 301 640\r\n",
                                                  [held(256, 1000, 90), held(256, 1000, -300)]))
write("play", "start-on-a-wall", play_input(CORNERS, [held(100, -500, 700), full(100, 1, 0)], start=(230, 130)))
write("play", "extreme-walls", play_input(
    "B 240 320\r\nE 240 600\r\nW -2147483648 300 2147483647 310\r\nW 2147483647 0 -2147483648 9\r\n"
    "W 460 -2147483648 500 2147483647\r\nH 2147483647 2147483647\r\n",
    [full(200, 1, 1), full(200, 0, 0), held(100, 3, -7)]))
write("play", "no-room", play_input("B 240 320\r\nE 10 10\r\nW -10 -10 490 650\r\n", [full(50, 1, 1)]))


# --- clipboard text ---------------------------------------------------------------------------
def clipboard(walls, holes, grid, x, y, text):
    """Walls and holes already in the level, the grid (0: off), the point, then the text."""
    point = bytes([0]) + struct.pack("<H", x + 32) + bytes([0]) + struct.pack("<H", y + 32)
    return bytes([walls, holes, grid]) + point + text.encode("latin-1")


write("clipboard_text", "one-wall", clipboard(2, 1, 0, 300, 400, "W 100 200 140 216"))
write("clipboard_text", "chat-with-items", clipboard(0, 0, 5, 123, 457,
      "see this:\r\nW 1 2 3 4\nH 5 6\rB 7 8\n\nE 9 10\nthanks"))
write("clipboard_text", "whole-level", clipboard(3, 3, 0, 240, 320, LEVELS["simple"] + "D 0\r\n"))
write("clipboard_text", "at-the-limit", clipboard(99, 100, 0, 10, 10, "W 1 1 2 2\nH 3 3"))
write("clipboard_text", "far-apart", clipboard(0, 0, 0, 479, 0, "H 0 0\nW 2147483600 0 2147483647 10"))
write("clipboard_text", "no-items", clipboard(1, 1, 0, 0, 0, "Hello World\nW 1 2 3\nD 0"))


# --- playtest store file ----------------------------------------------------------------------
PLAYTESTS = ("varnolt playtests 1\nslot 5 /home/someone/my levels/\n"
             "level B 240 80\nlevel E 240 560\nlevel W 300 100 310 600\nlevel H 120 330\n"
             "run 1790000000 goal 227 240 80 240 530 0 0\ntilt 0 0 1000\n"
             "run 1790000001 hole 186 240 80 128 301 120 330\ntilt 0 -1000 200\ntilt 40 0 1000\n"
             "run 1790000002 left 150 240 80 260 125 0 0\ntilt 0 600 0\ntilt 40 -300 400\n"
             "run 1790000003 goal 300 240 80 240 530 0 0 solver\ntilt 0 0 1000\n")
write("playtest_file", "three-runs-and-a-solution", PLAYTESTS)
write("playtest_file", "damaged-runs", "varnolt playtests 1\nslot 1\n"
      "run 5 goal 10 1 1 1 1 0 0\ntilt 0 1001 0\nrun 6 won 1 1 1 1 1 0 0\n"
      "run 7 hole 3 1 1 1 1 0 0 solver extra\nrun 8 left 2 1 1 1 1 0 0\ntilt 5 1 1\ntilt 5 2 2\n"
      "level B 1 1\nrun 9 goal -1 0 0 0 0 0 0\n")
write("playtest_file", "crlf-and-odd-slot", "varnolt playtests 1\r\nslot 3 /dir\rwith cr/\n"
      "level D 0\r\nrun 1 left 1 0 0 0 0 0 0\ntilt 0 -1000 -1000\n")
