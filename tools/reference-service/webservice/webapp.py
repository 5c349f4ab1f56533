"""The built web app served beside the service, and cross-origin answers for pages hosted elsewhere.

With a web app folder, GET requests under its path (WEB_PATH, "/play/") answer its files,
so that the page and the service share one origin and the browser needs no cross-origin checks.
With allowed origins, answers to a request whose Origin is one of them carry the CORS headers, and a
preflight (OPTIONS) from one of them is answered with the methods and headers the client sends; any
other origin gets no CORS headers, so the browser keeps the answer from its page.
"""

import mimetypes
import os
from urllib.parse import unquote

WEB_PATH = "/play/"
_TYPES = {
    ".html": "text/html; charset=utf-8",
    ".js": "text/javascript; charset=utf-8",
    ".wasm": "application/wasm",
    ".data": "application/octet-stream",
    ".webmanifest": "application/manifest+json",
    ".png": "image/png",
    ".json": "application/json",
}
ALLOWED_METHODS = "GET, POST, OPTIONS"
PREFLIGHT_MAX_AGE = "600"


class WebApp:
    """The files of one folder under WEB_PATH; nothing outside the folder is ever answered."""

    def __init__(self, directory):
        self.directory = os.path.realpath(directory)

    def file_for(self, path):
        """The file that a request path names, or None when it is not one of the app's files."""
        if path == WEB_PATH.rstrip("/"):
            return None
        if not path.startswith(WEB_PATH):
            return None
        relative = unquote(path[len(WEB_PATH):]) or "index.html"
        if "\0" in relative or relative.startswith("/"):
            return None
        candidate = os.path.realpath(os.path.join(self.directory, relative))
        if os.path.commonpath([candidate, self.directory]) != self.directory:
            return None
        return candidate if os.path.isfile(candidate) else None

    @staticmethod
    def content_type(file):
        extension = os.path.splitext(file)[1].lower()
        return _TYPES.get(extension) or mimetypes.guess_type(file)[0] or "application/octet-stream"


class Cors:
    """The cross-origin policy: the exact origins ("scheme://host[:port]") whose pages may call."""

    def __init__(self, origins=()):
        self.origins = frozenset(origin.rstrip("/") for origin in origins)

    def allows(self, origin):
        return bool(origin) and origin in self.origins

    def headers(self, origin):
        """Headers for an answer to a request from origin; none when the origin is not allowed."""
        if not self.allows(origin):
            return []
        return [("Access-Control-Allow-Origin", origin), ("Vary", "Origin")]

    def preflight_headers(self, origin, requested_headers):
        """Headers answering a preflight, or None when the origin is not allowed."""
        if not self.allows(origin):
            return None
        headers = self.headers(origin) + [("Access-Control-Allow-Methods", ALLOWED_METHODS),
                                          ("Access-Control-Max-Age", PREFLIGHT_MAX_AGE)]
        if requested_headers:
            headers.append(("Access-Control-Allow-Headers", requested_headers))
        return headers
