"""Salted scrypt hashes of passwords and security answers, kept as one self-describing text.

A stored hash reads "scrypt$<n>$<r>$<p>$<salt>$<digest>" (salt and digest in URL-safe base64), so the
cost can grow later without making older hashes unreadable. Comparison is constant-time.
"""

import base64
import binascii
import hashlib
import hmac
import secrets
import threading
import unicodedata

SCHEME = "scrypt"
COST_N = 2 ** 14
BLOCK_SIZE_R = 8
PARALLELISM_P = 1
SALT_BYTES = 16
DIGEST_BYTES = 32
# Stored costs above these are refused rather than run: they would take the service's memory.
MAX_COST_N = 2 ** 20
MAX_BLOCK_SIZE_R = 16


def hash_secret(secret):
    """The stored form of secret (a text): a fresh random salt and its scrypt digest."""
    salt = secrets.token_bytes(SALT_BYTES)
    digest = _derive(secret, salt, COST_N, BLOCK_SIZE_R, PARALLELISM_P)
    return "$".join([SCHEME, str(COST_N), str(BLOCK_SIZE_R), str(PARALLELISM_P),
                     _encode(salt), _encode(digest)])


def verify_secret(secret, stored):
    """Whether secret is the text that stored was made from; an unreadable stored form never is."""
    parts = stored.split("$") if isinstance(stored, str) else []
    if len(parts) != 6 or parts[0] != SCHEME:
        return False
    try:
        n, r, p = int(parts[1]), int(parts[2]), int(parts[3])
        salt, expected = _decode(parts[4]), _decode(parts[5])
    except (ValueError, binascii.Error):
        return False
    if not (1 < n <= MAX_COST_N and 0 < r <= MAX_BLOCK_SIZE_R and p == 1 and expected):
        return False
    try:
        actual = _derive(secret, salt, n, r, p, len(expected))
    except ValueError:  # a cost that is not a power of two, for example
        return False
    return hmac.compare_digest(actual, expected)


def normalize_answer(answer):
    """A security answer as it is hashed and compared: same letters, any case, any outer spaces."""
    folded = unicodedata.normalize("NFC", answer).casefold()
    return " ".join(folded.split())


def _derive(secret, salt, n, r, p, length=DIGEST_BYTES):
    # The memory scrypt needs is 128 * n * r bytes; leave room above it.
    return hashlib.scrypt(secret.encode("utf-8", "surrogatepass"), salt=salt, n=n, r=r, p=p,
                          maxmem=256 * n * r + 1024 * 1024, dklen=length)


def _encode(raw):
    return base64.urlsafe_b64encode(raw).decode("ascii").rstrip("=")


def _decode(text):
    return base64.urlsafe_b64decode(text + "=" * (-len(text) % 4))


class Busy(Exception):
    """No hashing slot came free within the queue's time limit."""


class Pool:
    """Bounds how many scrypt computations run at once (each holds 16 MiB): about one per core.
    A request waits in line for a slot for at most queue_seconds, then fails as Busy, so that a
    crowd of log-ins takes neither the memory nor an unbounded time."""

    def __init__(self, size, queue_seconds):
        self.size = size
        self.slots = threading.BoundedSemaphore(size)
        self._queue_seconds = queue_seconds

    def run(self, function, *arguments):
        if not self.slots.acquire(timeout=self._queue_seconds):
            raise Busy()
        try:
            return function(*arguments)
        finally:
            self.slots.release()

    def hash_secret(self, secret):
        return self.run(hash_secret, secret)

    def verify_secret(self, secret, stored):
        return self.run(verify_secret, secret, stored)
