#!/usr/bin/env python3
"""Kills the bot's run at random moments and checks that the save kept every finished level.

Each trial starts `hidehunt --autoplay` on a fresh data folder, sends SIGKILL at a random moment,
then reads the record from the store: its level must be at least the last level line's, and its
money at least the last printed money (of a level or a purchase line). Every won level pays, so
money that went back would be a lost level or a lost prize. One purchase may be saved and killed
before its line is printed: the price of one owned skin that no line named may be missing.

    tools/kill_trial.py [--trials N] [--program PATH] [--levels L] [--max-seconds S] [--seed X]
"""
import argparse
import json
import os
import random
import re
import select
import signal
import sqlite3
import subprocess
import sys
import tempfile
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
LEVEL = re.compile(r"^level=(\d+) ")
# Level lines and purchase lines both end on the money the player then has.
MONEY = re.compile(r" money=(-?\d+)$")
BOUGHT = re.compile(r"^bought=(\S+) ")


def saved_record(data_dir):
    path = os.path.join(data_dir, "prefs.sqlite3")
    if not os.path.exists(path):
        return None
    with sqlite3.connect(path) as db:
        row = db.execute("SELECT value FROM prefs WHERE key = 'GameData'").fetchone()
    return json.loads(row[0])["user"] if row else None


def trial(program, levels, seed, kill_after):
    with tempfile.TemporaryDirectory(prefix="hidehunt-kill-") as data_dir:
        proc = subprocess.Popen([program, "--autoplay", str(levels), "--seed", str(seed), "--data-dir", data_dir],
                                stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
        lines = []
        deadline = time.monotonic() + kill_after
        while proc.poll() is None and time.monotonic() < deadline:
            ready, _, _ = select.select([proc.stdout], [], [], max(0.0, deadline - time.monotonic()))
            if ready:
                line = proc.stdout.readline()
                if line:
                    lines.append(line.rstrip("\n"))
        if proc.poll() is None:
            proc.send_signal(signal.SIGKILL)
        proc.wait()
        # What was printed before the kill still counts as promised.
        lines += [line.rstrip("\n") for line in proc.stdout.readlines()]
        levels = [int(m.group(1)) for m in map(LEVEL.match, lines) if m]
        moneys = [int(m.group(1)) for m in map(MONEY.search, lines) if m]
        bought = {m.group(1) for m in map(BOUGHT.match, lines) if m}
        user = saved_record(data_dir)
        if not levels:
            return None
        level, money = levels[-1], moneys[-1]
        if user is None:
            return f"no record after printing level {level} with money {money}"
        prices = user.get("gunSkinPriceMap", {})
        unprinted = [prices.get(name, 0) for name, owned in user.get("gunSkinUnlockedMap", {}).items()
                     if owned and name not in bought and prices.get(name, 0) == money - user["money"]]
        if user["level"] < level or (user["money"] < money and not unprinted):
            return (f"printed level {level} money {money}, but the store held level {user['level']} "
                    f"money {user['money']}")
        return None


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--trials", type=int, default=100)
    parser.add_argument("--program", default=os.path.join(ROOT, "build", "release", "app", "hidehunt"))
    parser.add_argument("--levels", type=int, default=20)
    parser.add_argument("--max-seconds", type=float, default=6.0, help="latest moment of a kill")
    parser.add_argument("--seed", type=int, default=1, help="seeds the kill moments")
    args = parser.parse_args()
    moments = random.Random(args.seed)
    lost = 0
    for i in range(args.trials):
        kill_after = moments.uniform(0.2, args.max_seconds)
        problem = trial(args.program, args.levels, i + 1, kill_after)
        if problem:
            lost += 1
            print(f"trial {i + 1} (seed {i + 1}, killed after {kill_after:.2f} s): {problem}")
    print(f"kill trial: {args.trials - lost} of {args.trials} kills lost nothing")
    return 1 if lost else 0


if __name__ == "__main__":
    sys.exit(main())
