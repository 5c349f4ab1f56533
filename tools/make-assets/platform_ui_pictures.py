"""Pictures of the platform client's log-in, active-session and account-deletion panels.

Importing this module registers its painters in pictures.PICTURES (make_assets.py imports it), so
they are written and listed with the rest. They follow the shared recipe of style.py and the round
title badges of the other platform panels: navy outline, a lip under the raised face, a soft gloss.
"""

import numpy as np

from canvas import Canvas
from pictures import badge, icon_on_face, picture
from style import BLUE, CORAL, GREEN, INK, WHITE


def person(c, x, y, r):
    """Distance field of a friendly head and shoulders, centred on (x, y)."""
    head = c.sd_circle(x, y - r * 0.22, r * 0.27)
    shoulders = c.sd_round_rect(x - r * 0.50, y + r * 0.16, x + r * 0.50, y + r * 0.80, r * 0.34)
    # The shoulders stop inside the badge's face, as a bust does.
    return np.minimum(head, np.maximum(shoulders, c.sd_circle(x, y, r * 0.80)))


def smile(c, x, y, r):
    """Distance field of the eyes and smile drawn on the head."""
    left = c.sd_circle(x - r * 0.10, y - r * 0.26, r * 0.045)
    right = c.sd_circle(x + r * 0.10, y - r * 0.26, r * 0.045)
    mouth = c.sd_arc(x, y - r * 0.21, r * 0.11, np.radians(20), np.radians(160)) - r * 0.025
    return np.minimum(np.minimum(left, right), mouth)


def person_icon(c, x, y, r):
    icon_on_face(c, person(c, x, y + 2, r), WHITE, 3.5)
    c.paint(c.cover(smile(c, x, y + 2, r)), INK)


@picture("PlayerBadge", "Round blue badge with a smiling child: the log-in panel's title picture "
         "(128x128, drawn left of the heading).")
def player_badge():
    c = Canvas(128, 128)
    badge(c, BLUE, person_icon)
    return c


@picture("PlayerBadgeGreen", "Round green badge with a smiling child: the signed-in account offered "
         "by the active-session panel (128x128).")
def player_badge_green():
    c = Canvas(128, 128)
    badge(c, GREEN, person_icon)
    return c


def bin_shape(c, x, y, r):
    """Distance field of a rubbish bin with its lid and handle."""
    body = c.sd_polygon([(x - r * 0.36, y - r * 0.18), (x + r * 0.36, y - r * 0.18),
                         (x + r * 0.28, y + r * 0.58), (x - r * 0.28, y + r * 0.58)]) - r * 0.05
    lid = c.sd_round_rect(x - r * 0.48, y - r * 0.40, x + r * 0.48, y - r * 0.26, r * 0.06)
    handle = c.sd_round_rect(x - r * 0.14, y - r * 0.54, x + r * 0.14, y - r * 0.36, r * 0.06)
    return np.minimum(np.minimum(body, lid), handle)


def bin_grooves(c, x, y, r):
    grooves = None
    for dx in (-0.15, 0.0, 0.15):
        g = c.sd_segment(x + dx * r, y - r * 0.04, x + dx * r * 0.85, y + r * 0.44) - r * 0.035
        grooves = g if grooves is None else np.minimum(grooves, g)
    return grooves


@picture("TrashBadge", "Round coral badge with a bin: the account-deletion panel and its confirmation "
         "(128x128, drawn left of the heading).")
def trash_badge():
    c = Canvas(128, 128)

    def icon(c_, x, y, r):
        icon_on_face(c_, bin_shape(c_, x, y + 2, r), WHITE, 3.5)
        c_.paint(c_.cover(bin_grooves(c_, x, y + 2, r)), CORAL["face"])
    badge(c, CORAL, icon)
    return c
