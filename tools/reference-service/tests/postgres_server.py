"""A throw-away PostgreSQL server for the tests: Debian's server programs, a cluster in a temporary
folder owned by the unprivileged "postgres" user (when the tests run as root), reachable only on a
Unix socket in that folder, started once per test process and stopped when it ends. Each test gets
a database of its own.

The tests run against it when REFERENCE_SERVICE_STORE=postgresql; where the server or psycopg2
cannot be had, those tests are skipped with the reason.
"""

import atexit
import glob
import itertools
import os
import pwd
import shutil
import subprocess
import tempfile

STORE_VARIABLE = "REFERENCE_SERVICE_STORE"
_server = None
_numbers = itertools.count(1)


def wanted():
    """Whether the tests are to run against PostgreSQL."""
    return os.environ.get(STORE_VARIABLE, "") == "postgresql"


class Unavailable(Exception):
    """PostgreSQL cannot be started here; the text says why."""


class _Server:
    def __init__(self):
        try:
            import psycopg2  # noqa: F401 - only whether it can be had
        except ImportError as error:
            raise Unavailable("psycopg2 is not installed for this Python (%s); Debian's is "
                              "python3-psycopg2, for /usr/bin/python3" % error) from None
        binaries = sorted(glob.glob("/usr/lib/postgresql/*/bin/initdb"))
        if not binaries:
            raise Unavailable("no PostgreSQL server programs (Debian package postgresql)")
        self._bin = os.path.dirname(binaries[-1])
        self.folder = tempfile.mkdtemp(prefix="reference-service-pg-")
        self._as = []
        if os.geteuid() == 0:
            # The server refuses to run as root: the cluster belongs to the "postgres" user.
            try:
                user = pwd.getpwnam("postgres")
            except KeyError:
                raise Unavailable("no postgres user to run the server as") from None
            os.chown(self.folder, user.pw_uid, user.pw_gid)
            self._as = ["runuser", "-u", "postgres", "--"]
        os.chmod(self.folder, 0o700)
        self.cluster = os.path.join(self.folder, "cluster")
        self._run("initdb", "-D", self.cluster, "--auth=trust", "-U", "postgres", "-E", "UTF8",
                  "--no-sync")
        # Only a socket in the private folder: no TCP port, nothing another user can reach.
        self._run("pg_ctl", "-D", self.cluster, "-l", os.path.join(self.folder, "server.log"), "-w",
                  "-o", "-k %s -c listen_addresses= -c fsync=off -c max_connections=200"
                  " -c shared_buffers=16MB" % self.folder,
                  "start")
        atexit.register(self.stop)

    def _run(self, program, *arguments):
        result = subprocess.run(self._as + [os.path.join(self._bin, program)] + list(arguments),
                                stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True,
                                timeout=120)
        if result.returncode != 0:
            raise Unavailable("%s failed: %s" % (program, result.stdout.strip()[-500:]))

    def url(self, database):
        return "postgresql://postgres@/%s?host=%s" % (database, self.folder)

    def new_database(self):
        import psycopg2
        name = "test_%d_%d" % (os.getpid(), next(_numbers))
        connection = psycopg2.connect(self.url("postgres"))
        connection.autocommit = True
        with connection.cursor() as cursor:
            cursor.execute("CREATE DATABASE %s TEMPLATE template0" % name)
        connection.close()
        return self.url(name)

    def stop(self):
        if os.path.isdir(self.cluster):
            subprocess.run(self._as + [os.path.join(self._bin, "pg_ctl"), "-D", self.cluster, "-m",
                                       "immediate", "-w", "stop"],
                           stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=120)
        shutil.rmtree(self.folder, ignore_errors=True)


def server():
    """The process's server, started on first use; raises Unavailable with the reason."""
    global _server
    if _server is None:
        try:
            _server = _Server()
        except Unavailable as error:
            _server = error
    if isinstance(_server, Unavailable):
        raise _server
    return _server
