#!/usr/bin/env python3
"""Every thread of src/ starts through one of the guarded helpers.

Usage: check-threads.py <src folder>

A thread body that lets a failure escape ends the whole program; the helpers run each body
inside a catch and name the thread. This check refuses a std::thread or std::jthread made
directly from a callable anywhere in src/ outside the helpers, and prints each as
"<path>:<line>: <text>". Declarations (members, containers, moves) are not starts.
"""

import re
import sys
from pathlib import Path

# The helpers themselves, and the thread classes that run their bodies the same way.
HELPERS = {
    "core/ThreadBody.cpp",
    "core/SimpleThread.cpp",
    "core/AsyncThread.cpp",
    "platform/thread/GuardedThread.h",
}

# std::thread(...) or std::thread{...} with arguments; std::thread name(...) or name{...}
# whose first argument is a lambda or a member function (a function declared to return a
# std::thread has a parameter list there instead).
START = re.compile(r"\bstd::j?thread\s*(?:[({](?!\s*[)}])|\w+\s*[({]\s*[\[&])")
COMMENT = re.compile(r"//.*$")


def main() -> int:
    if len(sys.argv) != 2:
        print(__doc__, file=sys.stderr)
        return 2
    root = Path(sys.argv[1])
    found = []
    for path in sorted(root.rglob("*")):
        if path.suffix not in (".cpp", ".h") or not path.is_file():
            continue
        relative = path.relative_to(root).as_posix()
        if relative in HELPERS:
            continue
        for number, line in enumerate(path.read_text(encoding="utf-8").splitlines(), 1):
            if START.search(COMMENT.sub("", line)):
                found.append(f"{relative}:{number}: {line.strip()}")
    for line in found:
        print(line)
    if found:
        print(
            "start threads through StartThread (core/ThreadBody.h) or "
            "platformthread::StartGuardedThread (platform/thread/GuardedThread.h)"
        )
        return 1
    print("every thread starts through a guarded helper")
    return 0


if __name__ == "__main__":
    sys.exit(main())
