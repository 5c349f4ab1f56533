"""Reading texts from the client's language sheets."""

import os
import tempfile
import unittest
from unittest import mock

from webservice import sheets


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


if __name__ == "__main__":
    unittest.main()
