#!/usr/bin/env python3
"""No test waits with QtTest's QTRY_ macros.

Usage: check-qtry.py <tests folder>

The tests are gtest cases. QTRY_VERIFY and QTRY_COMPARE report a failure to QtTest's own
result, which no gtest case reads: the case passes whatever the condition did. The waiting
checks of tests/gui/WaitExpect.h take their place. Prints each use as "<path>:<line>: <text>".
"""

import re
import sys
from pathlib import Path

USE = re.compile(r"\bQTRY_[A-Z_]+\s*\(")


def main() -> int:
    if len(sys.argv) != 2:
        print(__doc__, file=sys.stderr)
        return 2
    root = Path(sys.argv[1])
    found = []
    for path in sorted(root.rglob("*")):
        if path.suffix not in (".cpp", ".h") or not path.is_file():
            continue
        for number, line in enumerate(path.read_text(encoding="utf-8").splitlines(), 1):
            if USE.search(line.split("//", 1)[0]):
                found.append(f"{path.relative_to(root).as_posix()}:{number}: {line.strip()}")
    for line in found:
        print(line)
    if found:
        print("wait with EXPECT_SOON / ASSERT_SOON_WITHIN (tests/gui/WaitExpect.h): QTRY_ fails no gtest case")
        return 1
    print("no test waits with QTRY_")
    return 0


if __name__ == "__main__":
    sys.exit(main())
