#!/usr/bin/env python3
"""The sources that include one of the hub headers, directly or through other headers of
the tree, one per line: the set of hubs the source reaches, as a number whose bit i
stands for the i-th hub given, a space and the source's absolute path. The unity build
batches the sources of each set together, so that a change of a hub recompiles the
batches of its includers, not every batch that happens to hold one of them.

    unity-hubs.py <source root> <hub>...      (hubs as included: "core/InstanceDataIntf.h")

Quoted includes are resolved as the build resolves them: below src/, below tests/ (the
test support), or beside the including file.
"""

import os
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"', re.M)
FOLDERS = ("src", "tests", "bench")


def main():
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    root = os.path.abspath(sys.argv[1])
    includes = {}
    for folder in FOLDERS:
        for directory, _, names in os.walk(os.path.join(root, folder)):
            for name in names:
                if name.endswith((".h", ".cpp")):
                    path = os.path.join(directory, name)
                    with open(path, encoding="utf-8", errors="replace") as source:
                        includes[path] = INCLUDE.findall(source.read())

    def resolve(including, name):
        for base in (os.path.join(root, "src"), os.path.join(root, "tests"),
                     os.path.dirname(including)):
            candidate = os.path.normpath(os.path.join(base, name))
            if candidate in includes:
                return candidate
        return None

    hubs = [os.path.join(root, "src", hub) for hub in sys.argv[2:]]
    sets = {}
    for index, hub in enumerate(hubs):
        reaches = {}

        def reaches_hub(path):
            if path == hub:
                return True
            if path not in reaches:
                reaches[path] = False  # an include circle ends here
                reaches[path] = any(
                    reaches_hub(found)
                    for found in (resolve(path, name) for name in includes[path]) if found)
            return reaches[path]

        for path in includes:
            if path.endswith(".cpp") and reaches_hub(path):
                sets[path] = sets.get(path, 0) | (1 << index)
    for path in sorted(sets):
        print(sets[path], path)
    return 0


if __name__ == "__main__":
    sys.exit(main())
