"""The command line: the port on the first line of standard output, the options, blocking an
account, and a clean stop on SIGTERM and SIGINT."""

import http.client
import json
import os
import signal
import socket
import subprocess
import sys
import tempfile
import unittest
import urllib.parse

from webservice.server import BASE_PATH, DEVELOPMENT_TOKEN

SCRIPT = os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))), "reference_service.py")


class RunningService:
    """reference_service.py in a process of its own, on a free port."""

    def __init__(self, *arguments):
        self.process = subprocess.Popen(
            [sys.executable, SCRIPT, "--port", "0"] + list(arguments),
            stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True,
            env=dict(os.environ, PYTHONDONTWRITEBYTECODE="1"))
        self.first_line = self.process.stdout.readline()
        if not self.first_line:
            self.process.wait(timeout=60)
            raise AssertionError("the service did not start: " + self.process.stderr.read())
        self.port = int(self.first_line)

    def request(self, method, path, fields=None, token=DEVELOPMENT_TOKEN):
        connection = http.client.HTTPConnection("127.0.0.1", self.port, timeout=30)
        try:
            headers = {"X-bixbixbix-app-token": token} if token else {}
            body = None
            if fields is not None:
                body = urllib.parse.urlencode(fields)
                headers["Content-Type"] = "application/x-www-form-urlencoded"
            connection.request(method, path, body, headers)
            response = connection.getresponse()
            return response.status, response.read()
        finally:
            connection.close()

    def stop(self, signum=signal.SIGTERM):
        """Sends the signal; (exit status, rest of standard output, standard error)."""
        self.process.send_signal(signum)
        output, errors = self.process.communicate(timeout=60)
        return self.process.returncode, output, errors


class CommandLineTest(unittest.TestCase):
    def setUp(self):
        self._data = tempfile.TemporaryDirectory()
        self.data_dir = self._data.name

    def tearDown(self):
        self._data.cleanup()

    def start(self, *arguments):
        service = RunningService("--data", self.data_dir, *arguments)
        self.addCleanup(lambda: service.process.poll() is None and service.stop(signal.SIGKILL))
        return service

    def test_the_first_line_is_the_port_and_a_signal_stops_cleanly(self):
        for signum in (signal.SIGTERM, signal.SIGINT):
            with self.subTest(signal.Signals(signum).name):
                service = self.start()
                self.assertRegex(service.first_line, r"^[0-9]+\n$")
                self.assertEqual(service.request("GET", "/", token=None)[0], 200)
                status, output, errors = service.stop(signum)
                self.assertEqual(status, 0, errors)
                self.assertEqual(output, "")
                self.assertNotIn("Traceback", errors)

    def test_a_stop_waits_for_a_slow_request_only_until_the_drain_ends(self):
        cases = [("the drain's end", ["--drain", "1"], [signal.SIGTERM], 0),
                 ("a second signal", ["--drain", "600"], [signal.SIGTERM, signal.SIGINT], 1)]
        for name, arguments, signals, expected in cases:
            with self.subTest(name):
                service = self.start(*arguments)
                # A request that has begun and never ends: one byte of its body of ten.
                slow = socket.create_connection(("127.0.0.1", service.port), timeout=60)
                slow.sendall(b"POST " + BASE_PATH.encode() + b"/user/session HTTP/1.1\r\nHost: x\r\n"
                             b"Content-Length: 10\r\n\r\nu")
                self.assertEqual(service.request("GET", "/", token=None)[0], 200)
                for signum in signals[:-1]:
                    service.process.send_signal(signum)
                status, _, errors = service.stop(signals[-1])
                slow.close()
                self.assertEqual(status, expected, errors)

    def test_a_damaged_database_is_refused_with_a_clear_message(self):
        with open(os.path.join(self.data_dir, "reference-service.sqlite3"), "wb") as file:
            file.write(b"not a database at all" * 500)
        result = subprocess.run([sys.executable, SCRIPT, "--port", "0", "--data", self.data_dir],
                                capture_output=True, text=True, timeout=60)
        self.assertEqual(result.returncode, 2)
        self.assertIn("is damaged", result.stderr)
        self.assertNotIn("Traceback", result.stderr)

    def test_the_token_option(self):
        service = self.start("--token", "b" * 40)
        self.assertEqual(service.request("GET", BASE_PATH + "/catalog/terms")[0], 403)
        self.assertEqual(service.request("GET", BASE_PATH + "/catalog/terms", token="b" * 40)[0], 200)
        service.stop()

    def test_the_published_version_option(self):
        service = self.start("--published-version", "2.0.0")
        status, reply = service.request("POST", BASE_PATH + "/game/validate_version",
                                        {"so": "android", "game_id": "0", "version": "1.0.0"})
        self.assertEqual(json.loads(reply)["version"][0]["android_version"], "2.0.0")
        service.stop()

    def test_blocking_an_account_from_the_command_line(self):
        service = self.start()
        service.request("POST", BASE_PATH + "/user/register", {
            "us": "Ana", "psa": "pato-azul", "psb": "pato-azul", "qs": "1", "aw": "Marta", "gn": "2",
            "ed": "7", "pp": "True"})
        service.stop()
        for option, code in (("--block", 201), ("--unblock", 200)):
            with self.subTest(option):
                result = subprocess.run([sys.executable, SCRIPT, "--data", self.data_dir, option, "ana"],
                                        capture_output=True, text=True, timeout=60)
                self.assertEqual(result.returncode, 0, result.stderr)
                service = self.start()
                _, reply = service.request("POST", BASE_PATH + "/user/session",
                                           {"us": "Ana", "ps": "pato-azul"})
                self.assertEqual(json.loads(reply)["s"], code)
                service.stop()
        result = subprocess.run([sys.executable, SCRIPT, "--data", self.data_dir, "--block", "Nadie"],
                                capture_output=True, text=True, timeout=60)
        self.assertEqual(result.returncode, 1)

    def test_bad_options_are_refused_before_starting(self):
        for name, arguments in (("a version that is not numbers", ["--published-version", "nueva"]),
                                ("a port out of range", ["--port", "70000"]),
                                ("a window that is not positive", ["--reset-window", "0"])):
            with self.subTest(name):
                result = subprocess.run([sys.executable, SCRIPT, "--data", self.data_dir] + arguments,
                                        capture_output=True, text=True, timeout=60)
                self.assertEqual(result.returncode, 2)
                self.assertEqual(result.stdout, "")


if __name__ == "__main__":
    unittest.main()
