#!/usr/bin/env python3
"""The one benchmark table: every figure the game is held to, beside its goal.

    bench/table.py BUILD_DIR [--quick] [--against OLD_BUILD_DIR]

Runs the benchmark programs of BUILD_DIR/bench (Google Benchmark, medians of
repetitions) and the game itself (headless autopilot runs, and, under
xvfb-run when it is installed, the window), then prints one Markdown table.
A figure that cannot be measured here (no display) says so in its row.
With --against (make bench AGAINST=DIR), the two headless start-up figures
are also measured for the program of OLD_BUILD_DIR, run by run in turn on
the same two cores, and held to at most 1.1 times the old figure; the
drawing rows (hotel 3 at full load, 100, 500 and 1,000 guests) and the
windowed peak memory are measured for both builds, turn about, on the
cores of --cpus.
"""
import argparse
import json
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

ROWS = []


def row(figure, goal, value, met=None):
    mark = "" if met is None else (" ✓" if met else " ✗")
    ROWS.append((figure, goal, value + mark))


def gbench(build, program, pattern, repetitions):
    """Median real time (µs) of each benchmark matching pattern."""
    path = os.path.join(build, "bench", program)
    if not os.path.exists(path):
        return {}
    out = subprocess.run(
        [path, f"--benchmark_filter={pattern}", f"--benchmark_repetitions={repetitions}",
         "--benchmark_report_aggregates_only=true", "--benchmark_format=json"],
        capture_output=True, text=True, check=False)
    if out.returncode != 0:
        return {}
    medians = {}
    for bench in json.loads(out.stdout)["benchmarks"]:
        if bench.get("aggregate_name") != "median":
            continue
        scale = {"ns": 1e-3, "us": 1.0, "ms": 1e3, "s": 1e6}[bench["time_unit"]]
        medians[bench["run_name"]] = bench["real_time"] * scale
    return medians


def peak_mib(command, prefix=()):
    """Peak resident memory (MiB) of command alone, read by a small parent
    process of its own (ru_maxrss of children is the largest child so far, so
    this process's own children would mix), or None when it failed."""
    out = subprocess.run([*prefix, sys.executable, "-c",
                          "import resource, subprocess, sys; "
                          "r = subprocess.run(sys.argv[1:], stdout=subprocess.DEVNULL, "
                          "stderr=subprocess.DEVNULL).returncode; "
                          "print(r, resource.getrusage(resource.RUSAGE_CHILDREN).ru_maxrss)",
                          *command], capture_output=True, text=True, check=False)
    fields = out.stdout.split()
    if out.returncode != 0 or len(fields) < 2 or fields[-2] != "0":
        return None
    return int(fields[-1]) / 1024.0


def start_up(binary, cpus="0,1"):
    """(wall ms, peak RSS MiB) of the shortest headless run that reaches play
    (a run that ends before the hotel opens is an error), pinned to two cores
    and timed by the small parent that reads its peak memory."""
    data = tempfile.mkdtemp(prefix="bellhop-bench-")
    out = subprocess.run(["taskset", "-c", cpus, sys.executable, "-c",
                          "import resource, subprocess, sys, time; s = time.monotonic(); "
                          "r = subprocess.run(sys.argv[1:], stdout=subprocess.DEVNULL, "
                          "stderr=subprocess.DEVNULL).returncode; e = time.monotonic() - s; "
                          "print(r, resource.getrusage(resource.RUSAGE_CHILDREN).ru_maxrss, e)",
                          binary, "--headless", "--seconds", "0.1", "--data-dir", data],
                         capture_output=True, text=True, check=True)
    shutil.rmtree(data, ignore_errors=True)
    code, rss, wall = out.stdout.split()
    if code != "0":
        sys.exit(f"{binary} --headless --seconds 0.1 failed ({code})")
    return float(wall) * 1000, int(rss) / 1024.0


def headless(binary, seconds, extra=()):
    """(report, wall seconds) of one headless autopilot run."""
    data = tempfile.mkdtemp(prefix="bellhop-bench-")
    report = os.path.join(data, "report.json")
    started = time.monotonic()
    subprocess.run([binary, "--headless", "--autoplay", "--seconds", str(seconds), "--seed", "3",
                    "--data-dir", data, "--report", report, *extra],
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=True)
    wall = time.monotonic() - started
    with open(report) as f:
        result = json.load(f)
    shutil.rmtree(data, ignore_errors=True)
    return result, wall


def browser_start(reps):
    """The browser build's start, as its own suite times it: first visits on
    the loopback in headless Chromium with software WebGL, on two cores."""
    top = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    site = os.path.join(top, "build-web", "site")
    figures = ("browser: first frame after navigation", "browser: play after navigation")
    if not os.path.exists(os.path.join(site, "index.html")) or not shutil.which("node"):
        for figure, goal in zip(figures, ("≤ 1,500 ms", "≤ 2,500 ms")):
            row(figure, goal, "no browser build (make web)")
        return
    command = ["node", os.path.join(top, "tests", "web", "browser-test.mjs"), site, "--timing", str(reps)]
    if shutil.which("taskset"):
        command = ["taskset", "-c", "0,1"] + command
    out = subprocess.run(command, capture_output=True, text=True, check=False)
    try:
        times = json.loads(out.stdout.strip().splitlines()[-1])
    except (ValueError, IndexError):
        for figure, goal in zip(figures, ("≤ 1,500 ms", "≤ 2,500 ms")):
            row(figure, goal, "failed")
        return
    for figure, key, goal, limit in ((figures[0], "first_frame_ms", "≤ 1,500 ms", 1500),
                                     (figures[1], "playing_ms", "≤ 2,500 ms", 2500)):
        median = statistics.median(t[key] for t in times)
        row(figure + " (headless Chromium, 2 cores)", goal, f"{median:,.0f} ms median of {len(times)}",
            median <= limit)


def window_bench(build, program, pattern, xvfb, cpus):
    """{run name: (frame median ms, frame p95 ms)} of a windowed benchmark
    program (BenchRender counters), pinned to cpus."""
    path = os.path.join(build, "bench", program)
    if not os.path.exists(path):
        return None
    prefix = [xvfb, "-a", "-s", "-screen 0 1920x1920x24"]
    if shutil.which("taskset") and cpus:
        prefix += ["taskset", "-c", cpus]
    out = subprocess.run(prefix + [path, f"--benchmark_filter={pattern}", "--benchmark_format=json"],
                         capture_output=True, text=True, check=False)
    try:
        benches = json.loads(out.stdout)["benchmarks"]
    except (ValueError, KeyError):
        return None
    return {b["run_name"]: (b["frame_median_ms"], b["frame_p95_ms"]) for b in benches
            if "frame_median_ms" in b}


def drawing_rows(args, xvfb, reps):
    """The drawing goals and the windowed peak memory, for this build and,
    with --against, the build before the change, run turn about."""
    builds = [("new", args.build)] + ([("old", args.against)] if args.against else [])
    def both(measure):
        """measure(build) for each build, turn about, reps times."""
        results = {name: [] for name, _ in builds}
        for _ in range(reps):
            for name, build in builds:
                results[name].append(measure(build))
        return results
    def text(values, show):
        good = [v for v in values if v is not None]
        return show(good) if good else "failed"
    if not xvfb:
        row("drawing and windowed memory", "–", "no display")
        return
    hotel = both(lambda b: window_bench(b, "bench_hotel_render", "BM_ThirdHotelFullRender", xvfb,
                                        args.cpus))
    for size, key in (("1280x720", "BM_ThirdHotelFullRender/1280/720/iterations:1"),
                      ("720x1280", "BM_ThirdHotelFullRender/720/1280/iterations:1")):
        cells = []
        met = None
        for name, _ in builds:
            p95s = [r[key][1] for r in hotel[name] if r and key in r]
            cells.append(f"{name} " + text(p95s, lambda v: f"{statistics.median(v):.2f} ms"))
            if name == "new" and p95s:
                met = statistics.median(p95s) <= 8.0
        row(f"drawing hotel 3 at full load with its surroundings, {size}, 95th pct "
            f"(BM_ThirdHotelFullRender, llvmpipe on {args.cpus}; median of {reps} runs)",
            "≤ 8 ms", ", ".join(cells), met)
    crowd = both(lambda b: window_bench(b, "bench_guest_crowd", "BM_GuestFrame/(100|500|1000)/",
                                        xvfb, args.cpus))
    for guests, which, goal, limit in ((100, 0, "≤ 8 ms median", 8.0),
                                       (500, 1, "≤ 16.7 ms 95th pct", 16.7)):
        key = f"BM_GuestFrame/{guests}/iterations:1"
        cells = []
        met = None
        for name, _ in builds:
            values = [r[key][which] for r in crowd[name] if r and key in r]
            cells.append(f"{name} " + text(values, lambda v: f"{statistics.median(v):.2f} ms"))
            if name == "new" and values:
                met = statistics.median(values) <= limit
        row(f"drawing {guests} guests in hotel 1 with its surroundings, 1280x720 "
            f"(BM_GuestFrame/{guests}; median of {reps} runs)", goal, ", ".join(cells), met)
    key = "BM_GuestFrame/1000/iterations:1"
    cells = []
    met = None
    for name, _ in builds:
        medians = [r[key][0] for r in crowd[name] if r and key in r]
        if len(medians) < 2:
            cells.append(f"{name} failed")
            continue
        spread = (max(medians) - min(medians)) / statistics.median(medians)
        cells.append(f"{name} {spread:.0%} ({', '.join(f'{m:.0f}' for m in medians)} ms)")
        if name == "new":
            met = spread <= 0.20
    row(f"drawing 1,000 guests: spread of the median over {reps} runs ((max − min) / median)",
        "≤ 20 %", ", ".join(cells), met)

    memory = both(lambda b: peak_mib([os.path.join(b, "bench", "bench_guest_crowd"),
                                      "--benchmark_filter=BM_GuestFrame/100/"],
                                     (xvfb, "-a", "-s", "-screen 0 1920x1080x24")))
    cells = []
    met = None
    for name, _ in builds:
        values = [v for v in memory[name] if v is not None]
        cells.append(f"{name} " + text(values, lambda v: f"{statistics.median(v):.1f} MiB"))
        if name == "new" and values:
            met = statistics.median(values) <= 130
    row(f"peak memory (RSS), windowed, 100 guests (Xvfb; median of {reps} runs)", "≤ 130 MiB",
        ", ".join(cells), met)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("build")
    parser.add_argument("--quick", action="store_true", help="fewer repetitions")
    parser.add_argument("--against", metavar="OLD_BUILD_DIR",
                        help="a build of older code: the start-up figures are held to it, and "
                             "the drawing and windowed memory rows measure it too, turn about")
    parser.add_argument("--cpus", default="12,13",
                        help="cores the drawing rows are pinned to (taskset; default 12,13)")
    args = parser.parse_args()
    reps = 3 if args.quick else 5
    binary = os.path.join(args.build, "src", "bellhop")

    logic = gbench(args.build, "bench_core_loop",
                   "BM_FirstHotelBusyFrame|BM_SecondHotelFullFrame|BM_ThirdHotelFullFrame", reps)
    for hotel, name in ((1, "BM_FirstHotelBusyFrame"), (2, "BM_SecondHotelFullFrame"),
                        (3, "BM_ThirdHotelFullFrame")):
        micros = next((v for k, v in logic.items() if k.startswith(name)), None)
        figure = f"logic step, hotel {hotel} at full load ({name})"
        if micros is None:
            row(figure, "≤ 50 µs", "not built")
        else:
            row(figure, "≤ 50 µs", f"{micros:.1f} µs", micros <= 50)

    speeds = []
    for _ in range(reps):
        report, _ = headless(binary, 1800)
        speeds.append(report["game_seconds"] / report["wall_seconds"])
    row("simulation speed, 30 autopilot minutes of hotel 1 (game s per wall s)", "≥ 2,000×",
        f"{statistics.median(speeds):,.0f}×", statistics.median(speeds) >= 2000)

    programs = [binary] + ([os.path.join(args.against, "src", "bellhop")] if args.against else [])
    starts = {program: [] for program in programs}
    peaks = {program: [] for program in programs}
    for _ in range(max(reps, 7) if args.against else reps):
        for program in programs:
            ms, mib = start_up(program)
            starts[program].append(ms)
            peaks[program].append(mib)
    start, peak = statistics.median(starts[binary]), statistics.median(peaks[binary])
    row("start-up to the first playable frame, headless (whole process, 0.1 game s, 2 cores)",
        "≤ 250 ms", f"{start:.0f} ms", start <= 250)
    row("peak memory (RSS), headless start-up (0.1 game s)", "≤ 150 MB", f"{peak:.1f} MiB",
        peak <= 150)
    if args.against:
        old = programs[1]
        old_start, old_peak = statistics.median(starts[old]), statistics.median(peaks[old])
        row("start-up, headless, against " + args.against, "≤ 1.1× the old",
            f"{start:.0f} ms against {old_start:.0f} ms ({start / old_start:.2f}×)",
            start <= 1.1 * old_start)
        row("peak memory (RSS), headless start-up, against " + args.against, "≤ 1.1× the old",
            f"{peak:.1f} MiB against {old_peak:.1f} MiB ({peak / old_peak:.2f}×)",
            peak <= 1.1 * old_peak)

    xvfb = shutil.which("xvfb-run")
    first_frame = os.path.join(os.path.dirname(os.path.abspath(__file__)), "first_frame.py")
    if xvfb:
        out = subprocess.run([xvfb, "-a", "-s", "-screen 0 1920x1080x24", sys.executable,
                              first_frame, binary, "--runs", str(reps)],
                             capture_output=True, text=True, check=False)
        line = next((l for l in out.stdout.splitlines() if "median" in l), "")
        value = line.split("median ")[1].split(" ms")[0] + " ms" if line else "failed"
        met = float(value.split()[0]) <= 250 if line else None
        row("start-up to the first frame on screen, windowed (Xvfb)", "≤ 250 ms", value, met)
    else:
        row("start-up to the first frame on screen, windowed", "≤ 250 ms", "no xvfb-run here")

    settings = gbench(args.build, "bench_settings_bench",
                      "BM_StoredSettingsSetAndSave|BM_PreferencesFileRewrite", reps)
    flush = next((v for k, v in settings.items() if "StoredSettings" in k), None)
    rewrite = next((v for k, v in settings.items() if "Rewrite" in k), None)
    if flush is not None and rewrite is not None:
        row("settings flush against a whole-file rewrite", "flush faster",
            f"{flush:.1f} µs against {rewrite:.1f} µs ({rewrite / flush:.1f}×)", flush < rewrite)
    else:
        row("settings flush against a whole-file rewrite", "flush faster", "not built")

    # One device buffer (512 frames, 10.7 ms of sound) with 16 voices, beside
    # the same buffer with nothing sounding.
    mix = gbench(args.build, "bench_audio_mix", "BM_MixBuffer|BM_MakeAllSounds", reps)
    voices = next((v for k, v in mix.items() if k.startswith("BM_MixBuffer/16")), None)
    silence = next((v for k, v in mix.items() if k.startswith("BM_MixBuffer/0")), None)
    if voices is not None and silence is not None:
        row("sound: mixing 16 voices, one 512-frame buffer (10.7 ms of sound)", "≤ 500 µs",
            f"{voices:.1f} µs (nothing sounding: {silence:.1f} µs)", voices <= 500)
    else:
        row("sound: mixing 16 voices, one 512-frame buffer", "≤ 500 µs", "not built")
    making = next((v for k, v in mix.items() if k.startswith("BM_MakeAllSounds")), None)
    if making is not None:
        row("sound: making every sound at start-up (48 kHz)", "≤ 20 ms", f"{making / 1000:.1f} ms",
            making <= 20000)
    else:
        row("sound: making every sound at start-up", "≤ 20 ms", "not built")

    nav = gbench(args.build, "bench_nav_bench", "BM_NavMeshAgentsFrame/100", reps)
    for name, micros in nav.items():
        row("navigation, 100 agents, one frame", "≤ 1,000 µs", f"{micros:.0f} µs", micros <= 1000)
    opening = gbench(args.build, "bench_area_opening", ".", reps)
    # Each opening beside the whole rebuild of the floor it replaces.
    for name, micros in opening.items():
        if not name.startswith("BM_Open"):
            continue
        floor = "FirstHotel" if "FirstHotel" in name else "OpenFloor"
        rebuild = next((v for k, v in opening.items() if k.startswith("BM_FullRebuild" + floor)),
                       None)
        against = f" (a whole rebuild: {rebuild:,.0f} µs)" if rebuild else ""
        row("opening an area (" + name.split("/")[0] + ")", "≤ 16,700 µs",
            f"{micros:,.0f} µs{against}", micros <= 16700)
    if not opening:
        row("opening an area", "≤ 16.7 ms", "no benchmark in this build")
    drawing_rows(args, xvfb, reps)

    for size in ("1280x720", "720x1280"):
        if not xvfb:
            row(f"rendering at {size}, software", "≤ 16.7 ms", "no xvfb-run here")
            continue
        data = tempfile.mkdtemp(prefix="bellhop-bench-")
        out = subprocess.run([xvfb, "-a", "-s", "-screen 0 1920x1920x24", binary, "--bench-render",
                              "--seconds", "5", "--size", size, "--data-dir", data],
                             capture_output=True, text=True, check=False)
        shutil.rmtree(data, ignore_errors=True)
        frame = next((l.split() for l in out.stdout.splitlines() if l.startswith("frame ")), None)
        if frame:
            median, p95 = float(frame[1]), float(frame[2])
            row(f"rendering at {size}, software (Xvfb), whole frame", "≤ 16.7 ms median",
                f"{median:.2f} ms median, {p95:.2f} ms 95th pct", median <= 16.7)
        else:
            row(f"rendering at {size}, software", "≤ 16.7 ms median", "failed")

    data = tempfile.mkdtemp(prefix="bellhop-bench-")
    rss = peak_mib([binary, "--headless", "--autoplay", "--seconds", "600", "--seed", "3",
                    "--data-dir", data])
    shutil.rmtree(data, ignore_errors=True)
    if rss is None:
        row("peak memory (RSS), headless, 10 autopilot minutes", "≤ 150 MB", "failed")
    else:
        row("peak memory (RSS), headless, 10 autopilot minutes", "≤ 150 MB", f"{rss:.1f} MiB",
            rss <= 150)

    browser_start(reps)

    print("| figure | goal | measured |")
    print("|---|---|---|")
    for figure, goal, value in ROWS:
        print(f"| {figure} | {goal} | {value} |")


if __name__ == "__main__":
    main()
