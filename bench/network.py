"""What run_bench.py measures beside its own figures under scripts/bench --network, where each
edition's server sits behind a delayed link of its own (site/with-site --links).

- The round trip of each link as the program's side sees it while the programs run: a TCP
  connect to the server's plain port every half second (SYN out, SYN-ACK back: one round trip,
  wirefilter's queue and this busy machine's scheduling included; a lost SYN costs a retransmit
  a second later, which shows in the maximum).
- Each tab's first byte and load end, from the Navigation Timing each page reports with
  ORVANTE_BENCH_TIMING=1 (wall-clock ms in the browser, turned into this script's monotonic
  clock), so that the one-way time of the report itself does not count.
- New connections and completed TLS handshakes per host, from the server's connection log, from
  the program's start until one second after both start pages loaded.
- Mirroring, from the leading tab's load end to the other tab's load end of the counterpart, for
  each step of the chains, from the same timing reports.
"""
import os
import socket
import statistics
import threading
import time
import urllib.parse


class LinkProbe(threading.Thread):
    """Times a TCP connect to each host's plain port every half second until stopped."""

    def __init__(self, hosts, port=8080):
        super().__init__(daemon=True)
        self.addresses = {host: socket.gethostbyname(host) for host in hosts}
        self.port = port
        self.samples = {host: [] for host in hosts}  # milliseconds; None for a failed connect
        self._stop_event = threading.Event()

    def run(self):
        while not self._stop_event.wait(0.5):
            for host, address in self.addresses.items():
                begun = time.monotonic_ns()
                try:
                    socket.create_connection((address, self.port), timeout=5).close()
                    self.samples[host].append((time.monotonic_ns() - begun) / 1e6)
                except OSError:
                    self.samples[host].append(None)

    def stop(self):
        self._stop_event.set()
        self.join()


def wall_offset_ns():
    """What to take from a wall-clock time to have the monotonic clock's."""
    return time.time_ns() - time.monotonic_ns()


def timings(lines):
    """Page (path and query) -> (first byte, load end) in monotonic ns, from the first timing
    report of each page; wall-clock ms from the browser."""
    offset = wall_offset_ns()
    found = {}
    for _t, _host, _method, path, *_rest in lines:
        if not path.startswith("/beacon?timing="):
            continue
        query = urllib.parse.parse_qs(path.partition("?")[2])
        page = query["timing"][0]
        if page not in found and int(query["load"][0]) > 0:
            found[page] = (int(query["first"][0]) * 10**6 - offset, int(query["load"][0]) * 10**6 - offset)
    return found


def connections(started, settled, addresses):
    """Host -> (connections accepted, handshakes completed, of which resumed, first accept in ns,
    first handshake in ns) between started and settled, from the server's connection log."""
    by_address = {address: host for host, address in addresses.items()}
    counts = {host: [0, 0, 0, None, None] for host in addresses}
    with open(os.environ["ORVANTE_SITE_CONNECTIONS"], encoding="utf-8") as log:
        for line in log:
            fields = line.split()
            if len(fields) < 4 or not started <= int(fields[0]) <= settled:
                continue
            count = counts.get(by_address.get(fields[2]))
            if count is None:
                continue
            if fields[1] == "accept":
                count[0] += 1
                count[3] = count[3] or int(fields[0])
            elif fields[1] == "handshake":
                count[1] += 1
                count[2] += fields[-1] == "resumed"
                count[4] = count[4] or int(fields[0])
    return counts


def measure(result, korean, english, addresses, steps, mirrors):
    """Adds the network figures of one run to its result, in ms from the program's start."""
    started = result["started"]
    seen = timings(result["lines"])
    ms = lambda t: (t - started) / 1e6 if t is not None else None
    for tab, page in (("ko", "/ko/game/"), ("en", "/en/game/")):
        first, load = seen.get(page, (None, None))
        result[f"{tab}_first_byte"], result[f"{tab}_load"] = ms(first), ms(load)
    if result["ko_load"] is not None and result["en_load"] is not None:
        result["tabs_loaded"] = max(result["ko_load"], result["en_load"])
    counts = connections(started, result["settled"], addresses)
    for tab, host in (("ko", korean), ("en", english)):
        accepted, shaken, resumed, first_accept, first_handshake = counts[host]
        result.update({f"{tab}_connections": accepted, f"{tab}_handshakes": shaken, f"{tab}_resumed": resumed,
                       f"{tab}_first_accept": ms(first_accept), f"{tab}_first_handshake": ms(first_handshake)})
    if not mirrors:
        return
    tail_ko = f"&end={steps}&lead=ko&then=en&push=1"
    tail_en = f"&end={steps}&lead=en&push=1"
    for way, lead, follow, tail in (("ko", "ko", "en", tail_ko), ("en", "en", "ko", tail_en)):
        gaps = []
        for i in range(1, steps + 1):
            led, followed = seen.get(f"/{lead}/chain/?i={i}{tail}"), seen.get(f"/{follow}/chain/?i={i}{tail}")
            if led and followed:
                gaps.append((followed[1] - led[1]) / 1e6)
        result[f"mirror_{way}"] = gaps


def _median(values):
    values = [v for v in values if v is not None]
    return statistics.median(values) if values else None


def _cell(value, digits=1):
    return f"{'-':>10}" if value is None else f"{value:10.{digits}f}"


def print_links(probe, label):
    print()
    print(f"round trip of each link under load ({label}): TCP connect to the server, every 0.5 s")
    for host, samples in probe.samples.items():
        done = sorted(s for s in samples if s is not None)
        if not done:
            print(f"  {host:16} no connect succeeded")
            continue
        p90 = statistics.quantiles(done, n=10)[-1] if len(done) > 1 else done[0]
        print(f"  {host:16} median {statistics.median(done):7.1f} ms, 90th percentile {p90:7.1f} ms, "
              f"min {done[0]:7.1f}, max {done[-1]:7.1f} ms, over 1 s (a SYN resent) {sum(s >= 1000 for s in done)}, "
              f"failed {len(samples) - len(done)}, of {len(samples)}")


def print_table(results, names, rounds, steps, label):
    print()
    print(f"{label}: median of {rounds} rounds".ljust(52) + "".join(f" {name:>10}" for name in names))
    rows = (("loaded", "start to both start pages loaded (ms)"),
            ("tabs_loaded", "  the same, load end in the tabs (ms)"),
            ("ko_first_accept", "start to the first Korean connection (ms)"),
            ("ko_first_handshake", "start to the first Korean handshake done (ms)"),
            ("first", "start to the Korean page's request (ms)"),
            ("ko_first_byte", "Korean tab: first byte (ms)"),
            ("ko_load", "Korean tab: load end (ms)"),
            ("en_first_accept", "start to the first English connection (ms)"),
            ("en_first_byte", "English tab: first byte (ms)"),
            ("en_load", "English tab: load end (ms)"),
            ("ko_connections", "Korean host: connections"),
            ("ko_handshakes", "Korean host: TLS handshakes"),
            ("ko_resumed", "  of which resumed"),
            ("en_connections", "English host: connections"),
            ("en_handshakes", "English host: TLS handshakes"),
            ("en_resumed", "  of which resumed"))
    for key, row in rows:
        print(f"{row:52}" + "".join(_cell(_median([r.get(key) for r in results[n]])).rjust(11) for n in names))
    for way, row in (("ko", "mirroring, Korean leads: load to load (ms)"),
                     ("en", "mirroring, English leads: load to load (ms)")):
        cells, counts = [], []
        for n in names:
            runs = [r[f"mirror_{way}"] for r in results[n] if f"mirror_{way}" in r]
            cells.append(_cell(_median([statistics.median(g) for g in runs if g])) if runs else f"{'-':>10}")
            counts.append(f"{sum(len(g) for g in runs)}/{steps * len(runs)}" if runs else "-")
        print(f"{row:52}" + "".join(c.rjust(11) for c in cells))
        print(f"{'  steps whose both loads were seen':52}" + "".join(c.rjust(11) for c in counts))
