#!/usr/bin/env python3
"""WebKit's renderers side by side: ORVANTE under each renderer setting in turn, inside
site/with-site with ORVANTE_BENCH_RENDER=KIND, where the Korean game page goes to the render page
of that kind and the other tab follows.

Each run starts the program with a fresh empty home and waits for the page in view to count its
animation frames over five seconds (site/server.py); meanwhile the process tree's CPU time is
read from /proc. Then, once the tree has settled, its memory by physical page. The table gives the
median of the rounds: frames a second, for a video the frames the engine showed and dropped and
the seconds it played, how many of five screenshots half a second apart differ from the one
before, the tree's CPU and its memory, counted as soon as the page has reported.
"""
import argparse
import hashlib
import os
import shlex
import statistics
import subprocess
import sys
import time
import urllib.parse

from process_tree import tree_cpu
from run_bench import SiteLog, end_run, fresh_home, wait_for


def report(lines, what):
    """The query of the first /beacon?WHAT= report in these lines, as a dictionary, or None."""
    for _t, _h, _m, path, *_rest in lines:
        if path.startswith(f"/beacon?{what}="):
            return {k: v[0] for k, v in urllib.parse.parse_qs(urllib.parse.urlsplit(path).query).items()}
    return None


def screen_changes(count=5, pause=0.5):
    """How many of `count` screenshots of the display, `pause` s apart, differ from the one before:
    whether what a person sees moves."""
    shots = []
    for _ in range(count + 1):
        shots.append(hashlib.sha1(subprocess.check_output(["import", "-window", "root", "rgb:-"])).digest())
        time.sleep(pause)
    return sum(a != b for a, b in zip(shots, shots[1:]))


def run_once(log, command, tree_memory):
    skip = len(log.read())
    home, env = fresh_home()
    process = subprocess.Popen(shlex.split(command), env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        if wait_for(lambda: report(log.read()[skip:], "measuring"), 60) is None:
            raise RuntimeError(f"{command}: no render page began to measure")
        started, cpu = time.monotonic(), tree_cpu(process.pid)
        changes = screen_changes()
        found = wait_for(lambda: report(log.read()[skip:], "fps"), 30)
        if found is None:
            raise RuntimeError(f"{command}: the render page did not report")
        cpu = (tree_cpu(process.pid) - cpu) * 1000 / (time.monotonic() - started)
        memory = int(subprocess.check_output([tree_memory, str(process.pid)], text=True)) / 2**20
        return {"fps": int(found["frames"]) * 1000 / int(found["ms"]), "shown": int(found["shown"]),
                "dropped": int(found["dropped"]), "played": float(found["played"]), "video": found["video"],
                "cpu": cpu, "memory": memory, "changes": changes}
    finally:
        end_run(process, home)


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--program", action="append", required=True, metavar="NAME=COMMAND",
                        help="a command line to measure, such as 'env WEBKIT_DISABLE_DMABUF_RENDERER=1 build/ORVANTE'")
    parser.add_argument("--tree-memory", required=True)
    parser.add_argument("--rounds", type=int, default=3)
    args = parser.parse_args()
    kind = os.environ["ORVANTE_BENCH_RENDER"]
    programs = dict(program.split("=", 1) for program in args.program)
    results = {name: [] for name in programs}
    log = SiteLog()
    runs = list(programs.items())
    for round_ in range(args.rounds + 1):
        label = "warm-up" if round_ == 0 else f"round {round_}"
        turn = round_ % len(runs)
        for name, command in runs[turn:] + runs[:turn]:
            r = run_once(log, command, args.tree_memory)
            print(f"{label:8} {kind:9} {name:16} {r['fps']:5.1f} frames/s, video {r['video']} shown {r['shown']} "
                  f"dropped {r['dropped']} played {r['played']:.2f} s, screen changed {r['changes']}/5, CPU {r['cpu']:6.0f} ms/s, "
                  f"memory {r['memory']:6.1f} MiB", flush=True)
            if round_ > 0:
                results[name].append(r)
    median = statistics.median
    print()
    print(f"{kind + ', median of ' + str(args.rounds) + ' rounds':44}" + "".join(f" {name:>16}" for name in programs))
    rows = [("fps", "animation frames a second", ".1f"), ("changes", "screenshots changed (of 5)", ".0f"), ("cpu", "tree CPU meanwhile (ms per s)", ".0f"),
            ("memory", "process tree memory after (MiB)", ".1f")]
    if kind == "video":
        rows[1:1] = [("shown", "video frames shown in 5 s", ".0f"), ("dropped", "video frames dropped", ".0f"),
                     ("played", "seconds of video played", ".2f")]
    for key, label, form in rows:
        print(f"{label:44}" + "".join(f" {median([r[key] for r in results[n]]):16{form}}" for n in programs))
    return 0


if __name__ == "__main__":
    sys.exit(main())
