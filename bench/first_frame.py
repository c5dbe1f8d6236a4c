#!/usr/bin/env python3
"""How soon the window shows its first picture, the splash screen.

Starts bellhop in a window RUNS times (each on a fresh save), pinned to two
processors, with BELLHOP_FRAME_TRACE=1, which makes it print when each of
its first frames was swapped to the screen and how many UI items it drew.
The first visible frame is the first one that drew UI items (the splash);
its time is counted from just before the process was started. With two
programs it alternates between them run by run, so both see the same
machine, and prints both medians and their ratio.

Needs a display; run it under xvfb-run for software rendering:

    xvfb-run -a -s "-screen 0 1920x1080x24" bench/first_frame.py build/src/bellhop [OTHER] [--runs N]
"""
import argparse
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time


def first_visible_ms(binary, cpus):
    data = tempfile.mkdtemp(prefix="bellhop-first-frame-")
    env = dict(os.environ, BELLHOP_FRAME_TRACE="1")
    command = ["taskset", "-c", cpus, binary, "--data-dir", data, "--size", "720x1280"]
    started = time.monotonic_ns()
    process = subprocess.Popen(command, env=env, stdout=subprocess.DEVNULL,
                               stderr=subprocess.PIPE, text=True)
    first = None
    try:
        for line in process.stderr:
            if " presented at " not in line:
                continue
            swapped = int(line.split(" presented at ")[1].split()[0])
            items = int(line.rsplit(", ", 1)[1].split()[0])
            if items > 0:
                first = (swapped - started) / 1e6
                break
    finally:
        process.terminate()
        process.wait()
        shutil.rmtree(data, ignore_errors=True)
    if first is None:
        sys.exit(f"{binary}: no frame with UI items was reported (is BELLHOP_FRAME_TRACE known?)")
    return first


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("binaries", nargs="+")
    parser.add_argument("--runs", type=int, default=7)
    parser.add_argument("--cpus", default="0,1")
    args = parser.parse_args()
    times = {binary: [] for binary in args.binaries}
    for _ in range(args.runs):
        for binary in args.binaries:
            times[binary].append(first_visible_ms(binary, args.cpus))
    medians = []
    for binary, values in times.items():
        medians.append(statistics.median(values))
        print(f"{binary}: first visible frame median {medians[-1]:.0f} ms "
              f"(min {min(values):.0f}, max {max(values):.0f}, {len(values)} runs)")
    if len(medians) == 2:
        print(f"ratio {medians[0] / medians[1]:.2f}")


if __name__ == "__main__":
    main()
