#!/usr/bin/env python3
"""Scroll following, side by side, for ORVANTE and the bare floor in turn, inside site/with-site
with ORVANTE_BENCH_SCROLL=1 (the long article then reports each of its scroll events).

Each run starts the program with a fresh empty home, puts the two editions side by side (ORVANTE:
Ctrl+Shift+B; the floor: --side-by-side), follows the English game page's link to the long
article, which the other page mirrors, and then:

- idle CPU: once the process tree has settled (WebKit paints for seconds after a load), how long
  that took, and the tree's CPU time, from /proc, over a few seconds while nothing happens;
- scroll steps: one turn of the wheel over the Korean page, or one Page Down or Page Up in the
  English page, each once the two pages have rested from the one before. The latency of a step
  is read from the two pages' own scroll events, on the one wall clock: from the leading page's
  first scroll to the following page's first, and from the leading page's last to the
  following page's last (where it comes to rest);
- idle CPU again, after the steps;
- with --steps N: the memory of the process tree (by physical page) before and after N more
  steps, fast wheel turns and key repeats, once the tree has settled.

The table pools the steps of all rounds for the latencies and takes the median of the rounds for
the rest. A step's last scrolls can come in either order: where the leading page's last move is
too small to move the other, the other is at rest first.
"""
import argparse
import math
import os
import shlex
import statistics
import subprocess
import threading
import time
import urllib.parse

from process_tree import by_role, pss, settle, thread_ticks, tree_cpu
from run_bench import SiteLog, Window, end_run, fresh_home, p90, wait_for

# A step: (the page that leads, what xdotool does there going down, going up). The steps go down
# until either page is below LOWEST, then up until the leading page is at its top, and so on.
STEPS = (("ko", "click 5", "click 4"), ("en", "key Next", "key Prior"))
LOWEST = 1500
# The fast steps, 50 a cycle, 8 ms apart: (the page that leads, what xdotool does, steps).
BURSTS = (("ko", "click --repeat 21 --delay 8 5", 21), ("ko", "click --repeat 21 --delay 8 4", 21),
          ("en", "key --delay 8" + " Next" * 4, 4), ("en", "key --delay 8" + " Prior" * 4, 4))
IDLE_SECONDS = 3
QUIET_SECONDS = 0.2  # no page scrolled for this long: a step is over


class Trace:
    """The program's trace on its standard error, read as it comes."""

    def __init__(self, stream):
        self.lines = []
        self._reader = threading.Thread(target=self._read, args=(stream,), daemon=True)
        self._reader.start()

    def _read(self, stream):
        for line in stream:
            if "(orvante) " in line:
                self.lines.append(line.split("(orvante) ", 1)[1].strip())

    def wait(self, text, timeout):
        return wait_for(lambda: True if any(text in line for line in self.lines) else None, timeout)

    def count(self, text):
        return sum(text in line for line in self.lines)


def idle_cpu(root, seconds=IDLE_SECONDS):
    """The seconds the tree was busy before it settled, then its CPU in ms per second over
    `seconds`, and the threads that used any, with their clock ticks."""
    busy = settle(root)
    before, threads = tree_cpu(root), thread_ticks(root)
    time.sleep(seconds)
    used = [(ticks - threads.get(thread, 0), thread) for thread, ticks in thread_ticks(root).items()]
    busiest = " ".join(f"{name}/{comm}:{ticks}" for ticks, (_pid, name, comm) in sorted(used, reverse=True) if ticks)
    return busy, (tree_cpu(root) - before) * 1000 / seconds, busiest


def scrolls(lines, host):
    """The article's scroll events on `host` in these log lines: (wall-clock ms, top)."""
    events = []
    for _t, h, _method, path, *_rest in lines:
        if h == host and path.startswith("/beacon?scrolled="):
            for event in urllib.parse.parse_qs(urllib.parse.urlsplit(path).query)["events"][0].split(","):
                at, top = event.split(":")
                events.append((float(at), int(top)))
    return events


class Run:
    def __init__(self, log, program, korean, english, is_orvante):
        self.log, self.hosts = log, {"ko": korean, "en": english}
        self.start = len(log.read())
        self.home, env = fresh_home()
        env.update(WXTRACE="orvante")
        command = shlex.split(program) + ([] if is_orvante else ["--side-by-side"])
        self.process = subprocess.Popen(command, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE,
                                        encoding="utf-8", errors="replace")
        self.trace = Trace(self.process.stderr)
        self.name = os.path.basename(command[-1 if is_orvante else -2])
        self.is_orvante = is_orvante
        self.tops, self.down = {"ko": 0, "en": 0}, True

    def since(self, skip):
        return self.log.read()[skip:]

    def request(self, lang, path, skip, timeout=30):
        host = self.hosts[lang]
        if wait_for(lambda: True if any(h == host and p == path for _t, h, _m, p, *_r in self.since(skip)) else None,
                    timeout) is None:
            last = "; ".join(" ".join(line[1:4]) for line in self.since(skip)[-3:])
            raise RuntimeError(f"{self.name}: no {host}{path} (the last requests: {last})")

    def open_article(self):
        """Both start pages, side by side, then both articles from the English page's link."""
        skip = len(self.log.read())
        self.request("ko", "/beacon?loaded=%2Fko%2Fgame%2F", self.start)
        self.request("en", "/beacon?loaded=%2Fen%2Fgame%2F", self.start)
        if self.is_orvante:
            if self.trace.wait("mirroring armed", 30) is None:
                raise RuntimeError(f"{self.name}: mirroring was not armed")
            self.press(0.5, skip)
            seen = len(self.log.read())
            subprocess.check_call(["xdotool", "key", "ctrl+shift+b"])
            # A build that traces no layout shows it by the Korean page drawn in view again
            # (ORVANTE_BENCH_DRAWN).
            korean_drawn = lambda: any(h == self.hosts["ko"] and p.startswith("/beacon?drawn=")
                                       for _t, h, _m, p, *_r in self.since(seen))
            if wait_for(lambda: True if self.trace.count("side by side") or korean_drawn() else None, 10) is None:
                raise RuntimeError(f"{self.name}: the pages did not go side by side")
        self.window = Window(self.process.pid)
        skip = len(self.log.read())
        self.press(0.75, skip)
        subprocess.check_call(["xdotool", "key", "--delay", "60"] + ["Tab"] * 10 + ["Return"])
        self.request("en", "/beacon?loaded=%2Fen%2Farticle%2F", skip)
        self.request("ko", "/beacon?loaded=%2Fko%2Farticle%2F", skip)

    def press(self, fraction, skip):
        """A click on the page at `fraction` of the window's width, which takes the keyboard there."""
        subprocess.check_call(f"xdotool {Window(self.process.pid).point(fraction)} click 1", shell=True)
        self.request("en", "/beacon?pressed=%2Fen%2Fgame%2F", skip, 10)

    def quiet(self, skip, leader, follower, timeout):
        """Waits until both pages have reported scrolls since `skip` and then none for a while;
        gives up on the follower after `timeout`."""
        seen, last_change, deadline = -1, time.monotonic(), time.monotonic() + timeout
        while True:
            lines = self.since(skip)
            count = sum(1 for line in lines if line[3].startswith("/beacon?scrolled="))
            now = time.monotonic()
            if count != seen:
                seen, last_change = count, now
            got = bool(scrolls(lines, self.hosts[leader])), bool(scrolls(lines, self.hosts[follower]))
            if (all(got) or now > deadline) and now - last_change >= QUIET_SECONDS:
                return lines
            time.sleep(0.02)

    def step(self, lead, down, up):
        """One step; the latencies of its first and last scroll (ms) if followed."""
        follower = "en" if lead == "ko" else "ko"
        if max(self.tops.values()) >= LOWEST:
            self.down = False
        elif self.tops[lead] == 0:
            self.down = True
        action = down if self.down else up
        skip = len(self.log.read())
        followed = self.trace.count(": followed")
        self.window.do(lead, action)
        lines = self.quiet(skip, lead, follower, 3)
        ahead, behind = scrolls(lines, self.hosts[lead]), scrolls(lines, self.hosts[follower])
        if not ahead:
            raise RuntimeError(f"{self.name}: {action} did not scroll the {lead} page")
        self.tops[lead] = ahead[-1][1]
        if behind:
            self.tops[follower] = behind[-1][1]
        result = {"lead": lead, "events": (len(ahead), len(behind)), "traced": self.trace.count(": followed") - followed,
                  "tops": (ahead[-1][1], behind[-1][1] if behind else None)}
        if behind:
            result.update(first=behind[0][0] - ahead[0][0], last=behind[-1][0] - ahead[-1][0])
        return result

    def many_steps(self, steps, every, measure):
        """`steps` steps from the top in fast bursts that stay within both pages, the wheel and the
        keys in turn, and once the tree has settled the scroll events each page told and, for
        ORVANTE, the scrolls it followed; `measure()` of the settled tree before the first step and
        after every `every` steps, as (steps done, what it measured)."""
        self.window.do("en", "key Home")
        settle(self.process.pid)
        points = [(0, measure())]
        skip = len(self.log.read())
        followed = self.trace.count(": followed")
        cycle = sum(count for _lead, _action, count in BURSTS)
        for done in range(cycle, steps + 1, cycle):
            for lead, action, _count in BURSTS:
                self.window.do(lead, action)
            if done // every > (done - cycle) // every or done + cycle > steps:
                settle(self.process.pid)
                points.append((done, measure()))
        lines = self.since(skip)
        return (len(scrolls(lines, self.hosts["ko"])), len(scrolls(lines, self.hosts["en"])),
                self.trace.count(": followed") - followed), points

    def end(self):
        end_run(self.process, self.home)


def run_once(log, args, name, program):
    run = Run(log, program, args.korean_host, args.english_host, name != "bare")
    try:
        run.open_article()
        result = dict(zip(("busy_before", "idle_before", "threads_before"), idle_cpu(run.process.pid, args.idle)))
        steps = result["steps"] = []
        for _ in range(args.scrolls):
            for step in STEPS:
                steps.append(run.step(*step))
                if args.each:
                    print("   ", steps[-1], flush=True)
        result["busy_after"], result["idle_after"], result["threads_after"] = idle_cpu(run.process.pid, args.idle)
        if args.steps:
            result["many"], result["points"] = run.many_steps(args.steps, args.every, lambda: memory(args, run.process.pid))
            result["memory_before"], result["memory_after"] = result["points"][0][1][0], result["points"][-1][1][0]
        return result
    finally:
        run.end()


def memory(args, pid):
    """The tree by physical page, and the PSS of each kind of process (MiB)."""
    return (int(subprocess.check_output([args.tree_memory, str(pid)], text=True)) / 2**20,
            by_role(pss(pid)))


def latencies(results, lead, key):
    return [s[key] for r in results for s in r["steps"] if s["lead"] == lead and key in s]


def print_table(results, rounds, steps):
    median = statistics.median
    names = list(results)

    def row(label, values, form, ratio=False):
        """The programs' figures and ORVANTE's difference from the floor, or ratio to it."""
        compare = f"{values[0] / values[-1]:10.3f}" if ratio else f"{values[0] - values[-1]:+10.2f}"
        print(f"{label:58}" + "".join(f" {v:{form}}" for v in values) + " " + compare)

    steps_of = {lead: sum(1 for r in results["ORVANTE"] for s in r["steps"] if s["lead"] == lead) for lead in ("ko", "en")}
    print()
    print(f"{'scrolling side by side, ' + str(rounds) + ' rounds':58}" + "".join(f" {n:>10}" for n in names)
          + f" {'diff':>10}")
    for lead, label in (("ko", "the wheel over the Korean page leads"), ("en", "Page Down/Up in the English page leads")):
        print(f"{label} ({steps_of[lead]} steps)")
        for key, what in (("first", "its first scroll to the other's"), ("last", "its last scroll to the other's")):
            for stat, stat_name in ((median, "median"), (p90, "90th percentile")):
                row(f"  {what}: {stat_name} (ms)", [stat(latencies(results[n], lead, key) or [math.nan] * 2)
                                                    for n in names], "10.2f")
        print(f"{'  steps the other page followed':58}" + "".join(f" {len(latencies(results[n], lead, 'first')):>10}"
                                                               for n in names))
    for key, label in (("busy_before", "tree busy after the article's load (s)"),
                       ("idle_before", "  then idle CPU (ms per s)"),
                       ("busy_after", "tree busy after the last step (s)"),
                       ("idle_after", "  then idle CPU (ms per s)")):
        row(label, [median([r[key] for r in results[n]]) for n in names], "10.1f")
    if steps:
        print(f"{'':58}" + "".join(f" {'':>10}" for _ in names) + f" {'ratio':>10}")
        for key, label in (("memory_before", f"process tree memory before {steps:,} steps (MiB)"),
                           ("memory_after", "  the same after them (MiB)")):
            row(label, [median([r[key] for r in results[n]]) for n in names], "10.1f", ratio=True)
        row("  after against before, round by round",
            [median([r["memory_after"] / r["memory_before"] for r in results[n]]) for n in names], "10.3f", ratio=True)
        print_growth(results, names)


def print_growth(results, names):
    """The tree and each kind of process over the steps, the median of the rounds, in MiB."""
    median = statistics.median
    for name in names:
        points = [r["points"] for r in results[name]]
        roles = list(dict.fromkeys(role for _done, (_tree, by_role_) in points[0] for role in by_role_))
        print(f"{name + ' over the steps (MiB)':58}" + "".join(f" {done:>8,}" for done, _m in points[0]))
        print(f"{'  process tree':58}" + "".join(f" {median([p[i][1][0] for p in points]):8.1f}"
                                                 for i in range(len(points[0]))))
        for role in roles:
            print(f"{'  PSS ' + role:58}" + "".join(f" {median([p[i][1][1].get(role, 0) for p in points]):8.1f}"
                                                    for i in range(len(points[0]))))


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--orvante", required=True)
    parser.add_argument("--bare", required=True)
    parser.add_argument("--tree-memory", required=True)
    parser.add_argument("--korean-host", required=True)
    parser.add_argument("--english-host", required=True)
    parser.add_argument("--rounds", type=int, default=10)
    parser.add_argument("--scrolls", type=int, default=15, help="steps of each page a run")
    parser.add_argument("--steps", type=int, default=0, help="memory before and after this many fast steps")
    parser.add_argument("--idle", type=float, default=IDLE_SECONDS, help="seconds of each idle CPU window")
    parser.add_argument("--every", type=int, default=2000, help="memory after each this many of the fast steps")
    parser.add_argument("--each", action="store_true", help="prints every step")
    parser.add_argument("--variant", action="append", default=[], metavar="NAME=PROGRAM",
                        help="a further build to measure in the same rotation, against the same floor")
    args = parser.parse_args()
    programs = {"ORVANTE": args.orvante}
    programs.update(variant.split("=", 1) for variant in args.variant)
    programs["bare"] = args.bare
    results = {name: [] for name in programs}
    log = SiteLog()
    runs = list(programs.items())
    for round_ in range(args.rounds + 1):
        label = "warm-up" if round_ == 0 else f"round {round_}"
        turn = round_ % len(runs)
        for name, program in runs[turn:] + runs[:turn]:
            result = run_once(log, args, name, program)
            line = f"{label:8} {name:10} scroll"
            for lead in ("ko", "en"):
                first, last = latencies([result], lead, "first"), latencies([result], lead, "last")
                line += (f" {lead}>{'en' if lead == 'ko' else 'ko'} {statistics.median(first) if first else 0:6.2f}"
                         f"/{statistics.median(last) if last else 0:6.2f} ms ({len(first)} followed)")
            line += (f", idle CPU {result['idle_before']:5.1f} / {result['idle_after']:5.1f} ms per s"
                     f" (busy for {result['busy_before']:4.1f} / {result['busy_after']:4.1f} s; idle ticks by thread:"
                     f" {result['threads_before'] or '-'} / {result['threads_after'] or '-'})")
            if args.steps:
                line += (", memory " + " / ".join(f"{tree_mib:.1f}" for _done, (tree_mib, _p) in result["points"]) + " MiB"
                         f" (scrolls ko {result['many'][0]}, en {result['many'][1]}, followed {result['many'][2]})")
            print(line, flush=True)
            if round_ > 0:
                results[name].append(result)
    print_table(results, args.rounds, args.steps)
    return 0


if __name__ == "__main__":
    raise SystemExit(main())
