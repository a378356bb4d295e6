#!/usr/bin/python3
"""Start-up and resident memory of the desktop program under Xvfb, with and without a working audio output.

    bench/window.py [--build BUILD] [--runs N]

With audio, a JACK server with the dummy driver stands in for a sound card, so the built-in synthesizer finds an
output and loads the General MIDI soundfont; without, no audio output exists and the synthesizer stays silent (the
anchor). Start-up is the time from exec to the end of the first paint (the program quits there). Memory is the
resident set once the soundfont is loaded and the program is idle: read from /proc when it has stopped growing."""
import argparse
import os
import pathlib
import shutil
import signal
import statistics
import subprocess
import sys
import tempfile
import time

ROOT = pathlib.Path(__file__).resolve().parent.parent


def rss_mib(pid: int) -> float:
    for line in pathlib.Path("/proc/%d/status" % pid).read_text().splitlines():
        if line.startswith("VmRSS:"):
            return int(line.split()[1]) / 1024
    return 0.0


def start_time(program: str, env: dict) -> float:
    start = time.perf_counter()
    subprocess.run([program], env=dict(env, MELVANE_QUIT_AFTER_FIRST_PAINT="1"), check=True,
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=60)
    return (time.perf_counter() - start) * 1000


def idle_memory(program: str, env: dict) -> float:
    """The resident set once it has held still for two seconds (at most 60 s)."""
    process = subprocess.Popen([program], env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        last, still, deadline = -1.0, 0, time.monotonic() + 60
        while still < 8 and time.monotonic() < deadline:
            time.sleep(0.25)
            now = rss_mib(process.pid)
            still = still + 1 if abs(now - last) < 0.5 else 0
            last = now
        return last
    finally:
        process.terminate()
        process.wait(10)


def row(name: str, values: list[float], unit: str, anchor: list[float] | None = None, goal: str = "") -> str:
    ratio = "" if anchor is None else "x%.2f" % (statistics.median(values) / statistics.median(anchor))
    return "%-44s %8.1f %8.1f %8.1f %-4s %-7s %s" % (name, min(values), statistics.median(values), max(values),
                                                     unit, ratio, goal)


def main() -> int:
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--build", default=str(ROOT / "build"))
    parser.add_argument("--runs", type=int, default=7)
    args = parser.parse_args()
    program = str(pathlib.Path(args.build) / "src" / "melvane")
    for tool in ("Xvfb", "jackd"):
        if shutil.which(tool) is None:
            sys.exit(tool + " is missing (scripts/setup installs it)")

    with tempfile.TemporaryDirectory() as folder:
        home = pathlib.Path(folder)
        (home / "melvane").mkdir()
        (home / "melvane" / "config.xml").write_text('<CONFIG>\n    <MIDI_DEVICE VALUE="0"/>\n</CONFIG>')
        display = ":%d" % (100 + os.getpid() % 800)
        server = "melvane-bench-%d" % os.getpid()
        xvfb = subprocess.Popen(["Xvfb", display, "-screen", "0", "1280x1024x24", "-nolisten", "tcp"],
                                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        jack = None
        try:
            time.sleep(1)
            env = dict(os.environ, DISPLAY=display, QT_QPA_PLATFORM="xcb", XDG_CONFIG_HOME=folder,
                       HOME=folder, JACK_DEFAULT_SERVER=server, PULSE_SERVER="unix:/nonexistent")
            env.pop("WAYLAND_DISPLAY", None)
            silent = [start_time(program, env) for _ in range(args.runs)]
            silent_memory = [idle_memory(program, env) for _ in range(3)]
            jack = subprocess.Popen(["jackd", "--no-realtime", "-n", server, "-d", "dummy", "-r", "48000",
                                     "-p", "512"], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            time.sleep(2)
            audio = [start_time(program, env) for _ in range(args.runs)]
            audio_memory = [idle_memory(program, env) for _ in range(3)]
        finally:
            for process in (jack, xvfb):
                if process is not None:
                    process.send_signal(signal.SIGTERM)
                    process.wait(10)

    print("%d start-ups and 3 idle windows each" % args.runs)
    print("%-44s %8s %8s %8s %-4s %-7s %s" % ("", "min", "median", "max", "", "ratio", "goal"))
    print(row("start to first paint, no audio output (anchor)", silent, "ms"))
    print(row("start to first paint, JACK output", audio, "ms", silent, "<= 70 ms"))
    print(row("idle memory, no audio output (anchor)", silent_memory, "MiB"))
    print(row("idle memory, JACK output, soundfont loaded", audio_memory, "MiB", silent_memory, "<= 60 MiB"))
    return 0


if __name__ == "__main__":
    sys.exit(main())
