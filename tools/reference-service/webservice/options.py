"""Every setting of the service in one place: the defaults, the command line that sets them, and the
Options record that ReferenceServer takes."""

import argparse
import dataclasses
import os
import typing

from . import content, games

# The client's development token (the default of its "platform.appToken" setting); it is no token
# of any real service.
DEVELOPMENT_TOKEN = "0123456789abcdef0123456789abcdef01234567"


def _default_data_dir():
    base = os.environ.get("XDG_DATA_HOME") or os.path.join(os.path.expanduser("~"), ".local", "share")
    return os.path.join(base, "sumas-reference-service")


@dataclasses.dataclass
class Options:
    """The service's settings; every one has a default fit for running on this machine."""

    data: str = dataclasses.field(default_factory=_default_data_dir)
    # A PostgreSQL address (postgresql://...) instead of the SQLite file in data.
    database: typing.Optional[str] = None
    host: str = "127.0.0.1"
    port: int = 8080
    token: str = DEVELOPMENT_TOKEN
    published_version: typing.Optional[str] = None
    reset_window_seconds: float = 300.0
    language: str = content.DEFAULT_LANGUAGE
    # Connections waiting to be accepted; bursts of log-ins arrive together.
    listen_queue: int = 256
    # Connections served at once; one more is answered 503 and closed.
    max_connections: int = 128
    # scrypt computations at once (16 MiB each), and how long a request waits for one.
    hashing_workers: int = dataclasses.field(default_factory=lambda: os.cpu_count() or 2)
    hashing_queue_seconds: float = 10.0
    # Time a request may take to arrive whole, however slowly its bytes come, and time for one read.
    request_seconds: float = 30.0
    read_seconds: float = 30.0
    # Time a connection may wait for the first byte of its next request (it holds a place).
    idle_seconds: float = 10.0
    # After a stop signal, time given to the requests in progress before their connections close.
    drain_seconds: float = 10.0
    # Database connections of this process (PostgreSQL), and how long a request waits for one.
    database_connections: int = 16
    database_wait_seconds: float = 10.0
    # The built web app served at /play/ on the service's own origin (none: not served).
    web_dir: typing.Optional[str] = None
    # Origins of pages elsewhere that may call the service across origins.
    allowed_origins: typing.Sequence[str] = ()


def parser():
    """The command line, whose options set Options members of the same names."""
    defaults = Options()
    parser = argparse.ArgumentParser(
        description="Local reference web service of the platform client.")
    parser.add_argument("--host", default=defaults.host,
                        help="address to listen on (default %(default)s, this machine only)")
    parser.add_argument("--port", type=_port, default=defaults.port,
                        help="port to listen on; 0 picks a free one (default %(default)s)")
    parser.add_argument("--data", default=defaults.data,
                        help="folder of the SQLite database (default %(default)s)")
    parser.add_argument("--database", type=_database, default=None,
                        help="a PostgreSQL database (postgresql://...) to use instead of the SQLite "
                             "file; several services may share it")
    parser.add_argument("--token", default=defaults.token,
                        help="the app token every /wsmobile/v1 request must carry "
                             "(default: the client's development token)")
    parser.add_argument("--published-version", type=_version, default=None,
                        help="a published version of every game, such as 1.2.0; clients older than "
                             "it are sent to the store (default: none, start-up goes on)")
    parser.add_argument("--reset-window", dest="reset_window_seconds", type=_seconds,
                        default=defaults.reset_window_seconds,
                        help="seconds after a good recovery answer within which the password can "
                             "be reset (default %(default)s)")
    parser.add_argument("--language", choices=content.LANGUAGES, default=defaults.language,
                        help="language of the texts the client shows as they come (recovery "
                             "questions, answers and messages) for requests without an "
                             "Accept-Language header (default %(default)s)")
    parser.add_argument("--max-connections", type=_count, default=defaults.max_connections,
                        help="connections served at once; more are answered 503 (default %(default)s)")
    parser.add_argument("--hashing-workers", type=_count, default=defaults.hashing_workers,
                        help="password hashes computed at once (default: the cores, %(default)s)")
    parser.add_argument("--drain", dest="drain_seconds", type=_seconds, default=defaults.drain_seconds,
                        help="seconds a stop signal gives the requests in progress (default %(default)s)")
    parser.add_argument("--database-connections", type=_count, default=defaults.database_connections,
                        help="PostgreSQL connections of this process (default %(default)s)")
    parser.add_argument("--web", dest="web_dir", metavar="DIR", type=_folder, default=None,
                        help="serve the built web app in DIR at /play/, on the service's own origin")
    parser.add_argument("--allow-origin", dest="allowed_origins", metavar="ORIGIN", action="append",
                        default=[],
                        help="let pages from ORIGIN (such as https://games.example) call the service "
                             "across origins; may be given more than once")
    group = parser.add_mutually_exclusive_group()
    group.add_argument("--block", metavar="NAME", help="block the account NAME and exit")
    group.add_argument("--unblock", metavar="NAME", help="unblock the account NAME and exit")
    return parser


def from_arguments(arguments):
    """(Options, the name to block or None, the name to unblock or None) of parsed arguments."""
    values = vars(arguments)
    fields = {field.name for field in dataclasses.fields(Options)}
    return (Options(**{name: value for name, value in values.items() if name in fields}),
            values.get("block"), values.get("unblock"))


def _folder(text):
    if not os.path.isdir(text):
        raise argparse.ArgumentTypeError("%s is not a folder" % text)
    return text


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
        raise argparse.ArgumentTypeError("a time is a positive number of seconds")
    return value


def _count(text):
    value = int(text)
    if not value > 0:
        raise argparse.ArgumentTypeError("a count is a positive whole number")
    return value


def _database(text):
    if not text.startswith(("postgresql://", "postgres://")):
        raise argparse.ArgumentTypeError("a database is a PostgreSQL address, postgresql://...")
    return text
