#!/usr/bin/python3
"""Whole-process times of the command line on a 64-motive period, each beside its anchor measured in the same run:
`melvane-cli export` against abc2midi making the same music from ABC text (tools/midiabc.py writes it from the
exported file), and `melvane-cli compose` of a fresh period against a process that does nothing (/bin/true).

    bench/processes.py [--build BUILD] [--runs N]

Runs alternate between a command and its anchor, so that a noisy machine weighs on both alike. Prints min, median
and max in milliseconds and the ratio of the medians, of the wall clock and of the processor time. The program
saves durably (fsync of the file and of its folder) and abc2midi does not: on a disk that wait is most of the wall
clock; --dir /dev/shm leaves it out."""
import argparse
import os
import pathlib
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

ROOT = pathlib.Path(__file__).resolve().parent.parent


def spawn_time(argv: list[str]) -> tuple[float, float]:
    """Milliseconds from spawning the process to reaping it, and the processor time it used (user and system);
    its output goes nowhere."""
    actions = [(os.POSIX_SPAWN_OPEN, 1, os.devnull, os.O_WRONLY, 0),
               (os.POSIX_SPAWN_OPEN, 2, os.devnull, os.O_WRONLY, 0)]
    start = time.perf_counter()
    pid = os.posix_spawn(argv[0], argv, os.environ, file_actions=actions)
    _, status, usage = os.wait4(pid, 0)
    elapsed = (time.perf_counter() - start) * 1000
    if os.waitstatus_to_exitcode(status) != 0:
        sys.exit("failed: " + " ".join(argv))
    return elapsed, (usage.ru_utime + usage.ru_stime) * 1000


def row(name: str, times: list[float], anchor: list[float] | None = None, goal: str = "") -> str:
    ratio = "" if anchor is None else "x%.2f" % (statistics.median(times) / statistics.median(anchor))
    return "%-50s %8.2f %8.2f %8.2f  %-7s %s" % (name, min(times), statistics.median(times), max(times), ratio, goal)


def paired(runs: int, command: list[str], anchor: list[str]) -> dict[str, list[float]]:
    """Wall and processor times of the command and its anchor, run alternately."""
    spawn_time(command), spawn_time(anchor)  # warm the page cache
    times: dict[str, list[float]] = {"wall": [], "anchor wall": [], "cpu": [], "anchor cpu": []}
    for _ in range(runs):
        for prefix, argv in (("", command), ("anchor ", anchor)):
            wall, cpu = spawn_time(argv)
            times[prefix + "wall"].append(wall)
            times[prefix + "cpu"].append(cpu)
    return times


def rows(name: str, anchor_name: str, times: dict[str, list[float]], goal: str) -> None:
    for kind in ("wall", "cpu"):
        print(row("%s (anchor), %s" % (anchor_name, kind), times["anchor " + kind]))
        print(row("%s, %s" % (name, kind), times[kind], times["anchor " + kind], goal if kind == "wall" else ""))


def main() -> int:
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--build", default=str(ROOT / "build"))
    parser.add_argument("--runs", type=int, default=31)
    parser.add_argument("--dir", help="where the files are written (default: the system's temporary folder)")
    args = parser.parse_args()
    cli = str(pathlib.Path(args.build) / "src" / "melvane-cli")
    abc2midi = shutil.which("abc2midi")
    if abc2midi is None:
        sys.exit("abc2midi is missing (Debian package abcmidi; scripts/setup installs it)")

    with tempfile.TemporaryDirectory(dir=args.dir) as folder:
        work = pathlib.Path(folder)
        empty, composed = str(work / "empty.ptt"), str(work / "composed.ptt")
        # 4 sentences of 4 phrases of 4 motives.
        subprocess.run([cli, "new", "--phrases", "4,4,4,4", "--motives", ",".join(["4"] * 16),
                        "--letters", "A,B,C,D,E,A1,B1,C1,D1,E1,A2,A,B,C,D,E", "-o", empty], check=True)
        subprocess.run([cli, "compose", empty, "-o", composed], check=True)
        midi = work / "composed.mid"
        subprocess.run([cli, "export", composed, "-o", str(midi)], check=True)
        abc = work / "composed.abc"
        abc.write_text(subprocess.run(["/usr/bin/python3", str(ROOT / "tools" / "midiabc.py"), str(midi)],
                                      check=True, capture_output=True, text=True).stdout)

        print("%d runs each, milliseconds per process: wall clock, and processor time (user + system)" % args.runs)
        print("%-50s %8s %8s %8s  %-7s %s" % ("", "min", "median", "max", "ratio", "goal"))
        rows("melvane-cli export, 64 motives", "abc2midi of the same music",
             paired(args.runs, [cli, "export", composed, "-o", str(work / "out.mid")],
                    [abc2midi, str(abc), "-o", str(work / "anchor.mid")]), "<= x1.0")
        rows("melvane-cli compose, fresh 64 motives", "/bin/true",
             paired(args.runs, [cli, "compose", empty, "-o", str(work / "out.ptt")], ["/bin/true"]), "<= 5 ms")
    return 0


if __name__ == "__main__":
    sys.exit(main())
