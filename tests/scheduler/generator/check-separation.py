#!/usr/bin/env python3
"""Checks a folder of saved hour playlists for artist separation.

Usage: check-separation.py FOLDER MIN_HOURS

Each file "yyyy-mm-dd hh.qvp" of the folder is one hour's playlist as the program saves
it. Every library item in it (an element with a database ID, in containers too) counts
as played in that hour. Fails when one artist appears twice in an hour or in two hours
less than MIN_HOURS apart. Artists are compared as the scheduler's rule names them: upper
case, split into the artists a text names.
"""
import datetime
import pathlib
import re
import sys
import xml.etree.ElementTree as ET

SPLIT = re.compile(r" & | FEAT\. | AND |, | X |;")


def artist_keys(text):
    return [part.strip() for part in SPLIT.split((text or "").upper().strip()) if part.strip()]


def field(element, name):
    if name in element.attrib:
        return element.attrib[name]
    child = element.find(name)
    return child.text if child is not None and child.text else ""


def songs_of(path):
    songs = []
    for element in ET.parse(path).getroot().iter():
        if field(element, "DatabaseID"):
            songs.append(field(element, "Artist"))
    return songs


def main():
    folder, min_hours = pathlib.Path(sys.argv[1]), int(sys.argv[2])
    hours = {}
    for path in sorted(folder.glob("*.qvp")):
        slot = datetime.datetime.strptime(path.stem, "%Y-%m-%d %H")
        hours[slot] = songs_of(path)
    failures = []
    last_hour = {}
    for slot in sorted(hours):
        seen = set()
        for artist in hours[slot]:
            for key in artist_keys(artist):
                if key in seen:
                    failures.append(f"{key}: twice in {slot}")
                    continue
                seen.add(key)
                previous = last_hour.get(key)
                if previous is not None:
                    gap = (slot - previous).total_seconds() / 3600
                    if gap < min_hours:
                        failures.append(f"{key}: {previous} and {slot} ({gap:.0f} h)")
                last_hour[key] = slot
    print(f"{len(hours)} hours, {sum(len(s) for s in hours.values())} songs, "
          f"{len(last_hour)} artists")
    for failure in failures:
        print(failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
