"""Reading requests: the form body, decimal numbers in form fields, and what a handler receives.

A form body is application/x-www-form-urlencoded UTF-8. A body that is not valid UTF-8 once decoded,
or that names a field twice, is malformed: the endpoint answers with its failure code.
"""

import collections
from urllib.parse import parse_qsl

INT32 = range(-2 ** 31, 2 ** 31)

# What an endpoint's operation receives: the form fields (a dict of texts), the language of the
# texts it returns ("es", "en" or "fr") and the service's own origin (for addresses of its pictures).
Request = collections.namedtuple("Request", "fields language origin")


class MalformedForm(Exception):
    """The body cannot be read as a form."""


def parse_form(body):
    """The fields of a form body (bytes) as a dict of texts."""
    try:
        text = body.decode("ascii")
        pairs = parse_qsl(text, keep_blank_values=True, strict_parsing=False,
                          encoding="utf-8", errors="strict", max_num_fields=1000)
    except (UnicodeDecodeError, ValueError) as error:
        raise MalformedForm(type(error).__name__) from None
    fields = {}
    for name, value in pairs:
        if name in fields:
            raise MalformedForm("a field named twice")
        fields[name] = value
    return fields


def integer(text):
    """A decimal int32 written in ASCII digits with an optional sign (outer spaces allowed), or None."""
    if not isinstance(text, str):
        return None
    text = text.strip()
    digits = text[1:] if text[:1] in ("+", "-") else text
    if not digits.isascii() or not digits.isdigit() or len(digits) > 10:
        return None
    value = int(text)
    return value if value in INT32 else None
