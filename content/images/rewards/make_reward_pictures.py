#!/usr/bin/python3
"""Draws the pictures of the reward screens: the prize wheel and its pointer,
the coin and stamina prizes, the new-player pack, the four lucky-bag looks and
the four vehicle prizes of the lucky draw. Shapes are signed-distance fields
with one pixel of anti-aliasing. Plain Python (zlib only), deterministic:
    /usr/bin/python3 content/images/rewards/make_reward_pictures.py
"""
import math
import pathlib
import struct
import zlib

HERE = pathlib.Path(__file__).resolve().parent


class Picture:
    def __init__(self, width, height):
        self.w, self.h = width, height
        self.px = [[0.0, 0.0, 0.0, 0.0] for _ in range(width * height)]

    def fill(self, sdf, color, box=None, alpha=1.0):
        """Paints colour (r, g, b) 0..255 where sdf(x, y) < 0, blended over what is there."""
        x0, y0, x1, y1 = box or (0, 0, self.w, self.h)
        x0, y0 = max(0, int(x0)), max(0, int(y0))
        x1, y1 = min(self.w, int(x1) + 1), min(self.h, int(y1) + 1)
        for y in range(y0, y1):
            row = y * self.w
            for x in range(x0, x1):
                d = sdf(x + 0.5, y + 0.5)
                a = min(1.0, max(0.0, 0.5 - d)) * alpha
                if a <= 0.0:
                    continue
                p = self.px[row + x]
                out_a = a + p[3] * (1.0 - a)
                for i in range(3):
                    p[i] = (color[i] * a + p[i] * p[3] * (1.0 - a)) / out_a
                p[3] = out_a

    def save(self, name):
        raw = bytearray()
        for y in range(self.h):
            raw.append(0)
            for x in range(self.w):
                p = self.px[y * self.w + x]
                raw += bytes([int(round(p[0])), int(round(p[1])), int(round(p[2])), int(round(p[3] * 255))])

        def chunk(kind, data):
            body = kind + data
            return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

        png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", self.w, self.h, 8, 6, 0, 0, 0))
        png += chunk(b"IDAT", zlib.compress(bytes(raw), 9)) + chunk(b"IEND", b"")
        (HERE / name).write_bytes(png)


# ---- distance functions (negative inside) -----------------------------------------

def circle(cx, cy, r):
    return lambda x, y: math.hypot(x - cx, y - cy) - r


def ring(cx, cy, r, width):
    return lambda x, y: abs(math.hypot(x - cx, y - cy) - r) - width / 2


def rounded_box(cx, cy, hw, hh, r):
    def f(x, y):
        qx, qy = abs(x - cx) - hw + r, abs(y - cy) - hh + r
        return math.hypot(max(qx, 0), max(qy, 0)) + min(max(qx, qy), 0) - r
    return f


def ellipse(cx, cy, rx, ry):
    def f(x, y):
        k = math.hypot((x - cx) / rx, (y - cy) / ry)
        return (k - 1.0) * min(rx, ry)
    return f


def polygon(points):
    def f(x, y):
        d = float("inf")
        inside = False
        n = len(points)
        for i in range(n):
            ax, ay = points[i]
            bx, by = points[(i + 1) % n]
            ex, ey = bx - ax, by - ay
            t = max(0.0, min(1.0, ((x - ax) * ex + (y - ay) * ey) / (ex * ex + ey * ey)))
            d = min(d, math.hypot(x - ax - ex * t, y - ay - ey * t))
            if (ay > y) != (by > y) and x < ax + (y - ay) * ex / ey:
                inside = not inside
        return -d if inside else d
    return f


def sector(cx, cy, r0, r1, a_mid, half):
    """Ring sector around compass angle a_mid (degrees, 0 = up, clockwise)."""
    def f(x, y):
        dx, dy = x - cx, cy - y
        rr = math.hypot(dx, dy)
        ang = math.degrees(math.atan2(dx, dy))
        off = (ang - a_mid + 540.0) % 360.0 - 180.0
        radial = max(r0 - rr, rr - r1)
        angular = (abs(off) - half) * math.pi / 180.0 * rr
        return max(radial, angular)
    return f


def union(*fs):
    return lambda x, y: min(f(x, y) for f in fs)


def shifted(f, dx, dy):
    return lambda x, y: f(x - dx, y - dy)


GOLD, GOLD_DARK, GOLD_LIGHT = (255, 200, 61), (201, 132, 16), (255, 236, 150)
RED, RED_DARK = (229, 57, 53), (150, 24, 30)
NAVY, NAVY_LIGHT = (27, 42, 73), (44, 65, 112)
ORANGE, TEAL, WHITE = (255, 138, 0), (31, 181, 168), (255, 255, 255)
PURPLE, PINK, GREEN, SKY = (126, 87, 194), (240, 98, 146), (67, 196, 107), (79, 195, 247)


def draw_coin(size, name):
    p = Picture(size, size)
    c = size / 2
    p.fill(circle(c, c + size * 0.03, size * 0.46), GOLD_DARK)
    p.fill(circle(c, c, size * 0.46), GOLD)
    p.fill(ring(c, c, size * 0.36, size * 0.04), GOLD_DARK)
    star = []
    for i in range(10):
        r = size * (0.24 if i % 2 == 0 else 0.10)
        a = math.radians(i * 36)
        star.append((c + r * math.sin(a), c - r * math.cos(a)))
    p.fill(polygon(star), GOLD_LIGHT)
    p.fill(ellipse(c - size * 0.18, c - size * 0.2, size * 0.08, size * 0.04), WHITE, alpha=0.6)
    p.save(name)


def bolt(cx, cy, s):
    pts = [(0.10, -0.50), (-0.30, 0.06), (-0.02, 0.06), (-0.14, 0.50), (0.30, -0.10), (0.02, -0.10)]
    return polygon([(cx + x * s, cy + y * s) for x, y in pts])


def draw_brawn(size, name):
    p = Picture(size, size)
    c = size / 2
    p.fill(circle(c, c + size * 0.03, size * 0.46), RED_DARK)
    p.fill(circle(c, c, size * 0.46), RED)
    p.fill(ring(c, c, size * 0.38, size * 0.03), (255, 140, 120))
    p.fill(shifted(bolt(c, c, size * 0.62), size * 0.02, size * 0.03), RED_DARK)
    p.fill(bolt(c, c, size * 0.62), GOLD_LIGHT)
    p.save(name)


def draw_gift(size, name, box=RED, ribbon=GOLD):
    p = Picture(size, size)
    s = size
    p.fill(rounded_box(s * 0.5, s * 0.66, s * 0.36, s * 0.28, s * 0.05), tuple(int(v * 0.7) for v in box))
    p.fill(rounded_box(s * 0.5, s * 0.64, s * 0.34, s * 0.27, s * 0.05), box)
    p.fill(rounded_box(s * 0.5, s * 0.40, s * 0.40, s * 0.09, s * 0.04), tuple(min(255, int(v * 1.1)) for v in box))
    p.fill(rounded_box(s * 0.5, s * 0.62, s * 0.06, s * 0.31, 2), ribbon)
    p.fill(rounded_box(s * 0.5, s * 0.40, s * 0.40, s * 0.035, 2), ribbon)
    p.fill(ellipse(s * 0.38, s * 0.22, s * 0.12, s * 0.08), ribbon)
    p.fill(ellipse(s * 0.62, s * 0.22, s * 0.12, s * 0.08), ribbon)
    p.fill(circle(s * 0.5, s * 0.27, s * 0.06), GOLD_DARK)
    p.save(name)


def draw_bag(size, name):
    p = Picture(size, size)
    s = size
    body = union(ellipse(s * 0.5, s * 0.64, s * 0.36, s * 0.32), polygon([(s * 0.30, s * 0.36), (s * 0.70, s * 0.36), (s * 0.84, s * 0.66), (s * 0.16, s * 0.66)]))
    p.fill(shifted(body, 0, s * 0.02), RED_DARK)
    p.fill(body, RED)
    p.fill(polygon([(s * 0.30, s * 0.12), (s * 0.42, s * 0.30), (s * 0.58, s * 0.30), (s * 0.70, s * 0.12), (s * 0.5, s * 0.2)]), RED)
    p.fill(rounded_box(s * 0.5, s * 0.33, s * 0.2, s * 0.035, s * 0.03), GOLD)
    p.fill(rounded_box(s * 0.5, s * 0.62, s * 0.16, s * 0.16, s * 0.03), GOLD, alpha=1.0)
    p.fill(rounded_box(s * 0.5, s * 0.62, s * 0.12, s * 0.12, s * 0.02), RED)
    p.fill(circle(s * 0.5, s * 0.62, s * 0.05), GOLD)
    p.fill(ellipse(s * 0.32, s * 0.56, s * 0.05, s * 0.1), WHITE, alpha=0.35)
    p.save(name)


def draw_balloon(size, name):
    p = Picture(size, size)
    s = size
    p.fill(polygon([(s * 0.5, s * 0.72), (s * 0.505, s * 0.72), (s * 0.54, s * 0.97), (s * 0.53, s * 0.97)]), WHITE)
    p.fill(polygon([(s * 0.44, s * 0.78), (s * 0.56, s * 0.78), (s * 0.5, s * 0.70)]), PINK)
    p.fill(ellipse(s * 0.5, s * 0.40, s * 0.30, s * 0.36), (190, 60, 110))
    p.fill(ellipse(s * 0.49, s * 0.39, s * 0.28, s * 0.34), PINK)
    p.fill(ellipse(s * 0.38, s * 0.26, s * 0.06, s * 0.11), WHITE, alpha=0.55)
    p.save(name)


def draw_shaker(size, name):
    p = Picture(size, size)
    s = size
    for i, (dx, col) in enumerate([(-0.12, GREEN), (-0.04, SKY), (0.04, GOLD), (0.12, PINK)]):
        tilt = (i - 1.5) * 0.06
        p.fill(polygon([(s * (0.5 + dx - 0.02), s * 0.45), (s * (0.5 + dx + 0.02), s * 0.45), (s * (0.5 + dx + tilt + 0.02), s * 0.1), (s * (0.5 + dx + tilt - 0.02), s * 0.1)]), col)
    p.fill(rounded_box(s * 0.5, s * 0.66, s * 0.26, s * 0.28, s * 0.06), RED_DARK)
    p.fill(rounded_box(s * 0.5, s * 0.65, s * 0.24, s * 0.27, s * 0.05), RED)
    p.fill(rounded_box(s * 0.5, s * 0.44, s * 0.28, s * 0.04, s * 0.02), GOLD)
    p.fill(rounded_box(s * 0.5, s * 0.88, s * 0.28, s * 0.04, s * 0.02), GOLD)
    p.fill(circle(s * 0.5, s * 0.66, s * 0.1), GOLD)
    p.fill(circle(s * 0.5, s * 0.66, s * 0.06), RED)
    p.save(name)


def glow(size, name, color):
    """A soft disc of light, strongest in the middle, for the halo behind a prize."""
    p = Picture(size, size)
    c = size / 2
    for y in range(size):
        for x in range(size):
            t = max(0.0, 1.0 - math.hypot(x + 0.5 - c, y + 0.5 - c) / c)
            p.px[y * size + x] = [color[0], color[1], color[2], 0.9 * t ** 0.9]
    p.save(name)


def wheel(d, name):
    p = Picture(d, d)
    c = d / 2
    colours = [ORANGE, TEAL, (255, 171, 64), (38, 150, 190), ORANGE, TEAL, (255, 171, 64), (38, 150, 190)]
    p.fill(circle(c, c, d * 0.5 - 1), GOLD_DARK)
    p.fill(circle(c, c, d * 0.47), GOLD)
    # Segment k (1..8) is centred at compass angle 45 x (k - 1), clockwise from the top, so
    # a wheel turned counter-clockwise by 45 x (k - 1) degrees brings it under the top pointer.
    for k in range(8):
        p.fill(sector(c, c, 0, d * 0.43, 45 * k, 22.5), colours[k])
    for k in range(8):
        a = math.radians(45 * k + 22.5)
        p.fill(polygon([(c, c), (c + d * 0.43 * math.sin(a) + 1, c - d * 0.43 * math.cos(a)), (c + d * 0.43 * math.sin(a) - 1, c - d * 0.43 * math.cos(a))]), WHITE)
        p.fill(lambda x, y, a=a: abs((x - c) * math.cos(a) + (y - c) * math.sin(a)) - 2.5 if math.hypot(x - c, y - c) < d * 0.43 and ((x - c) * math.sin(a) - (y - c) * math.cos(a)) > 0 else 5, WHITE)
    for k in range(16):
        a = math.radians(22.5 * k)
        bx, by = c + d * 0.455 * math.sin(a), c - d * 0.455 * math.cos(a)
        p.fill(circle(bx, by, d * 0.014), WHITE if k % 2 == 0 else GOLD_LIGHT, box=(bx - 20, by - 20, bx + 20, by + 20))
    p.fill(circle(c, c, d * 0.11), GOLD_DARK)
    p.fill(circle(c, c, d * 0.095), GOLD)
    p.save(name)


def pointer(w, h, name):
    p = Picture(w, h)
    tri = polygon([(w * 0.12, h * 0.30), (w * 0.88, h * 0.30), (w * 0.5, h * 0.98)])
    p.fill(shifted(tri, 0, 4), RED_DARK)
    p.fill(tri, RED)
    p.fill(circle(w * 0.5, h * 0.30, w * 0.30), RED_DARK)
    p.fill(circle(w * 0.5, h * 0.29, w * 0.28), GOLD)
    p.fill(circle(w * 0.5, h * 0.29, w * 0.14), RED)
    p.save(name)


def vehicle(w, h, name, body, kind):
    p = Picture(w, h)
    dark = tuple(int(v * 0.65) for v in body)
    if kind == "truck":
        p.fill(rounded_box(w * 0.36, h * 0.45, w * 0.30, h * 0.25, 10), body)
        p.fill(rounded_box(w * 0.78, h * 0.52, w * 0.14, h * 0.18, 12), dark)
        p.fill(rounded_box(w * 0.80, h * 0.44, w * 0.08, h * 0.07, 6), SKY)
    else:
        p.fill(rounded_box(w * 0.46, h * 0.44, w * 0.38, h * 0.24, 12), body)
        p.fill(rounded_box(w * 0.90, h * 0.62, w * 0.06, h * 0.02, 2), dark)
        if kind == "food":
            p.fill(rounded_box(w * 0.46, h * 0.38, w * 0.22, h * 0.09, 6), WHITE)
            p.fill(polygon([(w * 0.08, h * 0.20), (w * 0.84, h * 0.20), (w * 0.80, h * 0.12), (w * 0.12, h * 0.12)]), RED)
        elif kind == "car":
            p.fill(rounded_box(w * 0.46, h * 0.66, w * 0.38, h * 0.03, 3), dark)
            p.fill(rounded_box(w * 0.30, h * 0.26, w * 0.12, h * 0.06, 8), (240, 80, 60))
    p.fill(rounded_box(w * 0.5, h * 0.72, w * 0.45, h * 0.03, 3), dark)
    for wx in ([0.2, 0.36, 0.8] if kind == "truck" else [0.22, 0.38, 0.66]):
        p.fill(circle(w * wx, h * 0.78, h * 0.12), (40, 40, 48))
        p.fill(circle(w * wx, h * 0.78, h * 0.05), (190, 190, 200))
    p.save(name)


if __name__ == "__main__":
    draw_coin(240, "PrizeCoins.png")
    draw_brawn(240, "PrizeBrawns.png")
    draw_coin(120, "PrizeCoinsSmall.png")
    glow(256, "Glow.png", GOLD_LIGHT)
    draw_brawn(120, "PrizeBrawnsSmall.png")
    draw_gift(320, "NewPlayerPack.png")
    draw_bag(320, "LuckyBag.png")
    draw_gift(320, "LuckyGiftBox.png", box=PURPLE, ribbon=GOLD)
    draw_balloon(320, "LuckyBalloon.png")
    draw_shaker(320, "LuckyShaker.png")
    draw_bag(200, "FallingBag.png")
    wheel(820, "PrizeWheel.png")
    pointer(140, 170, "WheelPointer.png")
    vehicle(300, 200, "PrizeCarTrailer.png", TEAL, "car")
    vehicle(300, 200, "PrizeTruck.png", ORANGE, "truck")
    vehicle(300, 200, "PrizeCargoTrailer.png", SKY, "plain")
    vehicle(300, 200, "PrizeFoodTrailer.png", GOLD, "food")
