#!/usr/bin/env python3
"""Tries per stage over several autoplay runs, from each run's rounds.csv.

    scripts/balance.py RUN_DIR...        (each RUN_DIR holds a rounds.csv, e.g. made by --report)

A try is a round played at a stage up to and including its first win. The table has one row per
stage and one column per run, ordered by the run's rounds; the summary names the median run (the
middle one by rounds; with an even number of runs, both middle ones), its stages above 5 tries, the
most tries at one stage on any run, and the walkover groups beyond group 1 (every stage of the
group, its boss round included, won at the first try).
"""

import csv
import os
import statistics
import sys

STAGES = 50
GOOD = 5        # tries the median run may take at any stage
WORST = 15      # tries no run may exceed at any stage


def read_run(folder):
    path = os.path.join(folder, "rounds.csv")
    with open(path, newline="") as f:
        rows = list(csv.DictReader(f))
    tries = {}
    won = set()
    seconds = 0.0
    for row in rows:
        stage = int(row["stage"])
        seconds += float(row["game_seconds"])
        if stage in won:
            continue
        tries[stage] = tries.get(stage, 0) + 1
        if row["result"] == "won":
            won.add(stage)
    return {"name": os.path.basename(os.path.normpath(folder)), "rounds": len(rows), "hours": seconds / 3600,
            "tries": tries, "won": won}


def label(stage):
    return f"{(stage - 1) // 5 + 1}-{(stage - 1) % 5 + 1}"


def cell(run, stage):
    if stage not in run["tries"]:
        return "-"
    n = run["tries"][stage]
    return str(n) if stage in run["won"] else f"{n}+"


def walkovers(run):
    groups = []
    for group in range(2, STAGES // 5 + 1):
        stages = range((group - 1) * 5 + 1, group * 5 + 1)
        if all(s in run["won"] and run["tries"][s] == 1 for s in stages):
            groups.append(group)
    return groups


def main(argv):
    if len(argv) < 2:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    runs = []
    for folder in argv[1:]:
        if os.path.isfile(os.path.join(folder, "rounds.csv")):
            runs.append(read_run(folder))
        else:
            # A run that stopped on an error writes no report: say so, and count it out of the table.
            print(f"{folder}: no rounds.csv (see the run's output)", file=sys.stderr)
    if not runs:
        return 1
    runs.sort(key=lambda r: r["rounds"])
    n = len(runs)
    middle = [runs[(n - 1) // 2]] if n % 2 else [runs[n // 2 - 1], runs[n // 2]]

    print("| stage | " + " | ".join(r["name"] for r in runs) + " | median |")
    print("| --- " * (n + 2) + "|")
    for stage in range(1, STAGES + 1):
        if not any(stage in r["tries"] for r in runs):
            continue
        values = [r["tries"][stage] for r in runs if stage in r["tries"]]
        median = statistics.median(values)
        print(f"| {label(stage)} | " + " | ".join(cell(r, stage) for r in runs) + f" | {median:g} |")
    print("| rounds | " + " | ".join(str(r["rounds"]) for r in runs) + " | |")
    print()

    rounds = statistics.median(r["rounds"] for r in runs)
    hours = statistics.median(r["hours"] for r in runs)
    finished = sum(1 for r in runs if STAGES in r["won"])
    print(f"runs that win the game: {finished} of {n}")
    print(f"rounds: median {rounds:g} ({runs[0]['rounds']}-{runs[-1]['rounds']}); "
          f"game time of the rounds, median {hours:.1f} h")
    for r in middle:
        over = sorted(((t, s) for s, t in r["tries"].items() if t > GOOD), reverse=True)
        text = ", ".join(f"{label(s)}: {t}" for t, s in over) or "none"
        print(f"median run {r['name']} ({r['rounds']} rounds): {len(over)} stages above {GOOD} tries ({text})")
    worst = max(((t, s, r["name"]) for r in runs for s, t in r["tries"].items()), default=(0, 0, "-"))
    print(f"most tries at one stage: {worst[0]} ({label(worst[1])}, {worst[2]})")
    above = {}
    for r in runs:
        for s, t in r["tries"].items():
            if t > WORST:
                above.setdefault(s, []).append(f"{t} {r['name']}")
    for s in sorted(above):
        print(f"  {label(s)} above {WORST}: " + ", ".join(above[s]))
    for r in runs:
        groups = walkovers(r)
        print(f"walkover groups beyond group 1, {r['name']}: " + (", ".join(map(str, groups)) or "none"))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
