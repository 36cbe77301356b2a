"""A program's process tree from /proc: its processes, their CPU time, the moment it has settled,
and each process's proportional set size (PSS) by what the process is."""
import collections
import os
import time

QUIET_TREE_SECONDS, QUIET_TREE_CPU = 2.5, 0.05
SETTLE_SECONDS = 30


def tree(root):
    parents = {}
    for entry in os.listdir("/proc"):
        if entry.isdigit():
            try:
                with open(f"/proc/{entry}/stat") as stat:
                    parents[int(entry)] = int(stat.read().rsplit(")", 1)[1].split()[1])
            except OSError:
                pass  # ended meanwhile
    pids = [root]
    for pid in pids:
        pids.extend(child for child, parent in parents.items() if parent == pid)
    return pids


def tree_cpu(root):
    """Seconds of CPU the process tree has used, user and system, from /proc."""
    ticks = 0
    for pid in tree(root):
        try:
            with open(f"/proc/{pid}/stat") as stat:
                fields = stat.read().rsplit(")", 1)[1].split()
            ticks += int(fields[11]) + int(fields[12])
        except OSError:
            pass
    return ticks / os.sysconf("SC_CLK_TCK")


def thread_ticks(root):
    """Clock ticks of CPU each thread of the tree has used, user and system, by (process number,
    what the process is, the thread's name)."""
    ticks = {}
    for pid in tree(root):
        try:
            with open(f"/proc/{pid}/cmdline", "rb") as cmdline:
                name = "program" if pid == root else role([a.decode(errors="replace") for a in cmdline.read().split(b"\0") if a])
            for task in os.listdir(f"/proc/{pid}/task"):
                with open(f"/proc/{pid}/task/{task}/stat") as stat:
                    comm, rest = stat.read().split(" (", 1)[1].rsplit(")", 1)
                fields = rest.split()
                ticks[(pid, name, comm)] = ticks.get((pid, name, comm), 0) + int(fields[11]) + int(fields[12])
        except OSError:
            pass  # ended meanwhile
    return ticks


def settle(root):
    """Waits until the process tree has used under QUIET_TREE_CPU of a core over the last
    QUIET_TREE_SECONDS, at most SETTLE_SECONDS, and returns the seconds it was busy before that.
    With software GL, WebKit paints the pages for seconds after a load or a scroll, starting up to
    two seconds after it."""
    started = time.monotonic()
    samples = collections.deque([(started, tree_cpu(root))])
    while samples[-1][0] - started < SETTLE_SECONDS:
        time.sleep(0.25)
        samples.append((time.monotonic(), tree_cpu(root)))
        while samples[-1][0] - samples[1][0] >= QUIET_TREE_SECONDS:
            samples.popleft()
        (since, first), (now, last) = samples[0], samples[-1]
        if now - since >= QUIET_TREE_SECONDS and last - first <= QUIET_TREE_CPU * (now - since):
            return since - started
    return SETTLE_SECONDS


# What a process is: WebKit's and the sandbox's by their executables (bwrap's arguments name the
# process it starts), Chromium's by their --type and the network service's sub-type.
EXECUTABLES = {"WebKitNetworkProcess": "network", "WebKitWebProcess": "web", "WebKitGPUProcess": "gpu",
               "bwrap": "sandbox", "xdg-dbus-proxy": "sandbox", "chrome_crashpad_handler": "crash handler"}
ARGUMENTS = (("--utility-sub-type=network.", "network"), ("--type=renderer", "web"), ("--type=gpu-process", "gpu"),
             ("--type=zygote", "sandbox"), ("--type=utility", "utility"))


def role(cmdline):
    executable = os.path.basename(cmdline[0].split()[0]) if cmdline else "?"
    if executable in EXECUTABLES:
        return EXECUTABLES[executable]
    # Chromium writes its command line back as one string.
    arguments = " ".join(cmdline).split()
    for mark, name in ARGUMENTS:
        if any(argument.startswith(mark) for argument in arguments):
            return name
    return executable


def pss(root):
    """Each process of the tree as (role, PSS, private memory) in MiB, the program first, then by
    process number, so that web processes come in the order they were started. PSS shares each
    page among all the processes that map it, in the tree or not; the private memory is what the
    process alone maps."""
    found = []
    for pid in sorted(tree(root)):
        try:
            with open(f"/proc/{pid}/cmdline", "rb") as cmdline:
                arguments = [a.decode(errors="replace") for a in cmdline.read().split(b"\0") if a]
            with open(f"/proc/{pid}/smaps_rollup") as rollup:
                fields = {line.split(":")[0]: int(line.split()[1]) for line in rollup if line.endswith("kB\n")}
        except OSError:
            continue  # ended meanwhile
        if "Pss" in fields:  # not a kernel thread
            private = fields["Private_Clean"] + fields["Private_Dirty"]
            found.append(("program" if pid == root else role(arguments), fields["Pss"] / 1024, private / 1024))
    return found


def by_role(processes, column=1):
    """The PSS (or with column=2 the private memory) of each role summed, each web process apart
    ("web 1", "web 2", ...), with the sum."""
    sums, webs = {}, 0
    for process in processes:
        name = process[0]
        if name == "web":
            webs += 1
            name = f"web {webs}"
        sums[name] = sums.get(name, 0) + process[column]
    sums["sum"] = sum(process[column] for process in processes)
    return sums
