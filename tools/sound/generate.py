"""Synthesises the game's short sound effects and encodes them to OGG Vorbis under
assets/audio/effects: a tap, a card dealt, a card flipped, a swap, a powerup played, a hit,
a shield lost, a knock-out, gold found, and the victory and defeat stings.

Everything is made here from oscillators, filtered noise and a small reverb, with no
recorded source. Same inputs give the same files: the noise comes from seeded generators,
the encoder gets a fixed stream serial, and a file is only rewritten when its bytes change.
Python's standard library only, and oggenc from Debian's vorbis-tools."""

import argparse
import math
import os
import random
import struct
import subprocess
import sys
import tempfile
import time
import wave

HERE = os.path.dirname(os.path.abspath(__file__))
REPO = os.path.dirname(os.path.dirname(HERE))
OUT = os.path.join(REPO, "assets", "audio", "effects")
RATE = 22050
QUALITY = "2"            # oggenc's scale: small files, still clean at this rate
TAIL_FLOOR_DB = -54.0    # what is quieter than this at the end is cut off
END_FADE = 0.012         # seconds faded out at the cut, so the end never clicks
LONGEST = 1.4            # seconds, any effect but a sting
LONGEST_STING = 2.8
TAU = 2.0 * math.pi


# ---------------------------------------------------------------- building blocks

def silence(seconds):
    return [0.0] * int(round(seconds * RATE))


def mix(into, sound, at=0.0, gain=1.0):
    """Adds `sound` into `into` from `at` seconds, growing `into` when it runs past."""
    start = int(round(at * RATE))
    if start + len(sound) > len(into):
        into.extend([0.0] * (start + len(sound) - len(into)))
    for i, v in enumerate(sound):
        into[start + i] += v * gain
    return into


def tone(seconds, freq, partials=((1.0, 1.0),), attack=0.002, decay=0.1, vibrato=(0.0, 0.0, 0.0), release=0.02):
    """A pitched note: `freq` is a number or a function of time in seconds; each partial is
    (ratio to the pitch, level), or (ratio, level, its own decay) for ringing metal.
    The note rises over `attack` and then dies away with time constant `decay`.
    `vibrato` is (depth as a ratio, rate in Hz, seconds before it sets in). The last
    `release` seconds fade to nothing, so a note cut short ends without a click."""
    n = int(round(seconds * RATE))
    pitch = freq if callable(freq) else (lambda _t, f=freq: f)
    depth, rate, onset = vibrato
    phases = [0.0] * len(partials)
    out = [0.0] * n
    for i in range(n):
        t = i / RATE
        f = pitch(t)
        if depth > 0.0 and t > onset:
            f *= 1.0 + depth * min(1.0, (t - onset) / 0.15) * math.sin(TAU * rate * (t - onset))
        level = min(1.0, t / attack) if attack > 0.0 else 1.0
        body = math.exp(-t / decay)
        v = 0.0
        for k, partial in enumerate(partials):
            ratio, amp = partial[0], partial[1]
            hz = f * ratio
            if hz >= 0.45 * RATE:
                continue
            phases[k] += TAU * hz / RATE
            own = math.exp(-t / partial[2]) if len(partial) > 2 else body
            v += amp * own * math.sin(phases[k])
        out[i] = v * level
    return faded_end(out, release)


def faded_end(sound, seconds):
    fade = min(len(sound), max(1, int(seconds * RATE)))
    for i in range(fade):
        sound[len(sound) - 1 - i] *= 0.5 - 0.5 * math.cos(math.pi * i / fade)
    return sound


def noise(seconds, seed):
    rng = random.Random(seed)
    return [rng.random() * 2.0 - 1.0 for _ in range(int(round(seconds * RATE)))]


def envelope(sound, attack, decay, hold=0.0):
    """Shapes a sound: a linear rise over `attack`, a flat `hold`, then exponential decay."""
    out = []
    for i, v in enumerate(sound):
        t = i / RATE
        if t < attack:
            g = t / attack
        elif t < attack + hold:
            g = 1.0
        else:
            g = math.exp(-(t - attack - hold) / decay)
        out.append(v * g)
    return faded_end(out, 0.005)


def hump(sound, peak_at):
    """A swell up to `peak_at` of the sound's length and back down, as a whoosh has."""
    n = len(sound)
    top = max(1, int(peak_at * n))
    out = []
    for i, v in enumerate(sound):
        x = i / top if i < top else 1.0 - (i - top) / max(1, n - top)
        out.append(v * math.sin(0.5 * math.pi * max(0.0, x)) ** 2)
    return out


def biquad(sound, kind, centre, q=0.707):
    """The audio cookbook's filters (lowpass, highpass, bandpass); `centre` is a frequency
    or a function of time, the coefficients following it every 16 samples."""
    at = centre if callable(centre) else (lambda _t, c=centre: c)
    x1 = x2 = y1 = y2 = 0.0
    out = [0.0] * len(sound)
    b0 = b1 = b2 = a1 = a2 = 0.0
    for i, x in enumerate(sound):
        if i % 16 == 0:
            f = min(max(at(i / RATE), 20.0), 0.45 * RATE)
            w = TAU * f / RATE
            alpha = math.sin(w) / (2.0 * q)
            cw = math.cos(w)
            if kind == "lowpass":
                b0, b1, b2 = (1 - cw) / 2, 1 - cw, (1 - cw) / 2
            elif kind == "highpass":
                b0, b1, b2 = (1 + cw) / 2, -(1 + cw), (1 + cw) / 2
            else:
                b0, b1, b2 = alpha, 0.0, -alpha
            a0 = 1 + alpha
            b0, b1, b2, a1, a2 = b0 / a0, b1 / a0, b2 / a0, (-2 * cw) / a0, (1 - alpha) / a0
        y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2
        x2, x1, y2, y1 = x1, x, y1, y
        out[i] = y
    return out


def glide(start, end, seconds):
    """A pitch or a cutoff that moves from start to end over `seconds` (evenly in octaves),
    then stays."""
    ratio = end / start
    return lambda t: start * ratio ** min(1.0, t / seconds)


def saturate(sound, drive):
    return [math.tanh(v * drive) / math.tanh(drive) for v in sound]


def reverb(sound, wet, room=0.78, tail=0.8):
    """A small Schroeder room (four damped combs, two all-passes) behind the dry sound."""
    n = len(sound) + int(tail * RATE)
    dry = sound + [0.0] * (n - len(sound))
    wet_sum = [0.0] * n
    for delay in (558, 594, 638, 678):
        line = [0.0] * delay
        pos = 0
        low = 0.0
        for i in range(n):
            out = line[pos]
            low = out * 0.7 + low * 0.3
            line[pos] = dry[i] + low * room
            pos = (pos + 1) % delay
            wet_sum[i] += out * 0.25
    for delay in (278, 220):
        line = [0.0] * delay
        pos = 0
        for i in range(n):
            buffered = line[pos]
            v = wet_sum[i]
            line[pos] = v + buffered * 0.5
            wet_sum[i] = buffered - v
            pos = (pos + 1) % delay
    return [d + w * wet for d, w in zip(dry, wet_sum)]


def brass(seconds, freq, decay=1.2, attack=0.03, vibrato=(0.006, 5.5, 0.25)):
    """A horn-like note: rich harmonics that soften as the note dies away."""
    partials = [(n, 1.0 / n, decay / (1.0 + 0.35 * (n - 1))) for n in range(1, 11)]
    return tone(seconds, freq, partials, attack=attack, decay=decay, vibrato=vibrato)


def note(name):
    """'E5' -> its frequency (A4 = 440 Hz)."""
    steps = {"C": -9, "C#": -8, "Db": -8, "D": -7, "D#": -6, "Eb": -6, "E": -5, "F": -4, "F#": -3,
             "Gb": -3, "G": -2, "G#": -1, "Ab": -1, "A": 0, "A#": 1, "Bb": 1, "B": 2}[name[:-1]]
    return 440.0 * 2.0 ** ((steps + 12 * (int(name[-1]) - 4)) / 12.0)


# ---------------------------------------------------------------- the effects

def tap():
    """A light wooden tick for every button."""
    body = tone(0.06, glide(1500.0, 950.0, 0.02), ((1.0, 1.0), (2.76, 0.35, 0.008)), attack=0.0008, decay=0.011)
    click = envelope(biquad(noise(0.01, 11), "highpass", 3500.0), 0.0003, 0.0018)
    return mix(body, click, 0.0, 0.5)


def card_landing(seed):
    thud = envelope(biquad(noise(0.06, seed), "lowpass", 700.0), 0.001, 0.012)
    return mix(thud, tone(0.06, 190.0, attack=0.001, decay=0.014), 0.0, 0.6)


def flick(seed, centre):
    """The snap of a card's edge leaving the deck or a finger: heard at once."""
    return envelope(biquad(noise(0.03, seed), "bandpass", centre, q=1.4), 0.0005, 0.005)


def card_dealt():
    """A card snaps off the deck, slides and lands: a flick, a rising swish, a soft slap."""
    swish = biquad(noise(0.16, 21), "bandpass", glide(2200.0, 5200.0, 0.14), q=1.1)
    out = mix(hump(swish, 0.4), flick(23, 3000.0), 0.0, 0.8)
    return mix(out, card_landing(22), 0.14, 1.4)


def card_flipped():
    """A flick of the corner and the card snapping down on its face."""
    turn = hump(biquad(noise(0.06, 32), "bandpass", glide(1800.0, 3600.0, 0.06), q=1.0), 0.5)
    out = mix([], flick(31, 3200.0))
    mix(out, turn, 0.01, 0.35)
    snap = envelope(biquad(noise(0.04, 33), "bandpass", 2100.0, q=1.2), 0.0005, 0.007)
    mix(out, snap, 0.065, 1.0)
    return mix(out, card_landing(34), 0.066, 0.8)


def swap():
    """Cards thrown away and new ones drawn: a swish out and a swish back in."""
    out_swish = hump(biquad(noise(0.2, 41), "bandpass", glide(900.0, 3800.0, 0.2), q=1.3), 0.45)
    in_swish = hump(biquad(noise(0.18, 42), "bandpass", glide(3400.0, 1400.0, 0.18), q=1.3), 0.3)
    out = mix(out_swish, flick(44, 2600.0), 0.0, 0.9)
    mix(out, in_swish, 0.17, 0.9)
    return mix(out, card_landing(43), 0.34, 1.2)


def powerup():
    """A bright rising arpeggio over a shimmering sweep: something magic was played."""
    bell = ((1.0, 1.0), (2.0, 0.4, 0.12), (3.0, 0.18, 0.06), (4.16, 0.08, 0.04))
    out = hump(biquad(noise(0.32, 51), "bandpass", glide(1200.0, 7000.0, 0.3), q=2.5), 0.8)
    out = [v * 0.35 for v in out]
    for k, name in enumerate(("E5", "G#5", "B5", "E6")):
        mix(out, tone(0.45, note(name), bell, attack=0.003, decay=0.16 + 0.05 * k), 0.055 * k, 0.5)
    return reverb(out, 0.35, room=0.72, tail=0.35)


def hit():
    """A blow that lands: a falling thump under a sharp smack."""
    thump = tone(0.3, glide(170.0, 48.0, 0.14), ((1.0, 1.0), (2.0, 0.25)), attack=0.002, decay=0.075)
    crunch = envelope(biquad(noise(0.12, 61), "lowpass", glide(2400.0, 500.0, 0.08)), 0.001, 0.028)
    smack = envelope(biquad(noise(0.03, 62), "bandpass", 1600.0, q=0.9), 0.0004, 0.007)
    out = mix(thump, crunch, 0.0, 0.7)
    mix(out, smack, 0.0, 0.8)
    return saturate(out, 2.2)


def shield_lost():
    """Metal struck and cracking apart: a clang that sags in pitch, then falling shards."""
    clang = tone(0.75, glide(560.0, 520.0, 0.6),
                 ((1.0, 1.0, 0.34), (2.42, 0.7, 0.22), (3.57, 0.5, 0.15), (5.03, 0.35, 0.1), (6.61, 0.2, 0.07)),
                 attack=0.001, decay=1.0)
    crack = envelope(biquad(noise(0.08, 71), "highpass", 2500.0), 0.0005, 0.012)
    out = mix(clang, crack, 0.0, 1.2)
    mix(out, hit(), 0.0, 0.35)
    rng = random.Random(72)
    for k in range(7):
        at = 0.12 + 0.07 * k + rng.random() * 0.04
        shard = tone(0.09, 2600.0 + rng.random() * 2400.0, ((1.0, 1.0), (2.3, 0.3)), attack=0.0005, decay=0.02)
        mix(out, shard, at, 0.22 * (1.0 - k / 8.0))
    return reverb(out, 0.18, room=0.7, tail=0.3)


def knock_out():
    """A heavy blow, then a long fall: a boom under a tone that drops out of sight."""
    boom = tone(0.6, glide(120.0, 32.0, 0.25), ((1.0, 1.0), (2.0, 0.2)), attack=0.002, decay=0.16)
    out = saturate(mix(boom, hit(), 0.0, 0.8), 1.8)
    fall = tone(0.95, glide(700.0, 90.0, 0.85), ((1.0, 1.0), (3.0, 0.3), (5.0, 0.12)), attack=0.02, decay=0.42,
                vibrato=(0.025, 9.0, 0.05))
    mix(out, fall, 0.06, 0.45)
    return reverb(out, 0.3, room=0.76, tail=0.4)


def gold():
    """The coin: a short high note that jumps up a fourth and rings."""
    coin = ((1.0, 1.0), (3.0, 0.25, 0.06), (5.0, 0.1, 0.04), (2.0, 0.15, 0.12))
    out = tone(0.09, note("B5"), coin, attack=0.001, decay=0.5)
    out = [v * min(1.0, (len(out) - i) / 60.0) for i, v in enumerate(out)]
    mix(out, tone(0.42, note("E6"), coin, attack=0.001, decay=0.14), 0.075)
    mix(out, tone(0.42, note("E6") * 1.004, ((1.0, 0.3),), attack=0.001, decay=0.12), 0.075)
    return reverb(out, 0.25, room=0.7, tail=0.3)


def victory():
    """A fanfare in C: three pickup notes and a held major chord over a timpani stroke."""
    out = []
    for k, name in enumerate(("G4", "C5", "E5")):
        mix(out, brass(0.2, note(name), decay=0.16, attack=0.015, vibrato=(0.0, 0.0, 0.0)), 0.13 * k, 0.55)
    for name, level in (("C4", 0.35), ("G4", 0.4), ("C5", 0.45), ("E5", 0.45), ("G5", 0.5)):
        mix(out, brass(1.85, note(name), decay=0.75, attack=0.035), 0.4, level)
    timpani = tone(0.9, glide(98.0, 92.0, 0.5), ((1.0, 1.0), (1.5, 0.5), (2.0, 0.3)), attack=0.002, decay=0.28)
    mix(out, timpani, 0.4, 0.8)
    mix(out, envelope(biquad(noise(0.3, 81), "lowpass", 900.0), 0.001, 0.05), 0.4, 0.3)
    sparkle = ((1.0, 1.0), (2.0, 0.3, 0.1))
    for k, name in enumerate(("C7", "G6", "E6")):
        mix(out, tone(0.35, note(name), sparkle, attack=0.002, decay=0.1), 0.42 + 0.09 * k, 0.07)
    return reverb(out, 0.28, room=0.8, tail=0.5)


def defeat():
    """A slow fall in C minor: three horn notes sinking by half steps onto a held G over a
    dark low chord."""
    out = []
    for k, name in enumerate(("Bb3", "A3", "Ab3")):
        mix(out, brass(0.36, note(name), decay=0.26, attack=0.04, vibrato=(0.0, 0.0, 0.0)), 0.3 * k, 0.5)
    mix(out, brass(1.3, note("G3"), decay=0.55, attack=0.05, vibrato=(0.012, 4.5, 0.3)), 0.9, 0.55)
    for name in ("C3", "Eb3", "G2"):
        pad = tone(1.3, note(name), ((1.0, 1.0), (2.0, 0.3), (3.0, 0.12)), attack=0.12, decay=0.5)
        mix(out, pad, 0.9, 0.22)
    low = tone(0.8, glide(65.0, 55.0, 0.6), ((1.0, 1.0), (2.0, 0.2)), attack=0.004, decay=0.3)
    mix(out, low, 0.9, 0.5)
    return reverb(out, 0.3, room=0.8, tail=0.45)


# Each effect with its loudness: the peak it is scaled to, in decibels below full scale.
# Taps come often and stay quiet; the blows and the stings may be loud.
EFFECTS = [
    ("tap", tap, -9.0, False),
    ("card_dealt", card_dealt, -6.0, False),
    ("card_flipped", card_flipped, -6.0, False),
    ("swap", swap, -5.0, False),
    ("powerup", powerup, -3.0, False),
    ("hit", hit, -1.5, False),
    ("shield_lost", shield_lost, -2.0, False),
    ("knock_out", knock_out, -1.0, False),
    ("gold", gold, -4.0, False),
    ("victory", victory, -1.0, True),
    ("defeat", defeat, -1.5, True),
]


# ---------------------------------------------------------------- finishing

def finish(sound, peak_db, longest, name):
    peak = max(abs(v) for v in sound)
    if peak <= 0.0:
        raise RuntimeError(f"{name} is silent")
    gain = 10.0 ** (peak_db / 20.0) / peak
    floor = peak * 10.0 ** (TAIL_FLOOR_DB / 20.0)
    end = len(sound)
    while end > 0 and abs(sound[end - 1]) < floor:
        end -= 1
    fade = int(END_FADE * RATE)
    end = min(len(sound), end + fade)
    if end / RATE > longest:
        raise RuntimeError(f"{name} lasts {end / RATE:.2f} s, longer than {longest} s")
    out = sound[:end]
    for i in range(min(fade, end)):
        out[end - 1 - i] *= i / fade
    return [max(-32768, min(32767, int(round(v * gain * 32767)))) for v in out]


def encode(name, pcm, serial, work):
    wav_path = os.path.join(work, name + ".wav")
    with wave.open(wav_path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(struct.pack(f"<{len(pcm)}h", *pcm))
    ogg_path = os.path.join(work, name + ".ogg")
    subprocess.run(["oggenc", "-Q", "-q", QUALITY, "--serial", str(serial), "-t", f"Quillon {name}",
                    "-a", "Quillon", "-o", ogg_path, wav_path], check=True)
    with open(ogg_path, "rb") as f:
        return f.read()


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("only", nargs="*", help="names of the effects to make (all when none)")
    names = parser.parse_args().only
    known = [e[0] for e in EFFECTS]
    for name in names:
        if name not in known:
            parser.error(f"no effect named {name!r}; the effects are {', '.join(known)}")
    start = time.monotonic()
    os.makedirs(OUT, exist_ok=True)
    total = 0
    with tempfile.TemporaryDirectory() as work:
        for serial, (name, make, peak_db, sting) in enumerate(EFFECTS, start=2000):
            if names and name not in names:
                continue
            pcm = finish(make(), peak_db, LONGEST_STING if sting else LONGEST, name)
            data = encode(name, pcm, serial, work)
            target = os.path.join(OUT, name + ".ogg")
            if not os.path.exists(target) or open(target, "rb").read() != data:
                with open(target, "wb") as f:
                    f.write(data)
            total += len(data)
            print(f"sound: {name}: {len(pcm) / RATE:.2f} s, {len(data) / 1024:.1f} KiB")
    print(f"sound: {total / 1024:.1f} KiB in all, done in {time.monotonic() - start:.1f} s")


if __name__ == "__main__":
    sys.exit(main())
