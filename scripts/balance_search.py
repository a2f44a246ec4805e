#!/usr/bin/env python3
"""A search over the battle roads for the average player's curve: propose a change, run the balance
seeds, keep the best set by the goal's figures.

    scripts/balance_search.py OUT_DIR [--steps N] [--jobs J] [--seed S] [--stages A-B] [--start FILE]

Runs from the repository root with the release build (BRASSWICK sets the executable). Each step
changes one to three enemies of the current best set (an enemy taken off, a melee enemy made a
ranged one, a size smaller; now and then the other way), writes the set to assets/stages.json, runs
the average profile on the eight balance seeds and scores the runs: stage-seed pairs above 15
tries, stages above 5 tries on the two median seeds, and how far above. A set is kept when it
scores lower. Every step is logged to OUT_DIR/log.txt; the best set is OUT_DIR/best.json and is
left in assets/stages.json at the end. Every proposal keeps the rules of assets/README-roads.md
(`rule_errors` below is the same check as the StageRoads test).
"""

import argparse
import copy
import json
import os
import random
import statistics
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import balance  # noqa: E402

SEEDS = [7, 11, 23, 31, 47, 53, 61, 79]
ROADS = "assets/stages.json"
MELEE = ("Animal", "Human")
RANGED = ("Archer", "DevilArcher", "Mage", "ArkMage")
ARRIVES = {"Animal": 0, "Human": 0, "Archer": 5, "Bomber": 10, "Mage": 15, "DevilArcher": 20, "ArkMage": 30}
LONGEST = 10


def group_of(stage):
    return stage // 5


def battle_stages(data):
    return sorted(r["stage"] for r in data["roads"] if r["stage"] >= 0)


def road(data, stage):
    return next(r for r in data["roads"] if r["stage"] == stage)


def rule_errors(data):
    """The length, kind and bomber rules of assets/README-roads.md."""
    errors = []
    previous = None
    for stage in battle_stages(data):
        enemies = road(data, stage)["enemies"]
        n = len(enemies)
        if n > LONGEST:
            errors.append(f"{stage}: longer than {LONGEST}")
        if previous is not None:
            first = stage % 5 == 0
            if n + (2 if first else 0) < previous:
                errors.append(f"{stage}: shorter than the road before")
        previous = n
        if stage % 5 == 3 and stage >= 8:
            before = len(road(data, stage - 5)["enemies"])
            if n < before:
                errors.append(f"{stage}: a group's last road shorter than the group's before")
        bombers = [i for i, e in enumerate(enemies) if e["kind"] == "Bomber"]
        if len(bombers) > 1:
            errors.append(f"{stage}: two bombers")
        for i in bombers:
            if enemies[i]["size"] > (1 if stage < 30 else 0) or (stage >= 25 and i >= 3):
                errors.append(f"{stage}: bomber too big or too late")
        for e in enemies:
            if ARRIVES[e["kind"]] > stage:
                errors.append(f"{stage}: {e['kind']} before its stage")
    return errors


def respace(r):
    """Enemies 2.6-3.4 apart (0.4 more after a ranged one): keeps each gap the road had where it can."""
    enemies = r["enemies"]
    rnd = random.Random(len(enemies) * 1000 + r["stage"])
    x = 3.0
    for i, e in enumerate(enemies):
        if i > 0:
            gap = rnd.uniform(2.6, 3.4) + (0.4 if enemies[i - 1]["kind"] in RANGED else 0)
            x = round(x + gap, 2)
        e["x"] = x
    r["chestX"] = round(x + rnd.uniform(3.3, 4.3), 2)


def typed(kind):
    return "animal" if kind == "Animal" else "human"


def rekind(e, kind):
    """The enemy made another kind; its type follows."""
    e["kind"], e["type"] = kind, typed(kind)


def tried(d, stage, change):
    """A copy of `d` with `change` made to the stage's enemies and the road respaced; None if a rule breaks."""
    trial = copy.deepcopy(d)
    change(road(trial, stage)["enemies"])
    respace(road(trial, stage))
    return None if rule_errors(trial) else trial


def propose(data, stage, rnd, harder):
    """One change at `stage`; None when nothing fits the rules."""
    for _ in range(20):
        d = copy.deepcopy(data)
        r = road(d, stage)
        enemies = r["enemies"]
        if harder:
            move = rnd.choice(["add", "melee", "grow"])
        else:
            move = rnd.choice(["drop", "drop", "ranged", "shrink", "group"])
        if move == "group":
            # The same change on every road of the stage's group from the stage on: a wall taken out of one
            # road alone tends to move to the next.
            ranged = rnd.random() < 0.5
            for st in range(stage, stage - stage % 5 + 4):
                en = road(d, st)["enemies"]
                melee = [j for j, x in enumerate(en) if x["kind"] in MELEE]
                if not melee:
                    continue
                j = melee[-1] if not ranged else rnd.choice(melee)
                if ranged:
                    k = rnd.choice([k for k in RANGED if ARRIVES[k] <= st] or ["Archer"])
                    rekind(en[j], k)
                else:
                    del en[j]
                respace(road(d, st))
            if rule_errors(d):
                continue
            return d, f"{stage}-{stage - stage % 5 + 3}: a melee enemy {'made ranged' if ranged else 'taken off'} on each road"
        i = rnd.randrange(len(enemies))
        e = enemies[i]
        if move == "drop":
            if len(enemies) <= 2:
                continue
            del enemies[i]
            what = f"{stage}: {e['kind']}{e['size']} #{i} taken off"
        elif move == "ranged":
            if e["kind"] not in MELEE + ("Bomber",):
                continue
            kinds = [k for k in RANGED if ARRIVES[k] <= stage]
            if not kinds:
                continue
            k = rnd.choice(kinds)
            what = f"{stage}: {e['kind']}{e['size']} #{i} made {k}"
            rekind(e, k)
        elif move == "shrink":
            if e["size"] == 0:
                continue
            e["size"] -= 1
            what = f"{stage}: {e['kind']} #{i} size {e['size'] + 1} to {e['size']}"
        elif move == "add":
            kinds = [k for k in MELEE + RANGED if ARRIVES[k] <= stage]
            k = rnd.choice(kinds)
            new = {"kind": k, "code": e["code"], "type": typed(k), "size": 0, "x": 0}
            at = rnd.randrange(1, len(enemies) + 1)
            enemies.insert(at, new)
            what = f"{stage}: {k}0 added at #{at}"
        elif move == "melee":
            if e["kind"] not in RANGED:
                continue
            k = rnd.choice(MELEE)
            what = f"{stage}: {e['kind']}{e['size']} #{i} made {k}"
            rekind(e, k)
        else:  # grow: sizes stay 0 from group 7 on but for a few (README-roads.md)
            if e["size"] >= (1 if stage >= 30 or e["kind"] in RANGED else 2) or e["kind"] == "Bomber":
                continue
            e["size"] += 1
            what = f"{stage}: {e['kind']} #{i} size {e['size'] - 1} to {e['size']}"
        respace(r)
        if rule_errors(d):
            continue
        return d, what
    return None


def run_seeds(game, jobs, out, stages):
    procs = []
    dirs = []
    for seed in SEEDS:
        folder = os.path.join(out, f"average-{seed}")
        os.makedirs(os.path.join(folder, "data"), exist_ok=True)
        for name in os.listdir(os.path.join(folder, "data")):
            os.remove(os.path.join(folder, "data", name))
        # A run that fails leaves no report: never read the last step's in its place.
        if os.path.exists(os.path.join(folder, "rounds.csv")):
            os.remove(os.path.join(folder, "rounds.csv"))
        dirs.append(folder)
        cmd = [game, "--autoplay", "--headless", "--profile", "average", "--seed", str(seed),
               "--data-dir", os.path.join(folder, "data"), "--report", folder, "--stages", str(stages)]
        while sum(q.poll() is None for q in procs) >= jobs:
            os.wait()
        procs.append(subprocess.Popen(cmd, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL))
    for q in procs:
        q.wait()
    return [balance.read_run(f) for f in dirs]


def score(runs, stages):
    """Lower is better: the goal's misses first, then how far they miss."""
    runs = sorted(runs, key=lambda r: r["rounds"])
    n = len(runs)
    middle = [runs[(n - 1) // 2]] if n % 2 else [runs[n // 2 - 1], runs[n // 2]]
    unfinished = sum(1 for r in runs if stages not in r["won"])
    n15 = sum(1 for r in runs for t in r["tries"].values() if t > 15)
    v15 = sum(t - 15 for r in runs for t in r["tries"].values() if t > 15)
    n5 = sum(1 for r in middle for t in r["tries"].values() if t > 5)
    v5 = sum(t - 5 for r in middle for t in r["tries"].values() if t > 5)
    medians = [statistics.median(r["tries"].get(s, 0) for r in runs) for s in range(1, stages + 1)]
    spread = sum(max(0, m - 5) for m in medians)
    total = 1000 * unfinished + 4 * n15 + v15 + 3 * n5 + v5 + 0.5 * spread
    figures = {"n15": n15, "v15": v15, "n5": n5, "v5": v5, "spread": spread,
               "rounds": statistics.median(r["rounds"] for r in runs),
               "worst": max(t for r in runs for t in r["tries"].values())}
    return total, figures


def penalties(runs, stages):
    """How much each stage adds to the score, and the stages every seed won at the first try."""
    runs = sorted(runs, key=lambda r: r["rounds"])
    n = len(runs)
    middle = runs[n // 2 - 1:n // 2 + 1]
    weight = {}
    easy = []
    for s in range(stages):
        label = s + 1
        w = sum(max(0, r["tries"].get(label, 0) - 15) + 4 * (r["tries"].get(label, 0) > 15) for r in runs)
        w += sum(max(0, r["tries"].get(label, 0) - 5) for r in middle)
        w += max(0, statistics.median(r["tries"].get(label, 0) for r in runs) - 3)
        if w > 0:
            weight[s] = w
        elif all(r["tries"].get(label, 0) <= 1 for r in runs):
            easy.append(s)
    return weight, easy


def stage_stats(runs):
    """Median and most tries per stage (0-based) over the runs."""
    out = {}
    for s in range(50):
        values = [r["tries"].get(s + 1, 0) for r in runs]
        out[s] = (statistics.median(values), max(values))
    return out


def ease(d, stage, rnd):
    r = road(d, stage)
    order = ["drop", "ranged", "shrink"]
    rnd.shuffle(order)
    for move in order:
        en = r["enemies"]
        if move == "drop":
            melee = [j for j, e in enumerate(en) if e["kind"] in MELEE + ("Bomber",)]
            for j in reversed(melee):
                trial = tried(d, stage, lambda enemies: enemies.pop(j))
                if trial is not None:
                    return trial, f"{stage}: {en[j]['kind']}{en[j]['size']} #{j} taken off"
        elif move == "ranged":
            melee = [j for j, e in enumerate(en) if e["kind"] in MELEE + ("Bomber",)]
            kinds = [k for k in RANGED if ARRIVES[k] <= stage]
            if melee and kinds:
                j = rnd.choice(melee)
                k = rnd.choice(kinds)
                trial = tried(d, stage, lambda enemies: rekind(enemies[j], k))
                if trial is not None:
                    return trial, f"{stage}: {en[j]['kind']}{en[j]['size']} #{j} made {k}"
        else:
            big = [j for j, e in enumerate(en) if e["size"] > 0]
            if big:
                j = rnd.choice(big)
                trial = copy.deepcopy(d)
                road(trial, stage)["enemies"][j]["size"] -= 1
                return trial, f"{stage}: {en[j]['kind']} #{j} a size smaller"
    return d, None


def harden(d, stage, rnd):
    r = road(d, stage)
    order = ["add", "melee"]
    rnd.shuffle(order)
    for move in order:
        en = r["enemies"]
        if move == "add":
            kinds = [k for k in MELEE + RANGED if ARRIVES[k] <= stage]
            k = rnd.choice(kinds)
            at = rnd.randrange(1, len(en) + 1)
            new = {"kind": k, "code": en[0]["code"], "type": typed(k), "size": 0, "x": 0}
            trial = tried(d, stage, lambda enemies: enemies.insert(at, new))
            if trial is not None:
                return trial, f"{stage}: {k}0 added at #{at}"
        else:
            ranged = [j for j, e in enumerate(en) if e["kind"] in RANGED]
            if ranged:
                j = rnd.choice(ranged)
                k = rnd.choice(MELEE)
                trial = tried(d, stage, lambda enemies: rekind(enemies[j], k))
                if trial is not None:
                    return trial, f"{stage}: {en[j]['kind']} #{j} made {k}"
    return d, None


def tune(d, stats, lo, hi, rnd):
    """Many stages at once, each by its tries: a wall eased, and a stage that every seed wins at once
    before a wall (a boss round's included) made harder, so the knight grinds there instead."""
    whats = []
    for s in range(lo - 1, hi):
        if s % 5 == 4:
            continue
        m, mx = stats[s]
        wall_ahead = any(stats[t][0] > 5 or stats[t][1] > 15 for t in range(s + 1, min(50, s + 4)))
        if (m > 5 or mx > 15) and rnd.random() < 0.5:
            d, what = ease(d, s, rnd)
        elif m <= 1.5 and mx <= 4 and wall_ahead and rnd.random() < 0.3:
            d, what = harden(d, s, rnd)
        else:
            continue
        if what:
            whats.append(what)
    return d, whats


def write(data, path):
    # In place: the file may be one bound into the tree for a second search beside this one.
    with open(path, "w") as f:
        json.dump(data, f, indent=2, ensure_ascii=False)
        f.write("\n")


def main():
    p = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    p.add_argument("out")
    p.add_argument("--steps", type=int, default=50)
    p.add_argument("--jobs", type=int, default=8)
    p.add_argument("--seed", type=int, default=1)
    p.add_argument("--stages", default="1-50", help="stages (counted from 1) the changes may touch")
    p.add_argument("--start", default=ROADS)
    p.add_argument("--harder", type=float, default=0.15, help="share of changes that make a road harder")
    p.add_argument("--tune", type=float, default=0.5, help="share of steps that change every stage by its tries")
    a = p.parse_args()
    game = os.environ.get("BRASSWICK", "build/release/brasswick")
    lo, hi = (int(v) for v in a.stages.split("-"))
    rnd = random.Random(a.seed)
    os.makedirs(a.out, exist_ok=True)
    log = open(os.path.join(a.out, "log.txt"), "a")
    with open(a.start) as f:
        best = json.load(f)
    if rule_errors(best):
        print("the start set breaks the rules:", rule_errors(best), file=sys.stderr)
    runs = run_seeds(game, a.jobs, os.path.join(a.out, "runs"), 50)
    best_score, figures = score(runs, 50)
    weight, easy = penalties(runs, 50)
    stats = stage_stats(runs)
    print(f"start: {best_score:.1f} {figures}", file=log, flush=True)
    print(f"start: {best_score:.1f} {figures}", flush=True)
    for step in range(a.steps):
        d = best
        whats = []
        if rnd.random() < a.tune:
            d, whats = tune(d, stats, lo, hi, rnd)
        for _ in range(0 if whats else rnd.choice([1, 1, 2, 3])):
            harder = rnd.random() < a.harder and any(lo - 1 <= s < hi for s in easy)
            pool = [s for s in (easy if harder else weight) if lo - 1 <= s < hi and s % 5 != 4]
            if not pool:
                continue
            if harder:
                stage = rnd.choice(pool)
            else:
                # A wall is often made by the stage before it: look one or two stages back as well.
                stage = rnd.choices(pool, [weight[s] for s in pool])[0]
                stage = max(lo - 1, stage - rnd.choice([0, 0, 0, 1, 2]))
                if stage % 5 == 4:
                    stage -= 1
            got = propose(d, stage, rnd, harder)
            if got:
                d, what = got
                whats.append(what)
        if not whats:
            continue
        write(d, ROADS)
        runs = run_seeds(game, a.jobs, os.path.join(a.out, "runs"), 50)
        s, fig = score(runs, 50)
        kept = s < best_score
        line = f"step {step}: {s:.1f} {'kept' if kept else 'back'} {fig} | " + "; ".join(whats)
        print(line, file=log, flush=True)
        print(line, flush=True)
        if kept:
            best, best_score = d, s
            weight, easy = penalties(runs, 50)
            stats = stage_stats(runs)
            write(best, os.path.join(a.out, "best.json"))
    write(best, ROADS)
    return 0


if __name__ == "__main__":
    sys.exit(main())
