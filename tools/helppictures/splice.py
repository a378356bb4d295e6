#!/usr/bin/env python3
"""Copies motives within a document: splice.py IN.ptt OUT.ptt TARGET=SOURCE ... (motives in reading order from 0);
TARGET=empty leaves the motive without notes and chords, for a demonstration to fill."""
import sys
import xml.etree.ElementTree as ET


def main():
    tree = ET.parse(sys.argv[1])
    motives = list(tree.iter("MOTIVE"))
    original = [list(m) for m in motives]
    for copy in sys.argv[3:]:
        target, source = copy.split("=")
        motive = motives[int(target)]
        for child in list(motive):
            motive.remove(child)
        if source == "empty":
            ET.SubElement(motive, "CHORDS")
            ET.SubElement(motive, "NOTES")
        else:
            for child in original[int(source)]:
                motive.append(child)
    tree.write(sys.argv[2])


if __name__ == "__main__":
    main()
