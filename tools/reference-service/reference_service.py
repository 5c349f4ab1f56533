#!/usr/bin/env python3
"""Local reference web service of the platform client.

It answers every request the client makes under "/wsmobile/v1", plus the connection-test page "/",
and keeps accounts, sessions, saves and trophies in an SQLite database in the data folder, or in a
PostgreSQL database that several services may share (--database; that needs psycopg2). The first
line of standard output is the port it listens on; the request log goes to standard error. SIGTERM
and SIGINT stop it after the requests in progress (for at most the drain's time); a second one
stops it at once. README.md has the details.
"""

import os
import signal
import sys
import threading
import time

from webservice import accounts, options as settings, server, store


def main(argv=None):
    options, block, unblock = settings.from_arguments(settings.parser().parse_args(argv))
    if block or unblock:
        return _set_status(options, block or unblock, accounts.BLOCKED if block else accounts.ACTIVE)
    try:
        service = server.ReferenceServer(options=options)
    except (store.SchemaTooNew, store.Corrupt) as error:
        sys.stderr.write("reference service: %s\n" % error)
        return 2
    except (OSError, store.Fault, ImportError) as error:
        sys.stderr.write("reference service: cannot start on %s:%d with data in %s (%s)\n"
                         % (options.host, options.port, _where(options),
                            getattr(error, "strerror", None) or error))
        return 2
    stopping = threading.Event()

    def stop(signum, frame):
        if stopping.is_set():
            # A second signal: no more waiting for the requests in progress.
            sys.stderr.write("reference service stopped at once\n")
            sys.stderr.flush()
            os._exit(1)
        stopping.set()
        # shutdown() waits for serve_forever, which runs on this (the main) thread.
        threading.Thread(target=service.shutdown, name="stop").start()

    signal.signal(signal.SIGTERM, stop)
    signal.signal(signal.SIGINT, stop)
    sys.stdout.write("%d\n" % service.port)
    sys.stdout.flush()
    sys.stderr.write("reference service on http://%s:%d, data in %s\n"
                     % (options.host, service.port, service.store.description))
    sys.stderr.flush()
    service.serve_forever()
    service.close()
    sys.stderr.write("reference service stopped\n")
    return 0


def _where(options):
    return "a PostgreSQL database" if options.database else options.data


def _set_status(options, name, status):
    # Blocks or unblocks one account and ends, without serving.
    try:
        database = store.open_store(options.data, options.database)
    except (store.SchemaTooNew, store.Corrupt, store.Fault) as error:
        sys.stderr.write("reference service: %s\n" % error)
        return 2
    found = accounts.Accounts(database, time.time, options.reset_window_seconds).set_status(name, status)
    database.close()
    if not found:
        sys.stderr.write("reference service: no account named %r\n" % name)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
