"""Pictures of the platform client's form and information panels: registration, password recovery,
terms and privacy, trophies, version update and game recommendations.

Importing this module registers its painters in pictures.PICTURES (make_assets.py imports it), so
they are written and listed with the rest. Everything follows the shared recipe of style.py: navy
outlines, a lip under raised shapes, gradient faces and a soft gloss.
"""

import math

import numpy as np

from canvas import Canvas, hex_colour
from pictures import (badge, capsule_stroke, check_mark, icon_on_face, picture, sparkle_star,
                      arrow_right)
from style import (BLUE, CORAL, CREAM, GOLD, GREEN, GREY, INK, INK_SOFT, MAGENTA, ORANGE, PURPLE, TEAL,
                   WHITE, WHITE_FACE, raised, smooth)


# ---------------------------------------------------------------- header badges

def key_shape(c, cx, cy, size):
    """Distance field of a chunky old key lying diagonally, bow at the upper left."""
    a = math.radians(45)
    ux, uy = math.cos(a), math.sin(a)
    bow = c.sd_circle(cx - 0.26 * size * ux, cy - 0.26 * size * uy, 0.24 * size)
    hole = c.sd_circle(cx - 0.26 * size * ux, cy - 0.26 * size * uy, 0.09 * size)
    bow = np.maximum(bow, -hole)
    sx, sy = cx - 0.05 * size * ux, cy - 0.05 * size * uy
    ex, ey = cx + 0.46 * size * ux, cy + 0.46 * size * uy
    shaft = c.sd_segment(sx, sy, ex, ey) - 0.075 * size
    # Two teeth standing off the shaft, square to it.
    nx, ny = -uy, ux
    teeth = None
    for t in (0.30, 0.42):
        tx, ty = cx + t * size * ux, cy + t * size * uy
        tooth = c.sd_segment(tx, ty, tx + 0.16 * size * nx, ty + 0.16 * size * ny) - 0.055 * size
        teeth = tooth if teeth is None else np.minimum(teeth, tooth)
    return np.minimum(np.minimum(bow, shaft), teeth)


@picture("KeyBadge", "Round purple badge with a golden key: the password-recovery panels' title "
         "picture (128x128, drawn left of the title).")
def key_badge():
    c = Canvas(128, 128)

    def key(c_, x, y, r):
        sd = key_shape(c_, x, y + 2, r * 1.25)
        c_.paint(c_.blur(c_.shift(c_.cover(sd - 3.5), 0, 3), 2.0), (0.0, 0.0, 0.15, 0.35))
        c_.paint(c_.cover(sd - 3.5), INK)
        c_.paint(c_.cover(sd), c_.vertical(GOLD["light"], GOLD["face"], y - r * 0.6, y + r * 0.6))
    badge(c, PURPLE, key)
    return c


def question_mark(c, x, y, r):
    """Distance field of a rounded question mark."""
    hook = c.sd_arc(x, y - r * 0.22, r * 0.30, math.radians(180), math.radians(90)) - r * 0.12
    drop = c.sd_segment(x, y + r * 0.08, x, y + r * 0.18) - r * 0.12
    dot = c.sd_circle(x, y + r * 0.52, r * 0.14)
    return np.minimum(np.minimum(hook, drop), dot)


@picture("QuestionBadge", "Round teal badge with a question mark: the secret-question step of the "
         "password recovery (128x128).")
def question_badge():
    c = Canvas(128, 128)
    badge(c, TEAL, lambda c_, x, y, r: icon_on_face(c_, question_mark(c_, x, y, r), WHITE, 3.5))
    return c


def page_lines(c, x0, y0, x1, y1, rows, colour):
    for i in range(rows):
        ly = y0 + i * (y1 - y0) / max(1, rows - 1)
        end = x1 if i % 3 != 2 else x0 + (x1 - x0) * 0.6
        c.paint(c.cover(c.sd_segment(x0, ly, end, ly) - 2.6), colour)


@picture("DocumentBadge", "Round blue badge with a page of text: the terms-of-use tab and title "
         "(128x128).")
def document_badge():
    c = Canvas(128, 128)

    def page(c_, x, y, r):
        sd = c_.sd_round_rect(x - r * 0.42, y - r * 0.56, x + r * 0.42, y + r * 0.56, r * 0.10)
        icon_on_face(c_, sd, WHITE, 3.5)
        page_lines(c_, x - r * 0.24, y - r * 0.30, x + r * 0.24, y + r * 0.32, 5, BLUE["face"])
    badge(c, BLUE, page)
    return c


def shield_shape(c, x, y, r):
    pts = [(x - r * 0.50, y - r * 0.50), (x, y - r * 0.66), (x + r * 0.50, y - r * 0.50),
           (x + r * 0.46, y + r * 0.06), (x, y + r * 0.62), (x - r * 0.46, y + r * 0.06)]
    return c.sd_polygon(pts) - r * 0.06


@picture("ShieldBadge", "Round green badge with a shield and a tick: the privacy-notice tab (128x128).")
def shield_badge():
    c = Canvas(128, 128)

    def shield(c_, x, y, r):
        icon_on_face(c_, shield_shape(c_, x, y, r), WHITE, 3.5)
        c_.paint(c_.cover(check_mark(c_, x, y - r * 0.02, r * 0.62)), GREEN["face"])
    badge(c, GREEN, shield)
    return c


def up_arrow(c, cx, cy, size):
    s = size
    pts = [(cx - 0.12 * s, cy + 0.40 * s), (cx - 0.12 * s, cy - 0.02 * s), (cx - 0.34 * s, cy - 0.02 * s),
           (cx, cy - 0.42 * s), (cx + 0.34 * s, cy - 0.02 * s), (cx + 0.12 * s, cy - 0.02 * s),
           (cx + 0.12 * s, cy + 0.40 * s)]
    return c.sd_polygon(pts) - 0.05 * s


@picture("UpdateBadge", "Round green badge with an upward arrow: a newer version of the game is ready "
         "(160x160, the version panel's title picture).")
def update_badge():
    c = Canvas(160, 160)
    badge(c, GREEN, lambda c_, x, y, r: icon_on_face(c_, up_arrow(c_, x, y + 2, r * 1.2), WHITE, 4.0),
          outline=6.0)
    sparkle_star(c, 132, 30, 14, GOLD["face"])
    sparkle_star(c, 26, 120, 10, GOLD["light"])
    return c


def down_arrow(c, cx, cy, size):
    s = size
    pts = [(cx - 0.12 * s, cy - 0.40 * s), (cx - 0.12 * s, cy + 0.02 * s), (cx - 0.34 * s, cy + 0.02 * s),
           (cx, cy + 0.42 * s), (cx + 0.34 * s, cy + 0.02 * s), (cx + 0.12 * s, cy + 0.02 * s),
           (cx + 0.12 * s, cy - 0.40 * s)]
    return c.sd_polygon(pts) - 0.05 * s


@picture("DownloadBadge", "Small round orange badge with a downward arrow, on the corner of the "
         "version panel's store button (72x72).")
def download_badge():
    c = Canvas(72, 72)
    badge(c, ORANGE, lambda c_, x, y, r: icon_on_face(c_, down_arrow(c_, x, y + 1, r * 1.2), WHITE, 3.0),
          outline=4.0)
    return c


def globe(c, x, y, r, colour):
    ring = np.abs(c.sd_circle(x, y, r)) - r * 0.11
    meridian = np.abs(c.sd_ellipse(x, y, r * 0.45, r)) - r * 0.09
    equator = c.sd_segment(x - r, y, x + r, y) - r * 0.09
    upper = c.sd_segment(x - r * 0.86, y - r * 0.45, x + r * 0.86, y - r * 0.45) - r * 0.08
    lower = c.sd_segment(x - r * 0.86, y + r * 0.45, x + r * 0.86, y + r * 0.45) - r * 0.08
    inside = c.sd_circle(x, y, r)
    lines = np.maximum(np.minimum(np.minimum(meridian, equator), np.minimum(upper, lower)), inside)
    c.paint(c.cover(np.minimum(ring, lines)), colour)


@picture("WebLinkIcon", "Globe for the buttons that open a full document on the web (64x64, white on a "
         "button).")
def web_link_icon():
    c = Canvas(64, 64)
    globe(c, 32, 32, 24, WHITE)
    return c


# ---------------------------------------------------------------- tabs and scroll bars

def tab(colours, raised_tab):
    c = Canvas(240, 96)
    outline, m = 5.0, 6.0
    depth = 8.0 if raised_tab else 4.0
    top = m if raised_tab else m + 6
    r = 30.0
    raised(c, lambda dy: c.sd_round_rect(m, top + dy, 240 - m, 96 - m - depth + dy, r), outline, depth,
           colours, gloss=0.28 if raised_tab else 0.0, sparkle=False, shade=0.2)
    return c


@picture("TabActive", "Tab of the shown document (terms or privacy): blue, raised. 9-slice: 40 px left "
         "and right, 32 px top and bottom. Label in white.")
def tab_active():
    return tab(BLUE, True)


@picture("TabIdle", "Tab of the document not shown: pale grey-blue, lower. Same 9-slice as TabActive. "
         "Label in INK.")
def tab_idle():
    return tab(WHITE_FACE, False)


@picture("ScrollTrack", "Rounded track of a scroll bar (24x96). 9-slice: 12 px top and bottom.")
def scroll_track():
    c = Canvas(24, 96)
    sd = c.sd_round_rect(2, 2, 22, 94, 10)
    c.paint(c.cover(sd), hex_colour("#1d2b53", 0.14))
    return c


@picture("ScrollHandle", "Rounded handle of a scroll bar (24x96), blue with a navy outline. 9-slice: "
         "12 px top and bottom.")
def scroll_handle():
    c = Canvas(24, 96)
    sd = c.sd_round_rect(3, 3, 21, 93, 9)
    c.paint(c.cover(sd - 2.5), INK)
    c.paint(c.cover(sd), c.linear(BLUE["light"], BLUE["face"], 3, 0, 21, 0))
    return c


# ---------------------------------------------------------------- trophies

@picture("TrophyRays", "Golden sunburst that shines behind the trophy on the trophies panel (360x360); "
         "centre it on the trophy.")
def trophy_rays():
    c = Canvas(360, 360, scale=2)
    cx = cy = 180.0
    ang = np.arctan2(c.y - cy, c.x - cx)
    dist = np.hypot(c.x - cx, c.y - cy)
    rays = (np.cos(ang * 12) > 0.35).astype(np.float32)
    fade = 1.0 - smooth(40.0, 178.0, dist)
    c.paint(c.blur(rays, 1.5) * fade, GOLD["light"], 0.75)
    glow = 1.0 - smooth(0.0, 130.0, dist)
    c.paint(glow, GOLD["glow"], 0.55)
    rng = np.random.RandomState(11)
    for _ in range(9):
        a = rng.rand() * 2 * math.pi
        d = 90 + rng.rand() * 70
        sparkle_star(c, cx + d * math.cos(a), cy + d * math.sin(a), 6 + rng.rand() * 8, WHITE, 0.9)
    return c


@picture("TrophyCountPlate", "Gold capsule with a cream plate for the trophy count (240x112); the number "
         "goes centred on the plate, INK, about 60 px.")
def trophy_count_plate():
    c = Canvas(240, 112)
    outline, depth, m = 6.0, 8.0, 7.0
    r = (112 - 2 * m - depth) / 2
    raised(c, lambda dy: c.sd_round_rect(m, m + dy, 240 - m, 112 - m - depth + dy, r), outline, depth, GOLD,
           gloss=0.25, sparkle=False)
    plate = c.sd_round_rect(m + 12, m + 10, 240 - m - 12, 112 - m - depth - 10, r - 10)
    c.paint(c.cover(plate - 4), INK)
    c.paint(c.cover(plate), c.vertical(WHITE, CREAM, m, 112 - m))
    return c


# ---------------------------------------------------------------- game icon and recommendations

def tile(c, x, y, s, colours, digit):
    raised(c, lambda dy: c.sd_round_rect(x, y + dy, x + s, y + s + dy, s * 0.22), 5.0, 6.0, colours,
           gloss=0.3, sparkle=False)
    from pictures import FONT
    m = c.text_mask(digit, FONT, s * 0.72, x + s / 2, y + s * 0.50, anchor="mm")
    c.paint(m, INK)


@picture("GameIcon", "The game's own icon (256x256): a sunny rounded square with two number tiles and a "
         "plus; shown on the version panel's store button.")
def game_icon():
    c = Canvas(256, 256, scale=3)
    sd = lambda dy: c.sd_round_rect(10, 10 + dy, 246, 238 + dy, 56)
    raised(c, sd, 7.0, 8.0, {"light": hex_colour("#bfe6ff"), "face": hex_colour("#6fc3ff"),
                             "lip": BLUE["lip"]}, gloss=0.25, sparkle=False, shade=0.2)
    hills = c.sd_circle(128, 420, 240)
    c.paint(c.cover(np.maximum(hills, c.sd_round_rect(10, 10, 246, 238, 56))), GREEN["face"])
    tile(c, 26, 74, 78, ORANGE, "2")
    tile(c, 152, 74, 78, BLUE, "3")
    plus = np.minimum(c.sd_segment(128, 98, 128, 128), c.sd_segment(113, 113, 143, 113)) - 6
    c.paint(c.cover(plus - 3), INK)
    c.paint(c.cover(plus), WHITE)
    sparkle_star(c, 206, 44, 14, WHITE)
    return c


@picture("StoreButtonFrame", "Raised white frame behind the game's icon on the version panel's store "
         "button (240x240); the icon fills the window from (28, 24) to (212, 208).")
def store_button_frame():
    c = Canvas(240, 240)
    sd = lambda dy: c.sd_round_rect(8, 8 + dy, 232, 224 + dy, 52)
    raised(c, sd, 6.0, 10.0, WHITE_FACE, gloss=0.0, sparkle=False, shade=0.15)
    return c


@picture("RecommendationSlot", "Card of one recommended game (280x300): the game's picture fills the "
         "window from (24, 20) to (256, 194), the title goes below it, INK, centred, in y 204..276.")
def recommendation_slot():
    c = Canvas(280, 300)
    sd = lambda dy: c.sd_round_rect(10, 8 + dy, 270, 282 + dy, 34)
    c.shadow(c.cover(sd(8)), 0, 4, 6, (0.07, 0.10, 0.25, 0.25))
    raised(c, sd, 6.0, 8.0, {"light": WHITE, "face": CREAM, "lip": hex_colour("#c9d6ea")}, gloss=0.0,
           sparkle=False, shade=0.0)
    well = c.sd_round_rect(22, 18, 258, 196, 20)
    c.paint(c.cover(well - 4), INK_SOFT)
    c.paint(c.cover(well), hex_colour("#e6eef9"))
    return c


@picture("RecommendationPlaceholder", "Picture shown in a recommendation slot until the game's own "
         "picture has arrived (232x174): a game pad over soft blue.")
def recommendation_placeholder():
    c = Canvas(232, 174)
    c.paint(c.cover(c.sd_round_rect(0, 0, 232, 174, 18)),
            c.vertical(hex_colour("#cfe8ff"), hex_colour("#a9d2ff"), 0, 174))
    cx, cy = 116.0, 90.0
    pad = lambda dy: np.minimum(
        c.sd_round_rect(cx - 62, cy - 30 + dy, cx + 62, cy + 26 + dy, 26),
        np.minimum(c.sd_circle(cx - 44, cy + 16 + dy, 26), c.sd_circle(cx + 44, cy + 16 + dy, 26)))
    raised(c, pad, 5.0, 6.0, PURPLE, gloss=0.3, sparkle=False)
    cross = np.minimum(c.sd_segment(cx - 56, cy - 2, cx - 28, cy - 2), c.sd_segment(cx - 42, cy - 16, cx - 42, cy + 12))
    c.paint(c.cover(cross - 5.5), WHITE)
    for (dx, dy, col) in ((34, -10, GOLD["face"]), (50, 4, CORAL["face"]), (18, 4, GREEN["face"]),
                          (34, 18, BLUE["face"])):
        c.paint(c.cover(c.sd_circle(cx + dx, cy + dy, 7.5)), INK)
        c.paint(c.cover(c.sd_circle(cx + dx, cy + dy, 5.5)), col)
    sparkle_star(c, 196, 34, 12, WHITE)
    sparkle_star(c, 36, 40, 8, WHITE, 0.8)
    return c


# ---------------------------------------------------------------- form pictures

@picture("AgeBadge", "Small round orange badge with a birthday cake, beside the registration form's "
         "age field (96x96).")
def age_badge():
    c = Canvas(96, 96)

    def cake(c_, x, y, r):
        body = c_.sd_round_rect(x - r * 0.55, y - r * 0.05, x + r * 0.55, y + r * 0.55, r * 0.12)
        icon_on_face(c_, body, WHITE, 3.0)
        c_.paint(c_.cover(c_.sd_segment(x - r * 0.50, y + r * 0.18, x + r * 0.50, y + r * 0.18) - r * 0.06),
                 CORAL["face"])
        candle = c_.sd_segment(x, y - r * 0.10, x, y - r * 0.40) - r * 0.07
        c_.paint(c_.cover(candle - 2.5), INK)
        c_.paint(c_.cover(candle), BLUE["light"])
        flame = c_.sd_ellipse(x, y - r * 0.58, r * 0.11, r * 0.17)
        c_.paint(c_.cover(flame), GOLD["face"])
    badge(c, ORANGE, cake, outline=4.0)
    return c


@picture("ArrowBack", "Round white button with a left arrow: back to the panel before (112x112).")
def arrow_back():
    c = Canvas(112, 112)
    w = c.width
    cx = w / 2.0
    outline = w * 0.04
    depth = w * 0.05
    r = (w - 2 * outline - depth - 2.0) / 2.0
    cy = r + outline + 1.0
    raised(c, lambda dy: c.sd_circle(cx, cy + dy, r), outline, depth, WHITE_FACE, gloss=0.30, sparkle=False)
    icon_on_face(c, arrow_right(c, cx, cy + w * 0.01, r * 1.05), BLUE["face"], 0.0)
    c.mirror()
    return c
