"""Pictures of the platform's games, drawn when the service starts and served as PNG.

Each game gets a picture (the recommendation slot's image) and a small icon: its colour with a
white sign (plus, minus, circle or square) in the middle. The PNG writer needs only zlib and struct.
"""

import functools
import struct
import zlib

PICTURE_SIZE = 256
ICON_SIZE = 64
WHITE = (255, 255, 255)


def encode_png(width, height, rows):
    """PNG bytes of an 8-bit RGB picture; rows yields one bytes object of width * 3 per line."""
    raw = bytearray()
    for row in rows:
        if len(row) != width * 3:
            raise ValueError("a row of %d bytes in a picture %d pixels wide" % (len(row), width))
        raw.append(0)  # no filter
        raw.extend(row)
    if len(raw) != height * (width * 3 + 1):
        raise ValueError("%d rows in a picture %d pixels high" % (len(raw) // (width * 3 + 1), height))
    header = struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + _chunk(b"IHDR", header)
            + _chunk(b"IDAT", zlib.compress(bytes(raw), 9)) + _chunk(b"IEND", b""))


def draw_game_picture(game, size):
    """PNG bytes of a square picture of a catalogue game (see content.GAMES) size pixels wide."""
    return _draw(game["shape"], tuple(game["colour"]), size)


@functools.lru_cache(maxsize=None)
def _draw(shape, colour, size):
    # Drawn once per process: services started one after another (tests) share the pictures.
    inside = _SHAPES[shape]
    background = bytes(colour)
    white = bytes(WHITE)
    rows = []
    for y in range(size):
        v = (2.0 * y + 1.0) / size - 1.0
        row = bytearray()
        for x in range(size):
            u = (2.0 * x + 1.0) / size - 1.0
            row.extend(white if inside(u, v) else background)
        rows.append(bytes(row))
    return encode_png(size, size, rows)


def draw_all(games):
    """The pictures of every game: {"<slug>.png": bytes, "<slug>_icon.png": bytes}."""
    pictures = {}
    for game in games:
        pictures[game["slug"] + ".png"] = draw_game_picture(game, PICTURE_SIZE)
        pictures[game["slug"] + "_icon.png"] = draw_game_picture(game, ICON_SIZE)
    return pictures


def _chunk(kind, data):
    return (struct.pack(">I", len(data)) + kind + data
            + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF))


# Signs in coordinates from -1 to 1 across the picture.
_SHAPES = {
    "plus": lambda u, v: (abs(u) < 0.15 and abs(v) < 0.6) or (abs(v) < 0.15 and abs(u) < 0.6),
    "minus": lambda u, v: abs(v) < 0.15 and abs(u) < 0.6,
    "circle": lambda u, v: 0.3 < (u * u + v * v) ** 0.5 < 0.6,
    "square": lambda u, v: max(abs(u), abs(v)) < 0.55 and not max(abs(u), abs(v)) < 0.3,
}
