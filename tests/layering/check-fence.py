#!/usr/bin/env python3
"""Compiles, for each GUI family of the allowed-dependency table, a probe with the flags of
the family's own sources (from the build's compile_commands.json): the family's own
header must be found, a header of every folder the table does not let it include must not
be, and an include of another family's header must fail to compile, as must an include
of a subsystem's implementation where the family sees only its interfaces (db beside
db/intf). This is the link
fence seen by the compiler: a target exports only its own headers and those of what it
links, so a family that links past the table sees headers the table refuses it. A folder
of the table that is compiled into the library of a folder the family may use (a
subfolder without a CMakeLists.txt of its own) comes with that library and is not probed.

    check-fence.py <table> <source root> <compile_commands.json>
"""

import importlib.util
import json
import os
import shlex
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
spec = importlib.util.spec_from_file_location("check_includes", os.path.join(HERE, "check-includes.py"))
check_includes = importlib.util.module_from_spec(spec)
spec.loader.exec_module(check_includes)


def sample_header(root, folder):
    """A header directly in the folder (the first by name), or None. A subfolder with a
    line of its own is another folder."""
    path = os.path.join(root, folder)
    if not os.path.isdir(path):
        return None
    for name in sorted(os.listdir(path)):
        if name.endswith(".h") and os.path.isfile(os.path.join(path, name)):
            return f"{folder}/{name}"
    return None


def target_folder(root, folder):
    """The folder whose library compiles the folder's sources: the folder itself when it
    has a CMakeLists.txt or sits right below the root, else the nearest such folder
    above it."""
    while "/" in folder and not os.path.exists(os.path.join(root, folder, "CMakeLists.txt")):
        folder = folder.rsplit("/", 1)[0]
    return folder


def family_flags(commands, folder):
    """The compile flags of one of the folder's own sources, without its output, its
    source and -c; None when the build compiles none."""
    marker = f"src/{folder}/CMakeFiles/"
    for entry in commands:
        arguments = entry.get("arguments") or shlex.split(entry["command"])
        if "-o" not in arguments:
            continue
        output = arguments[arguments.index("-o") + 1]
        if not output.startswith(marker):
            continue
        flags, skip = [], False
        for argument in arguments:
            if skip:
                skip = False
            elif argument == "-o":
                skip = True
            elif argument != "-c" and argument != entry["file"]:
                flags.append(argument)
        return flags, entry["directory"]
    return None


def compile_probe(flags, directory, scratch, family, kind, lines):
    source = os.path.join(scratch, f"{family.replace('/', '_')}_{kind}.cpp")
    with open(source, "w", encoding="utf-8") as file:
        file.write("\n".join(lines) + "\n")
    return subprocess.run(flags + ["-fsyntax-only", source], cwd=directory, capture_output=True,
                          text=True)


def main():
    if len(sys.argv) != 4:
        sys.exit(__doc__)
    table, root, database = sys.argv[1], os.path.abspath(sys.argv[2]), sys.argv[3]
    allowed, _, _ = check_includes.read_table(table)
    may_use = check_includes.closure(allowed)
    with open(database, encoding="utf-8") as file:
        commands = json.load(file)
    families = sorted(folder for folder in allowed if folder.startswith("gui/"))
    samples = {folder: sample_header(root, folder) for folder in allowed}
    errors, checked = [], 0
    with tempfile.TemporaryDirectory() as scratch:
        for family in families:
            found = family_flags(commands, family)
            own = samples[family]
            if found is None or own is None:
                continue
            flags, directory = found
            # A folder compiled into the library of a folder the family may use comes
            # with that library: the link fence cannot hold it apart.
            seen = may_use[family] | {family}
            refused = sorted(
                folder for folder in allowed
                if folder not in seen and not folder.startswith(family + "/")
                and samples[folder] and target_folder(root, folder) not in seen)
            other_families = [folder for folder in refused if folder.startswith("gui/")]
            if not other_families:
                continue
            probe = [f'#if !__has_include("{own}")', f'#error "own header {own} not found"',
                     "#endif"]
            for folder in refused:
                probe += [f'#if __has_include("{samples[folder]}")',
                          f'#error "{family} sees {samples[folder]} ({folder})"', "#endif"]
            visible = compile_probe(flags, directory, scratch, family, "visible", probe)
            seen_headers = [line.split("#error ", 1)[1].strip('"')
                            for line in visible.stderr.splitlines() if "error: #error " in line]
            errors += seen_headers
            if visible.returncode != 0 and not seen_headers:
                errors.append(f"{family}: the probe failed otherwise:\n{visible.stderr}")
            # The include itself, in a unit of its own: after a __has_include that found
            # nothing, GCC lets an include of the same name pass without a word.
            forbidden = [samples[other_families[0]]] + [
                samples[folder] for folder in refused if f"{folder}/intf" in seen]
            checked += 1
            for index, header in enumerate(forbidden):
                included = compile_probe(flags, directory, scratch, family, f"include{index}",
                                         [f'#include "{header}"'])
                if included.returncode == 0:
                    errors.append(f"{family}: an include of {header} compiled")
                elif f"{header}: No such file or directory" not in included.stderr:
                    errors.append(f"{family}: the include of {header} failed otherwise:\n"
                                  f"{included.stderr}")
    for error in errors:
        print(error)
    if errors:
        return 1
    if not checked:
        print("no GUI family in the compile commands: configure the build first")
        return 1
    print(f"{checked} families see only what {os.path.basename(table)} lets them include")
    return 0


if __name__ == "__main__":
    sys.exit(main())
