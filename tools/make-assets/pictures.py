"""Every picture of the game and of the platform client, painted from code.

Each entry of PICTURES names one PNG (PascalCase, after what it shows), says what it is for, and
paints it on a Canvas. The screens look sprites up by these names, so a name here is a name in the
game's code. make_assets.py writes the files and the README that lists them.
"""

import math
import os

import numpy as np

from canvas import Canvas, hex_colour, mix, star_points
from style import (BLUE, BRONZE, CORAL, CREAM, GOLD, GREEN, GREY, INK, INK_SOFT, MAGENTA, ORANGE,
                   PURPLE, SHADOW, SILVER, TEAL, WHITE, WHITE_FACE, raised, smooth)

FONT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets", "fonts",
                    "Quicksand-Bold.ttf")

PICTURES = []


def picture(name, use):
    """Registers a painter under its file name (without .png) with a one-line use."""
    def register(fn):
        PICTURES.append((name, use, fn))
        return fn
    return register


# ---------------------------------------------------------------- shared pieces

def capsule_stroke(c, points, width):
    """Distance field of a thick rounded stroke through points."""
    return c.sd_polyline(points) - width / 2.0


def icon_on_face(c, sdf, colour=WHITE, outline=0.0, outline_colour=INK, shadow=True):
    """Paints an icon shape with an optional outline and a small inner drop shadow."""
    if shadow:
        c.paint(c.blur(c.shift(c.cover(sdf - outline), 0, 3), 2.0), (0.0, 0.0, 0.15, 0.35))
    if outline > 0:
        c.paint(c.cover(sdf - outline), outline_colour)
    c.paint(c.cover(sdf), colour)


def check_mark(c, cx, cy, size):
    """Distance field of a chunky check mark centred on (cx, cy)."""
    pts = [(cx - 0.42 * size, cy + 0.02 * size), (cx - 0.12 * size, cy + 0.32 * size),
           (cx + 0.44 * size, cy - 0.30 * size)]
    return capsule_stroke(c, pts, 0.22 * size)


def cross_mark(c, cx, cy, size):
    """Distance field of a chunky X centred on (cx, cy)."""
    h = 0.32 * size
    a = capsule_stroke(c, [(cx - h, cy - h), (cx + h, cy + h)], 0.22 * size)
    b = capsule_stroke(c, [(cx - h, cy + h), (cx + h, cy - h)], 0.22 * size)
    return np.minimum(a, b)


def arrow_right(c, cx, cy, size):
    """Distance field of a rounded arrow pointing right."""
    s = size
    pts = [(cx - 0.40 * s, cy - 0.12 * s), (cx + 0.02 * s, cy - 0.12 * s), (cx + 0.02 * s, cy - 0.34 * s),
           (cx + 0.42 * s, cy), (cx + 0.02 * s, cy + 0.34 * s), (cx + 0.02 * s, cy + 0.12 * s),
           (cx - 0.40 * s, cy + 0.12 * s)]
    return c.sd_polygon(pts) - 0.05 * s


def arrow_again(c, cx, cy, size):
    """Distance field of a round arrow going once round clockwise: "again"."""
    s = size
    radius, half = 0.28 * s, 0.075 * s
    ring = np.abs(np.hypot(c.x - cx, c.y - cy) - radius) - half
    # A gap at the top, from 120 to 60 degrees above the right; the arrow ends at its left side.
    ang = np.degrees(np.arctan2(c.y - cy, c.x - cx))
    ring = np.where((ang > -118.0) & (ang < -62.0), s, ring)
    end = math.radians(-118.0)
    px, py = cx + radius * math.cos(end), cy + radius * math.sin(end)
    tx, ty = -math.sin(end), math.cos(end)  # clockwise along the ring
    nx, ny = math.cos(end), math.sin(end)
    head = [(px + tx * 0.30 * s, py + ty * 0.30 * s), (px + nx * 0.24 * s, py + ny * 0.24 * s),
            (px - nx * 0.24 * s, py - ny * 0.24 * s)]
    return np.minimum(ring, c.sd_polygon(head) - 0.03 * s)


def round_button(c, colours, icon, icon_colour=WHITE, icon_outline=0.0):
    """A round raised button filling the canvas, with an icon painter icon(c, cx, cy, size)."""
    w = c.width
    cx = w / 2.0
    outline = w * 0.04
    depth = w * 0.05
    r = (w - 2 * outline - depth - 2.0) / 2.0
    cy = r + outline + 1.0
    raised(c, lambda dy: c.sd_circle(cx, cy + dy, r), outline, depth, colours, gloss=0.30)
    icon_on_face(c, icon(c, cx, cy + w * 0.01, r * 1.05), icon_colour, icon_outline)


def star_face(c, cx, cy, outer, colours, outline, depth, facets=True):
    """A raised rounded star with faceted shading; returns its face field."""
    inner = outer * 0.52
    rounding = outer * 0.10
    sd = lambda dy: c.sd_polygon(star_points(cx, cy + dy, outer - rounding, inner - rounding * 0.4)) - rounding
    face = raised(c, sd, outline, depth, colours, gloss=0.0, sparkle=False, shade=0.25)
    if facets:
        # Ten facets: each arm has a lit half and a shaded half, split on the ridge to its tip.
        ang = np.arctan2(c.y - cy, c.x - cx) + math.pi / 2
        sector = (ang % (2 * math.pi / 5)) / (2 * math.pi / 5)
        inside = c.cover(face + outer * 0.06, feather=outer * 0.03)
        near = smooth(outer * 0.04, outer * 0.16, np.hypot(c.x - cx, c.y - cy))
        lit = (sector >= 0.5).astype(np.float32)
        c.paint(inside * near * lit, WHITE, 0.30)
        c.paint(inside * near * (1.0 - lit), colours["lip"], 0.14)
    # A soft gloss and a sparkle, in the style of the tiles.
    spot = c.cover(c.sd_segment(cx - outer * 0.36, cy - outer * 0.08, cx - outer * 0.2, cy - outer * 0.26)
                   - outer * 0.06)
    c.paint(spot * c.cover(face + 2), WHITE, 0.9)
    return face


def soft_shadow_rect(c, x0, y0, x1, y1, r, blur, alpha):
    """A blurred dark rounded rectangle, used for the separate tile shadows."""
    m = c.cover(c.sd_round_rect(x0, y0, x1, y1, r))
    c.paint(c.blur(m, blur), (0.07, 0.10, 0.25, alpha))


def cloud(c, cx, cy, size, colour=WHITE, shade=hex_colour("#d7e9fb"), opacity=1.0):
    """A puffy cloud: a row of overlapping circles on a flat base, shaded underneath."""
    c = c.region(cx - size, cy - 0.75 * size, cx + size, cy + 0.5 * size)
    parts = [(-0.55, 0.10, 0.32), (-0.22, -0.12, 0.42), (0.18, -0.20, 0.48), (0.55, 0.02, 0.36),
             (0.0, 0.14, 0.36)]
    d = None
    for px, py, pr in parts:
        s = c.sd_circle(cx + px * size, cy + py * size, pr * size)
        d = s if d is None else np.minimum(d, s)
    base = c.sd_round_rect(cx - 0.8 * size, cy - 0.05 * size, cx + 0.8 * size, cy + 0.42 * size, 0.2 * size)
    d = np.minimum(d, base)
    m = c.cover(d)
    c.paint(m, c.vertical(colour, shade, cy - 0.5 * size, cy + 0.45 * size), opacity)


def sparkle_star(c, cx, cy, r, colour=WHITE, opacity=1.0):
    """A four-pointed twinkle."""
    c = c.region(cx - r - 2, cy - r - 2, cx + r + 2, cy + r + 2)
    pts = []
    for i in range(8):
        rad = r if i % 2 == 0 else r * 0.28
        a = -math.pi / 2 + i * math.pi / 4
        pts.append((cx + rad * math.cos(a), cy + rad * math.sin(a)))
    c.paint(c.cover(c.sd_polygon(pts) - r * 0.04), colour, opacity)


def lock_icon(c, cx, cy, size, outline):
    """A padlock: a steel shackle over a golden body with a keyhole."""
    bw, bh = 0.76 * size, 0.50 * size
    by0 = cy - 0.08 * size
    sr = 0.25 * size
    st = 0.11 * size
    scy = by0
    arc = c.sd_arc(cx, scy - 0.06 * size, sr, math.pi, 2 * math.pi)
    legs = np.minimum(c.sd_segment(cx - sr, scy - 0.06 * size, cx - sr, by0 + 0.1 * size),
                      c.sd_segment(cx + sr, scy - 0.06 * size, cx + sr, by0 + 0.1 * size))
    shackle = np.minimum(arc, legs) - st / 2
    c.paint(c.cover(shackle - outline), INK)
    c.paint(c.cover(shackle), c.vertical(hex_colour("#f4f7fb"), hex_colour("#9aa7bd"), scy - sr, by0))
    body = lambda dy: c.sd_round_rect(cx - bw / 2, by0 + dy, cx + bw / 2, by0 + bh + dy, 0.14 * size)
    raised(c, body, outline, 0.05 * size, GOLD, gloss=0.3, sparkle=False)
    hole = np.minimum(c.sd_circle(cx, by0 + bh * 0.42, 0.075 * size),
                      c.sd_segment(cx, by0 + bh * 0.42, cx, by0 + bh * 0.70) - 0.035 * size)
    c.paint(c.cover(hole), INK)


def text_raised(c, text, size, cx, baseline, colours, outline, depth, sticker=0.0, tracking=0.0):
    """Chunky outlined letters with a lip, face gradient and gloss, optionally on a white sticker."""
    m = lambda dy, stroke: c.text_mask(text, FONT, size, cx, baseline + dy, stroke=stroke, anchor="ms",
                                       tracking=tracking)
    face = m(0, 0)
    if sticker > 0:
        st = np.maximum(m(0, sticker), m(depth, sticker))
        c.shadow(st, 0, 8, 10, (0.05, 0.08, 0.25, 0.35))
        c.paint(st, WHITE)
    c.paint(np.maximum(m(0, outline), m(depth, outline)), INK)
    c.paint(m(depth, 0), colours["lip"])
    top = baseline - size * 0.72
    c.paint(face, c.vertical(colours["light"], colours["face"], top, baseline - size * 0.1))
    cut = 1.0 - smooth(baseline - size * 0.46, baseline - size * 0.38, c.y)
    c.paint(face * cut, WHITE, 0.28)
    return face


# ---------------------------------------------------------------- number tiles

def number_tile(c, colours, pressed):
    w = c.width
    outline = 6.0
    margin = outline + 1.0
    depth = 10.0
    press = 5.0 if pressed else 0.0
    r = 30.0
    sd = lambda dy: c.sd_round_rect(margin, margin + press + dy, w - margin, w - margin - depth + press + dy, r)
    face = raised(c, sd, outline, depth - press, colours)
    if pressed:
        # A bright inner ring marks a chosen tile by shape as well as by colour.
        ring = c.cover(face + 6.0) * (1.0 - c.cover(face + 12.0))
        c.paint(ring, WHITE, 0.95)


@picture("NumberTileOff", "Number tile while off (not counted in the total): orange, raised. Digit drawn "
         "on top in INK navy #1d2b53, about 96 px tall.")
def number_tile_off():
    c = Canvas(160, 160)
    number_tile(c, ORANGE, False)
    return c


@picture("NumberTileOn", "Number tile while on (counted in the total): blue, pressed 5 px lower, with a white "
         "inner ring. Same size and digit colour as NumberTileOff.")
def number_tile_on():
    c = Canvas(160, 160)
    number_tile(c, BLUE, True)
    return c


@picture("NumberTile", "Neutral white number tile for tinting with the tile state colours, when one "
         "sprite is preferred over the On/Off pair.")
def number_tile_white():
    c = Canvas(160, 160)
    number_tile(c, WHITE_FACE, False)
    return c


@picture("TileShadow", "Soft shadow drawn under a number tile: centre it on the tile, 10 px lower.")
def tile_shadow():
    c = Canvas(200, 200)
    soft_shadow_rect(c, 26, 30, 174, 174, 34, 8.0, 0.45)
    return c


# ---------------------------------------------------------------- level select tiles

def level_tile(c, colours, locked):
    w = c.width
    outline = 7.0
    margin = outline + 1.0
    depth = 14.0
    r = 46.0
    sd = lambda dy: c.sd_round_rect(margin, margin + dy, w - margin, w - margin - depth + dy, r)
    raised(c, sd, outline, depth, colours)
    cx, cy = w / 2.0, (w - depth) / 2.0 + 2
    plate = c.sd_circle(cx, cy, 66)
    c.paint(c.cover(plate - 5), INK)
    c.paint(c.cover(plate), c.vertical(hex_colour("#fff4d6"), CREAM, cy - 66, cy + 30))
    # Inset look: the plate's upper inside edge is in shadow.
    inner = c.cover(plate) * (1.0 - c.cover(c.sd_circle(cx, cy + 7, 64), feather=6))
    c.paint(inner, (0.1, 0.15, 0.3, 1.0), 0.18)
    if locked:
        lock_icon(c, cx, cy + 4, 88, 5.0)


@picture("LevelTileOpen", "Level-select tile of an open level: green, with a cream plate for the level "
         "number (INK navy, about 90 px, centred at (120, 115)). The star icon sits over the top-right "
         "corner, centred near (196, 44) at about 96 px.")
def level_tile_open():
    c = Canvas(240, 240)
    level_tile(c, GREEN, False)
    return c


@picture("LevelTileLocked", "Level-select tile of a level not yet open: grey-blue with a padlock on the plate.")
def level_tile_locked():
    c = Canvas(240, 240)
    level_tile(c, GREY, True)
    return c


@picture("LevelTileShadow", "Soft shadow under a level tile (the shadow that moves against the tile): "
         "centre it on the tile, 14 px lower.")
def level_tile_shadow():
    c = Canvas(300, 300)
    soft_shadow_rect(c, 38, 44, 262, 262, 50, 11.0, 0.45)
    return c


@picture("OfflineBadge", "A white cloud keeping a gold star: playing offline, stars kept and sent later (cover, level select).")
def offline_badge():
    c = Canvas(128, 128)
    cloud = lambda dy: np.minimum.reduce([c.sd_circle(44, 66 + dy, 24), c.sd_circle(70, 54 + dy, 30),
                                          c.sd_circle(94, 70 + dy, 20),
                                          c.sd_round_rect(22, 66 + dy, 112, 92 + dy, 13)])
    raised(c, cloud, 5.0, 6.0, WHITE_FACE, gloss=0.30, sparkle=False)
    star_face(c, 92, 86, 30, GOLD, 4.0, 4.0)
    return c


@picture("Lock", "Padlock on its own, for overlays on locked items.")
def lock():
    c = Canvas(112, 112)
    lock_icon(c, 56, 56, 100, 5.0)
    return c


# ---------------------------------------------------------------- stars

def star_picture(colours):
    c = Canvas(160, 160)
    star_face(c, 80, 86, 70, colours, 6.0, 6.0)
    return c


def glow_picture(colours):
    c = Canvas(320, 320)
    cx = cy = 160.0
    dist = np.hypot(c.x - cx, c.y - cy) / 158.0
    ang = np.arctan2(c.y - cy, c.x - cx)
    fall = np.clip(1.0 - dist, 0.0, 1.0)
    halo = fall ** 1.6
    rays = ((0.5 + 0.5 * np.cos(ang * 8)) ** 8 * 0.9 + (0.5 + 0.5 * np.cos(ang * 8 + math.pi / 8 * 8 / 2)) ** 14
            * 0.5) * fall ** 0.9
    colour = colours["glow"]
    c.paint(np.clip(halo * 0.9 + rays, 0, 1).astype(np.float32), colour)
    # A soft star-shaped core, so the flare already reads as a star before the icon appears on it.
    core = c.cover(c.sd_polygon(star_points(cx, cy + 4, 66, 36)) - 6)
    c.paint(c.blur(core, 7.0), mix(colour, WHITE, 0.6), 0.95)
    c.paint(np.clip(1.0 - dist / 0.45, 0.0, 1.0).astype(np.float32) ** 1.4, WHITE, 0.6)
    for a, rr, s in [(0.3, 0.72, 14), (1.5, 0.62, 10), (2.6, 0.78, 12), (3.7, 0.66, 9), (4.6, 0.74, 13),
                     (5.6, 0.6, 8)]:
        sparkle_star(c, cx + rr * 150 * math.cos(a), cy + rr * 150 * math.sin(a), s, WHITE, 1.0)
    return c


@picture("StarBronze", "Bronze star (first threshold): level-tile icon, bar star and results star.")
def star_bronze():
    return star_picture(BRONZE)


@picture("StarSilver", "Silver star (second threshold).")
def star_silver():
    return star_picture(SILVER)


@picture("StarGold", "Gold star (third threshold).")
def star_gold():
    return star_picture(GOLD)


@picture("StarBronzeGlow", "Glow that flares behind the bronze star while it is awarded; twice the star's "
         "size, centred on it. Its colour is in the picture; fade it by alpha.")
def star_bronze_glow():
    return glow_picture(BRONZE)


@picture("StarSilverGlow", "Glow behind the silver star while it is awarded.")
def star_silver_glow():
    return glow_picture(SILVER)


@picture("StarGoldGlow", "Glow behind the gold star while it is awarded.")
def star_gold_glow():
    return glow_picture(GOLD)


@picture("StarSlot", "Empty star slot: where a star will appear (bar thresholds, results panel).")
def star_slot():
    c = Canvas(160, 160)
    cx, cy, outer = 80.0, 84.0, 70.0
    inner = outer * 0.52
    rounding = outer * 0.10
    sd = c.sd_polygon(star_points(cx, cy, outer - rounding, inner - rounding * 0.4)) - rounding
    c.paint(c.cover(sd - 5), hex_colour("#8e9cb8"))
    c.paint(c.cover(sd), hex_colour("#dfe7f3"))
    inset = c.cover(sd) * (1.0 - c.cover(c.sd_polygon(star_points(cx, cy + 6, outer - rounding,
                                                                  inner - rounding * 0.4)) - rounding + 2,
                                         feather=5))
    c.paint(inset, hex_colour("#5d6d8f"), 0.35)
    return c


# ---------------------------------------------------------------- progress bar

BAR_LONG, BAR_THICK, BAR_INSET = 640, 88, 20


def bar_frame(c, vertical):
    L, T, m = BAR_LONG, BAR_THICK, 8.0
    if vertical:
        box = (m, m, T - m, L - m)
        chan = (BAR_INSET, BAR_INSET, T - BAR_INSET, L - BAR_INSET)
    else:
        box = (m, m, L - m, T - m)
        chan = (BAR_INSET, BAR_INSET, L - BAR_INSET, T - BAR_INSET)
    r = (T - 2 * m) / 2
    sd = lambda dy: c.sd_round_rect(box[0], box[1] + dy, box[2], box[3] + dy, r)
    raised(c, sd, 6.0, 0.0, WHITE_FACE, gloss=0.0, sparkle=False, shade=0.2)
    cr = (T - 2 * BAR_INSET) / 2
    ch = c.sd_round_rect(*chan, cr)
    c.paint(c.cover(ch + 1.5), INK_SOFT, 0.9)
    c.paint(c.cover(ch + 2.5), hex_colour("#c5d1e6"))
    shade = c.cover(ch + 2.5) * (1.0 - c.cover(c.sd_round_rect(chan[0], chan[1] + 6, chan[2], chan[3] + 6, cr) + 2.5,
                                               feather=6))
    c.paint(shade, hex_colour("#3a4a7a"), 0.35)


def bar_fill(c, vertical):
    w, h = c.width, c.height
    r = min(w, h) / 2.0
    sd = c.sd_round_rect(0.5, 0.5, w - 0.5, h - 0.5, r - 0.5)
    m = c.cover(sd)
    across = (c.x / w) if vertical else (c.y / h)
    # The colour changes only across the bar, so any clipped length looks the same.
    col = c.stops(across, [hex_colour("#b6f57c"), hex_colour("#52d64a"), hex_colour("#2fae3c")])
    c.paint(m, col)
    stripes = ((c.x + c.y) % 36.0) < 16.0 if vertical else ((c.x - c.y) % 36.0) < 16.0
    c.paint(m * stripes.astype(np.float32), WHITE, 0.22)
    gloss_band = (1.0 - smooth(0.30, 0.45, across)) * smooth(0.05, 0.15, across)
    c.paint(m * gloss_band, WHITE, 0.45)


@picture("ProgressBarFrame", "Upright progress bar frame (88x640). The channel is the 48x600 area at "
         "(20, 20); draw ProgressBarFill there.")
def progress_bar_frame():
    c = Canvas(BAR_THICK, BAR_LONG)
    bar_frame(c, True)
    return c


@picture("ProgressBarFill", "Upright bar fill (48x600), drawn over the frame's channel and clipped from the "
         "bottom up to the fill amount; its colour only changes across the bar, so any cut looks right.")
def progress_bar_fill():
    c = Canvas(BAR_THICK - 2 * BAR_INSET, BAR_LONG - 2 * BAR_INSET)
    bar_fill(c, True)
    return c


@picture("ProgressBarFrameHorizontal", "Lying progress bar frame (640x88), channel 600x48 at (20, 20).")
def progress_bar_frame_h():
    c = Canvas(BAR_LONG, BAR_THICK)
    bar_frame(c, False)
    return c


@picture("ProgressBarFillHorizontal", "Lying bar fill (600x48), clipped from the left to the fill amount.")
def progress_bar_fill_h():
    c = Canvas(BAR_LONG - 2 * BAR_INSET, BAR_THICK - 2 * BAR_INSET)
    bar_fill(c, False)
    return c


@picture("BarMarker", "Marker that rides up the bar at the fill level: a smiling teal face, centred on the "
         "bar's axis.")
def bar_marker():
    c = Canvas(96, 96)
    cx = 48.0
    r = 38.0
    cy = 44.0
    raised(c, lambda dy: c.sd_circle(cx, cy + dy, r), 5.0, 5.0, TEAL, gloss=0.25, sparkle=False)
    for ex in (-13, 13):
        c.paint(c.cover(c.sd_ellipse(cx + ex, cy - 6, 5.0, 7.0)), INK)
        c.paint(c.cover(c.sd_circle(cx + ex + 1.5, cy - 9, 1.8)), WHITE)
    smile = c.sd_arc(cx, cy + 1, 16, math.radians(25), math.radians(155)) - 3.0
    c.paint(c.cover(smile), INK)
    for ex in (-22, 22):
        c.paint(c.cover(c.sd_ellipse(cx + ex, cy + 8, 6, 4)), hex_colour("#ff8fb1"), 0.7)
    return c


@picture("Fader", "Plain white square for full-screen fades and the background dimmer; tint it (black for "
         "the scene fades) and stretch it over the screen.")
def fader():
    c = Canvas(16, 16, scale=1)
    c.paint(np.ones((16, 16), dtype=np.float32), WHITE)
    return c


# ---------------------------------------------------------------- round buttons

@picture("ButtonContinue", "Round green continue/OK button with a right arrow (results panel's continue).")
def button_continue():
    c = Canvas(160, 160)
    round_button(c, GREEN, arrow_right, WHITE, 4.0)
    return c


@picture("ButtonPlayAgain", "Round blue play-again button with a round arrow (results panel, beside continue).")
def button_play_again():
    c = Canvas(160, 160)
    round_button(c, BLUE, arrow_again, WHITE, 4.0)
    return c


@picture("ButtonExit", "Round white exit button with a coral X, for the corner of the play screen.")
def button_exit():
    c = Canvas(128, 128)
    round_button(c, WHITE_FACE, lambda c_, x, y, s: cross_mark(c_, x, y, s * 1.0), CORAL[
        "face"], 4.0)
    return c


@picture("ButtonYes", "Round green yes button with a check mark (exit confirmation, dialogs).")
def button_yes():
    c = Canvas(160, 160)
    round_button(c, GREEN, check_mark, WHITE, 4.0)
    return c


@picture("ButtonNo", "Round coral no button with a cross (exit confirmation, dialogs).")
def button_no():
    c = Canvas(160, 160)
    round_button(c, CORAL, cross_mark, WHITE, 4.0)
    return c


def pill_button(colours):
    c = Canvas(320, 112)
    outline, depth, m = 6.0, 10.0, 7.0
    r = (112 - 2 * m - depth) / 2
    raised(c, lambda dy: c.sd_round_rect(m, m + dy, 320 - m, 112 - m - depth + dy, r), outline, depth, colours,
           gloss=0.30, sparkle=False)
    return c


@picture("ButtonPillBlue", "Wide blue button for labelled actions (log in, register, languages). "
         "9-slice: 56 px left and right, 40 px top, 48 px bottom. Label in white or INK.")
def button_pill_blue():
    return pill_button(BLUE)


@picture("ButtonPillGreen", "Wide green button for the main confirming action. Same 9-slice as "
         "ButtonPillBlue.")
def button_pill_green():
    return pill_button(GREEN)


@picture("ButtonPillOrange", "Wide orange button for secondary actions (credits, back, forgot password). "
         "Same 9-slice as ButtonPillBlue.")
def button_pill_orange():
    return pill_button(ORANGE)


# ---------------------------------------------------------------- panels

def card(c, x0, y0, x1, y1, r, header=None, header_h=0.0):
    sd = lambda dy: c.sd_round_rect(x0, y0 + dy, x1, y1 + dy, r)
    c.shadow(c.cover(sd(8) - 6), 0, 4, 6, SHADOW)
    c.paint(c.cover(sd(8) - 6), INK)
    c.paint(c.cover(sd(0) - 6), INK)
    c.paint(c.cover(sd(8)), hex_colour("#c9d6ea"))
    face = sd(0)
    c.paint(c.cover(face), c.vertical(hex_colour("#ffffff"), CREAM, y0, y1))
    if header is not None:
        band = c.cover(face) * (c.y < y0 + header_h).astype(np.float32)
        c.paint(band, c.vertical(header["light"], header["face"], y0, y0 + header_h))
        c.paint(c.cover(face) * (np.abs(c.y - (y0 + header_h)) < 3).astype(np.float32), INK)
        gl = band * (1.0 - smooth(y0 + header_h * 0.35, y0 + header_h * 0.55, c.y))
        c.paint(gl * c.cover(face + 8), WHITE, 0.3)
    return face


@picture("Panel", "Generic rounded card for every panel and dialog. 9-slice: 64 px left and right, 60 px "
         "top, 72 px bottom (the lip and shadow).")
def panel():
    c = Canvas(192, 192)
    card(c, 24, 18, 168, 158, 36)
    return c


@picture("PanelHeader", "Card with a blue title band for the platform panels (log-in, registration...). "
         "9-slice: 64 px left and right, 108 px top (the band), 72 px bottom; title text in white, "
         "centred on y 60.")
def panel_header():
    c = Canvas(192, 232)
    card(c, 24, 18, 168, 198, 36, BLUE, 84)
    return c


@picture("ResultsPanel", "Results panel that slides in at the end of a level (900x620). Header band "
         "y 16..150; the two typed lines go left of x 560 on baselines near y 310 and y 440 (INK, 44 px, "
         "over the dotted guides); the "
         "results star (and its glow) centres on the round plate at (724, 392).")
def results_panel():
    c = Canvas(900, 620, scale=2)
    card(c, 16, 16, 884, 590, 48, PURPLE, 134)
    # Confetti in the header band.
    rng = np.random.RandomState(7)
    cols = [GOLD["face"], GREEN["light"], BLUE["light"], CORAL["light"], WHITE]
    for i in range(26):
        x = 40 + rng.rand() * 820
        y = 34 + rng.rand() * 100
        col = cols[i % len(cols)]
        if i % 3 == 0:
            sparkle_star(c, x, y, 7 + rng.rand() * 6, col, 0.9)
        else:
            a = rng.rand() * math.pi
            dx, dy = 8 * math.cos(a), 8 * math.sin(a)
            v = c.region(x - 14, y - 14, x + 14, y + 14)
            v.paint(v.cover(v.sd_segment(x - dx, y - dy, x + dx, y + dy) - 3.5), col, 0.85)
    # Round plate for the awarded star.
    cx, cy, pr = 724.0, 392.0, 124.0
    plate = c.sd_circle(cx, cy, pr)
    c.paint(c.cover(plate - 6), INK)
    c.paint(c.cover(plate), c.radial(hex_colour("#fff7d1"), hex_colour("#ffe08a"), cx, cy - 20, pr))
    inner = c.cover(plate) * (1.0 - c.cover(c.sd_circle(cx, cy + 9, pr - 2), feather=8))
    c.paint(inner, (0.35, 0.2, 0.0, 1.0), 0.22)
    # Soft dotted guide lines where the result texts are typed.
    for ly in (328, 458):
        for x in np.arange(70, 560, 22):
            v = c.region(x - 5, ly - 5, x + 5, ly + 5)
            v.paint(v.cover(v.sd_circle(x, ly, 2.6)), hex_colour("#c9d6ea"))
    return c


@picture("InputField", "Text input background (user name, password, age). 9-slice: 28 px each side.")
def input_field():
    c = Canvas(160, 96)
    sd = c.sd_round_rect(6, 6, 154, 90, 22)
    c.paint(c.cover(sd - 4), INK_SOFT)
    c.paint(c.cover(sd), WHITE)
    inset = c.cover(sd) * (1.0 - c.cover(c.sd_round_rect(6, 12, 154, 96, 22) + 1, feather=5))
    c.paint(inset, hex_colour("#3a4a7a"), 0.25)
    return c


def checkbox(on):
    c = Canvas(80, 80)
    sd = lambda dy: c.sd_round_rect(7, 7 + dy, 73, 67 + dy, 16)
    raised(c, sd, 5.0, 6.0, WHITE_FACE, gloss=0.0, sparkle=False)
    if on:
        icon_on_face(c, check_mark(c, 40, 37, 46), GREEN["face"], 3.5)
    return c


@picture("CheckboxOff", "Toggle box, unticked (privacy-policy acceptance).")
def checkbox_off():
    return checkbox(False)


@picture("CheckboxOn", "Toggle box, ticked with a green check.")
def checkbox_on():
    return checkbox(True)


@picture("DropdownArrow", "Downward chevron at the right end of a drop-down.")
def dropdown_arrow():
    c = Canvas(48, 48)
    sd = capsule_stroke(c, [(12, 18), (24, 30), (36, 18)], 8)
    c.paint(c.cover(sd), INK)
    return c


def badge(c, colours, icon, outline=5.0):
    w = c.width
    r = w / 2.0 - outline - 1.0
    cx = cy = w / 2.0
    raised(c, lambda dy: c.sd_circle(cx, cy + dy, r), outline, 0.0, colours, gloss=0.28, sparkle=False)
    icon(c, cx, cy, r)


@picture("AlertSuccess", "Picture of the alert's success group: green badge with a check.")
def alert_success():
    c = Canvas(128, 128)
    badge(c, GREEN, lambda c_, x, y, r: icon_on_face(c_, check_mark(c_, x, y + 2, r * 1.1), WHITE, 3.5))
    return c


def exclamation(c, x, y, r):
    bar = c.sd_segment(x, y - r * 0.48, x, y + r * 0.12) - r * 0.13
    dot = c.sd_circle(x, y + r * 0.45, r * 0.14)
    return np.minimum(bar, dot)


@picture("AlertError", "Picture of the alert's error group: coral badge with an exclamation mark.")
def alert_error():
    c = Canvas(128, 128)
    badge(c, CORAL, lambda c_, x, y, r: icon_on_face(c_, exclamation(c_, x, y, r), WHITE, 3.5))
    return c


def info_mark(c, x, y, r):
    bar = c.sd_segment(x, y - r * 0.05, x, y + r * 0.48) - r * 0.13
    dot = c.sd_circle(x, y - r * 0.42, r * 0.14)
    return np.minimum(bar, dot)


@picture("AlertInfo", "Picture of the alert's plain (None) group: blue badge with an i.")
def alert_info():
    c = Canvas(128, 128)
    badge(c, BLUE, lambda c_, x, y, r: icon_on_face(c_, info_mark(c_, x, y, r), WHITE, 3.5))
    return c


@picture("ProgressIcon", "Spinner of the alert's progress group; it turns about its centre and is drawn "
         "to turn anticlockwise on screen (mirror it if positive angles turn clockwise).")
def progress_icon():
    c = Canvas(128, 128)
    cx = cy = 64.0
    n = 10
    for i in range(n):
        a = -math.pi / 2 + i * 2 * math.pi / n
        k = i / (n - 1)
        r = 6.0 + 6.0 * k
        x, y = cx + 46 * math.cos(a), cy + 46 * math.sin(a)
        col = mix(hex_colour("#bfe0ff"), BLUE["lip"], k)
        c.paint(c.cover(c.sd_circle(x, y, r + 2.5)), INK, 0.25 + 0.75 * k)
        c.paint(c.cover(c.sd_circle(x, y, r)), col)
    c.mirror()
    return c


def sync_arrows(c, cx, cy, r, width):
    arcs = []
    heads = []
    for k in range(2):
        a0 = math.radians(-160 + 180 * k)
        a1 = math.radians(-40 + 180 * k)
        arcs.append(c.sd_arc(cx, cy, r, a0, a1) - width / 2)
        tip_a = a1 + 0.28
        tx, ty = cx + r * math.cos(tip_a), cy + r * math.sin(tip_a)
        bx, by = cx + r * math.cos(a1), cy + r * math.sin(a1)
        nx, ny = math.cos(a1), math.sin(a1)
        h = width * 1.25
        heads.append(c.sd_polygon([(bx + nx * h, by + ny * h), (tx, ty), (bx - nx * h, by - ny * h)]) - 1.5)
    d = arcs[0]
    for x in arcs[1:] + heads:
        d = np.minimum(d, x)
    return d


@picture("AccessIcon", "Platform client's busy indicator while it talks to the web service; it spins "
         "about its centre (100 degrees per second); its arrows point anticlockwise, like ProgressIcon.")
def access_icon():
    c = Canvas(96, 96)
    badge(c, WHITE_FACE, lambda c_, x, y, r: icon_on_face(c_, sync_arrows(c_, x, y, r * 0.55, r * 0.2),
                                                         MAGENTA["face"], 0.0, shadow=False))
    c.mirror()
    return c


@picture("Trophy", "Trophy cup for the trophies panel.")
def trophy():
    c = Canvas(160, 160)
    cx = 80.0
    outline = 6.0
    handles = np.minimum(c.sd_arc(cx - 38, 52, 21, math.radians(80), math.radians(280)),
                         c.sd_arc(cx + 38, 52, 21, math.radians(-100), math.radians(100))) - 3.5
    c.paint(c.cover(handles - 5), INK)
    c.paint(c.cover(handles), GOLD["face"])
    stem = lambda dy: c.sd_round_rect(cx - 11, 96 + dy, cx + 11, 124 + dy, 4)
    raised(c, stem, outline, 0, GOLD, gloss=0, sparkle=False)
    base = lambda dy: c.sd_round_rect(cx - 38, 118 + dy, cx + 38, 146 + dy, 9)
    raised(c, base, outline, 5, hex_colour_set("#c98a5a", "#8a5230", "#ffd2a8"), gloss=0.2, sparkle=False)

    def cup(dy):
        bowl = c.sd_polygon([(cx - 38, 22 + dy), (cx + 38, 22 + dy), (cx + 34, 66 + dy), (cx + 12, 96 + dy),
                             (cx - 12, 96 + dy), (cx - 34, 66 + dy)]) - 4
        return bowl
    raised(c, cup, outline, 5, GOLD, gloss=0.3)
    sparkle_star(c, cx + 2, 60, 16, WHITE, 0.95)
    return c


def hex_colour_set(face, lip, light):
    return {"face": hex_colour(face), "lip": hex_colour(lip), "light": hex_colour(light)}


# ---------------------------------------------------------------- play screen plates

def ring_plate(c, colours, plate_r_frac=0.70):
    w = c.width
    cx = w / 2.0
    outline, depth = 6.0, 8.0
    r = (w - 2 * outline - depth - 2.0) / 2.0
    cy = r + outline + 1.0
    raised(c, lambda dy: c.sd_circle(cx, cy + dy, r), outline, depth, colours, gloss=0.25, sparkle=False)
    pr = r * plate_r_frac
    plate = c.sd_circle(cx, cy, pr)
    c.paint(c.cover(plate - 5), INK)
    c.paint(c.cover(plate), c.vertical(WHITE, CREAM, cy - pr, cy + pr))
    inner = c.cover(plate) * (1.0 - c.cover(c.sd_circle(cx, cy + 7, pr - 1), feather=6))
    c.paint(inner, (0.1, 0.15, 0.3, 1.0), 0.16)
    return cx, cy, r


@picture("GoalBadge", "Round purple plate behind the goal number (INK, about 110 px, centred at (120, 116)).")
def goal_badge():
    c = Canvas(240, 240)
    ring_plate(c, PURPLE)
    return c


@picture("TotalBadge", "Round blue plate behind the running total (INK, about 80 px, centred at (90, 86)).")
def total_badge():
    c = Canvas(180, 180)
    ring_plate(c, BLUE)
    return c


def capsule_plate(c, colours, icon):
    w, h = c.width, c.height
    outline, depth, m = 6.0, 8.0, 7.0
    r = (h - 2 * m - depth) / 2
    raised(c, lambda dy: c.sd_round_rect(m, m + dy, w - m, h - m - depth + dy, r), outline, depth, colours,
           gloss=0.25, sparkle=False)
    px0 = m + 2 * r + 2
    plate = c.sd_round_rect(px0, m + 10, w - m - 10, h - m - depth - 10, r - 10)
    c.paint(c.cover(plate - 4), INK)
    c.paint(c.cover(plate), c.vertical(WHITE, CREAM, m, h - m))
    icx, icy = m + r + 2, m + r
    icon(c, icx, icy, r * 0.72)


def clock_icon(c, x, y, r):
    c.paint(c.cover(c.sd_circle(x, y, r + 4)), INK)
    c.paint(c.cover(c.sd_circle(x, y, r)), WHITE)
    for i in range(4):
        a = i * math.pi / 2
        c.paint(c.cover(c.sd_circle(x + 0.72 * r * math.cos(a), y + 0.72 * r * math.sin(a), 2.6)), INK_SOFT)
    hands = np.minimum(c.sd_segment(x, y, x, y - r * 0.6), c.sd_segment(x, y, x + r * 0.42, y + r * 0.1)) - 3.2
    c.paint(c.cover(hands), INK)
    c.paint(c.cover(c.sd_circle(x, y, 4.5)), CORAL["face"])


@picture("ClockBadge", "Capsule behind the level clock: clock icon on the left, text plate from x 104 to "
         "x 270 (INK, about 52 px).")
def clock_badge():
    c = Canvas(284, 112)
    capsule_plate(c, ORANGE, clock_icon)
    return c


def check_icon(c, x, y, r):
    c.paint(c.cover(c.sd_circle(x, y, r + 4)), INK)
    c.paint(c.cover(c.sd_circle(x, y, r)), WHITE)
    icon_on_face(c, check_mark(c, x, y + 1, r * 1.1), GREEN["face"], 0.0, shadow=False)


@picture("CountBadge", "Capsule behind the solved-puzzle count: check icon on the left, text plate from "
         "x 104 to x 230.")
def count_badge():
    c = Canvas(244, 112)
    capsule_plate(c, GREEN, check_icon)
    return c


# ---------------------------------------------------------------- logos

LETTER_COLOURS = [BLUE, ORANGE, GREEN, PURPLE, CORAL]


def game_logo(word):
    size = 250
    from PIL import ImageFont
    font = ImageFont.truetype(FONT, size)
    widths = [font.getlength(ch) for ch in word]
    track = 6.0
    total = sum(widths) + track * (len(word) - 1)
    w = int(total + 160)
    h = 330
    c = Canvas(w, h, scale=3)
    x = (w - total) / 2.0
    baseline = 250.0
    bounce = [0, -14, 6, -10, 4, -12]
    masks = []
    for i, ch in enumerate(word):
        cx = x + widths[i] / 2.0
        b = baseline + bounce[i % len(bounce)]
        masks.append((ch, cx, b, LETTER_COLOURS[i % len(LETTER_COLOURS)]))
        x += widths[i] + track
    # One white sticker behind all the letters, so they read as a single word on any background.
    sticker = None
    for ch, cx, b, col in masks:
        for dy in (0, 12):
            m = c.text_mask(ch, FONT, size, cx, b + dy, stroke=30, anchor="ms")
            sticker = m if sticker is None else np.maximum(sticker, m)
    c.shadow(sticker, 0, 10, 12, (0.05, 0.08, 0.25, 0.40))
    c.paint(sticker, WHITE)
    for ch, cx, b, col in masks:
        text_raised(c, ch, size, cx, b, col, outline=13, depth=12)
    # Sparkles around the word.
    sparkle_star(c, 40, 70, 22, GOLD["face"])
    sparkle_star(c, w - 46, 60, 18, BLUE["face"])
    sparkle_star(c, w - 70, h - 40, 14, CORAL["face"])
    return c


@picture("GameLogo", "Cover logo of the game reading \"Sumas\" (the Spanish logo).")
def game_logo_sumas():
    return game_logo("Sumas")


@picture("GameLogoEnglish", "Cover logo for English devices, reading \"Sums\"; same style as GameLogo.")
def game_logo_sums():
    return game_logo("Sums")


def platform_mark(c, x0, y0, size):
    """The platform's mark: a magenta rounded square with a white b and a twinkle."""
    sd = lambda dy: c.sd_round_rect(x0, y0 + dy, x0 + size, y0 + size - 0.06 * size + dy, size * 0.26)
    raised(c, sd, size * 0.04, size * 0.06, MAGENTA, gloss=0.3, sparkle=False)
    cx = x0 + size / 2
    m = c.text_mask("b", FONT, size * 0.9, cx - size * 0.02, y0 + size * 0.78, anchor="ms")
    c.paint(c.blur(c.shift(m, 0, 3), 2), (0.2, 0.0, 0.15, 0.4))
    c.paint(m, WHITE)
    sparkle_star(c, x0 + size * 0.78, y0 + size * 0.24, size * 0.13, hex_colour("#ffe14d"))


SPLASH_W, SPLASH_H = 520, 170


@picture("SplashLogo", "Platform logo of the splash (520x170): the mark in x 0..160, \"Bix\" in x 170..310 "
         "and \"App\" from x 318, so the wiper's left offsets 0, 170 and 311 uncover it piece by piece.")
def splash_logo():
    c = Canvas(SPLASH_W, SPLASH_H)
    platform_mark(c, 10, 12, 146)
    base = 124
    for text, x0, colour in (("Bix", 172, MAGENTA["face"]), ("App", 320, INK)):
        m = c.text_mask(text, FONT, 100, x0, base, anchor="ls")
        c.paint(c.blur(c.shift(m, 0, 4), 3), (0.1, 0.0, 0.2, 0.25))
        c.paint(m, colour)
    return c


@picture("SplashWiper", "Wiper of the splash: plain white (the splash background's centre colour); "
         "stretch it over SplashLogo and move its left edge.")
def splash_wiper():
    c = Canvas(16, 16, scale=1)
    c.paint(np.ones((16, 16), dtype=np.float32), WHITE)
    return c


@picture("PlatformLogo", "Compact platform logo for the cover's corner and the platform panels.")
def platform_logo():
    c = Canvas(360, 120)
    platform_mark(c, 8, 8, 100)
    m = c.text_mask("Bix", FONT, 64, 122, 86, anchor="ls")
    c.paint(m, MAGENTA["face"])
    m2 = c.text_mask("App", FONT, 64, 122 + 92, 86, anchor="ls")
    c.paint(m2, INK)
    return c


# ---------------------------------------------------------------- backgrounds

BG_W, BG_H = 1920, 1080


def hills(c, base, amp, freq, phase, colours, top_shade=True):
    """A band of rolling hills from a wavy top edge down to the bottom of the picture."""
    top = base + amp * np.sin(c.x * freq + phase) + amp * 0.45 * np.sin(c.x * freq * 2.3 + phase * 1.7)
    sd = top - c.y
    m = c.cover(sd)
    c.shadow(m, 0, -6, 10, (0.1, 0.3, 0.2, 0.18))
    c.paint(m, c.vertical(colours[0], colours[1], base - amp, c.height))
    if top_shade:
        rim = m * (1.0 - c.cover(sd + 9.0, feather=6))
        c.paint(rim, WHITE, 0.35)


def rainbow(c, cx, cy, r, band):
    """A soft rainbow arc of six bands, fading towards its feet."""
    cols = ["#ff6b6b", "#ffa94d", "#ffe066", "#69db7c", "#4dabf7", "#9775fa"]
    v = c.region(cx - r - band, cy - r - band, cx + r + band, cy)
    dist = np.hypot(v.x - cx, v.y - cy)
    fade = 1.0 - smooth(cy - r * 0.55, cy - r * 0.05, v.y)
    for i, col in enumerate(cols):
        rr = r - i * band
        m = v.cover(np.abs(dist - rr + band / 2) - band / 2)
        v.paint(m * fade, hex_colour(col), 0.45)


def sky(c, top, bottom):
    c.paint(np.ones(c.x.shape, dtype=np.float32), c.vertical(top, bottom, 0, c.height * 0.8))


def sun(c, cx, cy, r, rays=True):
    if rays:
        ang = np.arctan2(c.y - cy, c.x - cx)
        dist = np.hypot(c.x - cx, c.y - cy)
        ray = ((np.cos(ang * 14) > 0.55).astype(np.float32)) * np.clip(1.0 - dist / (r * 4.5), 0, 1)
        c.paint(ray * (dist > r).astype(np.float32), hex_colour("#fff6b0"), 0.45)
    glow = np.clip(1.0 - np.hypot(c.x - cx, c.y - cy) / (r * 2.2), 0, 1) ** 2
    c.paint(glow.astype(np.float32), hex_colour("#fff3a0"), 0.8)
    c.paint(c.cover(c.sd_circle(cx, cy, r)), c.radial(hex_colour("#fff7b0"), hex_colour("#ffc93c"), cx - r * 0.3,
                                                      cy - r * 0.3, r * 1.4))


def flowers(c, rng, n, y0, y1, colours):
    for i in range(n):
        x = rng.rand() * c.width
        y = y0 + rng.rand() * (y1 - y0)
        r = 6 + rng.rand() * 6
        col = colours[i % len(colours)]
        v = c.region(x - 3 * r, y - 3 * r, x + 3 * r, y + 3 * r)
        for k in range(5):
            a = k * 2 * math.pi / 5 + rng.rand()
            v.paint(v.cover(v.sd_circle(x + r * math.cos(a), y + r * math.sin(a), r * 0.7)), col, 0.95)
        v.paint(v.cover(v.sd_circle(x, y, r * 0.55)), hex_colour("#ffe14d"))


def floating_symbols(c, rng, symbols, n, area, colour, alpha, size_range):
    x0, y0, x1, y1 = area
    placed = []
    tries = 0
    while len(placed) < n and tries < 500:
        tries += 1
        x = x0 + rng.rand() * (x1 - x0)
        y = y0 + rng.rand() * (y1 - y0)
        s = size_range[0] + rng.rand() * (size_range[1] - size_range[0])
        if any(math.hypot(x - px, y - py) < (s + ps) * 0.75 for px, py, ps in placed):
            continue
        placed.append((x, y, s))
        sym = symbols[len(placed) % len(symbols)]
        v = c.region(x - s, y - s, x + s, y + s)
        v.paint(v.text_mask(sym, FONT, s, x, y), colour, alpha)


@picture("BackgroundLevelSelect", "Background of the level-select screen (1920x1080; scale to cover the "
         "screen, keep it centred): sunny sky, clouds, rolling hills.")
def background_level_select():
    c = Canvas(BG_W, BG_H, scale=2)
    sky(c, hex_colour("#6cc8ff"), hex_colour("#dff5ff"))
    sun(c, 250, 190, 95)
    rainbow(c, 1640, 900, 400, 20)
    rng = np.random.RandomState(11)
    floating_symbols(c, rng, ["+", "1", "2", "3", "=", "4", "5"], 9, (480, 60, 1800, 520), WHITE, 0.35, (60, 110))
    for cx, cy, s, o in ((620, 170, 120, 0.95), (1380, 120, 150, 1.0), (1700, 330, 100, 0.9), (980, 380, 80, 0.85),
                         (180, 470, 90, 0.85)):
        cloud(c, cx, cy, s, opacity=o)
    hills(c, 820, 40, 0.004, 0.5, (hex_colour("#a8ec8a"), hex_colour("#6fd26a")))
    hills(c, 900, 34, 0.0055, 2.1, (hex_colour("#7fdc6b"), hex_colour("#45b64f")))
    flowers(c, rng, 38, 930, 1060, [hex_colour("#ffffff"), hex_colour("#ff9fc6"), hex_colour("#ffd35c"),
                                    hex_colour("#b8a4ff")])
    return c


@picture("BackgroundPlay", "Background of the play screen (1920x1080): calm pale sky with faint numbers, "
         "low hills; quiet enough that the tiles stand out.")
def background_play():
    c = Canvas(BG_W, BG_H, scale=2)
    sky(c, hex_colour("#bfe6ff"), hex_colour("#f4fbff"))
    rng = np.random.RandomState(5)
    floating_symbols(c, rng, ["1", "+", "2", "=", "3", "4", "+", "5", "6", "7", "8", "9"], 22,
                     (40, 40, 1880, 860), hex_colour("#6fb3ea"), 0.13, (70, 150))
    for cx, cy, s in ((240, 150, 110), (1650, 210, 130), (1050, 90, 80)):
        cloud(c, cx, cy, s, opacity=0.8)
    hills(c, 960, 26, 0.003, 1.0, (hex_colour("#c8f2b4"), hex_colour("#a5e394")))
    hills(c, 1010, 20, 0.0047, 3.0, (hex_colour("#b2eb9d"), hex_colour("#8fd88a")))
    return c


@picture("BackgroundCover", "Background of the cover (1920x1080): sunburst over hills with confetti; it is "
         "faded from black by its tint colour.")
def background_cover():
    c = Canvas(BG_W, BG_H, scale=2)
    cx, cy = 960.0, 430.0
    ang = np.arctan2(c.y - cy, c.x - cx)
    t = (np.cos(ang * 16) > 0.0).astype(np.float32)
    base = c.radial(hex_colour("#8ad8ff"), hex_colour("#3fa9f5"), cx, cy, 1200)
    c.paint(np.ones(c.x.shape, dtype=np.float32), base)
    c.paint(t, hex_colour("#ffffff"), 0.14)
    glow = np.clip(1.0 - np.hypot(c.x - cx, c.y - cy) / 700, 0, 1) ** 1.6
    c.paint(glow.astype(np.float32), hex_colour("#f4fcff"), 0.85)
    rng = np.random.RandomState(3)
    cols = [GOLD["face"], CORAL["face"], GREEN["face"], PURPLE["light"], ORANGE["face"], WHITE]
    for i in range(70):
        x = rng.rand() * BG_W
        y = rng.rand() * 820
        if math.hypot(x - cx, y - cy) < 420:
            continue
        col = cols[i % len(cols)]
        if i % 4 == 0:
            sparkle_star(c, x, y, 10 + rng.rand() * 10, col, 0.95)
        elif i % 4 == 1:
            v = c.region(x - 16, y - 16, x + 16, y + 16)
            v.paint(v.cover(v.sd_circle(x, y, 6 + rng.rand() * 6)), col, 0.9)
        else:
            a = rng.rand() * math.pi
            dx, dy = 13 * math.cos(a), 13 * math.sin(a)
            v = c.region(x - 22, y - 22, x + 22, y + 22)
            v.paint(v.cover(v.sd_segment(x - dx, y - dy, x + dx, y + dy) - 5), col, 0.9)
    for x, y, s in ((200, 760, 130), (1730, 720, 150)):
        cloud(c, x, y, s, opacity=1.0)
    hills(c, 880, 45, 0.0035, 0.0, (hex_colour("#a8ec8a"), hex_colour("#6fd26a")))
    hills(c, 960, 36, 0.005, 2.4, (hex_colour("#7fdc6b"), hex_colour("#45b64f")))
    flowers(c, rng, 30, 990, 1070, [hex_colour("#ffffff"), hex_colour("#ff9fc6"), hex_colour("#ffd35c")])
    return c


@picture("SplashBackground", "Background of the platform splash (1920x1080): white centre, where the logo "
         "and its text stand (pure white behind the logo and its wiper), with soft magenta and violet light in the corners.")
def splash_background():
    c = Canvas(BG_W, BG_H, scale=1)
    c.paint(np.ones(c.x.shape, dtype=np.float32), WHITE)
    # The logo's box (and the plain white wiper over it: 520x170 logical at y 230, 1.5 picture
    # pixels each, plus the wiper's margin) stays pure white, so the wiper cannot be told from the
    # background; the corner light fades out over 140 px around it.
    out_x = np.maximum(np.maximum(552.0 - c.x, c.x - 1368.0), 0.0)
    out_y = np.maximum(np.maximum(333.0 - c.y, c.y - 612.0), 0.0)
    clear = np.clip(np.hypot(out_x, out_y) / 140.0, 0.0, 1.0)
    clear = clear * clear * (3.0 - 2.0 * clear)
    for cx, cy, r, col, a in ((0, 0, 900, hex_colour("#ffb3e6"), 0.75), (1920, 1080, 1000, hex_colour("#c7b3ff"), 0.75),
                              (1920, 0, 600, hex_colour("#ffd6f0"), 0.6), (0, 1080, 650, hex_colour("#e0d4ff"), 0.6)):
        d = np.clip(1.0 - np.hypot(c.x - cx, c.y - cy) / r, 0, 1) ** 1.8
        c.paint((d * clear).astype(np.float32), col, a)
    rng = np.random.RandomState(9)
    for i in range(28):
        x, y = rng.rand() * BG_W, rng.rand() * BG_H
        if abs(x - 960) < 520 and abs(y - 540) < 300:
            continue
        sparkle_star(c, x, y, 6 + rng.rand() * 9, (hex_colour("#ff8fd6"), hex_colour("#b59cff"))[i % 2], 0.8)
    return c
