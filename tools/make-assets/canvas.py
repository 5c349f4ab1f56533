"""Supersampled RGBA canvas with signed-distance shapes, gradients, soft shadows and text.

Every picture of the game is painted on a Canvas: shapes are signed distance fields evaluated on a
grid several times finer than the output, so edges come out anti-aliased after the box downscale,
and outlines, bevels and rounded corners are simple offsets of the same field. Colours are blended
premultiplied, which keeps soft edges free of dark fringes.
"""

import math

import numpy as np
from PIL import Image, ImageDraw, ImageFont


def hex_colour(text, alpha=1.0):
    """Returns an (r, g, b, a) tuple of floats 0..1 from "#rrggbb"."""
    text = text.lstrip("#")
    return (int(text[0:2], 16) / 255.0, int(text[2:4], 16) / 255.0, int(text[4:6], 16) / 255.0, alpha)


def mix(c0, c1, t):
    """Returns the straight interpolation between two colour tuples."""
    return tuple(a + (b - a) * t for a, b in zip(c0, c1))


def smoothstep(e0, e1, x):
    """Returns the smooth Hermite step of x between e0 and e1, clamped to 0..1."""
    t = np.clip((x - e0) / (e1 - e0), 0.0, 1.0)
    return t * t * (3.0 - 2.0 * t)


class Canvas:
    """A picture under construction; coordinates are in output pixels, y downwards."""

    def __init__(self, width, height, scale=4):
        self.width = width
        self.height = height
        self.scale = scale
        self.rgba = np.zeros((height * scale, width * scale, 4), dtype=np.float32)
        step = 1.0 / scale
        xs = (np.arange(width * scale, dtype=np.float32) + 0.5) * step
        ys = (np.arange(height * scale, dtype=np.float32) + 0.5) * step
        self.x, self.y = np.meshgrid(xs, ys)
        self.origin = (0, 0)

    def region(self, x0, y0, x1, y1):
        """Returns a canvas sharing this one's pixels inside a box, so small shapes paint quickly."""
        s = self.scale
        x0, y0 = max(0, int(math.floor(x0))), max(0, int(math.floor(y0)))
        x1, y1 = min(self.width, int(math.ceil(x1))), min(self.height, int(math.ceil(y1)))
        view = Canvas.__new__(Canvas)
        view.width, view.height, view.scale = max(0, x1 - x0), max(0, y1 - y0), s
        view.rgba = self.rgba[y0 * s:y1 * s, x0 * s:x1 * s]
        view.x = self.x[y0 * s:y1 * s, x0 * s:x1 * s]
        view.y = self.y[y0 * s:y1 * s, x0 * s:x1 * s]
        view.origin = (self.origin[0] + x0, self.origin[1] + y0)
        return view

    # ----- coverage from distance -----

    def cover(self, sdf, feather=0.0):
        """Turns a signed distance (negative inside) into coverage 0..1, optionally feathered."""
        width = max(1.0 / self.scale, feather)
        return np.clip(0.5 - sdf / width, 0.0, 1.0).astype(np.float32)

    # ----- distance fields -----

    def sd_circle(self, cx, cy, r):
        """Distance to a circle."""
        return np.hypot(self.x - cx, self.y - cy) - r

    def sd_ellipse(self, cx, cy, rx, ry):
        """Approximate distance to an axis-aligned ellipse (exact enough for soft shapes)."""
        nx = (self.x - cx) / rx
        ny = (self.y - cy) / ry
        k = np.hypot(nx, ny)
        grad = np.hypot(nx / rx, ny / ry) / np.maximum(k, 1e-6) + 1e-6
        return (k - 1.0) / grad

    def sd_round_rect(self, x0, y0, x1, y1, radius):
        """Distance to a rectangle with rounded corners."""
        cx, cy = (x0 + x1) * 0.5, (y0 + y1) * 0.5
        hx, hy = (x1 - x0) * 0.5 - radius, (y1 - y0) * 0.5 - radius
        qx = np.abs(self.x - cx) - hx
        qy = np.abs(self.y - cy) - hy
        outside = np.hypot(np.maximum(qx, 0.0), np.maximum(qy, 0.0))
        inside = np.minimum(np.maximum(qx, qy), 0.0)
        return outside + inside - radius

    def sd_segment(self, ax, ay, bx, by):
        """Distance to a line segment (make a capsule by subtracting a radius)."""
        px, py = self.x - ax, self.y - ay
        dx, dy = bx - ax, by - ay
        h = np.clip((px * dx + py * dy) / (dx * dx + dy * dy + 1e-9), 0.0, 1.0)
        return np.hypot(px - dx * h, py - dy * h)

    def sd_polyline(self, points):
        """Distance to an open chain of segments."""
        d = None
        for (ax, ay), (bx, by) in zip(points[:-1], points[1:]):
            s = self.sd_segment(ax, ay, bx, by)
            d = s if d is None else np.minimum(d, s)
        return d

    def sd_polygon(self, points):
        """Signed distance to a closed polygon (even-odd inside test)."""
        n = len(points)
        d = None
        inside = np.zeros(self.x.shape, dtype=bool)
        for i in range(n):
            ax, ay = points[i]
            bx, by = points[(i + 1) % n]
            s = self.sd_segment(ax, ay, bx, by)
            d = s if d is None else np.minimum(d, s)
            crosses = ((ay > self.y) != (by > self.y)) & (
                self.x < (bx - ax) * (self.y - ay) / (by - ay + 1e-12) + ax)
            inside ^= crosses
        return np.where(inside, -d, d)

    def sd_arc(self, cx, cy, r, a0, a1):
        """Distance to a circular arc from angle a0 to a1 (radians, clockwise on screen)."""
        ang = np.arctan2(self.y - cy, self.x - cx)
        span = (a1 - a0) % (2 * math.pi)
        rel = (ang - a0) % (2 * math.pi)
        on_arc = rel <= span
        ring = np.abs(np.hypot(self.x - cx, self.y - cy) - r)
        e0 = np.hypot(self.x - (cx + r * math.cos(a0)), self.y - (cy + r * math.sin(a0)))
        e1 = np.hypot(self.x - (cx + r * math.cos(a1)), self.y - (cy + r * math.sin(a1)))
        return np.where(on_arc, ring, np.minimum(e0, e1))

    # ----- fills -----

    def linear(self, c0, c1, x0, y0, x1, y1):
        """Returns a straight-alpha colour field blending c0 at (x0, y0) to c1 at (x1, y1)."""
        dx, dy = x1 - x0, y1 - y0
        t = np.clip(((self.x - x0) * dx + (self.y - y0) * dy) / (dx * dx + dy * dy), 0.0, 1.0)
        return self._blend_field(c0, c1, t)

    def vertical(self, c0, c1, y0, y1):
        """Vertical gradient from c0 at y0 to c1 at y1."""
        return self.linear(c0, c1, 0.0, y0, 0.0, y1)

    def radial(self, c0, c1, cx, cy, r):
        """Radial gradient from c0 at the centre to c1 at radius r."""
        t = np.clip(np.hypot(self.x - cx, self.y - cy) / r, 0.0, 1.0)
        return self._blend_field(c0, c1, t)

    def stops(self, t, colours):
        """Colour field from a parameter field t (0..1) through evenly spaced colour stops."""
        t = np.clip(t, 0.0, 1.0) * (len(colours) - 1)
        out = np.zeros(t.shape + (4,), dtype=np.float32)
        for i in range(len(colours) - 1):
            local = np.clip(t - i, 0.0, 1.0)
            part = self._blend_field(colours[i], colours[i + 1], local)
            sel = (t >= i) & ((t < i + 1) | (i == len(colours) - 2))
            out[sel] = part[sel]
        return out

    def _blend_field(self, c0, c1, t):
        c0 = np.array(c0 if len(c0) == 4 else tuple(c0) + (1.0,), dtype=np.float32)
        c1 = np.array(c1 if len(c1) == 4 else tuple(c1) + (1.0,), dtype=np.float32)
        t = t.astype(np.float32)[..., None]
        return c0 + (c1 - c0) * t

    # ----- compositing -----

    def paint(self, coverage, colour, opacity=1.0):
        """Composites a colour (tuple or field) over the canvas where coverage is set."""
        if isinstance(colour, np.ndarray):
            col = colour.astype(np.float32)
        else:
            c = colour if len(colour) == 4 else tuple(colour) + (1.0,)
            col = np.array(c, dtype=np.float32)
        alpha = coverage * col[..., 3] * opacity
        src = col[..., :3] * alpha[..., None]
        self.rgba[..., :3] = src + self.rgba[..., :3] * (1.0 - alpha[..., None])
        self.rgba[..., 3] = alpha + self.rgba[..., 3] * (1.0 - alpha)

    def blur(self, coverage, radius):
        """Returns a blurred copy of a coverage field (about Gaussian, radius = sigma in output px)."""
        if radius <= 0:
            return coverage
        # Three box passes approximate a Gaussian; each box has width w with variance (w^2 - 1) / 12.
        sigma = radius * self.scale
        half = max(1, int(round((math.sqrt(4.0 * sigma * sigma + 1.0) - 1.0) / 2.0)))
        out = coverage.astype(np.float32)
        for _ in range(3):
            for axis in (0, 1):
                out = _box(out, half, axis)
        return out

    def shift(self, coverage, dx, dy):
        """Returns coverage moved by (dx, dy) output pixels, padding with zero."""
        sx, sy = int(round(dx * self.scale)), int(round(dy * self.scale))
        out = np.zeros_like(coverage)
        h, w = coverage.shape
        src = coverage[max(0, -sy):h - max(0, sy), max(0, -sx):w - max(0, sx)]
        out[max(0, sy):max(0, sy) + src.shape[0], max(0, sx):max(0, sx) + src.shape[1]] = src
        return out

    def shadow(self, coverage, dx=0.0, dy=6.0, radius=8.0, colour=(0.08, 0.12, 0.28, 0.35)):
        """Paints a soft drop shadow of a shape."""
        self.paint(self.blur(self.shift(coverage, dx, dy), radius), colour)

    # ----- text -----

    def text_mask(self, text, font_path, size, cx, cy, stroke=0.0, anchor="mm", tracking=0.0):
        """Coverage of a text drawn centred at (cx, cy); stroke grows the letters outwards."""
        s = self.scale
        # Positions are canvas coordinates; a region draws relative to its own corner.
        cx -= self.origin[0]
        cy -= self.origin[1]
        font = ImageFont.truetype(font_path, int(round(size * s)))
        img = Image.new("L", (self.width * s, self.height * s), 0)
        draw = ImageDraw.Draw(img)
        stroke_px = int(round(stroke * s))
        if tracking == 0.0:
            draw.text((cx * s, cy * s), text, font=font, fill=255, anchor=anchor,
                      stroke_width=stroke_px, stroke_fill=255)
        else:
            widths = [font.getlength(ch) for ch in text]
            total = sum(widths) + tracking * s * (len(text) - 1)
            x = cx * s - total / 2.0
            for ch, wdt in zip(text, widths):
                draw.text((x, cy * s), ch, font=font, fill=255, anchor="lm",
                          stroke_width=stroke_px, stroke_fill=255)
                x += wdt + tracking * s
        return np.asarray(img, dtype=np.float32) / 255.0

    def mirror(self):
        """Flips the picture left to right (used to turn a clockwise design anticlockwise)."""
        self.rgba = np.ascontiguousarray(self.rgba[:, ::-1])

    # ----- output -----

    def image(self):
        """Downscales to the output size and returns a straight-alpha RGBA PIL image."""
        s = self.scale
        h, w = self.height, self.width
        small = self.rgba.reshape(h, s, w, s, 4).mean(axis=(1, 3))
        alpha = small[..., 3:4]
        rgb = np.where(alpha > 1e-6, small[..., :3] / np.maximum(alpha, 1e-6), 0.0)
        out = np.concatenate([np.clip(rgb, 0, 1), np.clip(alpha, 0, 1)], axis=-1)
        out = np.round(out * 255.0).astype(np.uint8)
        # Fully transparent pixels carry no colour, which keeps the files small.
        out[out[..., 3] == 0] = 0
        return Image.fromarray(out, mode="RGBA")


def _box(field, half, axis):
    """Box filter of width 2 * half + 1 along one axis, zero outside."""
    pad = [(0, 0), (0, 0)]
    pad[axis] = (half + 1, half)
    c = np.cumsum(np.pad(field, pad), axis=axis, dtype=np.float64)
    n = field.shape[axis]
    hi = np.take(c, np.arange(2 * half + 1, 2 * half + 1 + n), axis=axis)
    lo = np.take(c, np.arange(0, n), axis=axis)
    return ((hi - lo) / (2 * half + 1)).astype(np.float32)


def star_points(cx, cy, outer, inner, points=5, rotation=-math.pi / 2):
    """Vertices of a star polygon, first tip pointing up."""
    verts = []
    for i in range(points * 2):
        r = outer if i % 2 == 0 else inner
        a = rotation + i * math.pi / points
        verts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return verts
