#!/usr/bin/env python3
"""The summary of a `make bench` run: one row per benchmark that has a reference or a
goal, from the JSON files the benchmarks wrote. Prints the table and writes it as
Markdown. Exits 1 when a benchmark failed to run (an error in its results or no results
at all), never because a goal was missed."""
import json
import re
import sys
from pathlib import Path

OURS = ["ours_s", "ours_ms", "seconds", "cpu_s"]
REFERENCE = ["ffmpeg_s", "ref_ms", "python_ms", "ref_s", "sox_s", "lame_s"]


def goals(path):
    """The rows of the goals file: (name, counter, comparison, figure). A row reads
    "<name> <counter> <figure>" (the counter at least the figure) or
    "<name> <counter> <= <figure>" / ">= <figure>"."""
    rows = []
    for line in Path(path).read_text().splitlines():
        line = line.split("#", 1)[0].strip()
        if not line:
            continue
        fields = line.split()
        if len(fields) == 3:
            fields.insert(2, ">=")
        name, counter, comparison, figure_text = fields
        if comparison not in (">=", "<="):
            raise ValueError(f"{path}: {line}: the comparison is >= or <=")
        rows.append((name, counter, comparison, float(figure_text)))
    return rows


def matches(program, name, goal_name):
    """A goal's name stands for the benchmark of that name and its arguments: the name
    itself, or the name followed by "/" and more (never a longer name that begins with
    it). "program:name" stands for it in that benchmark program only."""
    if ":" in goal_name.split("/", 1)[0]:
        goal_program, goal_name = goal_name.split(":", 1)
        if goal_program != program:
            return False
    return name == goal_name or name.startswith(goal_name + "/")


def goals_of(program, name, goal_rows):
    """The goals of one benchmark: every row of the longest goal name that stands for it
    (a benchmark may have several counters held to goals)."""
    found = [g for g in goal_rows if matches(program, name, g[0])]
    if not found:
        return []
    longest = max(len(g[0].split(":", 1)[-1]) for g in found)
    return [g for g in found if len(g[0].split(":", 1)[-1]) == longest]


def met(value, goal):
    if value is None:
        return False
    return value >= goal[3] if goal[2] == ">=" else value <= goal[3]


def figure(entry, names):
    for name in names:
        if name in entry:
            unit = "s" if name.endswith("_s") or name == "seconds" else "ms"
            return f"{entry[name]:.4g} {unit}"
    return ""


def main(out_dir, goals_path, summary_path, failed_programs):
    table = []
    failures = list(failed_programs)
    goal_rows = goals(goals_path)
    for path in sorted(Path(out_dir).glob("*.json")):
        try:
            data = json.loads(path.read_text() or "{}")
        except json.JSONDecodeError:
            failures.append(path.stem)
            continue
        for entry in data.get("benchmarks", []):
            name = entry.get("name", "")
            if entry.get("error_occurred"):
                failures.append(f"{path.stem}: {name}: {entry.get('error_message', '')}")
                continue
            own = goals_of(path.stem, name, goal_rows)
            if "ratio" not in entry and not own:
                continue
            ratio = entry.get("ratio")
            ratio_text = "" if ratio is None else f"{ratio:.2f}"
            work = f"{path.stem}: {name}"
            for goal in own or [None]:
                goal_text = ""
                result = ""
                if goal:
                    value = entry.get(goal[1])
                    shown = "" if value is None else f" ({value:.4g})"
                    goal_text = f"{goal[1]} {goal[2]} {goal[3]:g}{shown}"
                    result = "yes" if met(value, goal) else "no"
                table.append((work, figure(entry, OURS), figure(entry, REFERENCE), ratio_text,
                              goal_text, result))
    head = ("work", "ours", "reference", "ratio", "goal", "met")
    lines = ["| " + " | ".join(head) + " |", "|" + "---|" * len(head)]
    lines += ["| " + " | ".join(row) + " |" for row in table]
    if failures:
        lines += ["", "Failed to run:"] + [f"- {f}" for f in failures]
    text = "\n".join(lines) + "\n"
    Path(summary_path).write_text(text)
    print(text)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1], sys.argv[2], sys.argv[3], sys.argv[4:]))
