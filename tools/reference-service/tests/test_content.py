"""What the service publishes: catalogues, recommended games with their pictures, the version check
and app summaries."""

import struct
import unittest
import urllib.parse
import zlib

from tests.service_fixture import ServiceCase
from webservice import content, pictures


def decode_png(data):
    """(width, height, rows of RGB bytes) of an 8-bit RGB PNG without filters; fails on a bad file."""
    assert data[:8] == b"\x89PNG\r\n\x1a\n", data[:8]
    position, chunks = 8, {}
    while position < len(data):
        length, kind = struct.unpack(">I4s", data[position:position + 8])
        body = data[position + 8:position + 8 + length]
        (crc,) = struct.unpack(">I", data[position + 8 + length:position + 12 + length])
        assert crc == zlib.crc32(kind + body) & 0xFFFFFFFF, kind
        chunks.setdefault(kind, b"")
        chunks[kind] += body
        position += 12 + length
    assert b"IEND" in chunks
    width, height, depth, colour, _, _, _ = struct.unpack(">IIBBBBB", chunks[b"IHDR"])
    assert (depth, colour) == (8, 2)
    raw = zlib.decompress(chunks[b"IDAT"])
    stride = width * 3 + 1
    assert len(raw) == height * stride
    return width, height, [raw[y * stride + 1:(y + 1) * stride] for y in range(height)]


class CatalogueTest(ServiceCase):
    def test_terms_and_privacy_in_three_languages(self):
        cases = [("/catalog/terms", ["s", "m", "terms", "terms_en", "terms_fr"]),
                 ("/catalog/privacy", ["s", "m", "privacy", "privacy_en", "privacy_fr"])]
        for endpoint, members in cases:
            with self.subTest(endpoint):
                status, record = self.get(endpoint)
                self.assertEqual(status, 200)
                self.assertEqual(list(record), members)
                self.assertEqual((record["s"], record["m"]), (400, "SUCCESS_400"))
                texts = [record[member] for member in members[2:]]
                self.assertTrue(all(texts), texts)
                self.assertEqual(len(set(texts)), 3)

    def test_the_four_security_questions(self):
        status, record = self.get("/catalog/question")
        self.assertEqual(status, 200)
        self.assertEqual(list(record), ["s", "m", "cat_question"])
        self.assertEqual([(q["id"], q["status"]) for q in record["cat_question"]],
                         [("1", "1"), ("2", "1"), ("3", "1"), ("4", "1")])
        self.assertEqual(list(record["cat_question"][0]), ["id", "question", "status"])

    def test_an_unknown_catalogue_is_an_incomplete_address(self):
        status, record = self.get("/catalog/rules")
        self.assertEqual((status, record), (404, {"s": 401, "m": "ERROR_401"}))


class RecommendationsTest(ServiceCase):
    def recommendations(self, fields):
        record = self.answer("/game/recomendations", fields)
        self.assertEqual(list(record), ["s", "m", "list_recom"])
        return record

    def test_the_other_games_with_pictures_and_pages_that_the_service_serves(self):
        record = self.recommendations({"so": "android", "game_id": "0"})
        self.assertEqual(record["s"], 700)
        games = record["list_recom"]
        self.assertEqual([game["title"] for game in games],
                         [game["title"] for game in content.GAMES if game["id"] != 0])
        for game in games:
            with self.subTest(game["title"]):
                self.assertEqual(list(game), ["icon", "id", "imagename", "link_descarga", "mobile_icon",
                                              "title"])
                for address, size in ((game["imagename"], pictures.PICTURE_SIZE),
                                      (game["icon"], pictures.ICON_SIZE)):
                    parts = urllib.parse.urlsplit(address)
                    self.assertEqual(parts.netloc, "127.0.0.1:%d" % self.service.port)
                    # Pictures are fetched as plain addresses, without the app token.
                    status, headers, data = self.request("GET", parts.path, token=None)
                    self.assertEqual((status, headers["Content-Type"]), (200, "image/png"))
                    self.assertEqual(decode_png(data)[:2], (size, size))
                link = urllib.parse.urlsplit(game["link_descarga"])
                status, _, page = self.request("GET", link.path + "?" + link.query, token=None)
                self.assertEqual(status, 200)
                self.assertIn(game["title"].encode(), page)

    def test_the_requesting_game_is_left_out(self):
        games = self.recommendations({"so": "ios", "game_id": "101"})["list_recom"]
        self.assertNotIn("101", [game["id"] for game in games])
        self.assertIn("0", [game["id"] for game in games])

    def test_an_incomplete_request_answers_701(self):
        cases = [("no system", {"game_id": "0"}), ("no game id", {"so": "android"}),
                 ("an unknown system", {"so": "linux", "game_id": "0"}),
                 ("a game id that is not a number", {"so": "android", "game_id": "sumas"})]
        for name, fields in cases:
            with self.subTest(name):
                self.assertEqual(self.recommendations(fields),
                                 {"s": 701, "m": "ERROR_701", "list_recom": []})


class PictureTest(unittest.TestCase):
    def test_each_game_picture_shows_its_sign_in_white_on_its_colour(self):
        for game in content.GAMES:
            with self.subTest(game["slug"]):
                width, height, rows = decode_png(pictures.draw_game_picture(game, 64))
                corner = bytes(rows[0][0:3])
                self.assertEqual(corner, bytes(game["colour"]))
                # Every sign covers part of the picture's middle row.
                middle = rows[height // 2]
                pixels = {bytes(middle[i:i + 3]) for i in range(0, width * 3, 3)}
                self.assertIn(bytes(pictures.WHITE), pixels)


class VersionTest(ServiceCase):
    def check(self, version, system="android", game_id="0"):
        return self.answer("/game/validate_version", {"so": system, "game_id": game_id, "version": version})

    def test_without_a_published_version_start_up_goes_on(self):
        self.assertEqual(self.check("1.0.0"), {"s": 1, "m": "No hay version nueva"})

    def test_against_a_published_version(self):
        self.start_service(published_version="1.10.0")
        cases = [("an older version", "1.9.3", True), ("the same version", "1.10.0", False),
                 ("the same version with a zero more", "1.10.0.0", False),
                 ("a newer version", "2.0", False), ("an unreadable version", "uno", False)]
        for name, version, outdated in cases:
            with self.subTest(name):
                record = self.check(version)
                if not outdated:
                    self.assertEqual(record, {"s": 1, "m": "No hay version nueva"})
                    continue
                self.assertEqual(list(record), ["s", "m", "version"])
                self.assertEqual(len(record["version"]), 1)
                published = record["version"][0]
                self.assertEqual(list(published), ["appstore", "ios_version", "googleplay",
                                                   "android_version", "windows_store", "windows_version"])
                self.assertEqual(published["android_version"], "1.10.0")
                self.assertIn("so=android", published["googleplay"])
                self.assertIn("so=ios", published["appstore"])

    def test_the_published_version_holds_for_a_game_outside_the_catalogue(self):
        self.start_service(published_version="1.10.0")
        published = self.check("1.0.0", system="windows", game_id="5")["version"][0]
        self.assertEqual(published["windows_version"], "1.10.0")
        self.assertEqual(published["windows_store"], "http://127.0.0.1:%d/" % self.service.port)

    def test_an_incomplete_request_is_refused_without_versions(self):
        self.start_service(published_version="9.0")
        cases = [("no version", {"so": "android", "game_id": "0"}),
                 ("an unknown system", {"so": "linux", "game_id": "0", "version": "1.0"}),
                 ("no game id", {"so": "android", "version": "1.0"})]
        for name, fields in cases:
            with self.subTest(name):
                self.assertEqual(self.answer("/game/validate_version", fields),
                                 {"s": 0, "m": "MISSING_PARAMETERS"})


class AppSummaryTest(ServiceCase):
    def test_the_summary_of_a_platform_game(self):
        self.start_service(published_version="1.2.0")
        status, record = self.get("/appinfo/0/summary")
        self.assertEqual(status, 200)
        self.assertEqual(list(record), ["id", "slug", "title", "brief", "imagename", "appstore",
                                        "googleplay", "windows_store", "apk", "icon", "ios_version",
                                        "android_version", "windows_version"])
        self.assertEqual((record["id"], record["slug"], record["android_version"]), ("0", "sumas", "1.2.0"))
        self.assertTrue(record["imagename"].endswith("/images/sumas.png"))

    def test_an_unknown_app_is_not_found(self):
        for path in ("/appinfo/999/summary", "/appinfo/x/summary", "/appinfo/0/summary/more"):
            with self.subTest(path):
                self.assertEqual(self.get(path)[0], 404)


if __name__ == "__main__":
    unittest.main()
