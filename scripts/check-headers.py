#!/usr/bin/env python3
"""Compiles headers on their own: each one as the only line of a translation unit, with the
flags and include interface of the target it belongs to (taken from the build's
compile_commands.json), so that a header that leans on what its includers happened to
include before it, or on a header its target does not link, fails here.

    check-headers.py <build dir> --all            every header of src/ and tests/
    check-headers.py <build dir> --since <commit>  the headers, and the sources of src/,
                                                  changed since the commit
    check-headers.py <build dir> <header>...       the headers named (paths in the tree)

-j <n> sets the parallel compiles (the processor count by default). CI checks the headers
a branch changed; --all is the sweep after a change of the rule.
"""

import argparse
import concurrent.futures
import json
import os
import re
import shlex
import subprocess
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
OBJECT_DIR = re.compile(r"/CMakeFiles/([^/]+)\.dir/")


def load_commands(build):
    """Per target, one compile command of its sources (as an argument list)."""
    path = os.path.join(build, "compile_commands.json")
    if not os.path.exists(path):
        sys.exit(f"{path} is missing: configure the build first")
    commands, folders = {}, {}
    with open(path, encoding="utf-8") as source:
        for entry in json.load(source):
            arguments = entry.get("arguments") or shlex.split(entry["command"])
            output = arguments[arguments.index("-o") + 1] if "-o" in arguments else ""
            match = OBJECT_DIR.search("/" + output)
            if not match or not entry["file"].endswith(".cpp"):
                continue
            target = match.group(1)
            commands.setdefault(target, (entry["directory"], arguments))
            # The build folder of a target mirrors its source folder (tests/app for app_tests).
            folder = os.path.relpath(os.path.join(entry["directory"], output.split("/CMakeFiles/")[0]), build)
            targets = folders.setdefault(os.path.normpath(folder), [])
            if target not in targets:
                targets.append(target)
    return commands, folders


def target_of(header, build, commands, folders):
    """The target a header belongs to and the text that includes it."""
    relative = os.path.relpath(os.path.join(ROOT, header), ROOT)
    if relative.startswith("src/") and relative.endswith(".cpp"):
        # A source (to check what it includes for itself, outside its unity batch): the
        # target of a header beside it.
        folder = os.path.dirname(relative)
        siblings = sorted(f for f in os.listdir(os.path.join(ROOT, folder)) if f.endswith(".h"))
        stem = os.path.join(folder, os.path.basename(relative)[:-4] + ".h")
        for sibling in ([stem] if os.path.exists(os.path.join(ROOT, stem)) else []) + \
                [os.path.join(folder, f) for f in siblings]:
            target, _ = target_of(sibling, build, commands, folders)
            if target:
                return target, os.path.join(ROOT, relative)
        return None, relative
    if relative.startswith("src/"):
        below = relative[len("src/"):]
        staging = os.path.join(build, "include")
        for name in sorted(os.listdir(staging)) if os.path.isdir(staging) else []:
            if not os.path.lexists(os.path.join(staging, name, below)):
                continue
            if f"quorvane_{name}" in commands:
                return f"quorvane_{name}", below
            # A header-only library compiles nothing itself: a library that links it.
            folder = os.path.join(staging, name)
            users = sorted(t for t, (_, arguments) in commands.items()
                           if t.startswith("quorvane_") and any(a in ("-I" + folder, folder) for a in arguments))
            if users:
                return users[0], below
        return None, below
    if relative.startswith("tests/"):
        # A test folder's header is compiled as that folder's tests are; a header of a folder
        # without tests of its own (support/) as the tests that see the most of the tree.
        folder = os.path.dirname(relative)
        while folder.startswith("tests/"):
            # A folder's tests and integration tests are two targets with include paths
            # of their own: the header is compiled as each of them would, in turn.
            tests = [t for t in folders.get(folder, []) if t.endswith("tests")]
            if tests:
                return tests, os.path.join(ROOT, relative)
            folder = os.path.dirname(folder)
        widest = max((t for t in commands if t.endswith("_tests")),
                     key=lambda t: sum(a.startswith("-I") for a in commands[t][1]), default=None)
        return widest, os.path.join(ROOT, relative)
    return None, relative


def compile_alone(header, target, include, commands, scratch):
    """Compiles the header alone as the target (or the first of several targets) would."""
    if isinstance(target, list):
        first = None
        for each in target:
            result = compile_alone(header, each, include, commands, scratch)
            if result[2] == 0:
                return result
            first = first or result
        return first
    directory, arguments = commands[target]
    unit = os.path.join(scratch, re.sub(r"[^A-Za-z0-9]", "_", header) + ".cpp")
    with open(unit, "w", encoding="utf-8") as out:
        out.write(f'#include "{include}"\n')
    command, skip = [], False
    for index, argument in enumerate(arguments):
        if skip:
            skip = False
            continue
        if argument in ("-o", "-c", "-MF", "-MT", "-MQ"):
            skip = True
            continue
        if argument in ("-MD", "-MMD") or argument.endswith(".cpp"):
            continue
        command.append(argument)
    command += ["-fsyntax-only", "-Werror", unit]
    result = subprocess.run(command, cwd=directory, capture_output=True, text=True)
    return header, target, result.returncode, result.stderr


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("build")
    parser.add_argument("headers", nargs="*")
    parser.add_argument("--all", action="store_true")
    parser.add_argument("--since")
    parser.add_argument("-j", type=int, default=os.cpu_count() or 2)
    options = parser.parse_intermixed_args()
    build = os.path.abspath(options.build)

    if options.all:
        listed = subprocess.run(["git", "ls-files", "src/*.h", "tests/*.h"], cwd=ROOT,
                                capture_output=True, text=True, check=True).stdout.split()
    elif options.since:
        # The sources of src/ too: each must compile outside the unity batch it is built in.
        listed = subprocess.run(["git", "diff", "--name-only", "--diff-filter=AMR", options.since,
                                 "--", "src/*.h", "tests/*.h", "src/*.cpp"], cwd=ROOT,
                                capture_output=True, text=True, check=True).stdout.split()
    else:
        listed = options.headers
    # Fixture trees of the tests are not compiled.
    # The program block is the program's own target, with no library around it.
    headers = [h for h in listed if os.path.exists(os.path.join(ROOT, h)) and "/data/" not in h
               and h != "src/main.cpp"]
    if not headers:
        print("no headers to check")
        return 0

    commands, folders = load_commands(build)
    failures = []
    with tempfile.TemporaryDirectory() as scratch, \
            concurrent.futures.ThreadPoolExecutor(max_workers=options.j) as pool:
        jobs = []
        for header in headers:
            target, include = target_of(header, build, commands, folders)
            if target is None:
                failures.append(header)
                print(f"{header}: no target of the build holds it", flush=True)
                continue
            jobs.append(pool.submit(compile_alone, header, target, include, commands, scratch))
        # Each failure as it comes: a sweep of every header takes a while.
        for job in concurrent.futures.as_completed(jobs):
            header, target, status, errors = job.result()
            if status != 0:
                failures.append(header)
                print(f"{header}: does not compile on its own ({target}):\n{errors}", flush=True)
    if failures:
        print(f"{len(failures)} of {len(headers)} headers fail")
        return 1
    print(f"{len(headers)} headers compile on their own")
    return 0


if __name__ == "__main__":
    sys.exit(main())
