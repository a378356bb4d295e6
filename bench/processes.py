#!/usr/bin/python3
"""Whole-process times of the command line on a 64-motive period, each beside its anchor measured in the same run:
`melvane-cli export` against abc2midi making the same music from ABC text (tools/midiabc.py writes it from the
exported file), and `melvane-cli compose` of a fresh period against a process that does nothing (/bin/true).

    bench/processes.py [--build BUILD] [--runs N]

Runs alternate between a command and its anchor, so that a noisy machine weighs on both alike. Prints min, median
and max in milliseconds and the ratio of the medians."""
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


def spawn_time(argv: list[str]) -> float:
    """Milliseconds from spawning the process to reaping it; output goes nowhere."""
    actions = [(os.POSIX_SPAWN_OPEN, 1, os.devnull, os.O_WRONLY, 0),
               (os.POSIX_SPAWN_OPEN, 2, os.devnull, os.O_WRONLY, 0)]
    start = time.perf_counter()
    pid = os.posix_spawn(argv[0], argv, os.environ, file_actions=actions)
    _, status = os.waitpid(pid, 0)
    elapsed = (time.perf_counter() - start) * 1000
    if os.waitstatus_to_exitcode(status) != 0:
        sys.exit("failed: " + " ".join(argv))
    return elapsed


def row(name: str, times: list[float], anchor: list[float] | None = None, goal: str = "") -> str:
    ratio = "" if anchor is None else "x%.2f" % (statistics.median(times) / statistics.median(anchor))
    return "%-46s %8.2f %8.2f %8.2f  %-7s %s" % (name, min(times), statistics.median(times), max(times), ratio, goal)


def paired(runs: int, command: list[str], anchor: list[str]) -> tuple[list[float], list[float]]:
    spawn_time(command), spawn_time(anchor)  # warm the page cache
    ours, theirs = [], []
    for _ in range(runs):
        ours.append(spawn_time(command))
        theirs.append(spawn_time(anchor))
    return ours, theirs


def main() -> int:
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--build", default=str(ROOT / "build"))
    parser.add_argument("--runs", type=int, default=31)
    args = parser.parse_args()
    cli = str(pathlib.Path(args.build) / "src" / "melvane-cli")
    abc2midi = shutil.which("abc2midi")
    if abc2midi is None:
        sys.exit("abc2midi is missing (Debian package abcmidi; scripts/setup installs it)")

    with tempfile.TemporaryDirectory() as folder:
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

        print("%d runs each, milliseconds per process%s" % (args.runs, "" if os.cpu_count() > 2 else
                                                              " (a machine of %d cores)" % os.cpu_count()))
        print("%-46s %8s %8s %8s  %-7s %s" % ("", "min", "median", "max", "ratio", "goal"))
        export, anchor = paired(args.runs, [cli, "export", composed, "-o", str(work / "out.mid")],
                                [abc2midi, str(abc), "-o", str(work / "anchor.mid")])
        print(row("abc2midi of the same music (anchor)", anchor))
        print(row("melvane-cli export, 64 motives", export, anchor, "<= x1.0"))
        compose, nothing = paired(args.runs, [cli, "compose", empty, "-o", str(work / "out.ptt")], ["/bin/true"])
        print(row("/bin/true (anchor)", nothing))
        print(row("melvane-cli compose, fresh 64 motives", compose, nothing, "<= 5 ms"))
    return 0


if __name__ == "__main__":
    sys.exit(main())
