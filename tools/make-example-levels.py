#!/usr/bin/env python3
"""Writes the 32 example levels examples/1.txt .. examples/32.txt.

Rerun from the repository root with

    python3 tools/make-example-levels.py

then check them with `varnolt-tool check examples` (no errors expected). The output is the
editor's own form: B, E, walls, holes, then "D 0" where the D marker is set, CR LF line ends.
Every wall has left < right and top < bottom and is at least 8 x 8; everything lies on the
480 x 640 canvas. The levels grow harder with their number: open rooms and zigzags first,
then hole fields, corridors and spirals, then mazes with holes in their dead ends.
Randomness comes from a small fixed generator, so a rerun writes the same bytes.
"""

import math
import os
import sys

WIDTH, HEIGHT = 480, 640
THICK = 16  # wall thickness of hand-placed walls
MAZE_THICK = 8


class Rng:
    """A fixed linear congruential generator: reruns give the same levels everywhere."""

    def __init__(self, seed):
        self.state = seed & 0xFFFFFFFF

    def below(self, n):
        self.state = (self.state * 1664525 + 1013904223) & 0xFFFFFFFF
        return (self.state >> 8) % n

    def shuffle(self, items):
        for i in range(len(items) - 1, 0, -1):
            j = self.below(i + 1)
            items[i], items[j] = items[j], items[i]


class Level:
    def __init__(self, ball, goal, d_marker=False):
        self.ball = ball
        self.goal = goal
        self.walls = []
        self.holes = []
        self.d_marker = d_marker

    def wall(self, left, top, right, bottom):
        left, right = max(0, left), min(WIDTH, right)
        top, bottom = max(0, top), min(HEIGHT, bottom)
        assert right - left >= 8 and bottom - top >= 8, (left, top, right, bottom)
        self.walls.append((left, top, right, bottom))

    def hwall(self, x0, x1, y):
        """A horizontal bar from x0 to x1 centred on y."""
        self.wall(x0, y - THICK // 2, x1, y + THICK // 2)

    def vwall(self, x, y0, y1):
        self.wall(x - THICK // 2, y0, x + THICK // 2, y1)

    def hole(self, x, y):
        assert 0 <= x < WIDTH and 0 <= y < HEIGHT, (x, y)
        self.holes.append((x, y))

    def text(self):
        lines = ["B %d %d" % self.ball, "E %d %d" % self.goal]
        lines += ["W %d %d %d %d" % w for w in self.walls]
        lines += ["H %d %d" % h for h in self.holes]
        if self.d_marker:
            lines.append("D 0")
        assert len(self.walls) <= 100 and len(self.holes) <= 100
        return "".join(line + "\r\n" for line in lines)


# --- building blocks ---------------------------------------------------------------------------

def zigzag(level, rows, gap, top=120, bottom=520, first_gap_right=True):
    """Full-width bars with a gap at alternating ends, evenly spaced between top and bottom."""
    ys = [top + ((bottom - top) * (i + 1)) // (rows + 1) for i in range(rows)]
    for i, y in enumerate(ys):
        right = (i % 2 == 0) == first_gap_right
        if right:
            level.hwall(0, WIDTH - gap, y)
        else:
            level.hwall(gap, WIDTH, y)
    return ys


def hole_lattice(level, x0, y0, step_x, step_y, cols, rows, keep, stagger=0):
    for r in range(rows):
        for c in range(cols):
            x = x0 + c * step_x + (stagger if r % 2 else 0)
            y = y0 + r * step_y
            if 0 <= x < WIDTH and 0 <= y < HEIGHT and keep(c, r, x, y):
                level.hole(x, y)


def ring(level, cx, cy, radius, count, gap_at, gap_len):
    for i in range(count):
        if (i - gap_at) % count < gap_len:
            continue
        a = 2 * math.pi * i / count
        level.hole(round(cx + radius * math.cos(a)), round(cy + radius * math.sin(a)))


def square_spiral(level, turns_inset, corridor):
    """Walls of a square spiral closing in on the middle; the way in starts at the top left."""
    left, top, right, bottom = 0, 0, WIDTH, HEIGHT
    side = 0
    for _ in range(turns_inset):
        if side == 0:      # bar along the top of the next ring, open at the left
            top += corridor
            level.hwall(left + corridor, right - corridor + THICK // 2, top)
        elif side == 1:    # down the right side
            right -= corridor
            level.vwall(right, top - THICK // 2, bottom - corridor + THICK // 2)
        elif side == 2:    # along the bottom
            bottom -= corridor
            level.hwall(left + corridor - THICK // 2, right + THICK // 2, bottom)
        else:              # up the left side
            left += corridor
            level.vwall(left, top + corridor - THICK // 2, bottom + THICK // 2)
        side = (side + 1) % 4
    return left, top, right, bottom


def closed_runs(open_sides):
    """(start, end) of each run of closed sides along one grid line, end exclusive."""
    runs = []
    i = 0
    while i < len(open_sides):
        if open_sides[i]:
            i += 1
            continue
        start = i
        while i < len(open_sides) and not open_sides[i]:
            i += 1
        runs.append((start, i))
    return runs


def maze(level, cols, rows, seed, dead_end_holes=0):
    """A perfect maze on cols x rows cells filling the canvas, dug by a depth-first walk.

    The ball starts in the top-left cell and the goal lies in the bottom-right one. Holes go to
    the middles of dead-end cells off the solution path, so they only close side branches.
    """
    cw, ch = WIDTH // cols, HEIGHT // rows
    rng = Rng(seed)
    open_e = [[False] * cols for _ in range(rows)]  # passage to the east of (c, r)
    open_s = [[False] * cols for _ in range(rows)]  # passage to the south of (c, r)
    seen = [[False] * cols for _ in range(rows)]
    parent = {}
    stack = [(0, 0)]
    seen[0][0] = True
    while stack:
        c, r = stack[-1]
        steps = [(dc, dr) for dc, dr in ((1, 0), (-1, 0), (0, 1), (0, -1))
                 if 0 <= c + dc < cols and 0 <= r + dr < rows and not seen[r + dr][c + dc]]
        if not steps:
            stack.pop()
            continue
        dc, dr = steps[rng.below(len(steps))]
        nc, nr = c + dc, r + dr
        if dc == 1:
            open_e[r][c] = True
        elif dc == -1:
            open_e[r][nc] = True
        elif dr == 1:
            open_s[r][c] = True
        else:
            open_s[nr][c] = True
        seen[nr][nc] = True
        parent[(nc, nr)] = (c, r)
        stack.append((nc, nr))

    half = MAZE_THICK // 2
    # Walls along each grid line, one per run of closed cell sides.
    for c in range(cols - 1):
        x = (c + 1) * cw
        for start, end in closed_runs([open_e[r][c] for r in range(rows)]):
            level.wall(x - half, start * ch - half, x + half, end * ch + half)
    for r in range(rows - 1):
        y = (r + 1) * ch
        for start, end in closed_runs(open_s[r]):
            level.wall(start * cw - half, y - half, end * cw + half, y + half)

    goal_cell = (cols - 1, rows - 1)
    path = {goal_cell}
    cell = goal_cell
    while cell != (0, 0):
        cell = parent[cell]
        path.add(cell)

    def exits(c, r):
        return sum([c < cols - 1 and open_e[r][c], c > 0 and open_e[r][c - 1],
                    r < rows - 1 and open_s[r][c], r > 0 and open_s[r - 1][c]])

    dead_ends = [(c, r) for r in range(rows) for c in range(cols)
                 if (c, r) not in path and exits(c, r) == 1]
    rng.shuffle(dead_ends)
    for c, r in sorted(dead_ends[:dead_end_holes], key=lambda cell: (cell[1], cell[0])):
        level.hole(c * cw + cw // 2, r * ch + ch // 2)
    level.ball = (cw // 2, ch // 2)
    level.goal = ((cols - 1) * cw + cw // 2, (rows - 1) * ch + ch // 2)


def lattice_with_path(level, step, path_cells, x0, y0, cols, rows):
    """A hole lattice too dense to pass, with the holes on `path_cells` left out."""
    open_cells = set(path_cells)
    hole_lattice(level, x0, y0, step, step, cols, rows, lambda c, r, x, y: (c, r) not in open_cells)


def grid_path(points):
    """Every lattice cell on straight runs between the given corner cells."""
    cells = []
    for (c0, r0), (c1, r1) in zip(points, points[1:]):
        dc = (c1 > c0) - (c1 < c0)
        dr = (r1 > r0) - (r1 < r0)
        c, r = c0, r0
        cells.append((c, r))
        while (c, r) != (c1, r1):
            c += dc
            r += dr
            cells.append((c, r))
    return cells


# --- the levels --------------------------------------------------------------------------------

def build_levels():
    levels = []

    # 1: one bar in the middle; roll around either end.
    lv = Level((240, 80), (240, 560))
    lv.hwall(120, 360, 320)
    levels.append(lv)

    # 2: two bars, gaps at opposite ends.
    lv = Level((80, 70), (400, 570))
    zigzag(lv, 2, 130)
    levels.append(lv)

    # 3: three holes across the middle.
    lv = Level((240, 70), (240, 570))
    for x in (80, 240, 400):
        lv.hole(x, 320)
    levels.append(lv)

    # 4: three bars.
    lv = Level((60, 60), (420, 580))
    zigzag(lv, 3, 110)
    levels.append(lv)

    # 5: the goal in a box open at the top, holes beside it.
    lv = Level((240, 70), (240, 470))
    lv.vwall(150, 380, 560)
    lv.vwall(330, 380, 560)
    lv.hwall(142, 338, 560)
    lv.hole(80, 470)
    lv.hole(400, 470)
    levels.append(lv)

    # 6: a sparse field of holes.
    lv = Level((240, 50), (240, 600))
    hole_lattice(lv, 60, 160, 120, 110, 4, 4, lambda c, r, x, y: True, stagger=60)
    levels.append(lv)

    # 7: a channel down the middle, holes outside it.
    lv = Level((240, 60), (240, 590))
    lv.vwall(170, 140, 560)
    lv.vwall(310, 140, 560)
    for y in (220, 340, 460):
        lv.hole(70, y)
        lv.hole(410, y)
    levels.append(lv)

    # 8: an easy maze of large rooms.
    lv = Level((0, 0), (0, 0), d_marker=True)
    maze(lv, 4, 5, seed=8)
    levels.append(lv)

    # 9: three bars, each lane with a hole hugging its upper bar.
    lv = Level((60, 60), (60, 590))
    ys = zigzag(lv, 3, 120, top=100, bottom=540)
    for i, y in enumerate(ys):
        lv.hole(160 if i % 2 else 320, y + THICK // 2 + 20)
    levels.append(lv)

    # 10: a square spiral around the goal.
    lv = Level((50, 40), (0, 0))
    l, t, r, b = square_spiral(lv, 5, 90)
    lv.goal = ((l + r) // 2, (t + b) // 2)
    levels.append(lv)

    # 11: a staggered field of holes.
    lv = Level((240, 40), (240, 605))
    hole_lattice(lv, 40, 130, 100, 90, 5, 5, lambda c, r, x, y: True, stagger=50)
    levels.append(lv)

    # 12: a comb: teeth from the top and the bottom, rolled through from left to right.
    lv = Level((40, 320), (449, 580))
    for i, x in enumerate(range(90, 420, 80)):
        if i % 2 == 0:
            lv.vwall(x, 0, 520)
        else:
            lv.vwall(x, 120, HEIGHT)
    levels.append(lv)

    # 13: a ring of holes around the goal with one way in.
    lv = Level((240, 60), (240, 380))
    ring(lv, 240, 380, 120, 18, gap_at=13, gap_len=2)
    lv.hole(80, 200)
    lv.hole(400, 200)
    levels.append(lv)

    # 14: a maze of medium rooms.
    lv = Level((0, 0), (0, 0))
    maze(lv, 5, 6, seed=14)
    levels.append(lv)

    # 15: two chambers joined by a narrow door, holes in both.
    lv = Level((60, 60), (420, 580))
    lv.hwall(0, 300, 320)
    lv.hwall(380, WIDTH, 320)
    for x, y in ((200, 120), (330, 220), (120, 250), (150, 420), (300, 470), (420, 400)):
        lv.hole(x, y)
    levels.append(lv)

    # 16: a zigzag with holes in the lanes, against the upper and the lower bar by turns.
    lv = Level((60, 60), (420, 590), d_marker=True)
    ys = zigzag(lv, 3, 110, top=80, bottom=560)
    for i, y in enumerate(ys):
        lv.hole(240, y + THICK // 2 + 18)
        if i + 1 < len(ys):
            lv.hole(120, ys[i + 1] - THICK // 2 - 18)
    levels.append(lv)

    # 17: pillars scattered over an open floor.
    lv = Level((40, 40), (440, 600))
    rng = Rng(17)
    for r in range(5):
        for c in range(4):
            x = 70 + c * 110 + rng.below(20)
            y = 110 + r * 105 + rng.below(20)
            lv.wall(x, y, x + 24, y + 24)
    levels.append(lv)

    # 18: a field too dense to cross except along one winding lane.
    lv = Level((0, 0), (0, 0))
    cells = grid_path([(1, 0), (1, 3), (6, 3), (6, 6), (2, 6), (2, 9), (7, 9), (7, 10)])
    lattice_with_path(lv, 56, cells, 16, 36, 9, 11)
    lv.ball = (16 + 56, 36)
    lv.goal = (16 + 7 * 56, 36 + 10 * 56)
    levels.append(lv)

    # 19: a maze of medium rooms with holes in two dead ends.
    lv = Level((0, 0), (0, 0))
    maze(lv, 5, 7, seed=19, dead_end_holes=2)
    levels.append(lv)

    # 20: a spiral with holes in its turns.
    lv = Level((50, 40), (0, 0))
    l, t, r, b = square_spiral(lv, 8, 75)
    lv.goal = ((l + r) // 2, (t + b) // 2)
    lv.hole(450, 30)
    lv.hole(30, 610)
    levels.append(lv)

    # 21: corridors between long bars, holes at the turns.
    lv = Level((40, 40), (440, 600))
    for i, y in enumerate(range(110, 600, 100)):
        # Each hole hugs the bar above its lane and leaves the lower part of the lane open.
        if i % 2 == 0:
            lv.hwall(0, 400, y)
            lv.hole(250, y - 90)
        else:
            lv.hwall(80, WIDTH, y)
            lv.hole(230, y - 90)
    levels.append(lv)

    # 22: a maze of small rooms.
    lv = Level((0, 0), (0, 0))
    maze(lv, 6, 8, seed=22)
    levels.append(lv)

    # 23: two rings of holes, one inside the other, ways in on opposite sides.
    lv = Level((240, 40), (240, 330))
    ring(lv, 240, 330, 190, 30, gap_at=22, gap_len=3)
    ring(lv, 240, 330, 100, 16, gap_at=4, gap_len=2)
    levels.append(lv)

    # 24: a dense lane field, longer lane.
    lv = Level((0, 0), (0, 0), d_marker=True)
    cells = grid_path([(0, 0), (7, 0), (7, 2), (1, 2), (1, 5), (7, 5), (7, 8), (0, 8), (0, 10),
                       (8, 10)])
    lattice_with_path(lv, 56, cells, 16, 36, 9, 11)
    lv.ball = (32, 40)
    lv.goal = (448, 596)
    levels.append(lv)

    # 25: a maze of small rooms with holes in dead ends.
    lv = Level((0, 0), (0, 0))
    maze(lv, 6, 8, seed=25, dead_end_holes=4)
    levels.append(lv)

    # 26: a comb whose turns are watched by holes beyond the tips of the teeth.
    lv = Level((40, 600), (449, 40))
    for i, x in enumerate(range(90, 420, 80)):
        if i % 2 == 0:
            lv.vwall(x, 160, HEIGHT)
            lv.hole(x, 40)
        else:
            lv.vwall(x, 0, 480)
            lv.hole(x, 600)
    levels.append(lv)

    # 27: a spiral maze with the D marker.
    lv = Level((50, 32), (0, 0), d_marker=True)
    l, t, r, b = square_spiral(lv, 9, 72)
    lv.goal = ((l + r) // 2, (t + b) // 2)
    levels.append(lv)

    # 28: a maze of small rooms with more holes.
    lv = Level((0, 0), (0, 0))
    maze(lv, 6, 8, seed=28, dead_end_holes=6)
    levels.append(lv)

    # 29: bars and a dense hole field between them.
    lv = Level((40, 40), (440, 600))
    lv.hwall(0, 380, 213)
    lv.hwall(100, WIDTH, 426)
    for x in range(140, 460, 56):
        if x < 330:
            lv.hole(x, 110)
        lv.hole(x - 100, 320)
    for x in range(160, 440, 56):
        lv.hole(x, 530)
    levels.append(lv)

    # 30: a maze with holes, a different layout.
    lv = Level((0, 0), (0, 0))
    maze(lv, 6, 8, seed=30, dead_end_holes=8)
    levels.append(lv)

    # 31: a narrow lane through a dense field, with turns every few cells.
    lv = Level((0, 0), (0, 0))
    cells = grid_path([(0, 10), (0, 7), (3, 7), (3, 9), (6, 9), (6, 5), (1, 5), (1, 1), (4, 1),
                       (4, 3), (8, 3), (8, 0)])
    lattice_with_path(lv, 56, cells, 16, 36, 9, 11)
    lv.ball = (32, 596)
    lv.goal = (448, 40)
    levels.append(lv)

    # 32: the hardest maze: small rooms, many holes, the D marker.
    lv = Level((0, 0), (0, 0), d_marker=True)
    maze(lv, 6, 8, seed=32, dead_end_holes=10)
    levels.append(lv)

    return levels


def main():
    out_dir = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "examples")
    os.makedirs(out_dir, exist_ok=True)
    levels = build_levels()
    assert len(levels) == 32
    for n, level in enumerate(levels, start=1):
        with open(os.path.join(out_dir, "%d.txt" % n), "wb") as f:
            f.write(level.text().encode("ascii"))
    return 0


if __name__ == "__main__":
    sys.exit(main())
