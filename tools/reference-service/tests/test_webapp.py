"""The web app served at /play/ beside the service, and the cross-origin answers for pages hosted
on allowed origins."""

import os
import tempfile
import unittest

from tests.service_fixture import ServiceCase


class WebAppTest(ServiceCase):
    def setUp(self):
        self._app = tempfile.TemporaryDirectory()
        self.app_dir = self._app.name
        files = {"index.html": b"<!doctype html>page", "index.wasm": b"\0asm", "sub/index.js": b"js"}
        for name, body in files.items():
            os.makedirs(os.path.dirname(os.path.join(self.app_dir, name)), exist_ok=True)
            with open(os.path.join(self.app_dir, name), "wb") as handle:
                handle.write(body)
        # A file beside the app's folder that no request may reach.
        with open(os.path.join(os.path.dirname(self.app_dir), "secret-%s" % os.getpid()), "wb") as handle:
            handle.write(b"secret")
        self.service_options = {"web_dir": self.app_dir,
                                "allowed_origins": ["https://games.example"]}
        super().setUp()

    def tearDown(self):
        super().tearDown()
        os.remove(os.path.join(os.path.dirname(self.app_dir), "secret-%s" % os.getpid()))
        self._app.cleanup()

    def test_app_files_are_served_with_their_types(self):
        cases = [
            ("/play/", 200, "text/html; charset=utf-8", b"<!doctype html>page"),
            ("/play/index.html", 200, "text/html; charset=utf-8", b"<!doctype html>page"),
            ("/play/index.wasm", 200, "application/wasm", b"\0asm"),
            ("/play/sub/index.js", 200, "text/javascript; charset=utf-8", b"js"),
        ]
        for path, status, content_type, body in cases:
            with self.subTest(path=path):
                got_status, headers, got_body = self.request("GET", path, token=None)
                self.assertEqual((got_status, headers["Content-Type"], got_body), (status, content_type, body))
                self.assertEqual(headers["Cache-Control"], "no-cache")

    def test_nothing_outside_the_app_folder_is_served(self):
        secret = "secret-%s" % os.getpid()
        for path in ["/play/../" + secret, "/play/%2e%2e/" + secret, "/play/missing.js",
                     "/play/sub", "/play//etc/passwd", "/play/%00"]:
            with self.subTest(path=path):
                status, _, body = self.request("GET", path, token=None)
                self.assertEqual(status, 404)
                self.assertNotIn(b"secret", body)

    def test_the_bare_path_redirects_to_the_folder(self):
        status, headers, _ = self.request("GET", "/play", token=None)
        self.assertEqual((status, headers["Location"]), (301, "/play/"))

    def test_allowed_origins_get_cors_headers_and_their_preflight(self):
        status, headers, _ = self.request("OPTIONS", "/wsmobile/v1/user/session", token=None, headers={
            "Origin": "https://games.example", "Access-Control-Request-Method": "POST",
            "Access-Control-Request-Headers": "x-bixbixbix-app-token, content-type"})
        self.assertEqual(status, 204)
        self.assertEqual(headers["Access-Control-Allow-Origin"], "https://games.example")
        self.assertIn("POST", headers["Access-Control-Allow-Methods"])
        self.assertEqual(headers["Access-Control-Allow-Headers"], "x-bixbixbix-app-token, content-type")

        status, headers, _ = self.request("GET", "/", headers={"Origin": "https://games.example"})
        self.assertEqual(status, 200)
        self.assertEqual(headers["Access-Control-Allow-Origin"], "https://games.example")
        self.assertEqual(headers["Vary"], "Origin")

    def test_other_origins_get_no_cors_headers(self):
        for origin in ["https://evil.example", "https://games.example.evil", "null"]:
            with self.subTest(origin=origin):
                status, headers, _ = self.request("OPTIONS", "/wsmobile/v1/user/session", token=None,
                                                  headers={"Origin": origin,
                                                           "Access-Control-Request-Method": "POST"})
                self.assertEqual(status, 403)
                self.assertIsNone(headers["Access-Control-Allow-Origin"])
                status, headers, _ = self.request("GET", "/", headers={"Origin": origin})
                self.assertEqual(status, 200)
                self.assertIsNone(headers["Access-Control-Allow-Origin"])


class WithoutWebAppTest(ServiceCase):
    def test_no_app_path_and_no_cors_without_the_options(self):
        status, _, _ = self.request("GET", "/play/index.html", token=None)
        self.assertEqual(status, 404)
        status, headers, _ = self.request("GET", "/", headers={"Origin": "https://games.example"})
        self.assertIsNone(headers["Access-Control-Allow-Origin"])


if __name__ == "__main__":
    unittest.main()
