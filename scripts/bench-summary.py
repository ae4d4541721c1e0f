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
    rows = []
    for line in Path(path).read_text().splitlines():
        line = line.split("#", 1)[0].strip()
        if line:
            prefix, counter, least = line.split()
            rows.append((prefix, counter, float(least)))
    return rows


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
            goal = next((g for g in goal_rows if name.startswith(g[0])), None)
            if "ratio" not in entry and goal is None:
                continue
            ratio = entry.get("ratio")
            met = ""
            goal_text = ""
            if goal:
                value = entry.get(goal[1])
                goal_text = f"{goal[1]} >= {goal[2]:g}"
                met = "yes" if value is not None and value >= goal[2] else "no"
            table.append((f"{path.stem}: {name}", figure(entry, OURS), figure(entry, REFERENCE),
                          "" if ratio is None else f"{ratio:.2f}", goal_text, met))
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
