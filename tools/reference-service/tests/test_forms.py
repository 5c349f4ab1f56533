"""Reading form bodies: the fast decoder must read every body as the standard decoder does."""

import unittest
import urllib.parse

from webservice import forms


class ParseFormTest(unittest.TestCase):
    def test_bodies_read_as_the_standard_decoder_reads_them(self):
        texts = ["niño 😀 a&b=c+d %", "=" * 5, "100% sure", "línea\nsiguiente\r\n", "", "'()*!~-._"]
        bodies = [urllib.parse.urlencode({"us": text, "ps": text[::-1]}) for text in texts] + [
            "a=%", "a=%4", "a=%4g", "a=%41%", "a=%%41", "a=%41%4", "a=b=c", "a", "a=&b=", "=x",
            "a+b=c+d", "a=%2B+%20", "&&a=1&&", "a=%E2%82%AC", "x=%3D%3d", "a=b%0Ac", "a=b c",
            "a=line\nbreak", "a=tab\tx", "a=_under_", "a=%2",
        ]
        for body in bodies:
            with self.subTest(body):
                expected = dict(urllib.parse.parse_qsl(body, keep_blank_values=True))
                self.assertEqual(forms.parse_form(body.encode("ascii")), expected)

    def test_a_megabyte_value_of_escapes(self):
        text = ('{"game_info":["{\\"llamado\\":3,\\"nivel\\":1}"],"date":"2026-12-24 09:00:00",'
                '"agent":"Linux 6.1 niño"}') * 20000
        body = urllib.parse.urlencode({"game_sessions": text}).encode("ascii")
        self.assertEqual(forms.parse_form(body), {"game_sessions": text})

    def test_malformed_bodies(self):
        cases = [("bytes outside ASCII", "us=ñ".encode("utf-8")),
                 ("escapes that are not UTF-8", b"us=%FF"),
                 ("a field named twice", b"us=a&ps=b&us=c"),
                 ("too many fields", b"&".join(b"f%d=1" % i for i in range(forms.MAX_FIELDS + 1)))]
        for name, body in cases:
            with self.subTest(name):
                with self.assertRaises(forms.MalformedForm):
                    forms.parse_form(body)


if __name__ == "__main__":
    unittest.main()
