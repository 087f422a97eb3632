#!/usr/bin/env python3
"""Writes the game's placeholder sounds as 16-bit mono WAV files.

No recorded sounds exist; each clip is a short synthesised tone, chirp or
noise burst. Run from anywhere: python3 data/audio/make_sounds.py
"""
import math
import os
import random
import struct
import wave

RATE = 22050
HERE = os.path.dirname(os.path.abspath(__file__))


def envelope(i, n, attack=0.01, release=0.08):
    t = i / RATE
    length = n / RATE
    a = min(1.0, t / attack) if attack > 0 else 1.0
    r = min(1.0, (length - t) / release) if release > 0 else 1.0
    return max(0.0, min(a, r))


def tone(freqs, seconds, volume=0.5, shape="sine"):
    n = int(seconds * RATE)
    out = []
    for i in range(n):
        t = i / RATE
        f = freqs[min(len(freqs) - 1, int(i * len(freqs) / n))]
        phase = 2 * math.pi * f * t
        s = math.sin(phase) if shape == "sine" else (1.0 if math.sin(phase) >= 0 else -1.0) * 0.5
        out.append(s * volume * envelope(i, n))
    return out


def chirp(f0, f1, seconds, volume=0.5):
    n = int(seconds * RATE)
    out, phase = [], 0.0
    for i in range(n):
        f = f0 + (f1 - f0) * i / n
        phase += 2 * math.pi * f / RATE
        out.append(math.sin(phase) * volume * envelope(i, n))
    return out


def noise(seconds, volume=0.4, seed=1):
    rnd = random.Random(seed)
    n = int(seconds * RATE)
    return [(rnd.random() * 2 - 1) * volume * envelope(i, n, 0.002, seconds * 0.9) for i in range(n)]


def music(notes, beat, volume=0.25):
    out = []
    for f in notes:
        out += tone([f], beat, volume)
    return out


def write(name, samples):
    with wave.open(os.path.join(HERE, name + ".wav"), "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(b"".join(struct.pack("<h", int(max(-1, min(1, s)) * 32767)) for s in samples))


CLIPS = {
    "uiClick": lambda: tone([1200], 0.05),
    "unitClick": lambda: tone([880], 0.08),
    "towerClick": lambda: tone([660], 0.08),
    "waveStart": lambda: chirp(300, 900, 0.35),
    "captured": lambda: tone([523, 659, 784], 0.45),
    "towerBuild": lambda: tone([392, 523], 0.3, shape="square"),
    "towerSell": lambda: tone([523, 392], 0.3, shape="square"),
    "victory": lambda: tone([523, 659, 784, 1047], 1.2),
    "defeat": lambda: tone([392, 330, 262], 1.2),
    "attackMelee": lambda: noise(0.15, seed=2),
    "attackArrow": lambda: chirp(1500, 600, 0.12),
    "die": lambda: chirp(500, 120, 0.4),
    "coins": lambda: tone([1319, 1568], 0.2),
    "S_hit_1": lambda: noise(0.1, seed=3),
    "S_hit_2": lambda: noise(0.12, seed=4),
    "S_click": lambda: tone([1000], 0.04),
    "S_reward": lambda: tone([784, 988, 1175], 0.4),
    "track": lambda: music([262, 330, 392, 330, 294, 349, 440, 349], 0.5),
    "trackKingdom": lambda: music([392, 494, 587, 494, 440, 523, 659, 523], 0.5),
}

if __name__ == "__main__":
    for clip_name, make in CLIPS.items():
        write(clip_name, make())
