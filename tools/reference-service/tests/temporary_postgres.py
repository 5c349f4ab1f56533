"""A throw-away PostgreSQL database for tests that run the service from outside this folder (the
app's end-to-end test): starts the tests' own server (postgres_server), creates one database in it,
writes its address on the first line of standard output, and stops the server and removes its
folder once standard input ends (the test closes its end, or the test itself ends) or on SIGTERM.

Where PostgreSQL cannot be had, the first line is "unavailable: <why>" and the status is 3.
"""

import os
import signal
import sys

sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))

from tests import postgres_server  # noqa: E402 - after the path that finds it


def main():
    # SystemExit runs the server's atexit stop.
    signal.signal(signal.SIGTERM, lambda signum, frame: sys.exit(0))
    try:
        url = postgres_server.server().new_database()
    except postgres_server.Unavailable as error:
        print("unavailable: %s" % error, flush=True)
        return 3
    print(url, flush=True)
    sys.stdin.read()
    return 0


if __name__ == "__main__":
    sys.exit(main())
