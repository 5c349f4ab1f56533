#!/usr/bin/env python3
"""Local reference web service of the platform client (Python 3 standard library only).

It answers every request the client makes under "/wsmobile/v1", plus the connection-test page "/",
and keeps accounts, sessions, saves and trophies in an SQLite database in the data folder. The
first line of standard output is the port it listens on; the request log goes to standard error.
SIGTERM and SIGINT stop it after the requests in progress. README.md has the details.
"""

import argparse
import os
import signal
import sqlite3
import sys
import threading
import time

from webservice import accounts, content, games, server, store


def main(argv=None):
    options = _parser().parse_args(argv)
    if options.block or options.unblock:
        return _set_status(options)
    try:
        service = server.ReferenceServer(
            options.data, host=options.host, port=options.port, token=options.token,
            published_version=options.published_version,
            reset_window_seconds=options.reset_window, language=options.language,
            web_dir=options.web, allowed_origins=options.allow_origin)
    except store.SchemaTooNew as error:
        sys.stderr.write("reference service: %s\n" % error)
        return 2
    except (OSError, sqlite3.Error) as error:
        sys.stderr.write("reference service: cannot start on %s:%d with data in %s (%s)\n"
                         % (options.host, options.port, options.data,
                            getattr(error, "strerror", None) or error))
        return 2

    def stop(signum, frame):
        # shutdown() waits for serve_forever, which runs on this (the main) thread.
        threading.Thread(target=service.shutdown, name="stop").start()

    signal.signal(signal.SIGTERM, stop)
    signal.signal(signal.SIGINT, stop)
    sys.stdout.write("%d\n" % service.port)
    sys.stdout.flush()
    sys.stderr.write("reference service on http://%s:%d, data in %s\n"
                     % (options.host, service.port, service.store.path))
    sys.stderr.flush()
    service.serve_forever()
    service.close()
    sys.stderr.write("reference service stopped\n")
    return 0


def _set_status(options):
    # Blocks or unblocks one account and ends, without serving.
    name = options.block or options.unblock
    status = accounts.BLOCKED if options.block else accounts.ACTIVE
    try:
        database = store.Store(options.data)
    except store.SchemaTooNew as error:
        sys.stderr.write("reference service: %s\n" % error)
        return 2
    found = accounts.Accounts(database, time.time, options.reset_window).set_status(name, status)
    database.release()
    if not found:
        sys.stderr.write("reference service: no account named %r\n" % name)
        return 1
    return 0


def _parser():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--host", default="127.0.0.1",
                        help="address to listen on (default 127.0.0.1, this machine only)")
    parser.add_argument("--port", type=_port, default=8080,
                        help="port to listen on; 0 picks a free one (default 8080)")
    parser.add_argument("--data", default=_default_data_dir(),
                        help="folder of the database (default %(default)s)")
    parser.add_argument("--token", default=server.DEVELOPMENT_TOKEN,
                        help="the app token every /wsmobile/v1 request must carry "
                             "(default: the client's development token)")
    parser.add_argument("--published-version", type=_version, default=None,
                        help="a published version of every game, such as 1.2.0; clients older than "
                             "it are sent to the store (default: none, start-up goes on)")
    parser.add_argument("--reset-window", type=_seconds, default=server.DEFAULT_RESET_WINDOW_SECONDS,
                        help="seconds after a good recovery answer within which the password can "
                             "be reset (default %(default)s)")
    parser.add_argument("--language", choices=content.LANGUAGES, default=content.DEFAULT_LANGUAGE,
                        help="language of the texts the client shows as they come (recovery "
                             "questions, answers and messages) for requests without an "
                             "Accept-Language header (default %(default)s)")
    parser.add_argument("--web", metavar="DIR", type=_folder, default=None,
                        help="serve the built web app in DIR at /play/, on the service's own origin")
    parser.add_argument("--allow-origin", metavar="ORIGIN", action="append", default=[],
                        help="let pages from ORIGIN (such as https://games.example) call the service "
                             "across origins; may be given more than once")
    group = parser.add_mutually_exclusive_group()
    group.add_argument("--block", metavar="NAME", help="block the account NAME and exit")
    group.add_argument("--unblock", metavar="NAME", help="unblock the account NAME and exit")
    return parser


def _folder(text):
    if not os.path.isdir(text):
        raise argparse.ArgumentTypeError("%s is not a folder" % text)
    return text


def _default_data_dir():
    base = os.environ.get("XDG_DATA_HOME") or os.path.join(os.path.expanduser("~"), ".local", "share")
    return os.path.join(base, "sumas-reference-service")


def _port(text):
    value = int(text)
    if not 0 <= value <= 65535:
        raise argparse.ArgumentTypeError("a port is a number from 0 to 65535")
    return value


def _version(text):
    if games.parse_version(text) is None:
        raise argparse.ArgumentTypeError("a version is numbers joined by dots, such as 1.2.0")
    return text.strip()


def _seconds(text):
    value = float(text)
    if not value > 0:
        raise argparse.ArgumentTypeError("the window is a positive number of seconds")
    return value


if __name__ == "__main__":
    sys.exit(main())
