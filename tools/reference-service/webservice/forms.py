"""Reading requests: the form body, decimal numbers in form fields, and what a handler receives.

A form body is application/x-www-form-urlencoded UTF-8, so ASCII on the wire. A body with other
bytes, escapes that are not UTF-8, a field named twice or more than 1000 fields is malformed: the
endpoint answers with its failure code.
"""

import binascii
import collections
from urllib.parse import unquote_to_bytes

INT32 = range(-2 ** 31, 2 ** 31)
MAX_FIELDS = 1000
# Bytes that may stand unescaped in a form value, and "%" and "+".
_FORM_ALPHABET = (b"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789"
                  b"*-._~!'()%+")

# What an endpoint's operation receives: the form fields (a dict of texts), the language of the
# texts it returns ("es", "en" or "fr"), the service's own origin (for addresses of its pictures)
# and the client's address (for the limits on failed attempts).
Request = collections.namedtuple("Request", "fields language origin address", defaults=("",))


class MalformedForm(Exception):
    """The body cannot be read as a form."""


def parse_form(body):
    """The fields of a form body (bytes) as a dict of texts."""
    if not body.isascii():
        raise MalformedForm("bytes outside ASCII")
    parts = [part for part in body.split(b"&") if part]
    if len(parts) > MAX_FIELDS:
        raise MalformedForm("too many fields")
    fields = {}
    for part in parts:
        name, _, value = part.partition(b"=")
        try:
            name, value = _unquote_plus(name).decode("utf-8"), _unquote_plus(value).decode("utf-8")
        except UnicodeDecodeError:
            raise MalformedForm("escapes that are not UTF-8") from None
        if name in fields:
            raise MalformedForm("a field named twice")
        fields[name] = value
    return fields


def _unquote_plus(value):
    # Percent escapes and "+" decoded, as urllib.parse.unquote_plus does, but in C for the common
    # case: a report's field holds megabytes of escapes, which the pure-Python decoder takes
    # seconds over. Quoted-printable decoding is percent decoding with "=" for "%"; it is used only
    # when every byte is of the form alphabet (no "=", no white space) and every escape is whole,
    # which the length of the result proves: each escape shortens the text by exactly two bytes.
    if not value.translate(None, _FORM_ALPHABET):
        quoted = value.replace(b"+", b"%20").replace(b"%", b"=")
        decoded = binascii.a2b_qp(quoted)
        if len(decoded) == len(quoted) - 2 * quoted.count(b"="):
            return decoded
    return unquote_to_bytes(value.replace(b"+", b" "))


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
