#!/usr/bin/env python3
"""Time from process start to the first painted frame, and peak memory, of
zarvel and of a bare Qt window of the same size (the floor), under one Xvfb.
Peak memory is read twice: at the first frame (VmHWM, printed by the program
as it reports the frame) and when the process has exited (ru_maxrss), which
also counts what the program did between the frame and quitting.

usage: startup.py BIN_DIR [RUNS]
Prints medians and the ratio. zarvel runs against whatever settings the
environment gives (the splash is its first frame; no backend call is made
before it)."""
import os, statistics, subprocess, sys, time, tempfile

def run_once(cmd, env):
    start = time.monotonic_ns()
    proc = subprocess.Popen(cmd, env=env, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
    frame_ns = None
    frame_peak_kib = None
    for line in proc.stdout:
        if line.startswith("first-frame-monotonic-ns "):
            frame_ns = int(line.split()[1])
        elif line.startswith("first-frame-peak-kib "):
            frame_peak_kib = int(line.split()[1])
    _, status, usage = os.wait4(proc.pid, 0)
    if frame_ns is None:
        raise SystemExit(f"{cmd[0]} reported no first frame (status {status})")
    # A program that does not report its peak (an older build) counts as unknown.
    at_frame = frame_peak_kib / 1024.0 if frame_peak_kib is not None else float("nan")
    return (frame_ns - start) / 1e6, at_frame, usage.ru_maxrss / 1024.0

def main():
    bin_dir = sys.argv[1]
    runs = int(sys.argv[2]) if len(sys.argv) > 2 else 11
    display = ":97"
    xvfb = subprocess.Popen(["Xvfb", display, "-screen", "0", "1300x740x24", "-nolisten", "tcp"],
                            stderr=subprocess.DEVNULL)
    time.sleep(1.0)
    try:
        env = dict(os.environ, DISPLAY=display, ZARVEL_BENCH_FIRST_FRAME="1", QT_QPA_PLATFORM="xcb")
        env.pop("WAYLAND_DISPLAY", None)
        results = {}
        for name, cmd in (("bare Qt window", [os.path.join(bin_dir, "bench-bare-window")]),
                          ("zarvel", [os.path.join(bin_dir, "zarvel")])):
            run_once(cmd, env)  # warm the file cache
            samples = [run_once(cmd, env) for _ in range(runs)]
            ms = statistics.median(s[0] for s in samples)
            mib = statistics.median(s[1] for s in samples)
            exit_mib = statistics.median(s[2] for s in samples)
            results[name] = (ms, mib, exit_mib)
            print(f"{name:15s} first frame {ms:7.1f} ms   peak memory at it {mib:6.1f} MiB"
                  f"   until exit {exit_mib:6.1f} MiB   (median of {runs})")
        (zms, zmb, zex), (bms, bmb, bex) = results["zarvel"], results["bare Qt window"]
        print(f"ratio zarvel / floor: time {zms / bms:.2f}x, memory at first frame {zmb / bmb:.2f}x,"
              f" until exit {zex / bex:.2f}x")
    finally:
        xvfb.terminate()

if __name__ == "__main__":
    main()
