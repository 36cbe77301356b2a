#!/usr/bin/env python3
"""Runs ORVANTE and the bare floor program in turn inside site/with-site and prints one table.

Each run starts the program with a fresh empty home, reads from the stand-in site's request log
(one monotonic clock with this script) when the Korean start page was first asked for and when
both start pages had loaded, counts the memory of its process tree by physical page, and lets
the site's chain pages (ORVANTE_BENCH_CHAIN steps each way) measure mirroring: the gap between
the response for a page a tab went to by itself and the request for its counterpart in the
other tab. A last chain of history.pushState steps in the English tab measures the same gap for
an address change without a load: from the page's report of each step to the Korean tab's
request for its counterpart (the floor mirrors loads only, and so has no figure there).

With --peers, GNOME Web and Chromium open the same two start pages in the same rotation, each
with a fresh profile of its own, for start-up and memory (they mirror nothing). Chromium runs as
the user nobody, because its sandbox refuses root, and trusts the site's test authority
through its own certificate store.

With --network LABEL (scripts/bench --network, inside site/with-site --links) it also prints what
bench/network.py measures: each link's round trip, each tab's first byte and load, connections
and handshakes per host, and mirroring from load to load; and leaves out address rewriting.
"""
import argparse
import json
import os
import shlex
import shutil
import signal
import statistics
import subprocess
import sys
import tempfile
import time

import network
import process_tree


class SiteLog:
    """The site's request log, read on from where the last look stopped."""

    def __init__(self):
        self._log = open(os.environ["ORVANTE_SITE_LOG"], encoding="utf-8")
        self._partial = ""  # a line the server is still writing
        self.lines = []

    def read(self):
        for line in self._log.readlines():
            line = self._partial + line
            self._partial = ""
            if not line.endswith("\n"):
                self._partial = line
            elif line.strip():
                self.lines.append(line.split())
        return self.lines


class Window:
    """The program's window on the screen, and input there through xdotool."""

    def __init__(self, pid):
        # The active window can be the one of the run before, which the window manager still names.
        found = []
        for window in subprocess.check_output(["xdotool", "search", "--onlyvisible", "--pid", str(pid)],
                                              text=True).split():
            info = subprocess.check_output(["xwininfo", "-id", window], text=True)
            fields = dict(line.strip().split(":", 1) for line in info.splitlines() if ":" in line)
            found.append((int(fields["Width"]) * int(fields["Height"]), window, fields))
        _area, window, fields = max(found)
        subprocess.check_call(["xdotool", "windowactivate", "--sync", window])
        self.x, self.y = int(fields["Absolute upper-left X"]), int(fields["Absolute upper-left Y"])
        self.width, self.height = int(fields["Width"]), int(fields["Height"])

    def point(self, fraction):
        """The place at `fraction` of the width, low in the window, where a page is either way."""
        return f"mousemove {self.x + int(self.width * fraction)} {self.y + self.height * 2 // 3}"

    def do(self, lead, action):
        where = self.point(0.25) + " " if lead == "ko" else ""
        subprocess.check_call(f"xdotool {where}{action}", shell=True)


def wait_for(predicate, timeout):
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        found = predicate()
        if found is not None:
            return found
        time.sleep(0.02)
    return None


def first_time(lines, host, path):
    for t, h, _method, p, *_rest in lines:
        if h == host and p == path:
            return int(t)
    return None


def fresh_home():
    """A new empty home folder, and the environment that gives it to a program as its own."""
    home = tempfile.mkdtemp(prefix="orvante-bench-home-")
    env = {k: v for k, v in os.environ.items() if not k.startswith("XDG_") and k != "HOME"}
    env.update(HOME=home, XDG_RUNTIME_DIR=os.environ.get("XDG_RUNTIME_DIR", home))
    return home, env


def peer_command(peer, home, korean, english):
    """The command line that opens both start pages in a browser with a fresh profile in home."""
    pages = [f"https://{korean}/ko/game/", f"https://{english}/en/game/"]
    if peer == "GNOME Web":
        return ["epiphany"] + pages
    store = f"sql:{home}/.pki/nssdb"
    os.makedirs(f"{home}/.pki/nssdb")
    subprocess.check_call(["certutil", "-d", store, "-N", "--empty-password"])
    subprocess.check_call(["certutil", "-d", store, "-A", "-n", "ORVANTE Test Authority", "-t", "C,,",
                           "-i", os.environ["ORVANTE_SITE_CA"]])
    subprocess.check_call(["chown", "-R", "nobody:nogroup", home])
    return ["setpriv", "--reuid=nobody", "--regid=nogroup", "--init-groups", "chromium", f"--user-data-dir={home}/chromium",
            "--no-first-run", "--no-default-browser-check", "--password-store=basic"] + pages


def drawn(lines):
    """The pages' reports of being drawn in view, as (host, path)."""
    return [(h, p) for _t, h, _m, p, *_r in lines if p.startswith("/beacon?drawn=")]


def show_tabs(since, pid):
    """Shows each tab once, by the keys every program here has for the previous and the next
    tab, each time waiting a while for a page that comes into view to report that it was drawn
    (a tab strip may not wrap round), until every page has been drawn; then waits for the tree
    to settle. Returns how many pages had been drawn before the keys and after them."""
    before = len(set(drawn(since())))
    Window(pid)
    for key in ("ctrl+Prior", "ctrl+Next", "ctrl+Next"):
        seen = len(since())
        subprocess.check_call(["xdotool", "key", key])
        wait_for(lambda: True if drawn(since()[seen:]) else None, 5)
        if key != "ctrl+Prior" and len(set(drawn(since()))) >= 2:
            break
    process_tree.settle(pid)
    return before, len(set(drawn(since())))


def end_run(process, home):
    """Ends a program as the session does at its end, then removes the home it was given."""
    process.send_signal(signal.SIGTERM)
    try:
        process.wait(5)
    except subprocess.TimeoutExpired:
        process.kill()
        process.wait()
    shutil.rmtree(home, ignore_errors=True)


def run_once(log, program, args, korean, english, steps, peer=None):
    home, env = fresh_home()
    command = peer_command(peer, home, korean, english) if peer else shlex.split(program)
    skip = len(log.read())
    started = time.monotonic_ns()
    process = subprocess.Popen(command, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        def since():
            return log.read()[skip:]

        def stalled(what):
            last = "; ".join(" ".join(line[1:4]) for line in since()[-3:])
            return RuntimeError(f"{peer or program}: {what} (the last requests: {last})")

        def loaded():
            lines = since()
            k = first_time(lines, korean, "/beacon?loaded=%2Fko%2Fgame%2F")
            e = first_time(lines, english, "/beacon?loaded=%2Fen%2Fgame%2F")
            return max(k, e) if k and e else None

        both_loaded = wait_for(loaded, 30)
        first = first_time(since(), korean, "/ko/game/")
        if both_loaded is None or first is None:
            raise stalled("the start pages did not load")
        time.sleep(1)
        settled = time.monotonic_ns()  # the end of start-up, for the network figures
        memory = int(subprocess.check_output([args.tree_memory, str(process.pid)], text=True))
        result = {"first": (first - started) / 1e6, "loaded": (both_loaded - started) / 1e6, "memory": memory / 2**20,
                  "started": started, "settled": settled, "pss_loaded": process_tree.by_role(process_tree.pss(process.pid))}
        if os.environ.get("ORVANTE_BENCH_DRAWN"):
            result["drawn"] = show_tabs(since, process.pid)
            result["shown"] = int(subprocess.check_output([args.tree_memory, str(process.pid)], text=True)) / 2**20
            processes = process_tree.pss(process.pid)
            result["pss"], result["private"] = process_tree.by_role(processes), process_tree.by_role(processes, 2)
            if not peer and any(p.startswith("/ko/chain/") for _t, _h, _m, p, *_r in since()):
                raise stalled("the chain began before the memory with both tabs shown was counted")
        if peer:
            result["lines"] = since()
            return result

        tail_ko = f"&end={steps}&lead=ko&then=en&push=1"
        tail_en = f"&end={steps}&lead=en&push=1"
        last = f"/ko/chain/?i={steps}{tail_en}"
        if wait_for(lambda: first_time(since(), korean, last), 30 + steps * 2) is None:
            raise stalled("the chains did not finish")
        time.sleep(1)
        browsed = int(subprocess.check_output([args.tree_memory, str(process.pid)], text=True))
        if wait_for(lambda: first_time(since(), english, f"/beacon?pushed={steps}"), 30 + steps) is None:
            raise stalled("the push chain did not finish")
        time.sleep(1)
        lines = since()
        gaps = {"ko": [], "en": []}
        for i in range(1, steps + 1):
            lead_ko = first_time(lines, korean, f"/ko/chain/?i={i}{tail_ko}")
            follow_en = first_time(lines, english, f"/en/chain/?i={i}{tail_ko}")
            lead_en = first_time(lines, english, f"/en/chain/?i={i}{tail_en}")
            follow_ko = first_time(lines, korean, f"/ko/chain/?i={i}{tail_en}")
            if None in (lead_ko, follow_en, lead_en, follow_ko):
                raise RuntimeError(f"{program}: step {i} of a chain is missing")
            gaps["ko"].append((follow_en - lead_ko) / 1e6)
            gaps["en"].append((follow_ko - lead_en) / 1e6)
        pushes = [(first_time(lines, english, f"/beacon?pushed={i}"),
                   first_time(lines, korean, f"/ko/pushchain/?i={i}&end={steps}")) for i in range(1, steps + 1)]
        gaps["push"] = [(follow - lead) / 1e6 for lead, follow in pushes if follow is not None]
        result.update(browsed=browsed / 2**20, gaps=gaps, lines=lines)
        return result
    finally:
        end_run(process, home)


def p90(values):
    return statistics.quantiles(values, n=10)[-1]


def address_rewriting(benchmark):
    out = subprocess.check_output([benchmark, "--benchmark_format=json", "--benchmark_repetitions=3",
                                   "--benchmark_report_aggregates_only=true"], text=True)
    per_char = {}
    for b in json.loads(out)["benchmarks"]:
        if b.get("aggregate_name") == "median":
            name, size = b["run_name"].split("/")
            per_char[(name, int(size))] = b["ns/char"]
    return per_char


def print_comparison(name, o, b, rounds, steps):
    median = statistics.median
    print()
    print(f"{'median of ' + str(rounds) + ' rounds':44} {name:>10} {'bare':>10} {'ratio':>8}")
    for key, label, unit in (("first", "start to the Korean page's first request", "ms"),
                             ("loaded", "start to both start pages loaded", "ms"),
                             ("memory", "process tree memory, both pages loaded", "MiB"),
                             ("browsed", f"  the same after {2 * steps} mirrored pages", "MiB")):
        ratio = median([x[key] / y[key] for x, y in zip(o, b)])
        print(f"{label + ' (' + unit + ')':44} {median([x[key] for x in o]):10.1f} {median([y[key] for y in b]):10.1f} "
              f"{ratio:8.3f}")
    print(f"{'mirroring gap over ' + str(steps) + ' steps each way (ms)':44} {name:>10} {'bare':>10} {'diff':>8}")
    for way, label in (("ko", "Korean tab leads: median"), ("en", "English tab leads: median")):
        for stat, stat_name in ((median, "median"), (p90, "90th percentile")):
            ov = median([stat(x["gaps"][way]) for x in o])
            bv = median([stat(y["gaps"][way]) for y in b])
            print(f"{label.replace('median', stat_name):44} {ov:10.2f} {bv:10.2f} {ov - bv:+8.2f}")
    # Only runs that mirrored every step of the push chain have a figure.
    pushed = [x["gaps"]["push"] for x in o if len(x["gaps"]["push"]) == steps]
    for stat, stat_name in ((median, "median"), (p90, "90th percentile")):
        value = f"{median([stat(g) for g in pushed]):10.2f}" if pushed else f"{'-':>10}"
        print(f"{'English pushState leads: ' + stat_name:44} {value} {'-':>10} {'':>8}")


def print_peers(results, names, rounds):
    """Where ORVANTE stands against the floor and the browsers a user might use instead."""
    median = statistics.median
    print()
    print(f"{'median of ' + str(rounds) + ' rounds':44}" + "".join(f" {name:>10}" for name in names))
    for key, label, unit in (("first", "start to the Korean page's first request", "ms"),
                             ("loaded", "start to both start pages loaded", "ms"),
                             ("memory", "process tree memory, both pages loaded", "MiB")):
        print(f"{label + ' (' + unit + ')':44}" + "".join(f" {median([r[key] for r in results[n]]):10.1f}" for n in names))
        ratios = [median([r[key] / o[key] for r, o in zip(results[n], results["ORVANTE"])]) for n in names]
        print(f"{'  against ORVANTE (x)':44}" + "".join(f" {ratio:10.3f}" for ratio in ratios))


def print_memory(results, names, rounds):
    """The tree before and after each tab was shown once, and the PSS of each kind of process."""
    median = statistics.median
    print()
    print(f"{'memory, median of ' + str(rounds) + ' rounds (MiB)':44}" + "".join(f" {name:>10}" for name in names))
    for key, label in (("memory", "process tree, both pages loaded"), ("shown", "  the same, each tab shown once")):
        print(f"{label:44}" + "".join(f" {median([r[key] for r in results[n]]):10.1f}" for n in names))
    for index, label in ((0, "pages drawn before the keys (of 2)"), (1, "  and after them")):
        print(f"{label:44}" + "".join(f" {median([r['drawn'][index] for r in results[n]]):10.0f}" for n in names))
    for key, label in (("pss_loaded", "PSS, both pages loaded"), ("pss", "PSS, each tab shown once"),
                       ("private", "private memory (USS), each tab shown once")):
        print(label)
        roles = list(dict.fromkeys(role for n in names for r in results[n] for role in r[key] if role != "sum"))
        roles.append("sum")
        for role in roles:
            cells = [[r[key].get(role, 0) for r in results[n]] for n in names]
            print(f"{'  ' + role:44}" + "".join(f" {median(c):10.1f}" if any(c) else f" {'-':>10}" for c in cells))


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--orvante", required=True)
    parser.add_argument("--bare", required=True)
    parser.add_argument("--tree-memory", required=True)
    parser.add_argument("--url-benchmark", required=True)
    parser.add_argument("--korean-host", required=True)
    parser.add_argument("--english-host", required=True)
    parser.add_argument("--rounds", type=int, default=10)
    parser.add_argument("--variant", action="append", default=[], metavar="NAME=PROGRAM",
                        help="a further build to measure in the same rotation, against the same floor")
    parser.add_argument("--peers", action="store_true", help="GNOME Web and Chromium in the same rotation")
    parser.add_argument("--network", metavar="LABEL", help="the delayed links' figures too, under this label")
    args = parser.parse_args()
    steps = int(os.environ["ORVANTE_BENCH_CHAIN"])

    programs = {"ORVANTE": args.orvante}
    programs.update(variant.split("=", 1) for variant in args.variant)
    programs["bare"] = args.bare
    peers = ["GNOME Web", "Chromium"] if args.peers else []
    results = {name: [] for name in list(programs) + peers}
    log = SiteLog()
    if args.network:
        hosts = (args.korean_host, args.english_host)
        probe = network.LinkProbe(hosts)
        probe.start()
    # The order turns round by round, so that no program always follows the same one.
    runs = [(peer, None, peer) for peer in peers] + [(name, program, None) for name, program in programs.items()]
    for round_ in range(args.rounds + 1):
        label = "warm-up" if round_ == 0 else f"round {round_}"
        turn = round_ % len(runs)
        for name, program, peer in runs[turn:] + runs[:turn]:
            result = run_once(log, program, args, args.korean_host, args.english_host, steps, peer)
            line = f"{label:8} {name:10} first request {result['first']:7.1f} ms, both loaded {result['loaded']:7.1f} ms, "
            line += f"memory {result['memory']:6.1f}"
            if "shown" in result:
                line += (f" / {result['shown']:6.1f} (pages drawn {result['drawn'][0]}, then {result['drawn'][1]}; PSS "
                         + " ".join(f"{role} {mib:.0f}" for role, mib in result["pss"].items()) + ")")
            if peer:
                line += " MiB"
            else:
                line += (f" / {result['browsed']:6.1f} MiB, "
                         f"mirror ko>en {statistics.median(result['gaps']['ko']):5.2f} ms, "
                         f"en>ko {statistics.median(result['gaps']['en']):5.2f} ms, "
                         f"push {len(result['gaps']['push'])}/{steps} mirrored")
            if args.network:
                network.measure(result, args.korean_host, args.english_host, probe.addresses, steps, mirrors=not peer)
                del result["lines"]
                line += (f", tabs ko {result['ko_first_byte'] or 0:6.0f}/{result['ko_load'] or 0:6.0f}"
                         f" en {result['en_first_byte'] or 0:6.0f}/{result['en_load'] or 0:6.0f} ms (first byte/load), "
                         f"connections ko {result['ko_connections']} en {result['en_connections']}")
            print(line, flush=True)
            if round_ > 0:
                results[name].append(result)

    for name in programs:
        if name != "bare":
            print_comparison(name, results[name], results["bare"], args.rounds, steps)
    if peers:
        print_peers(results, ["ORVANTE", "bare"] + peers, args.rounds)
    if os.environ.get("ORVANTE_BENCH_DRAWN"):
        print_memory(results, list(programs) + peers, args.rounds)
    if args.network:
        probe.stop()
        network.print_links(probe, args.network)
        network.print_table(results, list(programs) + peers, args.rounds, steps, args.network)
        return 0
    rewriting = address_rewriting(args.url_benchmark)
    print()
    print(f"{'address rewriting (ns per character)':44} {'rewrite':>10} {'copy':>10} {'ratio':>8}")
    for size in (100, 2 << 10, 1 << 20):
        r, c = rewriting[("BM_MapUrlToOtherEdition", size)], rewriting[("BM_PlainCopy", size)]
        print(f"{'  ' + str(size) + ' characters':44} {r:10.3f} {c:10.3f} {r / c:8.2f}")
    linear = rewriting[("BM_MapUrlToOtherEdition", 1 << 20)] / rewriting[("BM_MapUrlToOtherEdition", 2 << 10)]
    print(f"{'  1 Mi against 2 Ki per character (linear: about 1)':44} {linear:10.2f}")


if __name__ == "__main__":
    sys.exit(main())
