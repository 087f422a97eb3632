#!/usr/bin/env python3
"""Writes the castle-screen building figures: one data set per building,
Kingdom<id>.json (KingdomCastle, KingdomMill, ...), each with the armatures
Kingdom<id>_1 .. _3 (the three skins), the looping "Idle" and the once-played
"Kingdom<id>_off" (not built)."""
import json
import os

HERE = os.path.dirname(os.path.abspath(__file__))

# Per skin: wall, roof, trim colours (basic wood, stone, gold).
SKINS = [
    ("#B98A5A", "#8C3B2E", "#6B4A2A"),
    ("#A7B0BA", "#3F5D8C", "#5C636B"),
    ("#F2D27A", "#7A2E8C", "#C8961E"),
]

# Shapes are written with y growing down from the base; figures have y up.
def rect(x, y, w, h, color, r=0):
    return {"shape": "rect", "x": x, "y": -y, "w": w, "h": h, "r": r, "color": color}

def tri(x, y, w, h, color, r=0):
    return {"shape": "triangle", "x": x, "y": -y, "w": w, "h": h, "r": r, "color": color}

def ell(x, y, w, h, color):
    return {"shape": "ellipse", "x": x, "y": -y, "w": w, "h": h, "color": color}

def body(kind, wall, roof, trim):
    """The building's shapes around its base centre (y grows down)."""
    if kind == "Castle":
        return [rect(0, -60, 200, 120, wall), rect(-100, -100, 50, 200, wall), rect(100, -100, 50, 200, wall),
                tri(-100, -220, 70, 50, roof), tri(100, -220, 70, 50, roof), rect(0, -140, 90, 60, wall),
                tri(0, -195, 110, 50, roof), rect(0, -30, 56, 60, trim)]
    if kind == "Mill":
        return [rect(0, -70, 120, 140, wall), tri(0, -165, 140, 50, roof), rect(0, -30, 40, 60, trim)]
    if kind == "Forgery":
        return [rect(0, -55, 190, 110, wall), tri(0, -135, 210, 50, roof), rect(60, -150, 30, 60, trim),
                ell(-40, -45, 50, 40, "#F28C28")]
    if kind == "Tax":
        return [rect(0, -60, 170, 120, wall), tri(0, -145, 190, 50, roof), ell(0, -60, 50, 50, "#F5C542"),
                rect(0, -10, 60, 20, trim)]
    if kind == "House":
        return [rect(0, -55, 150, 110, wall), tri(0, -135, 170, 50, roof), rect(-35, -40, 34, 34, trim),
                rect(35, -30, 34, 60, trim)]
    if kind == "Barracks":
        return [rect(0, -55, 200, 110, wall), rect(0, -125, 200, 30, roof), rect(-70, -145, 30, 20, roof),
                rect(0, -145, 30, 20, roof), rect(70, -145, 30, 20, roof), rect(0, -30, 50, 60, trim)]
    if kind == "Archer":
        return [rect(0, -80, 90, 160, wall), tri(0, -185, 120, 50, roof), ell(0, -95, 40, 40, trim),
                rect(0, -30, 36, 60, trim)]
    raise ValueError(kind)

def topper(kind, roof, trim):
    """The moving part: a flag, the mill's sails, the forge's smoke."""
    if kind == "Mill":
        return [rect(0, 0, 16, 170, trim, 45), rect(0, 0, 16, 170, trim, -45), ell(0, 0, 26, 26, roof)]
    if kind == "Forgery":
        return [ell(0, 0, 30, 30, "#9A9590"), ell(8, -22, 22, 22, "#BEB8B0")]
    return [rect(0, 20, 6, 50, trim), tri(14, 0, 28, 22, roof, 90)]

TOPPER_AT = {"Castle": (0, -245), "Mill": (0, -100), "Forgery": (60, -195), "Tax": (0, -195),
             "House": (0, -185), "Barracks": (0, -180), "Archer": (0, -235)}

def data_set(kind):
    name = "Kingdom" + kind
    parts = {
        "ground": [[ell(0, 0, 260, 46, "#4E8A3A")]],
        "body_" + kind: [body(kind, *skin) for skin in SKINS],
        "top_" + kind: [topper(kind, skin[1], skin[2]) for skin in SKINS],
    }
    tx, ty = TOPPER_AT[kind]
    wave = [{"t": 0, "r": 0}, {"t": 0.6, "r": 8}, {"t": 1.2, "r": 0}]
    if kind == "Mill":
        wave = [{"t": 0, "r": 0}, {"t": 2.0, "r": 360}]
    skeleton = {
        "name": "royal_" + kind,
        "bones": [{"name": "root"}, {"name": "body", "parent": "root"},
                  {"name": "top", "parent": "body", "x": tx, "y": -ty}],
        "slots": [{"name": "ground", "bone": "root", "part": "ground"},
                  {"name": "body", "bone": "body", "part": "body_" + kind, "index": "skin"},
                  {"name": "top", "bone": "top", "part": "top_" + kind, "index": "skin"}],
        "animations": [
            {"name": "Idle", "duration": 2.0 if kind == "Mill" else 1.2, "playTimes": 0,
             "tracks": {"top": wave, "body": [{"t": 0, "sy": 1}, {"t": 0.6, "sy": 1.02}, {"t": 1.2, "sy": 1}]}},
            {"name": name + "_off", "duration": 0.4, "playTimes": 1,
             "tracks": {"body": [{"t": 0, "sy": 0.9}, {"t": 0.4, "sy": 0.9}]}},
        ],
    }
    return {"version": 1, "skeletons": [skeleton], "parts": parts,
            "armatures": [{"pattern": name + "_{skin}", "skeleton": "royal_" + kind}]}

for kind in TOPPER_AT:
    with open(os.path.join(HERE, "Kingdom" + kind + ".json"), "w", encoding="utf-8") as f:
        json.dump(data_set(kind), f, indent=1)
        f.write("\n")
