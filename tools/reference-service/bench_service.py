#!/usr/bin/env python3
"""Timings of the reference service's heavy requests, on a temporary database:

- a log-in (one scrypt check) and a registration (two scrypt hashes);
- a session report as large as the client's cache can grow (10 MiB of UTF-16, about 5 MB of
  JSON), first sent and then sent again (every session already stored);
- a game load and a trophy count after that report.

With --load it measures requests per second instead: 1, 2 and 4 service processes sharing one
database on a throw-away PostgreSQL server (or the SQLite file with --sqlite), each on a port of its
own, under 200 concurrent loopback clients that report sessions, load games, count trophies and
log in, a bounded number of requests each. It counts connections reset and answers other than 200.
PostgreSQL needs psycopg2: run it with Debian's /usr/bin/python3.

Run: python3 tools/reference-service/bench_service.py [--repeat N]
     /usr/bin/python3 tools/reference-service/bench_service.py --load [--clients 200] [--requests 20]
"""

import argparse
import http.client
import json
import os
import statistics
import subprocess
import sys
import tempfile
import threading
import time
import urllib.parse

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from webservice.server import BASE_PATH, DEVELOPMENT_TOKEN, ReferenceServer  # noqa: E402

CACHE_LIMIT_UTF16_BYTES = 10 * 1024 * 1024


def activity_line(i):
    # The game's end-of-level record, varied by index, as the client reports it.
    return json.dumps({"llamado": 3, "nivel": i % 4 + 1, "nivelMaximo": i % 4 + 1, "acciones": 20 + i % 50,
                       "sumas": 3 + i % 17, "tiempo": 60.016666 - i % 7, "tiempoSuma": 6.668518,
                       "exito": i % 2, "tiempoTotal": 75 + i % 30, "estrellas": i % 4},
                      separators=(",", ":"))


def full_cache(player_id):
    # Sessions of 20 activity lines and a saved progress, until the cache reaches the client's cap.
    sessions, size, i = [], 0, 0
    while True:
        session = {"player_id": player_id, "game_id": 0,
                   "game_info": [activity_line(i * 20 + j) for j in range(20)],
                   "game_data": '{"maxLevel":2,"stars0":2,"stars1":1,"stars2":0,"stars3":-1}',
                   "date_start": "2026-12-24 09:00:00", "date_end": "2026-12-24 %02d:%02d:%02d"
                   % (10 + i // 3600 % 10, i // 60 % 60, i % 60), "user_agent": "Linux 6.1"}
        size += 2 * len(json.dumps(session, separators=(",", ":")))
        if size > CACHE_LIMIT_UTF16_BYTES:
            return {"game_sessions": sessions}
        sessions.append(session)
        i += 1


def post(port, endpoint, fields):
    connection = http.client.HTTPConnection("127.0.0.1", port, timeout=120)
    body = urllib.parse.urlencode(fields)
    connection.request("POST", BASE_PATH + endpoint, body, {
        "X-bixbixbix-app-token": DEVELOPMENT_TOKEN, "Content-Type": "application/x-www-form-urlencoded"})
    reply = json.loads(connection.getresponse().read())
    connection.close()
    return reply


def timed(repeat, action):
    durations = []
    for _ in range(repeat):
        started = time.perf_counter()
        action()
        durations.append(time.perf_counter() - started)
    return statistics.median(durations)


def load(options):
    """Requests per second of 1, 2 and 4 processes sharing one database."""
    here = os.path.dirname(os.path.abspath(__file__))
    if not options.sqlite:
        from tests import postgres_server
        pg = postgres_server.server()
    for processes in (1, 2, 4):
        with tempfile.TemporaryDirectory() as data:
            arguments = ["--data", data]
            if not options.sqlite:
                arguments = ["--database", pg.new_database()]
            services = []
            for number in range(processes):
                service = subprocess.Popen([sys.executable, os.path.join(here, "reference_service.py"),
                                            "--port", "0", "--max-connections", "256"] + arguments,
                                           stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
                services.append((service, int(service.stdout.readline())))
            ports = [port for _, port in services]
            players = []
            for number in range(8):
                record = post(ports[0], "/user/register", {
                    "us": "jugador%d" % number, "psa": "pato-azul", "psb": "pato-azul", "qs": "1",
                    "aw": "Marta", "gn": "2", "ed": "7", "pp": "True"})
                players.append(record["player_data"]["id"])
            outcomes = {"ok": 0, "reset": 0, "other": 0}
            failures = {}
            lock = threading.Lock()

            def client(number):
                port = ports[number % len(ports)]
                player = players[number % len(players)]
                for i in range(options.requests):
                    kind = i % 10
                    try:
                        if kind == 0:
                            status, record = post_status(port, "/user/session", {
                                "us": "jugador%d" % (number % len(players)), "ps": "pato-azul"})
                            good = status == 200 and record["s"] == 200
                        elif kind < 6:
                            report = {"game_sessions": [{
                                "player_id": player, "game_id": 0, "game_info": [activity_line(i)],
                                "game_data": '{"maxLevel":1}', "date_start": "2026-12-24 09:00:00",
                                "date_end": "2026-12-24 09:%02d:%02d" % (number % 60, i % 60),
                                "user_agent": "client %d" % number}]}
                            status, record = post_status(port, "/game/reportsessions",
                                                         {"game_sessions": json.dumps(report)})
                            good = status == 200 and record["s"] == 1000
                        elif kind < 8:
                            status, record = post_status(port, "/game/loadgame",
                                                         {"player_id": player, "game_id": "0"})
                            good = status == 200
                        else:
                            status, record = post_status(port, "/game/trophies",
                                                         {"player_id": player, "game_id": "0"})
                            good = status == 200
                        outcome = "ok" if good else "other"
                        failure = None if good else "%d %s" % (status, record.get("s"))
                    except (ConnectionError, http.client.HTTPException, OSError) as error:
                        outcome, failure = "reset", type(error).__name__
                    with lock:
                        outcomes[outcome] += 1
                        if failure:
                            failures[failure] = failures.get(failure, 0) + 1

            threads = [threading.Thread(target=client, args=(n,)) for n in range(options.clients)]
            started = time.perf_counter()
            for thread in threads:
                thread.start()
            for thread in threads:
                thread.join()
            elapsed = time.perf_counter() - started
            for service, _ in services:
                service.terminate()
                service.wait(timeout=60)
            total = sum(outcomes.values())
            print("%d process%s on %s: %d requests from %d clients in %.1f s, %.0f requests/s; "
                  "%d reset, %d not answered 200 with success"
                  % (processes, "" if processes == 1 else "es", "SQLite" if options.sqlite else "PostgreSQL",
                     total, options.clients, elapsed, total / elapsed, outcomes["reset"], outcomes["other"]))
            if failures:
                print("  failures (HTTP status, s): %s" % ", ".join(
                    "%s x%d" % item for item in sorted(failures.items())))
            sys.stdout.flush()


def post_status(port, endpoint, fields):
    connection = http.client.HTTPConnection("127.0.0.1", port, timeout=120)
    try:
        connection.request("POST", BASE_PATH + endpoint, urllib.parse.urlencode(fields), {
            "X-bixbixbix-app-token": DEVELOPMENT_TOKEN,
            "Content-Type": "application/x-www-form-urlencoded"})
        response = connection.getresponse()
        return response.status, json.loads(response.read())
    finally:
        connection.close()


def main():
    parser = argparse.ArgumentParser(description="Timings of the reference service's heavy requests.")
    parser.add_argument("--repeat", type=int, default=5)
    parser.add_argument("--load", action="store_true", help="requests per second of 1, 2 and 4 processes")
    parser.add_argument("--sqlite", action="store_true", help="with --load: the SQLite file, not PostgreSQL")
    parser.add_argument("--clients", type=int, default=200)
    parser.add_argument("--requests", type=int, default=20, help="with --load: requests of each client")
    options = parser.parse_args()
    if options.load:
        load(options)
        return
    with tempfile.TemporaryDirectory() as data:
        service = ReferenceServer(data, port=0, log=lambda line: None)
        service.start()
        port = service.port
        names = iter(range(10 ** 6))
        registration = lambda: post(port, "/user/register", {  # noqa: E731
            "us": "jugador%d" % next(names), "psa": "pato-azul", "psb": "pato-azul", "qs": "1",
            "aw": "Marta", "gn": "2", "ed": "7", "pp": "True"})
        player = registration()["player_data"]["id"]
        cache = json.dumps(full_cache(player), separators=(",", ":"))
        results = [
            ("registration", timed(options.repeat, registration)),
            ("log-in", timed(options.repeat, lambda: post(port, "/user/session",
                                                        {"us": "jugador0", "ps": "pato-azul"}))),
        ]
        started = time.perf_counter()
        first = post(port, "/game/reportsessions", {"game_sessions": cache})
        results.append(("report of a full cache (%d sessions, %.1f MB form), first"
                        % (first["processed"], len(urllib.parse.urlencode({"game_sessions": cache})) / 1e6),
                        time.perf_counter() - started))
        results.append(("the same report again", timed(1, lambda: post(
            port, "/game/reportsessions", {"game_sessions": cache}))))
        results.append(("game load after it", timed(options.repeat, lambda: post(
            port, "/game/loadgame", {"player_id": player, "game_id": "0"}))))
        results.append(("trophy count after it", timed(options.repeat, lambda: post(
            port, "/game/trophies", {"game_id": "0", "player_id": player}))))
        service.shutdown()
        service.close()
    for name, seconds in results:
        print("%-70s %9.1f ms" % (name, seconds * 1000))


if __name__ == "__main__":
    main()
