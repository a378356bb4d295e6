#!/usr/bin/env python3
"""Fails when a source file includes a header of a layer it must not reach.

Layers run one way: model <- scheme <- playback <- formats <- ui <- app, with help beside ui (help uses ui, app
uses help). The command line sits on the core and the formats and never sees Qt. The table lists, for every
folder, the folders its includes may name; a file may always include its own folder's headers by a bare name."""
import pathlib
import re
import sys

ALLOWED = {
    "model": {"model"},
    "scheme": {"scheme", "model"},
    "playback": {"playback", "scheme", "model"},
    "formats": {"formats", "playback", "scheme", "model"},
    "ui": {"ui", "formats", "playback", "scheme", "model"},
    "help": {"help", "ui", "formats", "playback", "scheme", "model"},
    "app": {"app", "help", "ui", "formats", "playback", "scheme", "model"},
    "cli": {"cli", "formats", "playback", "scheme", "model"},
}
QT_FREE = {"model", "scheme", "playback", "formats", "cli"}
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')


def check(src: pathlib.Path) -> list[str]:
    faults = []
    for path in sorted(src.rglob("*")):
        if path.suffix not in {".h", ".cpp"}:
            continue
        layer = path.relative_to(src).parts[0]
        if layer not in ALLOWED:
            faults.append(f"{path}: folder '{layer}' has no row in the layer table")
            continue
        for number, line in enumerate(path.read_text(encoding="utf-8").splitlines(), 1):
            match = INCLUDE.match(line)
            if not match:
                continue
            bracket, name = match.groups()
            where = f"{path.relative_to(src)}:{number}"
            if bracket == "<":
                if layer in QT_FREE and re.match(r"Q[A-Za-z]", name):
                    faults.append(f"{where}: {layer} is free of Qt but includes <{name}>")
                continue
            if name.startswith(".."):
                resolved = (path.parent / name).resolve()
                name = str(resolved.relative_to(src.resolve())) if resolved.is_relative_to(src.resolve()) else name
            first = name.split("/")[0]
            if "/" not in name or first not in ALLOWED:
                continue  # a header of the same folder, by a relative name
            if first not in ALLOWED[layer]:
                faults.append(f"{where}: {layer} may not include \"{name}\" ({first} is not below it)")
    return faults


def main() -> int:
    src = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else "src")
    faults = check(src)
    for fault in faults:
        print(fault, file=sys.stderr)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
