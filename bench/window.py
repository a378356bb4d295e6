#!/usr/bin/python3
"""Start-up and resident memory of the desktop program under Xvfb, without an audio output and with a working one.

    bench/window.py [--build BUILD] [--runs N]

Without an audio output the built-in synthesizer stays silent and loads no soundfont: that run is the anchor.
With one it finds the output and loads the General MIDI soundfont; two stand in for a sound card: ALSA's null
device (an ~/.asoundrc of the run's own) and a JACK server with the dummy driver. Start-up is the time from
starting the program to the X server mapping its main window (watched through libX11, so nothing polls). Memory is
the resident set once the program is idle with the soundfont loaded, read from /proc when it has stopped growing,
and the part of it that is the program's own: a JACK client maps the server's shared memory, which counts in its
resident set. ALSA's null device takes sound as fast as it is made, so there the synthesizer's audio thread keeps a
processor busy and slows the start-up beside it; a sound card or a JACK server sets the pace instead.
Prints min, median and max of each beside the anchor."""
import argparse
import ctypes
import os
import pathlib
import select
import shutil
import signal
import statistics
import subprocess
import sys
import tempfile
import time

ROOT = pathlib.Path(__file__).resolve().parent.parent
MAP_NOTIFY = 19
SUBSTRUCTURE_NOTIFY_MASK = 1 << 19


class MapWatcher:
    """Tells when a top-level window is mapped on the display."""

    def __init__(self, display: str):
        self.x = ctypes.CDLL("libX11.so.6")
        self.x.XOpenDisplay.restype = ctypes.c_void_p
        self.x.XOpenDisplay.argtypes = [ctypes.c_char_p]
        self.x.XDefaultRootWindow.restype = ctypes.c_ulong
        self.x.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
        for name in ("XPending", "XConnectionNumber"):
            getattr(self.x, name).argtypes = [ctypes.c_void_p]
        self.x.XNextEvent.argtypes = [ctypes.c_void_p, ctypes.c_void_p]
        self.x.XSelectInput.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_long]
        self.x.XFlush.argtypes = [ctypes.c_void_p]
        self.display = self.x.XOpenDisplay(display.encode())
        if not self.display:
            sys.exit("cannot open the display " + display)
        self.x.XSelectInput(self.display, self.x.XDefaultRootWindow(self.display), SUBSTRUCTURE_NOTIFY_MASK)
        self.x.XFlush(self.display)
        self.event = ctypes.create_string_buffer(192)  # an XEvent

    def drain(self) -> None:
        while self.x.XPending(self.display):
            self.x.XNextEvent(self.display, self.event)

    def wait_for_map(self, timeout: float) -> bool:
        deadline = time.monotonic() + timeout
        fd = self.x.XConnectionNumber(self.display)
        while time.monotonic() < deadline:
            while self.x.XPending(self.display):
                self.x.XNextEvent(self.display, self.event)
                kind = int.from_bytes(self.event.raw[0:4], "little")
                override_redirect = int.from_bytes(self.event.raw[48:52], "little")
                if kind == MAP_NOTIFY and not override_redirect:
                    return True
            select.select([fd], [], [], max(0.0, deadline - time.monotonic()))
        return False


def memory_mib(pid: int) -> tuple[float, float]:
    """The resident set, and the part of it that is the process's own (not shared with the JACK server or with
    other programs using the same libraries)."""
    fields = {}
    for line in pathlib.Path("/proc/%d/smaps_rollup" % pid).read_text().splitlines()[1:]:
        name, value = line.split(":", 1)
        fields[name] = int(value.split()[0]) / 1024
    return fields["Rss"], fields["Private_Clean"] + fields["Private_Dirty"]


def stop(process: subprocess.Popen) -> None:
    process.terminate()
    process.wait(30)


def start_time(program: str, env: dict, watcher: MapWatcher) -> float:
    watcher.drain()
    start = time.perf_counter()
    process = subprocess.Popen([program], env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        if not watcher.wait_for_map(30):
            sys.exit("the main window did not appear")
        return (time.perf_counter() - start) * 1000
    finally:
        stop(process)


def idle_memory(program: str, env: dict) -> tuple[float, float]:
    """Memory once the resident set has held still for two seconds (at most 60 s)."""
    process = subprocess.Popen([program], env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        last, still, deadline = (-1.0, -1.0), 0, time.monotonic() + 60
        while still < 8 and time.monotonic() < deadline:
            time.sleep(0.25)
            now = memory_mib(process.pid)
            still = still + 1 if abs(now[0] - last[0]) < 0.5 else 0
            last = now
        return last
    finally:
        stop(process)


def row(name: str, values: list[float], unit: str, anchor: list[float] | None = None, goal: str = "") -> str:
    ratio = "" if anchor is None else "x%.2f" % (statistics.median(values) / statistics.median(anchor))
    return "%-46s %8.1f %8.1f %8.1f %-4s %-7s %s" % (name, min(values), statistics.median(values), max(values),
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

    results = {}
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
            watcher = MapWatcher(display)
            jack = subprocess.Popen(["jackd", "--no-realtime", "-n", server, "-d", "dummy", "-r", "48000", "-p", "512"],
                                    stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            time.sleep(2)
            # No sound server, no sound card and no JACK server by that name: every output the synthesizer tries
            # fails.
            silent = dict(os.environ, DISPLAY=display, QT_QPA_PLATFORM="xcb", XDG_CONFIG_HOME=folder, HOME=folder,
                          JACK_DEFAULT_SERVER=server + "-none", PULSE_SERVER="unix:/nonexistent")
            silent.pop("WAYLAND_DISPLAY", None)
            alsa_home = home / "alsa"
            alsa_home.mkdir()
            (alsa_home / ".asoundrc").write_text("pcm.!default { type null }\n")
            outputs = {"no audio output (anchor)": silent, "ALSA null output": dict(silent, HOME=str(alsa_home)),
                       "JACK dummy output": dict(silent, JACK_DEFAULT_SERVER=server)}
            for env in outputs.values():
                start_time(program, env, watcher)  # warms the page cache
            starts = {name: [] for name in outputs}
            for _ in range(args.runs):  # interleaved, so that a noisy machine weighs on all alike
                for name, env in outputs.items():
                    starts[name].append(start_time(program, env, watcher))
            for name, env in outputs.items():
                results[name] = (starts[name], [idle_memory(program, env) for _ in range(3)])
        finally:
            for process in (jack, xvfb):
                if process is not None:
                    process.send_signal(signal.SIGTERM)
                    process.wait(10)

    print("%d start-ups and 3 idle windows each" % args.runs)
    print("%-46s %8s %8s %8s %-4s %-7s %s" % ("", "min", "median", "max", "", "ratio", "goal"))
    anchor_start, anchor_memory = results["no audio output (anchor)"]
    for name, (starts, _) in results.items():
        anchor = None if starts is anchor_start else anchor_start
        print(row("start to main window, " + name, starts, "ms", anchor, "" if anchor is None else "<= 70 ms"))
    for index, kind in enumerate(("idle memory", "its own part")):
        for name, (_, memory) in results.items():
            anchor = None if memory is anchor_memory else [m[index] for m in anchor_memory]
            print(row("%s, %s" % (kind, name), [m[index] for m in memory], "MiB", anchor,
                      "" if anchor is None or index else "<= 60 MiB"))
    return 0


if __name__ == "__main__":
    sys.exit(main())
