#!/usr/bin/env python3
"""Writes the school's small surface textures into assets/textures/ as PNG files.

Every picture is drawn here from seeded noise, so running the script again gives the same bytes:
floor planks, floor tiles, plaster, brick, stone, grass, wood and a moonlit window. They are small
(64 or 128 pixels a side) and muted on purpose; the lamps and the fog do the rest.

    python3 scripts/make_textures.py [output folder]
"""
import math
import os
import random
import struct
import sys
import zlib


def write_png(path, width, height, pixels):
    """pixels: rows from the top, each a list of (r, g, b) or (r, g, b, a) floats 0..1 (the same in all)."""
    channels = len(pixels[0][0])
    raw = bytearray()
    for row in pixels:
        raw.append(0)  # no filter
        for px in row:
            raw += bytes(max(0, min(255, int(round(c * 255)))) for c in px)

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", width, height, 8, 6 if channels == 4 else 2, 0, 0, 0)  # 8-bit RGB(A)
    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(bytes(raw), 9))
    png += chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(png)


class Noise:
    """Tiling value noise: a lattice of seeded random values, smoothly blended."""

    def __init__(self, seed, cells):
        rng = random.Random(seed)
        self.cells = cells
        self.grid = [[rng.random() for _ in range(cells)] for _ in range(cells)]

    def at(self, u, v):
        """u, v in 0..1 (wrapping)."""
        x, y = (u % 1.0) * self.cells, (v % 1.0) * self.cells
        x0, y0 = int(x), int(y)
        fx, fy = x - x0, y - y0
        fx, fy = fx * fx * (3 - 2 * fx), fy * fy * (3 - 2 * fy)
        g, n = self.grid, self.cells
        a = g[y0 % n][x0 % n] + (g[y0 % n][(x0 + 1) % n] - g[y0 % n][x0 % n]) * fx
        b = g[(y0 + 1) % n][x0 % n] + (g[(y0 + 1) % n][(x0 + 1) % n] - g[(y0 + 1) % n][x0 % n]) * fx
        return a + (b - a) * fy


def fractal(seed, octaves):
    layers = [Noise(seed + i, 4 << i) for i in range(octaves)]

    def at(u, v):
        total, weight, amp = 0.0, 0.0, 1.0
        for layer in layers:
            total += layer.at(u, v) * amp
            weight += amp
            amp *= 0.5
        return total / weight

    return at


def paint(n, pixel):
    """An n x n picture of pixel(x, y), worked out row by row from the top (seeded draws stay in order)."""
    return [[pixel(x, y) for x in range(n)] for y in range(n)]


def shade(colour, k):
    return tuple(c * k for c in colour)


def mix(a, b, t):
    return tuple(x + (y - x) * t for x, y in zip(a, b))


def planks(n=128):
    """Umber floor boards running along u, four to the picture, staggered joints, grain along them."""
    rng = random.Random(11)
    grain = Noise(12, 32)
    blotch = fractal(13, 3)
    boards = 4
    tones = [0.8 + 0.35 * rng.random() for _ in range(boards)]
    joints = [rng.random() for _ in range(boards)]
    base = (0.40, 0.27, 0.16)

    def pixel(x, y):
        board = y * boards // n
        within = (y * boards % n) / n
        u, v = x / n, y / n
        k = tones[board] * (0.85 + 0.3 * blotch(u, v))
        k *= 0.9 + 0.2 * grain.at(u * 0.25 + joints[board], within * 0.5 + board * 0.25)
        edge = (y * boards) % n
        if edge == 0:
            k *= 0.35
        elif edge == 1 or edge == n // boards - 1:
            k *= 0.75
        if abs(((u + joints[board]) % 1.0) * n) < 1.0:
            k *= 0.4
        return shade(base, k)

    return paint(n, pixel)


def tiles(n=128):
    """Worn stone-coloured floor tiles in a checker of two greys, with dark grout."""
    noise = fractal(21, 3)
    rng = random.Random(22)
    count = 4
    size = n // count
    tone = [[0.9 + 0.2 * rng.random() for _ in range(count)] for _ in range(count)]
    light, dark = (0.52, 0.50, 0.45), (0.37, 0.35, 0.32)

    def pixel(x, y):
        if x % size == 0 or y % size == 0:
            return (0.16, 0.15, 0.13)
        tx, ty = x // size, y // size
        base = light if (tx + ty) % 2 == 0 else dark
        return shade(base, tone[ty][tx] * (0.85 + 0.25 * noise(x / n, y / n)))

    return paint(n, pixel)


def plaster(n=64):
    """Pale ochre plaster, blotched, with damp stains and faint streaks running down."""
    noise = fractal(31, 4)
    stains = Noise(32, 4)
    streaks = Noise(33, 16)
    base = (0.60, 0.56, 0.46)

    def pixel(x, y):
        u, v = x / n, y / n
        streak = streaks.at(u, v * 0.125)  # damp running down the wall
        return shade(base, 0.8 + 0.3 * noise(u, v) - 0.25 * max(0.0, stains.at(u, v) - 0.55) - 0.08 * streak)

    return paint(n, pixel)


def brick(n=128):
    """Dull red-brown bricks in running bond with grey mortar."""
    rng = random.Random(41)
    noise = fractal(42, 3)
    courses, per = 8, 4
    h, w = n // courses, n // per
    tones = [[0.75 + 0.35 * rng.random() for _ in range(per)] for _ in range(courses)]
    base, mortar = (0.42, 0.22, 0.16), (0.38, 0.36, 0.32)

    def pixel(x, y):
        course = y // h
        xx = (x + (w // 2) * (course % 2)) % n
        k = 0.85 + 0.3 * noise(x / n, y / n)
        if y % h == 0 or xx % w == 0:
            return shade(mortar, k)
        return shade(base, tones[course][xx // w] * k)

    return paint(n, pixel)


def stone(n=128):
    """Rough grey blocks of uneven length, for foundations and old walls."""
    rng = random.Random(51)
    noise = fractal(52, 4)
    courses = 4
    h = n // courses
    cuts = []
    for _ in range(courses):
        xs, x = [], rng.randrange(0, 16)
        while x < n:
            xs.append(x)
            x += rng.randrange(28, 56)
        cuts.append(xs)
    base = (0.47, 0.46, 0.43)

    def pixel(x, y):
        joint = y % h == 0 or x in cuts[y // h]
        return shade(base, 0.45 if joint else 0.75 + 0.4 * noise(x / n, y / n))

    return paint(n, pixel)


def grass(n=64):
    """Faded, patchy night grass with darker tufts."""
    noise = fractal(61, 4)
    rng = random.Random(62)
    base, dry = (0.20, 0.28, 0.14), (0.32, 0.31, 0.18)
    return paint(n, lambda x, y: shade(mix(base, dry, noise(x / n, y / n)), 0.75 + 0.45 * rng.random()))


def wood(n=64):
    """Dark stained wood with a fine grain along v, for furniture, crates and frames."""
    noise = fractal(71, 3)
    grain = Noise(72, 16)
    base = (0.34, 0.23, 0.14)

    def pixel(x, y):
        u, v = x / n, y / n
        ring = 0.5 + 0.5 * math.sin((u * 9 + 2.5 * noise(u, v)) * 2 * math.pi)
        return shade(base, 0.8 + 0.15 * ring + 0.12 * grain.at(u, v * 0.1))

    return paint(n, pixel)


def window(n=64):
    """A night window: four panes of cold blue-grey sky, brighter where the moon stands, in a dark frame.

    Drawn for a pane 1.3 times as tall as it is wide, as the level's windows are."""
    noise = fractal(81, 3)
    frame, bar = 4, 2
    moon_u, moon_v = 0.68, 0.28

    def pixel(x, y):
        u, v = x / n, y / n
        on_frame = x < frame or x >= n - frame or y < frame or y >= n - frame
        on_bar = abs(x - n // 2) < bar or abs(y - n // 2) < bar
        if on_frame or on_bar:
            return shade((0.18, 0.14, 0.10), 0.8 + 0.3 * noise(u, v))
        d = math.hypot(u - moon_u, (v - moon_v) * 1.3)  # round on a pane 1.3 times as tall as it is wide
        glow = max(0.0, 1.0 - d / 0.45) ** 2
        sky = (0.78, 0.80, 0.82) if d < 0.07 else mix((0.10, 0.13, 0.19), (0.42, 0.48, 0.58), glow)
        return shade(sky, 0.92 + 0.16 * noise(u * 2, v * 2))  # dust on the glass

    return paint(n, pixel)


def hand(frame, n=64):
    """A ghost's pale hand pressed against the glass, see-through round it: frame 0 the palm's smudge, the
    fingers spreading out of it frame by frame until frame 4 shows the whole hand."""
    grow = frame / 4.0
    # Fingers: (base u, base v, direction in degrees from straight up, length at full spread, width).
    fingers = [(0.33, 0.55, -28, 0.30, 0.055), (0.42, 0.45, -10, 0.36, 0.06), (0.52, 0.43, 2, 0.38, 0.06),
               (0.61, 0.46, 14, 0.34, 0.055), (0.68, 0.56, 30, 0.26, 0.05)]

    def inside(u, v):
        # The palm: an ellipse low in the picture.
        d = ((u - 0.5) / 0.2) ** 2 + ((v - 0.68) / 0.2) ** 2
        best = 1.0 - d
        for (bu, bv, deg, length, width) in fingers:
            a = math.radians(deg)
            du, dv = math.sin(a), -math.cos(a)
            reach = length * (0.25 + 0.75 * grow)
            t = max(0.0, min(reach, (u - bu) * du + (v - bv) * dv))
            pu, pv = bu + du * t, bv + dv * t
            dist = math.hypot(u - pu, v - pv)
            best = max(best, 1.0 - (dist / width) ** 2)
        return best

    def pixel(x, y):
        u, v = (x + 0.5) / n, (y + 0.5) / n
        k = inside(u, v)
        alpha = max(0.0, min(1.0, k * 3.0)) * (0.55 + 0.45 * grow)
        glow = 0.85 + 0.15 * max(0.0, k)
        return (0.80 * glow, 0.86 * glow, 0.95 * glow, alpha)

    return [[pixel(x, y) for x in range(n)] for y in range(n)]


PICTURES = {
    "floor_planks": planks,
    "floor_tiles": tiles,
    "plaster": plaster,
    "brick": brick,
    "stone": stone,
    "grass": grass,
    "wood": wood,
    "window_moonlit": window,
}
PICTURES.update({"ghost_hand_%d" % (i + 1): (lambda i=i: hand(i)) for i in range(5)})


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "assets", "textures")
    os.makedirs(out, exist_ok=True)
    for name, draw in PICTURES.items():
        rows = draw()
        write_png(os.path.join(out, name + ".png"), len(rows[0]), len(rows), rows)
        print("wrote", name + ".png")


if __name__ == "__main__":
    main()
