#!/usr/bin/env python3
"""Where ORVANTE's start-up goes, over the delayed links of scripts/bench --network: each round
starts the program with a fresh empty home and its trace on (WXTRACE=orvante), and puts what it
reports (each line timed as it arrives on the pipe) beside what the stand-in site saw (the request
log and the connection log, on the same monotonic clock), in ms from the program's start.

Prints the median of each step over the rounds, in the order they came, then every step of the
last round.
"""
import argparse
import os
import shutil
import socket
import statistics
import subprocess
import threading
import time

from run_bench import SiteLog, fresh_home, wait_for

# (label, where to find it): a trace line's start, or a site log's event for a host.
STEPS = (
    ("toolkit up (first trace line)", ("trace", "toolkit up")),
    ("network process started ahead", ("trace", "network process started ahead")),
    ("frame made", ("trace", "frame made")),
    ("Korean tab: web view made", ("trace", "web view made")),
    ("Korean tab: its page asked for", ("trace", "navigate https://{ko}/")),
    ("window shown", ("trace", "frame shown")),
    ("English tab's web process started ahead", ("trace", "web process started ahead")),
    ("Korean host: connection accepted", ("accept", "ko")),
    ("Korean host: handshake done", ("handshake", "ko")),
    ("Korean tab: its page's request", ("request", "{ko} GET /ko/game/")),
    ("Korean tab: load reported", ("request", "{ko} GET /beacon?loaded=%2Fko%2Fgame%2F")),
    ("English tab: its page asked for", ("trace", "navigate https://{en}/")),
    ("English host: connection accepted", ("accept", "en")),
    ("English host: handshake done", ("handshake", "en")),
    ("English tab: its page's request", ("request", "{en} GET /en/game/")),
    ("English tab: load reported", ("request", "{en} GET /beacon?loaded=%2Fen%2Fgame%2F")),
)


def lines_of(path):
    with open(path, encoding="utf-8") as log:
        return log.read().splitlines()


def run_once(log, program, korean, english, addresses):
    home, env = fresh_home()
    env.update(WXTRACE="orvante")
    connections = os.environ["ORVANTE_SITE_CONNECTIONS"]
    skip_requests, skip_connections = len(log.read()), len(lines_of(connections))
    events = []  # (ms from the start, kind, text)
    started = time.monotonic_ns()
    # The traced steps are ASCII; what the libraries write around them is in whatever set their
    # process has, which must not stop the reading as the locale's own decoding would.
    process = subprocess.Popen([program], env=env, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE,
                               encoding="utf-8", errors="replace")

    def read_trace():
        for line in process.stderr:
            text = line.strip()
            if "(orvante) " in text:
                events.append(((time.monotonic_ns() - started) / 1e6, "trace", text.split("(orvante) ", 1)[1]))

    reader = threading.Thread(target=read_trace, daemon=True)
    reader.start()
    loaded = {(korean, "/beacon?loaded=%2Fko%2Fgame%2F"), (english, "/beacon?loaded=%2Fen%2Fgame%2F")}

    def both_loaded():
        seen = {(host, path) for _t, host, _method, path, *_rest in log.read()[skip_requests:]}
        return True if loaded <= seen else None

    done = wait_for(both_loaded, 30)
    process.terminate()
    process.wait()
    reader.join(5)
    shutil.rmtree(home, ignore_errors=True)
    if done is None:
        raise RuntimeError(f"{program}: the start pages did not load")
    for t, *fields in log.read()[skip_requests:]:
        events.append(((int(t) - started) / 1e6, "request", " ".join(fields[:3])))
    host_of = {address: tab for tab, address in addresses.items()}
    for line in lines_of(connections)[skip_connections:]:
        fields = line.split()
        if fields[2] in host_of:
            events.append(((int(fields[0]) - started) / 1e6, fields[1], host_of[fields[2]]))
    return sorted(events)


def first(events, kind, text):
    for t, k, what in events:
        if k == kind and (what == text if kind in ("accept", "handshake") else what.startswith(text)):
            return t
    return None


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--orvante", required=True)
    parser.add_argument("--korean-host", required=True)
    parser.add_argument("--english-host", required=True)
    parser.add_argument("--rounds", type=int, default=7)
    parser.add_argument("--label", default="")
    args = parser.parse_args()
    addresses = {"ko": socket.gethostbyname(args.korean_host), "en": socket.gethostbyname(args.english_host)}
    names = {"ko": args.korean_host, "en": args.english_host}
    log = SiteLog()
    rounds = []
    for round_ in range(args.rounds + 1):
        events = run_once(log, args.orvante, args.korean_host, args.english_host, addresses)
        if round_ > 0:  # the first is a warm-up of the disk caches
            rounds.append(events)
    print(f"start-up step by step{' (' + args.label + ')' if args.label else ''}: median of {args.rounds} rounds, "
          f"ms from the program's start")
    rows = []
    for label, (kind, text) in STEPS:
        text = text.format(ko=names["ko"], en=names["en"])
        times = [t for t in (first(events, kind, text) for events in rounds) if t is not None]
        rows.append((statistics.median(times) if times else None, label, len(times)))
    # In the order the steps came; those that no round took last.
    for median, label, count in sorted(rows, key=lambda row: (row[0] is None, row[0] or 0)):
        value = f"{median:8.1f}" if median is not None else f"{'-':>8}"
        print(f"  {label:44} {value}   ({count} of {len(rounds)} rounds)")
    print("the last round:")
    for t, kind, what in rounds[-1]:
        if not what.startswith("GET /beacon?timing="):
            print(f"  {t:8.1f} {kind:9} {names.get(what, what)}")
    return 0


if __name__ == "__main__":
    raise SystemExit(main())
