"""Reading texts from the client's language sheets."""

import glob
import os
import tempfile
import unittest
from unittest import mock

from webservice import server, sheets


class SheetTextTest(unittest.TestCase):
    def setUp(self):
        self._folder = tempfile.TemporaryDirectory()
        self.addCleanup(self._folder.cleanup)
        patcher = mock.patch.object(sheets, "LANGUAGES_DIR", self._folder.name)
        patcher.start()
        self.addCleanup(patcher.stop)
        sheets._entries.cache_clear()
        self.addCleanup(sheets._entries.cache_clear)

    def write(self, name, text):
        with open(os.path.join(self._folder.name, name), "w", encoding="utf-8") as file:
            file.write(text)

    def test_texts_and_what_stands_in_for_them(self):
        self.write("EN_PANEL.xml", '<?xml version="1.0" encoding="utf-8"?>\n<sheet language="EN">'
                   '<entry name="A">  Cats &amp;amp; dogs  </entry><group><entry key="B">Nested</entry>'
                   '</group><entry name="A2">First</entry><entry name="A2">Second</entry></sheet>')
        self.write("FR_PANEL.xml", "<sheet><entry name='A'>unclosed</sheet>")
        cases = [("a text escaped twice", "A", "en", "Cats & dogs"),
                 ("an entry at any depth, by its first attribute", "B", "en", "Nested"),
                 ("a later entry of the same key", "A2", "en", "Second"),
                 ("a key the sheet lacks", "C", "en", "C"),
                 ("a sheet that is not well-formed", "A", "fr", "A"),
                 ("a missing sheet", "A", "es", "A")]
        for name, key, language, expected in cases:
            with self.subTest(name):
                self.assertEqual(sheets.text("PANEL", key, language), expected)


class ShippedSheetsTest(unittest.TestCase):
    # The sheet whose panel shows each endpoint's answers.
    PANELS = {"/user/session": "LOGIN_PANEL", "/user/delete": "DELETE_USER_PANEL",
              "/user/register": "REGISTER_PANEL", "/user/recover/end": "PASSWORD_RESET_PANEL",
              "/user/reset": "PASSWORD_RESET_PANEL"}

    def test_every_language_of_a_panel_has_the_keys_of_its_endpoints_failures_and_faults(self):
        routes = server._routes(mock.Mock(), mock.Mock())
        for endpoint, sheet in self.PANELS.items():
            route = routes[server.BASE_PATH + endpoint]
            files = glob.glob(os.path.join(sheets.LANGUAGES_DIR, "*_%s.xml" % sheet))
            self.assertEqual(len(files), 4, sheet)
            for record in (route.failure("es"), route.fault("es")):
                for path in files:
                    code = os.path.basename(path)[:-len("_%s.xml" % sheet)]
                    with self.subTest(endpoint=endpoint, key=record["m"], language=code):
                        self.assertIn(record["m"], sheets._entries(sheet, code))

    def test_the_recovery_first_step_carries_a_text_of_the_sheet_for_its_failures_and_faults(self):
        route = server._routes(mock.Mock(), mock.Mock())[server.BASE_PATH + "/user/recover/begin"]
        for language in ("es", "en", "fr"):
            for record in (route.failure(language), route.fault(language)):
                with self.subTest(language=language, code=record["s"]):
                    self.assertNotIn("ERROR_", record["m"])


if __name__ == "__main__":
    unittest.main()
