#!/usr/bin/env python3
"""Writes RewardFly.json: the top bar's currency fly effects, armatures CoinFly
and GemFly, each with the once-played "reward_fly": five coins (or gems) pop up
below the counter, fly into it one after another and vanish there. The figure's
origin is the counter's icon; y grows up."""
import json
import os

HERE = os.path.dirname(os.path.abspath(__file__))
DURATION = 1.2

# Where each piece appears (canvas units from the icon) and when it sets off.
STARTS = [(230, -520), (150, -600), (300, -640), (210, -700), (120, -480)]
DELAYS = [0.0, 0.08, 0.16, 0.24, 0.32]

PARTS = {
    "coin": [[{"shape": "ellipse", "w": 64, "h": 64, "color": "#B8860B"},
              {"shape": "ellipse", "w": 54, "h": 54, "color": "#F5C542"},
              {"shape": "rect", "w": 8, "h": 30, "color": "#8A5A00"}]],
    "gem": [[{"shape": "poly", "points": [[0, 34], [30, 0], [0, -34], [-30, 0]], "color": "#1B7A8E"},
             {"shape": "poly", "points": [[0, 26], [22, 0], [0, -26], [-22, 0]], "color": "#31C7E8"}]],
}


def track(start, delay):
    x, y = start
    pop = delay + 0.12
    arrive = min(delay + 0.75, DURATION - 0.1)
    return [
        {"t": 0, "x": x, "y": y, "s": 0},
        {"t": delay, "x": x, "y": y, "s": 0},
        {"t": pop, "x": x, "y": y + 30, "s": 1.15},
        {"t": arrive, "x": 0, "y": 0, "s": 0.8},
        {"t": min(arrive + 0.05, DURATION), "x": 0, "y": 0, "s": 0},
        {"t": DURATION, "x": 0, "y": 0, "s": 0},
    ]


def skeleton(name, part):
    bones = [{"name": "root"}] + [{"name": f"p{k}", "parent": "root"} for k in range(len(STARTS))]
    slots = [{"name": f"p{k}", "bone": f"p{k}", "part": part} for k in range(len(STARTS))]
    tracks = {f"p{k}": track(STARTS[k], DELAYS[k]) for k in range(len(STARTS))}
    return {"name": name, "bones": bones, "slots": slots,
            "animations": [{"name": "reward_fly", "duration": DURATION, "playTimes": 1, "tracks": tracks}]}


def main():
    data = {"version": 1,
            "skeletons": [skeleton("coinFly", "coin"), skeleton("gemFly", "gem")],
            "parts": PARTS,
            "armatures": [{"name": "CoinFly", "skeleton": "coinFly"}, {"name": "GemFly", "skeleton": "gemFly"}]}
    with open(os.path.join(HERE, "RewardFly.json"), "w") as f:
        json.dump(data, f, indent=1)
        f.write("\n")


if __name__ == "__main__":
    main()
