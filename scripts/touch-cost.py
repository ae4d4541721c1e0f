#!/usr/bin/env python3
"""What touching a file costs: the share of the build's compile time that ninja redoes
after the file changed, weighted by each unit's compile time in the ninja log.

    touch-cost.py [--times <ninja log>] <build dir> <file>...

A unit is redone when the file is among the dependencies ninja recorded for it (its
depfile, read with `ninja -t deps`; the include folders' links are followed), which is
what ninja checks after a change. The build must be complete, so that the log holds every
unit's time and the deps every unit's headers. With --times, the units are weighed by
the times of another build's log (a cold build of the same tree, kept by
`KEEP_LOG=<file> scripts/build-cost.sh --touch ...`): a build served by ccache records
the time of its cache hits.
"""

import os
import re
import subprocess
import sys

DEPS_HEAD = re.compile(r"^(\S.*): #deps \d+")


def compile_times(log_path):
    """Each compiled object's longest recorded time in seconds: a compile that hit the
    cache took a fraction of what compiling takes."""
    times = {}
    with open(log_path, encoding="utf-8") as log:
        for line in log:
            if line.startswith("#"):
                continue
            start, end, _, output, _ = line.rstrip("\n").split("\t")
            if output.endswith(".o"):
                times[output] = max(times.get(output, 0.0), (int(end) - int(start)) / 1000.0)
    return times


def dependents(build, files):
    """The objects whose recorded dependencies hold one of the files."""
    wanted = {os.path.realpath(path) for path in files}
    listing = subprocess.run(["ninja", "-C", build, "-t", "deps"], capture_output=True, text=True,
                             check=True).stdout
    found, current = set(), None
    for line in listing.splitlines():
        head = DEPS_HEAD.match(line)
        if head:
            current = head.group(1)
        elif line.strip() and current and current not in found:
            if os.path.realpath(os.path.join(build, line.strip())) in wanted:
                found.add(current)
    return found


def main():
    args = sys.argv[1:]
    log_path = None
    if args[:1] == ["--times"] and len(args) > 1:
        log_path, args = args[1], args[2:]
    if len(args) < 2:
        sys.exit(__doc__)
    build, files = args[0], args[1:]
    times = compile_times(log_path or os.path.join(build, ".ninja_log"))
    redone = dependents(build, files) & times.keys()
    total = sum(times.values())
    cost = sum(times[output] for output in redone)
    print(f"{' '.join(files)}: {len(redone)} of {len(times)} units, "
          f"{cost:.0f} of {total:.0f} compile seconds ({100.0 * cost / total:.1f} %)")
    return 0


if __name__ == "__main__":
    sys.exit(main())
