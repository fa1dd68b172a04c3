#!/usr/bin/env python3
"""zarvel.exe under Wine: time from `wine zarvel.exe` to the first frame painted
into the shown window, and peak memory, beside a bare Qt window built with the
same Qt for Windows and started the same way (the floor).

usage: wine_startup.py WINDOWS_BUILD_DIR [RUNS]

Both programs report their first painted frame on standard output
(ZARVEL_BENCH_FIRST_FRAME=1 for zarvel.exe) with their peak working set so far,
then close. One private prefix and one wineserver serve every run, so what is
measured is a program's start, not Wine's. zarvel.exe starts on the splash (its
first frame) against a reference server, as a user's does. Prints medians."""
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import threading
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(os.path.dirname(os.path.dirname(HERE)), "tests", "windows"))
from wine_prefix import ReferenceServer, WinePrefix, windows_path  # noqa: E402


def run_once(wine, program, env):
    started = time.monotonic()
    process = wine.popen(program, extra_env=env, stdout=subprocess.PIPE,
                         stderr=subprocess.DEVNULL, text=True)
    frame_ms = peak_kib = None
    timer = threading.Timer(120, process.kill)  # a program that never reports
    timer.start()
    for line in process.stdout:
        if line.startswith("first-frame-peak-kib "):
            frame_ms = (time.monotonic() - started) * 1000
            peak_kib = int(line.split()[1])
    _, status, usage = os.wait4(process.pid, 0)
    timer.cancel()
    if frame_ms is None:
        raise SystemExit(f"{program} reported no first frame (status {status})")
    return frame_ms, peak_kib / 1024.0, usage.ru_maxrss / 1024.0


def main():
    build = sys.argv[1]
    runs = int(sys.argv[2]) if len(sys.argv) > 2 else 9
    server_bin = os.environ.get("ZARVEL_SERVER_BIN",
                                os.path.join(os.path.dirname(build), "test", "bin", "zarvel-server"))
    # Both from one copy of the Windows folder: the same DLLs, plugins and folder.
    folder = tempfile.mkdtemp(prefix="zarvel-wine-bench-")
    shutil.copytree(os.path.join(build, "Zarvel"), folder, dirs_exist_ok=True)
    shutil.copy(os.path.join(build, "bin", "bench-wine-bare-window.exe"), folder)
    programs = (("bare Qt window", os.path.join(folder, "bench-wine-bare-window.exe")),
                ("zarvel.exe", os.path.join(folder, "zarvel.exe")))
    qt = None
    with open(os.path.join(build, "CMakeCache.txt"), encoding="utf-8") as cache:
        for line in cache:
            if line.startswith("ZARVEL_WINDOWS_QT_PREFIX:"):
                qt = line.split("=", 1)[1].strip()
    with WinePrefix() as wine, ReferenceServer(server_bin) as server:
        env = dict(ZARVEL_BENCH_FIRST_FRAME="1", **server.wine_settings())
        results = {}
        for name, path in programs:
            program = windows_path(path)
            run_once(wine, program, env)  # the prefix's first start of it (font cache, DLLs)
            samples = [run_once(wine, program, env) for _ in range(runs)]
            ms = statistics.median(s[0] for s in samples)
            mib = statistics.median(s[1] for s in samples)
            rss = statistics.median(s[2] for s in samples)
            results[name] = (ms, mib, rss)
            print(f"{name:15s} first frame {ms:7.1f} ms   peak working set at it {mib:6.1f} MiB"
                  f"   peak resident of the wine process {rss:6.1f} MiB   (median of {runs})")
        (zms, zmb, zrss), (bms, bmb, brss) = results["zarvel.exe"], results["bare Qt window"]
        print(f"ratio zarvel.exe / floor: time {zms / bms:.2f}x, memory at first frame "
              f"{zmb / bmb:.2f}x, resident {zrss / brss:.2f}x")
        if qt:
            print(f"# Qt for Windows: {qt}")
    shutil.rmtree(folder, ignore_errors=True)


if __name__ == "__main__":
    main()
