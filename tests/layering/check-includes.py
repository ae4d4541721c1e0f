#!/usr/bin/env python3
"""Checks every #include "..." line under a source root against the allowed-dependency
table: fails on an include of a folder the including folder may not use (an upward
include), on a circle of includes between folders, and on a folder the table lacks. It
also keeps heavy library headers (#include <...>) to the folders the table names.

    check-includes.py <table> <source root>
"""

import glob
import os
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')
SYSTEM_INCLUDE = re.compile(r"^\s*#\s*include\s*<([^>]+)>")
SOURCES = (".h", ".hpp", ".cpp", ".c")
# The class headers of Qt Widgets (<QWidget>, <QMenu>, ...), as installed.
WIDGET_HEADERS = {
    os.path.basename(path)
    for path in glob.glob("/usr/include/*/qt6/QtWidgets/Q*") + glob.glob("/usr/include/qt6/QtWidgets/Q*")
    if "." not in os.path.basename(path)
}


def library_of(header, libraries):
    """The table's library name of a system header, or None."""
    if header.startswith("QtWidgets/") or header in WIDGET_HEADERS:
        return "QtWidgets" if "QtWidgets" in libraries else None
    for name in libraries:
        if name != "QtWidgets" and header.startswith(name):
            return name
    return None


def read_table(path):
    allowed, exceptions, libraries = {}, set(), {}
    # A line that begins with white space goes on with the line before it.
    entries = []
    with open(path, encoding="utf-8") as table:
        for number, line in enumerate(table, 1):
            text = line.split("#", 1)[0]
            if not text.strip():
                continue
            if text[0].isspace() and entries:
                entries[-1] = (entries[-1][0], entries[-1][1] + " " + text.strip())
            else:
                entries.append((number, text.strip()))
    for number, line in entries:
        folder, sep, rest = line.partition(":")
        if not sep:
            sys.exit(f"{path}:{number}: expected '<folder>: <folders>'")
        if folder.startswith("exception "):
            exceptions.add((folder[len("exception "):].strip(), rest.strip()))
        elif folder.startswith("library "):
            libraries[folder[len("library "):].strip()] = rest.split()
        else:
            allowed[folder.strip()] = set(rest.split())
    for folder, uses in allowed.items():
        for used in uses - allowed.keys():
            sys.exit(f"{path}: {folder} names {used}, which has no line of its own")
    return allowed, exceptions, libraries


def closure(allowed):
    """What each folder may include, read transitively."""
    result = {}
    for folder in allowed:
        seen, todo = set(), list(allowed[folder])
        while todo:
            used = todo.pop()
            if used not in seen:
                seen.add(used)
                todo.extend(allowed[used])
        result[folder] = seen
    return result


def folder_of(relative_dir, folders):
    """The table's folder a path's folder belongs to: the longest listed prefix."""
    best = None
    for folder in folders:
        if folder == "." and relative_dir == "":
            return "."
        if relative_dir == folder or relative_dir.startswith(folder + "/"):
            if best is None or len(folder) > len(best):
                best = folder
    return best


def find_cycle(graph):
    """A circle in graph (folder -> folders it includes), as a list, or None."""
    state = {}

    def visit(node, path):
        state[node] = "open"
        path.append(node)
        for target in sorted(graph.get(node, ())):
            if state.get(target) == "open":
                return path[path.index(target):] + [target]
            if target not in state:
                found = visit(target, path)
                if found:
                    return found
        path.pop()
        state[node] = "done"
        return None

    for node in sorted(graph):
        if node not in state:
            found = visit(node, [])
            if found:
                return found
    return None


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    table, root = sys.argv[1], os.path.abspath(sys.argv[2])
    allowed, exceptions, libraries = read_table(table)
    may_use = closure(allowed)
    errors, graph, used_exceptions = [], {}, set()

    for directory, folders, files in os.walk(root):
        folders.sort()
        relative_dir = os.path.relpath(directory, root)
        relative_dir = "" if relative_dir == "." else relative_dir
        for name in sorted(files):
            if not name.endswith(SOURCES):
                continue
            relative = os.path.join(relative_dir, name)
            own = folder_of(relative_dir, allowed)
            if own is None:
                errors.append(f"{relative}: its folder has no line in the table")
                continue
            with open(os.path.join(directory, name), encoding="utf-8", errors="replace") as source:
                for number, line in enumerate(source, 1):
                    system = SYSTEM_INCLUDE.match(line)
                    if system:
                        library = library_of(system.group(1), libraries)
                        if library and not any(
                                place == own or (place == own + "/*.cpp" and name.endswith(".cpp"))
                                for place in libraries[library]):
                            errors.append(f"{relative}:{number}: <{system.group(1)}> ({library}) "
                                          f"belongs in {', '.join(libraries[library])} only")
                        continue
                    match = INCLUDE.match(line)
                    if not match:
                        continue
                    included = match.group(1)
                    # Beside the file first, then below the source root; others (generated
                    # or outside the tree) are not the table's business.
                    if os.path.exists(os.path.join(directory, included)):
                        target_path = os.path.relpath(os.path.join(directory, included), root)
                    elif os.path.exists(os.path.join(root, included)):
                        target_path = os.path.normpath(included)
                    else:
                        continue
                    target_dir = os.path.dirname(target_path)
                    target = folder_of(target_dir, allowed)
                    # Circles are sought between the table's folders: a subfolder without
                    # a line of its own is part of its folder.
                    if target is not None and target != own:
                        graph.setdefault(own, set()).add(target)
                    if target is None:
                        errors.append(f"{relative}:{number}: {included} is in a folder "
                                      "that has no line in the table")
                    elif target != own and target not in may_use[own]:
                        if (relative, target_path) in exceptions:
                            used_exceptions.add((relative, target_path))
                        else:
                            errors.append(f"{relative}:{number}: {own} may not include "
                                          f"{included} ({target})")

    for file, header in sorted(exceptions - used_exceptions):
        errors.append(f"exception {file}: {header} is no longer needed; remove it from the table")
    cycle = find_cycle(graph)
    if cycle:
        errors.append("folders include each other in a circle: " + " -> ".join(cycle))
    for error in errors:
        print(error)
    if errors:
        return 1
    print(f"includes follow {os.path.basename(table)}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
