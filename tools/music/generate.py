"""Composes the game's two looping music tracks as note data, plays them through
FluidSynth with Debian's General MIDI sound font, and encodes them to OGG Vorbis.

Seamless loops: each piece is played three times in a row, and the middle playing
is kept, so its first bar already carries the reverb and the ringing notes of the
bar before it. Its last few milliseconds are cross-faded into the samples that led
up to that middle playing, so the end flows into the start sample for sample.
Same inputs give the same files: no randomness but seeded, a fixed stream serial."""

import argparse
import os
import struct
import subprocess
import sys
import tempfile
import time
import wave
from concurrent.futures import ThreadPoolExecutor

import mido
import numpy as np

HERE = os.path.dirname(os.path.abspath(__file__))
REPO = os.path.dirname(os.path.dirname(HERE))
OUT = os.path.join(REPO, "assets", "audio", "custom")
SOUND_FONT = "/usr/share/sounds/sf2/FluidR3_GM.sf2"
RATE = 44100
PPQ = 480
SEAM_FADE = 2048          # samples cross-faded at the loop point
PLAYINGS = 3

NOTE = {"C": 0, "C#": 1, "Db": 1, "D": 2, "D#": 3, "Eb": 3, "E": 4, "F": 5, "F#": 6, "Gb": 6,
        "G": 7, "G#": 8, "Ab": 8, "A": 9, "A#": 10, "Bb": 10, "B": 11}


def pitch(name):
    """'D4' -> 62 (middle C is C4)."""
    head = name[:-1]
    return 12 * (int(name[-1]) + 1) + NOTE[head]


class Score:
    def __init__(self, bpm, beats):
        self.bpm = bpm
        self.beats = beats        # length of one playing, in beats
        self.notes = []           # (channel, start beat, length in beats, pitch, velocity)
        self.programs = {}        # channel -> (program, volume, reverb send)

    def instrument(self, channel, program, volume=100, reverb=40):
        self.programs[channel] = (program, volume, reverb)

    def note(self, channel, start, length, p, velocity):
        if isinstance(p, str):
            p = pitch(p)
        self.notes.append((channel, start, length, p, max(1, min(127, int(velocity)))))

    def seconds(self):
        return self.beats * 60.0 / self.bpm

    def midi(self, playings):
        mid = mido.MidiFile(ticks_per_beat=PPQ)
        track = mido.MidiTrack()
        mid.tracks.append(track)
        events = [(0, 0, mido.MetaMessage("set_tempo", tempo=mido.bpm2tempo(self.bpm)))]
        for ch, (program, volume, reverb) in sorted(self.programs.items()):
            events.append((0, 1, mido.Message("program_change", channel=ch, program=program)))
            events.append((0, 1, mido.Message("control_change", channel=ch, control=7, value=volume)))
            events.append((0, 1, mido.Message("control_change", channel=ch, control=91, value=reverb)))
            events.append((0, 1, mido.Message("control_change", channel=ch, control=93, value=0)))
        for k in range(playings):
            offset = k * self.beats
            for ch, start, length, p, vel in self.notes:
                on = int(round((offset + start) * PPQ))
                off = int(round((offset + start + length) * PPQ))
                # Note-offs sort before note-ons at the same tick, so a repeated note restarts.
                events.append((on, 3, mido.Message("note_on", channel=ch, note=p, velocity=vel)))
                events.append((off, 2, mido.Message("note_off", channel=ch, note=p, velocity=0)))
        end = int(round((playings * self.beats + 8) * PPQ))
        events.append((end, 4, mido.MetaMessage("end_of_track")))
        events.sort(key=lambda e: (e[0], e[1], getattr(e[2], "channel", 0), getattr(e[2], "note", 0)))
        now = 0
        for tick, _, msg in events:
            track.append(msg.copy(time=tick - now))
            now = tick
        return mid


class Humaniser:
    """Small seeded variations of loudness, the same on every run."""

    def __init__(self, seed):
        self.rng = np.random.default_rng(seed)

    def vel(self, base, spread=6):
        return base + int(self.rng.integers(-spread, spread + 1))


# ---------------------------------------------------------------- the pieces

def chord(root, kind, octave=3):
    intervals = {"m": [0, 3, 7], "M": [0, 4, 7], "m7": [0, 3, 7, 10], "M7": [0, 4, 7, 11],
                 "7": [0, 4, 7, 10], "m9": [0, 3, 7, 10, 14], "sus4": [0, 5, 7], "sus2": [0, 2, 7]}[kind]
    base = pitch(f"{root}{octave}")
    return [base + i for i in intervals]


def ambient():
    """Slow and open, D Dorian, in two halves of sixteen bars: a warm pad, slow strings
    and a harp rippling through the chords throughout; a flute sings over the first
    half, an oboe over the second, and a celesta marks each phrase."""
    s = Score(bpm=74, beats=128)
    h = Humaniser(7)
    s.instrument(0, 89, volume=78, reverb=70)    # warm pad
    s.instrument(1, 49, volume=80, reverb=70)    # slow strings
    s.instrument(2, 46, volume=92, reverb=60)    # harp
    s.instrument(3, 73, volume=88, reverb=75)    # flute
    s.instrument(4, 8, volume=60, reverb=80)     # celesta
    s.instrument(5, 68, volume=82, reverb=75)    # oboe
    halves = [
        [("D", "m9"), ("Bb", "M7"), ("F", "M7"), ("C", "M"),
         ("D", "m7"), ("G", "m7"), ("Bb", "M"), ("A", "7"),
         ("D", "m9"), ("Bb", "M7"), ("F", "M7"), ("C", "M"),
         ("G", "m7"), ("Bb", "M7"), ("C", "sus2"), ("A", "7")],
        [("Bb", "M7"), ("C", "M"), ("D", "m7"), ("A", "m7"),
         ("G", "m7"), ("C", "M"), ("F", "M7"), ("A", "7"),
         ("Bb", "M7"), ("C", "M"), ("D", "m9"), ("Bb", "M"),
         ("G", "m7"), ("Bb", "M7"), ("C", "sus2"), ("A", "7")],
    ]
    for half, bars in enumerate(halves):
        for b, (root, kind) in enumerate(bars):
            t = 64 * half + 4 * b
            # Roots from G up sit an octave lower, so the chords stay between G and F#.
            tones = chord(root, kind, 2 if NOTE[root] >= 7 else 3)
            for p in tones[:4]:
                s.note(0, t, 4.0, p + 12, h.vel(46, 4))
            s.note(1, t, 4.0, chord(root, "M", 2)[0], h.vel(58, 4))
            s.note(1, t, 4.0, chord(root, "M", 2)[0] + 12, h.vel(44, 4))
            # Harp: up and down the chord in eighths, a little softer on the off-beats;
            # in the second half it turns the other way.
            arp = [tones[0] + 12, tones[1] + 12, tones[2] + 12, tones[0] + 24,
                   tones[-1] + 12 if len(tones) > 3 else tones[1] + 24, tones[2] + 12, tones[1] + 12, tones[2] + 12]
            if half:
                arp = [arp[3], arp[2], arp[1], arp[0], arp[1], arp[2], arp[4], arp[2]]
            for i, p in enumerate(arp):
                s.note(2, t + 0.5 * i, 1.2, p, h.vel(52 if i % 2 == 0 else 42, 5))
            if b % 4 == 0:
                s.note(4, t, 3.0, tones[0] + 36, h.vel(40, 3))
                if half:
                    s.note(4, t + 2, 2.0, tones[2] + 36, h.vel(34, 3))
    # The melodies (start beat, length, note), each over bars 5-8 and 13-16 of its half.
    flute_a = [(0, 1.5, "A5"), (1.5, 0.5, "G5"), (2, 2, "F5"), (4, 1, "E5"), (5, 1, "F5"), (6, 2, "G5"),
               (8, 1.5, "F5"), (9.5, 0.5, "E5"), (10, 2, "D5"), (12, 3, "E5"), (15, 1, "C#5")]
    flute_b = [(0, 1, "D5"), (1, 1, "E5"), (2, 2, "F5"), (4, 1.5, "G5"), (5.5, 0.5, "A5"), (6, 2, "Bb5"),
               (8, 1.5, "A5"), (9.5, 0.5, "G5"), (10, 2, "E5"), (12, 2, "E5"), (14, 2, "C#5")]
    oboe_a = [(0, 2, "Bb4"), (2, 1, "A4"), (3, 1, "G4"), (4, 2, "E4"), (6, 1, "G4"), (7, 1, "C5"),
              (8, 3, "A4"), (11, 1, "C5"), (12, 2, "E5"), (14, 1, "C#5"), (15, 1, "E4")]
    oboe_b = [(0, 1.5, "D5"), (1.5, 0.5, "C5"), (2, 2, "Bb4"), (4, 2, "D5"), (6, 2, "F5"),
              (8, 3, "G5"), (11, 1, "D5"), (12, 2, "E5"), (14, 2, "C#5")]
    for channel, start, phrase in ((3, 16, flute_a), (3, 48, flute_b), (5, 80, oboe_a), (5, 112, oboe_b)):
        for at, ln, p in phrase:
            s.note(channel, start + at, ln * 0.95, p, h.vel(70, 6))
    return s


def battle():
    """Fast and driving, E minor, in two halves of sixteen bars: a string ostinato
    (eighths, then sixteenths), contrabass, brass stabs and two brass melodies,
    timpani, taiko and a full kit, and a choir under the end of each half."""
    s = Score(bpm=138, beats=128)
    h = Humaniser(11)
    s.instrument(0, 48, volume=96, reverb=35)    # strings
    s.instrument(1, 43, volume=104, reverb=30)   # contrabass
    s.instrument(2, 61, volume=96, reverb=45)    # brass section
    s.instrument(3, 47, volume=100, reverb=40)   # timpani
    s.instrument(4, 116, volume=100, reverb=40)  # taiko
    s.instrument(5, 52, volume=70, reverb=60)    # choir
    s.instrument(9, 0, volume=96, reverb=30)     # drum kit
    halves = [
        [("E", "m"), ("E", "m"), ("C", "M"), ("D", "M"),
         ("E", "m"), ("E", "m"), ("C", "M"), ("B", "M"),
         ("A", "m"), ("C", "M"), ("D", "M"), ("E", "m"),
         ("C", "M"), ("D", "M"), ("E", "m"), ("E", "m")],
        [("A", "m"), ("A", "m"), ("F", "M"), ("G", "M"),
         ("E", "m"), ("E", "m"), ("C", "M"), ("D", "M"),
         ("A", "m"), ("F", "M"), ("C", "M"), ("G", "M"),
         ("C", "M"), ("D", "M"), ("B", "M"), ("B", "7")],
    ]
    for half, bars in enumerate(halves):
        for b, (root, kind) in enumerate(bars):
            t = 64 * half + 4 * b
            low = chord(root, kind, 2)
            triad = "m" if kind == "m" else "M"
            tones = [low[0] + 12, low[1] + 12, low[2] + 12, low[0] + 24]
            if half == 0:
                # Strings: a driving eighth-note figure on root, third, fifth and octave.
                for i, k in enumerate([0, 0, 2, 0, 3, 0, 2, 1]):
                    s.note(0, t + 0.5 * i, 0.42, tones[k], h.vel(96 if i % 4 == 0 else 80, 5))
            else:
                # ... and sixteenths in the second half, which climbs.
                for i, k in enumerate([0, 0, 2, 0, 3, 0, 2, 0, 1, 0, 2, 0, 3, 2, 1, 2]):
                    s.note(0, t + 0.25 * i, 0.22, tones[k], h.vel(94 if i % 4 == 0 else 76, 5))
            # Contrabass: root on one, the and of two, and three.
            for at in (0, 1.5, 2, 3.5):
                s.note(1, t + at, 0.45, low[0], h.vel(104 if at == 0 else 90, 4))
            # Timpani on one and three; a roll into each phrase.
            s.note(3, t, 0.9, low[0], h.vel(100, 4))
            s.note(3, t + 2, 0.9, low[0] + (7 if kind != "7" else 0), h.vel(88, 4))
            if b % 4 == 3:
                for i in range(8):
                    s.note(3, t + 3 + 0.125 * i, 0.12, low[0], 60 + 6 * i)
            s.note(4, t, 1.0, 48, h.vel(110, 4))
            s.note(4, t + 2.5, 1.0, 48, h.vel(96, 4))
            # Kit: kick and snare backbeat, hats in eighths, crash at each phrase.
            for at in (0, 1.5, 2, 2.75):
                s.note(9, t + at, 0.25, 36, h.vel(112 if at in (0, 2) else 96, 4))
            for at in (1, 3):
                s.note(9, t + at, 0.25, 38, h.vel(108, 4))
            for i in range(8):
                s.note(9, t + 0.5 * i, 0.2, 42, h.vel(78 if i % 2 == 0 else 62, 5))
            if b % 4 == 0:
                s.note(9, t, 1.0, 49, h.vel(110, 3))
            if b % 8 == 7:
                for i, tom in enumerate([50, 50, 48, 48, 47, 47, 45, 45]):
                    s.note(9, t + 2 + 0.25 * i, 0.2, tom, 90 + 3 * i)
            # Brass: stabs in each half's first phrase, held chords under the choir later.
            if b < 4:
                for at in (0, 2.5):
                    for p in chord(root, triad, 4):
                        s.note(2, t + at, 0.6, p, h.vel(96, 4))
            if 8 <= b:
                for p in chord(root, triad, 3):
                    s.note(2, t, 3.8, p + 12, h.vel(78, 4))
                for p in chord(root, triad, 4):
                    s.note(5, t, 4.0, p, h.vel(64, 3))
    # The brass melodies, over bars 5-8 of each half.
    melody_a = [(0, 1.5, "E5"), (1.5, 0.5, "F#5"), (2, 1, "G5"), (3, 1, "B5"), (4, 3, "A5"), (7, 1, "G5"),
                (8, 1.5, "E5"), (9.5, 0.5, "D5"), (10, 2, "E5"), (12, 1, "F#5"), (13, 1, "G5"), (14, 2, "D#5")]
    melody_b = [(0, 1, "B4"), (1, 1, "E5"), (2, 1, "G5"), (3, 1, "F#5"), (4, 2, "E5"), (6, 1, "D5"), (7, 1, "B4"),
                (8, 1.5, "C5"), (9.5, 0.5, "D5"), (10, 1, "E5"), (11, 1, "G5"), (12, 2, "F#5"), (14, 2, "A5")]
    for start, melody in ((16, melody_a), (80, melody_b)):
        for at, ln, p in melody:
            s.note(2, start + at, ln * 0.95, p, h.vel(104, 4))
    return s


# ---------------------------------------------------------------- rendering

def read_float_wav(path):
    with open(path, "rb") as f:
        data = f.read()
    if data[:4] != b"RIFF" or data[8:12] != b"WAVE":
        raise RuntimeError(f"{path} is not a WAVE file")
    pos, fmt, samples = 12, None, None
    while pos + 8 <= len(data):
        cid, size = data[pos:pos + 4], struct.unpack("<I", data[pos + 4:pos + 8])[0]
        body = data[pos + 8:pos + 8 + size]
        if cid == b"fmt ":
            fmt = struct.unpack("<HHIIHH", body[:16])
        elif cid == b"data":
            samples = body
        pos += 8 + size + (size & 1)
    tag, channels, rate, _, _, bits = fmt
    if bits != 32 or rate != RATE or channels != 2:
        raise RuntimeError(f"{path}: unexpected format {fmt}")
    return np.frombuffer(samples, dtype="<f4").reshape(-1, 2).astype(np.float64)


def render(score, name, work, rms_db, report):
    mid_path = os.path.join(work, name + ".mid")
    wav_path = os.path.join(work, name + "_raw.wav")
    score.midi(PLAYINGS).save(mid_path)
    subprocess.run(["fluidsynth", "-ni", "-q", "-C0", "-R1", "-g", "0.5", "-r", str(RATE),
                    "-o", "synth.cpu-cores=1", "-O", "float", "-T", "wav", "-F", wav_path,
                    SOUND_FONT, mid_path], check=True, stdout=subprocess.DEVNULL)
    audio = read_float_wav(wav_path)
    loop = int(round(score.seconds() * RATE))
    if audio.shape[0] < 2 * loop + SEAM_FADE:
        raise RuntimeError(f"{name}: the rendering is shorter than expected")
    out = audio[loop:2 * loop].copy()
    # The end fades into what led up to the kept playing, which runs on into its start.
    w = np.linspace(0.0, 1.0, SEAM_FADE)[:, None]
    out[-SEAM_FADE:] = (1 - w) * out[-SEAM_FADE:] + w * audio[loop - SEAM_FADE:loop]
    rms = float(np.sqrt(np.mean(out ** 2)))
    gain = 10 ** (rms_db / 20) / max(rms, 1e-9)
    peak = float(np.max(np.abs(out))) * gain
    if peak > 10 ** (-1 / 20):
        gain *= 10 ** (-1 / 20) / peak
    pcm = np.clip(np.round(out * gain * 32767), -32768, 32767).astype("<i2")
    wav16 = os.path.join(work, name + ".wav")
    with wave.open(wav16, "wb") as w16:
        w16.setnchannels(2)
        w16.setsampwidth(2)
        w16.setframerate(RATE)
        w16.writeframes(pcm.tobytes())
    os.makedirs(OUT, exist_ok=True)
    target = os.path.join(OUT, name + ".ogg")
    tmp = os.path.join(work, name + ".ogg")
    subprocess.run(["oggenc", "-Q", "-q", "5", "--serial", str(1000 + len(name)),
                    "-t", f"Quillon {name}", "-a", "Quillon", "-o", tmp, wav16], check=True)
    with open(tmp, "rb") as f:
        data = f.read()
    if not os.path.exists(target) or open(target, "rb").read() != data:
        with open(target, "wb") as f:
            f.write(data)
    seam = np.abs(pcm[0].astype(int) - pcm[-1].astype(int)).max()
    steps = np.abs(np.diff(pcm.astype(int), axis=0)).max(axis=1)
    report.append(f"{name}: {loop / RATE:.2f} s loop, {score.bpm} bpm, {len(score.notes)} notes a playing, "
                  f"seam step {seam} (99.9th percentile step {int(np.percentile(steps, 99.9))}), "
                  f"{len(data) // 1024} KiB")
    return report


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.parse_args()
    start = time.monotonic()
    report = []
    with tempfile.TemporaryDirectory() as work:
        # FluidSynth does the work in its own process, so the two tracks render side by side.
        with ThreadPoolExecutor(max_workers=2) as pool:
            jobs = [pool.submit(render, ambient(), "ambient", work, -20.0, []),
                    pool.submit(render, battle(), "battle", work, -17.0, [])]
            for job in jobs:
                report.extend(job.result())
    for line in report:
        print("music: " + line)
    print(f"music: done in {time.monotonic() - start:.1f} s")


if __name__ == "__main__":
    sys.exit(main())
