#!/usr/bin/env python3
"""Running cost of Jovilabe's window against Qt's own floor.

In one Xvfb session it measures, for `jovilabe`, two Qt reference programs of bench/window/ (a
minimal window drawn once, and a label clock whose text changes once a second) and, for
information only, `xclock -update 1` (whose CPU varies threefold from run to run):
- start-up: time from launch to the first mapped top-level window (median of several launches),
  seen through MapNotify events on the root window (xev);
- CPU: seconds on the CPU over a stretch of idle display after a short settle, all of them
  running side by side (from /proc/PID/task/*/schedstat);
- peak resident memory (VmHWM).
It checks jovilabe's idle CPU against the label clock (target: 1.5 times or less), its start-up
against the minimal window (1.5 times or less) and its peak memory against the minimal window
(3 MiB more or less), and exits with status 1 when a target is missed.

Usage: bench/window_cost.py [--build build/release] [--seconds 60] [--launches 7]
"""

import argparse
import os
import select
import shutil
import signal
import statistics
import subprocess
import sys
import tempfile
import time


def start_xvfb():
    read_fd, write_fd = os.pipe()
    xvfb = subprocess.Popen(
        ["Xvfb", "-displayfd", str(write_fd), "-screen", "0", "1024x768x24", "-nolisten", "tcp"],
        pass_fds=(write_fd,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(write_fd)
    number = b""
    while not number.endswith(b"\n"):
        ready, _, _ = select.select([read_fd], [], [], 10)
        if not ready:
            raise RuntimeError("Xvfb did not start")
        chunk = os.read(read_fd, 16)
        if not chunk:
            raise RuntimeError("Xvfb exited")
        number += chunk
    os.close(read_fd)
    return xvfb, ":" + number.decode().strip()


class MapWatcher:
    """Reports the moment of each MapNotify on the root window's substructure."""

    def __init__(self, env):
        self.proc = subprocess.Popen(
            ["stdbuf", "-oL", "xev", "-root", "-event", "substructure"],
            env=env, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, bufsize=0)
        self.buffer = b""
        time.sleep(0.3)
        self.drain()

    def drain(self):
        while select.select([self.proc.stdout], [], [], 0)[0]:
            if not os.read(self.proc.stdout.fileno(), 65536):
                break
        self.buffer = b""

    def wait_map(self, timeout):
        deadline = time.monotonic() + timeout
        while True:
            left = deadline - time.monotonic()
            if left <= 0:
                return None
            if select.select([self.proc.stdout], [], [], left)[0]:
                now = time.monotonic()
                self.buffer += os.read(self.proc.stdout.fileno(), 65536)
                if b"MapNotify event" in self.buffer:
                    self.buffer = b""
                    return now

    def close(self):
        self.proc.kill()
        self.proc.wait()


def cpu_seconds(pid):
    total = 0
    for task in os.listdir(f"/proc/{pid}/task"):
        try:
            with open(f"/proc/{pid}/task/{task}/schedstat") as f:
                total += int(f.read().split()[0])
        except (FileNotFoundError, ProcessLookupError):
            pass
    return total / 1e9


def peak_rss_kib(pid):
    with open(f"/proc/{pid}/status") as f:
        for line in f:
            if line.startswith("VmHWM:"):
                return int(line.split()[1])
    return 0


def launch(command, env):
    return subprocess.Popen(command, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)


def stop(proc):
    proc.send_signal(signal.SIGTERM)
    try:
        proc.wait(5)
    except subprocess.TimeoutExpired:
        proc.kill()
        proc.wait()


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--build", default="build/release")
    parser.add_argument("--seconds", type=float, default=60.0)
    parser.add_argument("--settle", type=float, default=5.0)
    parser.add_argument("--launches", type=int, default=7)
    args = parser.parse_args()

    for tool in ("Xvfb", "xev", "xclock", "stdbuf"):
        if shutil.which(tool) is None:
            sys.exit(f"window_cost: {tool} is missing (scripts/setup.sh installs it)")
    programs = {
        "jovilabe": [os.path.join(args.build, "src/app/jovilabe")],
        "label clock": [os.path.join(args.build, "bench/window/jovilabe_label_clock")],
        "minimal Qt": [os.path.join(args.build, "bench/window/jovilabe_minimal_window")],
        "xclock": ["xclock", "-update", "1"],
    }
    for name, command in programs.items():
        if not (os.path.isfile(command[0]) or shutil.which(command[0])):
            sys.exit(f"window_cost: {command[0]} not found; build with: cmake --build {args.build}")

    xvfb, display = start_xvfb()
    runtime = tempfile.mkdtemp(prefix="jovilabe-bench-")
    os.chmod(runtime, 0o700)
    env = dict(os.environ, DISPLAY=display, QT_QPA_PLATFORM="xcb", XDG_RUNTIME_DIR=runtime)
    env.pop("WAYLAND_DISPLAY", None)
    watcher = MapWatcher(env)
    results = {name: {} for name in programs}
    try:
        # Start-up, one program at a time.
        for name, command in programs.items():
            times = []
            for _ in range(args.launches):
                watcher.drain()
                started = time.monotonic()
                proc = launch(command, env)
                mapped = watcher.wait_map(10)
                stop(proc)
                if mapped is None:
                    sys.exit(f"window_cost: {name} mapped no window")
                times.append(mapped - started)
                time.sleep(0.2)
            results[name]["startup"] = statistics.median(times)

        # Idle cost, all side by side.
        procs = {name: launch(command, env) for name, command in programs.items()}
        time.sleep(args.settle)
        before = {name: cpu_seconds(p.pid) for name, p in procs.items()}
        time.sleep(args.seconds)
        for name, p in procs.items():
            results[name]["cpu"] = cpu_seconds(p.pid) - before[name]
            results[name]["rss"] = peak_rss_kib(p.pid)
            stop(p)
    finally:
        watcher.close()
        stop(xvfb)
        shutil.rmtree(runtime, ignore_errors=True)

    print(f"{'program':<12} {'start-up ms':>12} {'CPU s / ' + str(int(args.seconds)) + ' s':>14} "
          f"{'peak RSS MiB':>13}")
    for name, r in results.items():
        print(f"{name:<12} {r['startup'] * 1000:>12.1f} {r['cpu']:>14.4f} {r['rss'] / 1024:>13.1f}")
    j, c, m, x = (results[name] for name in ("jovilabe", "label clock", "minimal Qt", "xclock"))
    checks = [
        ("CPU      jovilabe / label clock", j["cpu"] / max(c["cpu"], 1e-9), 1.5, ""),
        ("start-up jovilabe / minimal Qt ", j["startup"] / m["startup"], 1.5, ""),
        ("memory   jovilabe - minimal Qt ", (j["rss"] - m["rss"]) / 1024, 3.0, " MiB"),
    ]
    print()
    missed = 0
    for label, value, target, unit in checks:
        verdict = "ok" if value <= target else "MISSED"
        missed += value > target
        print(f"{label} = {value:.2f}{unit}  (target <= {target}{unit}: {verdict})")
    print(f"for information: CPU jovilabe / xclock = {j['cpu'] / max(x['cpu'], 1e-9):.2f}")
    sys.exit(1 if missed else 0)


if __name__ == "__main__":
    main()
