"""Texts of the client's own language sheets (assets/Languages/<CODE>_<SHEET>.xml).

The recovery panel shows the message of a refused first step as it comes, without looking it up,
so that answer carries the sheet's text for its key instead of the key. A sheet that is missing or
cannot be read leaves the key itself, which is what the panel would show of an unknown key anyway.
"""

import functools
import os
import xml.etree.ElementTree as ElementTree

LANGUAGES_DIR = os.path.join(os.path.dirname(os.path.dirname(os.path.dirname(os.path.dirname(
    os.path.abspath(__file__))))), "assets", "Languages")
_CODES = {"es": "ES", "en": "EN", "fr": "FR"}
# The sheets decode these once more after the XML reader, so a doubly escaped text comes out plain.
_SECOND_DECODING = [("&apos;", "'"), ("&quot;", '"'), ("&gt;", ">"), ("&lt;", "<"), ("&amp;", "&")]


def text(sheet, key, language):
    """The text of key in a sheet of a language ("es", "en" or "fr"), or key when there is none."""
    return _entries(sheet, _CODES.get(language, "ES")).get(key, key)


@functools.lru_cache(maxsize=None)
def _entries(sheet, code):
    path = os.path.join(LANGUAGES_DIR, "%s_%s.xml" % (code, sheet))
    try:
        root = ElementTree.parse(path).getroot()
    except (OSError, ElementTree.ParseError):
        return {}
    entries = {}
    for entry in root.iter("entry"):
        if not entry.attrib:
            continue
        value = (entry.text or "").strip()
        for escaped, plain in _SECOND_DECODING:
            value = value.replace(escaped, plain)
        entries[next(iter(entry.attrib.values()))] = value
    return entries
