"""The shared look of the game's pictures: palette, outline weight and the raised-button recipe.

Every widget is a chunky cartoon shape: a dark navy outline, a darker lip underneath that makes it
stand up from the screen, a face with a top-to-bottom gradient, a soft rim light and a gloss on the
upper half. Keeping the recipe in one place keeps tiles, buttons, stars and panels consistent.
"""

import numpy as np

from canvas import hex_colour

INK = hex_colour("#1d2b53")          # outline navy, used for every outline and for dark text
INK_SOFT = hex_colour("#3a4a7a")
WHITE = (1.0, 1.0, 1.0, 1.0)
CREAM = hex_colour("#fffaf0")
SHADOW = (0.07, 0.10, 0.25, 0.30)

BLUE = {"light": hex_colour("#8fd0ff"), "face": hex_colour("#3e9bff"), "lip": hex_colour("#1d5fc9")}
ORANGE = {"light": hex_colour("#ffd77a"), "face": hex_colour("#ffa51f"), "lip": hex_colour("#d46a00")}
GREEN = {"light": hex_colour("#a6f28b"), "face": hex_colour("#3fcf5a"), "lip": hex_colour("#1f9138")}
CORAL = {"light": hex_colour("#ffa3a3"), "face": hex_colour("#ff5d5d"), "lip": hex_colour("#c42f3d")}
PURPLE = {"light": hex_colour("#d6b3ff"), "face": hex_colour("#9b5cff"), "lip": hex_colour("#6331c4")}
TEAL = {"light": hex_colour("#9ff0e6"), "face": hex_colour("#22c7b8"), "lip": hex_colour("#138a86")}
GREY = {"light": hex_colour("#e9eef6"), "face": hex_colour("#b9c4d6"), "lip": hex_colour("#8592aa")}
WHITE_FACE = {"light": hex_colour("#ffffff"), "face": hex_colour("#e8eef8"), "lip": hex_colour("#b3bfd3")}
MAGENTA = {"light": hex_colour("#ff7ad1"), "face": hex_colour("#d40096"), "lip": hex_colour("#8f0066")}

GOLD = {"light": hex_colour("#fff27a"), "face": hex_colour("#ffc81e"), "lip": hex_colour("#d98e00"),
        "glow": hex_colour("#ffc61a")}
SILVER = {"light": hex_colour("#ffffff"), "face": hex_colour("#c9d5e3"), "lip": hex_colour("#8596ad"),
          "glow": hex_colour("#9fd4ff")}
BRONZE = {"light": hex_colour("#ffc99a"), "face": hex_colour("#e08a4a"), "lip": hex_colour("#9c5223"),
          "glow": hex_colour("#ff9a4d")}


def raised(c, sdf_at, outline, depth, colours, gloss=0.38, sparkle=True, outline_colour=INK,
           shade=0.35):
    """Paints a raised cartoon shape and returns the face's distance field.

    sdf_at(dy) returns the shape's distance field moved down by dy pixels; the face sits at dy = 0
    and the lip at dy = depth, both wrapped in one outline of the given width.
    """
    face = sdf_at(0.0)
    body = face if depth <= 0 else np.minimum(face, sdf_at(depth))
    if outline > 0:
        c.paint(c.cover(body - outline), outline_colour)
    if depth > 0:
        c.paint(c.cover(body), colours["lip"])
    x0, y0, x1, y1 = extent(c, face)
    w, h = x1 - x0, y1 - y0
    size = min(w, h)
    face_cover = c.cover(face)
    c.paint(face_cover, c.vertical(colours["light"], colours["face"], y0 + 0.05 * h, y0 + 0.7 * h))
    if shade > 0:
        # The lower inside edge darkens a little, so the face looks rounded rather than flat.
        edge = face_cover * (1.0 - c.cover(face + 0.10 * size, feather=0.10 * size))
        lower = smooth(0.45, 1.0, (c.y - y0) / h)
        c.paint(edge * lower, colours["lip"], shade)
    if gloss > 0:
        inset = c.cover(face + 0.06 * size, feather=0.02 * size)
        blob = c.cover(c.sd_ellipse((x0 + x1) / 2, y0 + 0.20 * h, 0.46 * w, 0.26 * h), feather=0.03 * size)
        fade = 1.0 - smooth(0.0, 0.42, (c.y - y0) / h) * 0.85
        c.paint(inset * blob * fade, WHITE, gloss)
    if sparkle:
        sx, sy = x0 + 0.2 * w, y0 + 0.2 * h
        spot = c.cover(c.sd_segment(sx, sy + 0.07 * h, sx + 0.08 * w, sy) - 0.04 * size)
        c.paint(spot * c.cover(face + 0.04 * size), WHITE, 0.85)
    return face


def extent(c, sdf):
    """Returns the bounding box (x0, y0, x1, y1) of the inside of a distance field."""
    inside = sdf < 0
    rows = np.where(inside.any(axis=1))[0]
    cols = np.where(inside.any(axis=0))[0]
    if len(rows) == 0:
        return 0.0, 0.0, float(c.width), float(c.height)
    s = c.scale
    return cols[0] / s, rows[0] / s, (cols[-1] + 1) / s, (rows[-1] + 1) / s


def smooth(e0, e1, x):
    """Smooth Hermite step of x between e0 and e1."""
    t = np.clip((x - e0) / (e1 - e0), 0.0, 1.0)
    return (t * t * (3 - 2 * t)).astype(np.float32)
