"""Pictures of the play screen's cues for a young child: the two answers of the exit confirmation, the
mark of a tile that is on, the empty star of a result without a star, and the warning looks of the
total and the clock.

Registered into pictures.PICTURES by importing this module (make_assets.py does), with the same
painters and palette as the rest of the game's pictures.
"""

import numpy as np

from canvas import Canvas, hex_colour, star_points
from pictures import (capsule_plate, check_mark, clock_icon, icon_on_face, picture, ring_plate,
                      round_button)
from style import GREEN, INK, PURPLE, WHITE, WHITE_FACE

# A warm red for "hurry" and "too much": redder than the orange clock, so the change shows at once.
WARM_RED = {"light": hex_colour("#ffb199"), "face": hex_colour("#ff5a3c"), "lip": hex_colour("#c2321b")}


def play_triangle(c, cx, cy, size):
    """Distance field of a rounded play triangle pointing right, centred on its visual middle."""
    s = size
    pts = [(cx - 0.26 * s, cy - 0.40 * s), (cx + 0.42 * s, cy), (cx - 0.26 * s, cy + 0.40 * s)]
    return c.sd_polygon(pts) - 0.07 * s


def house(c, cx, cy, size):
    """Distance field of a little house: a pointed roof over a square body, with its door cut out."""
    s = size
    roof = c.sd_polygon([(cx - 0.46 * s, cy - 0.02 * s), (cx, cy - 0.44 * s), (cx + 0.46 * s, cy - 0.02 * s)])
    body = c.sd_round_rect(cx - 0.31 * s, cy - 0.10 * s, cx + 0.31 * s, cy + 0.38 * s, 0.04 * s)
    door = c.sd_round_rect(cx - 0.09 * s, cy + 0.08 * s, cx + 0.09 * s, cy + 0.40 * s, 0.06 * s)
    return np.maximum(np.minimum(roof - 0.04 * s, body), -door)


@picture("ButtonStay", "Big round green button with a play triangle: back to the game (exit confirmation).")
def button_stay():
    c = Canvas(160, 160)
    round_button(c, GREEN, play_triangle, WHITE, 4.0)
    return c


@picture("ButtonLeave", "Round white button with a purple house: leave the level for the level select "
         "(exit confirmation).")
def button_leave():
    c = Canvas(160, 160)
    round_button(c, WHITE_FACE, house, PURPLE["face"], 4.0)
    return c


@picture("TileOnMark", "Drawn over a number tile while it is on (160x160, the tile's own size): a white "
         "inner ring and a green tick badge in the top right corner, so that a chosen tile differs by "
         "shape and not by colour alone.")
def tile_on_mark():
    c = Canvas(160, 160)
    w = c.width
    margin, depth, r = 7.0, 10.0, 30.0
    face = c.sd_round_rect(margin, margin, w - margin, w - margin - depth, r)
    ring = c.cover(face + 5.0) * (1.0 - c.cover(face + 13.0))
    c.paint(ring, WHITE, 0.95)
    bx, by, br = w - 32.0, 30.0, 23.0
    c.paint(c.cover(c.sd_circle(bx, by, br + 4.0)), INK)
    c.paint(c.cover(c.sd_circle(bx, by, br)), c.vertical(GREEN["light"], GREEN["face"], by - br, by + br))
    icon_on_face(c, check_mark(c, bx, by + 1.0, br * 1.15), WHITE, 0.0, shadow=False)
    return c


@picture("StarEmpty", "Empty star outline on the results disc when the level earned no star (same size "
         "and place as the results star).")
def star_empty():
    c = Canvas(160, 160)
    cx, cy, outer = 80.0, 84.0, 70.0
    inner = outer * 0.52
    rounding = outer * 0.10
    sd = c.sd_polygon(star_points(cx, cy, outer - rounding, inner - rounding * 0.4)) - rounding
    outline = c.cover(sd) * (1.0 - c.cover(sd + 9.0))
    c.paint(outline, hex_colour("#b88a2e"), 0.75)
    # Faint dashes inside the outline say "a star goes here" without looking like a star earned.
    ang = np.arctan2(c.y - cy, c.x - cx)
    dashes = (np.sin(ang * 20.0) > 0.0).astype(np.float32)
    inside = c.cover(sd + 14.0) * (1.0 - c.cover(sd + 18.0))
    c.paint(inside * dashes, hex_colour("#b88a2e"), 0.35)
    return c


@picture("TotalBadgeOver", "Warm red plate behind the running total while it is above the goal (same "
         "size and plate as TotalBadge).")
def total_badge_over():
    c = Canvas(180, 180)
    ring_plate(c, WARM_RED)
    return c


@picture("ClockBadgeWarning", "Warm red capsule behind the level clock in its last seconds (same size and "
         "plate as ClockBadge).")
def clock_badge_warning():
    c = Canvas(284, 112)
    capsule_plate(c, WARM_RED, clock_icon)
    return c

