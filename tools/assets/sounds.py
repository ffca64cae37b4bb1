"""Sound effects and the two music loops, synthesised with numpy.

Spoken effects ("Thank you!", "Yum!") come from espeak-ng with a fixed voice
and pitch, brightened and trimmed here. Every effect is rendered to a mono
22050 Hz WAV in a temporary folder, then encoded by ffmpeg: MP3 (libmp3lame),
OGG (libvorbis) for the loops, M4A (native aac) for the splat. Random parts
use fixed seeds, and the encoders run in bit-exact mode, so a second run gives
the same files.
"""
import os
import shutil
import subprocess
import sys
import tempfile
import wave

import numpy as np

from art import ASSETS

SR = 22050
OUT = os.path.join(ASSETS, "sounds")

# ------------------------------------------------------------------ building blocks


def t_axis(dur):
    return np.arange(int(dur * SR)) / SR


def note_hz(name):
    """'A4' -> 440.0; sharps written as 'C#5'."""
    names = {"C": -9, "D": -7, "E": -5, "F": -4, "G": -2, "A": 0, "B": 2}
    semis = names[name[0]]
    rest = name[1:]
    if rest.startswith("#"):
        semis += 1
        rest = rest[1:]
    elif rest.startswith("b"):
        semis -= 1
        rest = rest[1:]
    return 440.0 * 2 ** ((semis + (int(rest) - 4) * 12) / 12)


def osc(freq, dur, shape="sine", phase0=0.0):
    """Oscillator; freq may be a number or an array (a sweep)."""
    n = int(dur * SR)
    f = np.broadcast_to(np.asarray(freq, float), (n,)) if np.ndim(freq) == 0 else np.asarray(freq, float)[:n]
    ph = 2 * np.pi * np.cumsum(f) / SR + phase0
    if shape == "sine":
        return np.sin(ph)
    if shape == "square":
        return np.sign(np.sin(ph)) * 0.6
    if shape == "tri":
        return 2 / np.pi * np.arcsin(np.sin(ph))
    if shape == "saw":
        return 2 * ((ph / (2 * np.pi)) % 1.0) - 1
    raise ValueError(shape)


def env(n, attack=0.005, decay=None, release=0.02, sustain=1.0):
    """Attack / optional exponential decay / release envelope of n samples."""
    e = np.ones(n)
    a = max(1, int(attack * SR))
    e[:a] = np.linspace(0, 1, a)
    if decay:
        k = np.arange(n - a) / SR
        e[a:] = sustain + (1 - sustain) * np.exp(-k / decay)
        if sustain == 0:
            e[a:] = np.exp(-k / decay)
    r = max(1, int(release * SR))
    e[-r:] *= np.linspace(1, 0, r)
    return e


def sweep(f0, f1, dur, curve="exp"):
    n = int(dur * SR)
    if curve == "exp":
        return f0 * (f1 / f0) ** np.linspace(0, 1, n)
    return np.linspace(f0, f1, n)


def noise(dur, seed):
    return np.random.default_rng(seed).uniform(-1, 1, int(dur * SR))


def band(x, lo=None, hi=None):
    """Brick-wall band filter in the frequency domain (smooth 10% skirts)."""
    X = np.fft.rfft(x)
    f = np.fft.rfftfreq(len(x), 1 / SR)
    m = np.ones_like(f)
    if lo:
        m *= np.clip((f - lo * 0.9) / (lo * 0.2), 0, 1)
    if hi:
        m *= np.clip((hi * 1.1 - f) / (hi * 0.2), 0, 1)
    return np.fft.irfft(X * m, len(x))


def sweep_band(x, centres, width=0.5, frames=40):
    """Band-pass whose centre follows `centres` (array over time): done in chunks."""
    out = np.zeros_like(x)
    n = len(x)
    hop = n // frames
    win = np.hanning(2 * hop)
    for i in range(frames):
        s = max(0, i * hop - hop // 2)
        seg = x[s:s + 2 * hop]
        if len(seg) < 2 * hop:
            seg = np.pad(seg, (0, 2 * hop - len(seg)))
        c = centres[min(len(centres) - 1, s + hop)]
        y = band(seg, c * (1 - width), c * (1 + width)) * win
        e = min(n, s + 2 * hop)
        out[s:e] += y[:e - s]
    return out


def mixdown(parts, dur=None):
    """Sum (start_seconds, signal) pairs into one buffer."""
    end = max(int(s * SR) + len(x) for s, x in parts)
    n = int(dur * SR) if dur else end
    buf = np.zeros(max(n, end))
    for s, x in parts:
        i = int(s * SR)
        buf[i:i + len(x)] += x
    return buf[:n] if dur else buf


def bell(freq, dur, bright=1.0):
    n = int(dur * SR)
    x = np.zeros(n)
    for ratio, amp, dec in ((1, 1, dur * 0.5), (2.76, 0.4 * bright, dur * 0.25), (5.4, 0.2 * bright, dur * 0.12),
                            (8.93, 0.1 * bright, dur * 0.06)):
        x += amp * osc(freq * ratio, dur) * np.exp(-np.arange(n) / SR / dec)
    return x * env(n, 0.002, release=0.01)


def pluck(freq, dur, shape="tri", decay=0.25):
    n = int(dur * SR)
    x = osc(freq, dur, shape) + 0.3 * osc(freq * 2, dur)
    return x * env(n, 0.004, decay=decay, sustain=0.0, release=0.03)


def epiano(freq, dur):
    n = int(dur * SR)
    x = osc(freq, dur) + 0.25 * osc(freq * 2, dur) * np.exp(-np.arange(n) / SR / 0.15)
    x *= 1 + 0.15 * np.sin(2 * np.pi * 5 * np.arange(n) / SR)
    return x * env(n, 0.006, decay=0.6, sustain=0.2, release=0.08)


def normalise(x, peak=0.89):
    m = np.max(np.abs(x)) or 1
    return x * (peak / m)


def fade(x, fin=0.003, fout=0.02):
    a, b = int(fin * SR), int(fout * SR)
    x = x.copy()
    if a:
        x[:a] *= np.linspace(0, 1, a)
    if b:
        x[-b:] *= np.linspace(1, 0, b)
    return x


# ------------------------------------------------------------------ speech

def speak(text, voice, pitch, speed=150, amp=180, tmp=None):
    path = os.path.join(tmp, "speech.wav")
    subprocess.run(["espeak-ng", "-v", voice, "-p", str(pitch), "-s", str(speed), "-a", str(amp), "-w", path, text],
                   check=True, capture_output=True)
    with wave.open(path) as w:
        assert w.getframerate() == SR and w.getnchannels() == 1
        x = np.frombuffer(w.readframes(w.getnframes()), dtype=np.int16).astype(float) / 32768
    # trim silence
    idx = np.where(np.abs(x) > 0.02)[0]
    x = x[max(0, idx[0] - 100):idx[-1] + 400]
    # a touch of brightness and warmth so it sounds less robotic on a phone speaker
    x = x + 0.35 * band(x, 2000, 5000) + 0.2 * band(x, 120, 400)
    return fade(normalise(x, 0.85), 0.005, 0.04)


# ------------------------------------------------------------------ effects

def fx_title():
    """Title tune: a bouncy eight-bar jingle, about 6.5 seconds."""
    beat = 60 / 132
    melody = [("E5", 1), ("G5", 0.5), ("C6", 0.5), ("B5", 1), ("G5", 1),
              ("A5", 1), ("F5", 0.5), ("A5", 0.5), ("G5", 2),
              ("E5", 0.5), ("F5", 0.5), ("G5", 1), ("C6", 1), ("E6", 1),
              ("D6", 0.5), ("B5", 0.5), ("G5", 1), ("C6", 2)]
    parts, t = [], 0.0
    for name, beats in melody:
        parts.append((t, 0.5 * pluck(note_hz(name), beats * beat + 0.3, "tri", 0.3)))
        parts.append((t, 0.15 * bell(note_hz(name) * 2, 0.5)))
        t += beats * beat
    chords = [("C3", "E4", "G4"), ("F3", "A4", "C5"), ("C3", "G4", "E4"), ("G3", "B4", "D5")] * 2
    for i, ch in enumerate(chords[:7]):
        for k, nm in enumerate(ch):
            parts.append((i * 2 * beat, (0.35 if k == 0 else 0.12) * epiano(note_hz(nm), 2 * beat + 0.2)))
    for nm in ("C3", "E4", "G4", "C5"):
        parts.append((14 * beat, 0.2 * epiano(note_hz(nm), 2.0)))
    for i in range(16):
        parts.append((i * beat, 0.15 * tick(i)))
    x = mixdown(parts)
    return fade(normalise(x), 0.003, 0.3)


def tick(i):
    n = noise(0.04, 100 + i % 4)
    return band(n, 5000, None) * np.exp(-np.arange(len(n)) / SR / 0.01)


def fx_doorbell():
    x = mixdown([(0, bell(note_hz("E6"), 0.9)), (0.28, bell(note_hz("C6"), 1.1))])
    return fade(normalise(x, 0.8))


def fx_bump():
    n = int(0.28 * SR)
    body = osc(sweep(130, 45, 0.28), 0.28) * env(n, 0.002, decay=0.07, sustain=0, release=0.02)
    click = band(noise(0.28, 3), 200, 1500) * np.exp(-np.arange(n) / SR / 0.012)
    return fade(normalise(body + 0.5 * click, 0.9))


def fx_blip_up():
    n = int(0.16 * SR)
    x = osc(sweep(380, 950, 0.16), 0.16, "square") * env(n, 0.003, release=0.04)
    return fade(normalise(band(x, None, 4000), 0.7))


def fx_land():
    n = int(0.18 * SR)
    plop = osc(sweep(320, 140, 0.18), 0.18) * env(n, 0.002, decay=0.05, sustain=0)
    chime = mixdown([(0.05, 0.35 * bell(note_hz("C6"), 0.35)), (0.1, 0.3 * bell(note_hz("G6"), 0.35))])
    return fade(normalise(mixdown([(0, plop), (0, chime)]), 0.8))


def fx_arpeggio(notes, step, tail, timbre="bell"):
    parts = []
    for i, nm in enumerate(notes):
        f = note_hz(nm)
        sig = bell(f, tail) * 0.5 if timbre == "bell" else pluck(f, tail, "square", 0.2) * 0.35
        parts.append((i * step, sig))
    return parts


def fx_minigame_levelup():
    parts = fx_arpeggio(["C5", "E5", "G5", "C6", "E6", "G6"], 0.08, 0.6)
    for nm in ("C5", "E5", "G5", "C6"):
        parts.append((0.5, 0.25 * pluck(note_hz(nm), 1.3, "tri", 0.6)))
    # sparkle
    sp = band(noise(1.2, 8), 6000, None) * np.exp(-np.arange(int(1.2 * SR)) / SR / 0.35) * 0.15
    parts.append((0.5, sp))
    return fade(normalise(mixdown(parts)), 0.002, 0.1)


def brass(freq, dur, vib=0.0):
    n = int(dur * SR)
    tt = np.arange(n) / SR
    f = freq * (1 + vib * np.sin(2 * np.pi * 5.5 * tt) * np.clip(tt / 0.3, 0, 1))
    x = osc(f, dur, "saw")
    x = band(x, None, 2200)
    return x * env(n, 0.03, decay=0.4, sustain=0.7, release=0.08)


def fx_level_up():
    parts = []
    beat = 0.14
    for i, nm in enumerate(("G4", "C5", "E5", "G5")):
        parts.append((i * beat, 0.35 * brass(note_hz(nm), beat * 1.2)))
    for nm in ("C5", "E5", "G5", "C6"):
        parts.append((4 * beat, 0.22 * brass(note_hz(nm), 1.1, 0.01)))
    parts += [(4 * beat + k * 0.06, 0.12 * bell(note_hz(nm), 0.6)) for k, nm in enumerate(("C6", "E6", "G6", "C7"))]
    return fade(normalise(mixdown(parts)), 0.002, 0.15)


def fx_pour(dur, lo, hi, seed, bubbles):
    n = int(dur * SR)
    base = band(noise(dur, seed), lo, hi)
    tt = np.arange(n) / SR
    base *= 0.6 + 0.4 * np.sin(2 * np.pi * 7 * tt + np.sin(2 * np.pi * 3 * tt))
    r = np.random.default_rng(seed + 1)
    parts = [(0, base * env(n, 0.05, release=0.15))]
    for _ in range(bubbles):
        d = 0.03 + r.random() * 0.04
        f0 = 250 + r.random() * 500
        b = osc(sweep(f0, f0 * 1.8, d), d) * env(int(d * SR), 0.002, release=0.01)
        parts.append((r.random() * (dur - 0.1), 0.4 * b))
    return fade(normalise(mixdown(parts, dur), 0.75), 0.01, 0.1)


def fx_game_over():
    """Sad falling tune: three steps down, then a long wobbling note."""
    parts = []
    notes = [("G4", 0.0, 0.42), ("F#4", 0.45, 0.42), ("F4", 0.9, 0.42), ("E4", 1.35, 1.3)]
    for nm, st, d in notes:
        vib = 0.025 if nm == "E4" else 0.0
        parts.append((st, 0.4 * brass(note_hz(nm), d, vib)))
        parts.append((st, 0.25 * brass(note_hz(nm) / 2, d, vib)))
    return fade(normalise(mixdown(parts)), 0.005, 0.3)


def fx_clang():
    n = int(0.7 * SR)
    tt = np.arange(n) / SR
    x = np.zeros(n)
    for f, a, d in ((410, 1, 0.25), (1130, 0.6, 0.15), (2210, 0.4, 0.08), (3350, 0.25, 0.05)):
        x += a * np.sin(2 * np.pi * f * tt) * np.exp(-tt / d)
    rattle = band(noise(0.7, 12), 1500, 6000) * (np.sin(2 * np.pi * 23 * tt) > 0.3) * np.exp(-tt / 0.2) * 0.4
    lid = mixdown([(0.18, 0.5 * osc(sweep(600, 300, 0.1), 0.1) * np.exp(-np.arange(int(0.1 * SR)) / SR / 0.03))],
                  0.7)
    return fade(normalise(x + rattle + lid, 0.85))


def fx_service_bell():
    return fade(normalise(bell(note_hz("A6"), 0.8, 1.3), 0.75))


def fx_pop():
    n = int(0.16 * SR)
    x = osc(sweep(700, 180, 0.16), 0.16) * env(n, 0.001, decay=0.04, sustain=0)
    x += 0.3 * band(noise(0.16, 21), 1000, 5000) * np.exp(-np.arange(n) / SR / 0.006)
    return fade(normalise(x, 0.8))


def fx_squeeze():
    dur = 0.45
    n = int(dur * SR)
    tt = np.arange(n) / SR
    centres = 900 + 1400 * np.sin(np.pi * tt / dur) + 300 * np.sin(2 * np.pi * 18 * tt)
    x = sweep_band(noise(dur, 31), centres, 0.35)
    squelch = osc(250 + 120 * np.sin(2 * np.pi * 14 * tt), dur, "tri") * 0.3
    x = (x * 3 + squelch) * env(n, 0.02, release=0.08)
    return fade(normalise(x, 0.8))


def fx_swoosh():
    dur = 0.38
    n = int(dur * SR)
    tt = np.arange(n) / SR
    centres = 500 * (3000 / 500) ** np.sin(np.pi * tt / dur)
    x = sweep_band(noise(dur, 41), centres, 0.6)
    x *= np.sin(np.pi * tt / dur) ** 2
    return fade(normalise(x, 0.8))


def fx_touch():
    n = int(0.05 * SR)
    x = osc(1500, 0.05) * np.exp(-np.arange(n) / SR / 0.008)
    x += 0.5 * band(noise(0.05, 51), 3000, None) * np.exp(-np.arange(n) / SR / 0.002)
    return fade(normalise(x, 0.7), 0.0005, 0.005)


def fx_whip():
    dur = 0.75
    n = int(dur * SR)
    tt = np.arange(n) / SR
    x = band(noise(dur, 61), 2500, 9000)
    sputter = 0.65 + 0.35 * np.sign(np.sin(2 * np.pi * 11 * tt + 2 * np.sin(2 * np.pi * 3 * tt)))
    x *= sputter * env(n, 0.03, release=0.15)
    return fade(normalise(x, 0.7))


def fx_splat():
    dur = 0.45
    n = int(dur * SR)
    tt = np.arange(n) / SR
    wet = band(noise(dur, 71), 150, 2500) * np.exp(-tt / 0.07)
    thump = osc(sweep(160, 50, dur), dur) * np.exp(-tt / 0.06)
    crackle = np.zeros(n)
    r = np.random.default_rng(72)
    for _ in range(14):
        i = int((0.03 + r.random() * 0.3) * SR)
        d = int(0.006 * SR)
        crackle[i:i + d] += r.uniform(-1, 1, d) * 0.4 * np.exp(-tt[i:i + d] * 4)
    return fade(normalise(wet + thump * 0.8 + band(crackle, 1500, None), 0.9))


def with_thud(voice):
    return normalise(mixdown([(0, 0.6 * fx_bump()), (0.06, voice)]), 0.85)


# ------------------------------------------------------------------ music

def loop_render(parts, length):
    """Mix parts into exactly `length` seconds, wrapping anything that rings
    past the end back onto the start, so the loop joins without a click."""
    n = int(round(length * SR))
    full = mixdown(parts)
    out = np.zeros(n)
    for s in range(0, len(full), n):
        seg = full[s:s + n]
        out[:len(seg)] += seg
    return out


def music_cafe():
    """Shop music: relaxed bossa at 100 bpm, 8 bars."""
    bpm = 100
    beat = 60 / bpm
    bars = [("C3", ["E4", "G4", "B4"]), ("A2", ["E4", "G4", "C5"]), ("D3", ["F4", "A4", "C5"]),
            ("G2", ["F4", "B4", "D5"]), ("C3", ["E4", "G4", "B4"]), ("F2", ["E4", "A4", "C5"]),
            ("D3", ["F4", "A4", "C5"]), ("G2", ["F4", "B4", "D5"])]
    parts = []
    comp = [0, 1.5, 2.5, 3.5]  # offbeat chord stabs
    for b, (root, chord) in enumerate(bars):
        t0 = b * 4 * beat
        r = note_hz(root)
        for pos, mult in ((0, 1), (1.5, 1.5), (2, 1.5), (3.5, 1)):
            parts.append((t0 + pos * beat, 0.45 * pluck(r * mult, beat * 1.4, "sine", 0.35)))
        for pos in comp:
            for nm in chord:
                parts.append((t0 + pos * beat, 0.09 * epiano(note_hz(nm), beat * 0.9)))
        for k in range(8):  # shaker
            n = noise(0.06, 200 + (b * 8 + k) % 7)
            amp = 0.06 if k % 2 else 0.035
            parts.append((t0 + k * beat / 2, amp * band(n, 6000, None) * np.exp(-np.arange(len(n)) / SR / 0.02)))
        for pos in (0, 1.5, 3, 4.5 % 4, 2.5):  # rim clicks in a bossa pattern
            n = noise(0.03, 300)
            parts.append((t0 + pos * beat, 0.05 * band(n, 1500, 4000) * np.exp(-np.arange(len(n)) / SR / 0.006)))
    # vibraphone melody over bars 1-8
    mel = [("G5", 0, 1.5), ("E5", 1.5, 1), ("D5", 2.5, 1.5), ("C5", 4, 2), ("E5", 6, 2),
           ("F5", 8, 1.5), ("A5", 9.5, 1), ("G5", 10.5, 1.5), ("F5", 12, 1), ("D5", 13, 3),
           ("E5", 16, 1.5), ("G5", 17.5, 1), ("B5", 18.5, 1.5), ("A5", 20, 2), ("E5", 22, 2),
           ("F5", 24, 1.5), ("E5", 25.5, 1), ("D5", 26.5, 1.5), ("B4", 28, 2), ("D5", 30, 2)]
    for nm, st, d in mel:
        f = note_hz(nm)
        n = int((d * beat + 0.6) * SR)
        tt = np.arange(n) / SR
        v = (np.sin(2 * np.pi * f * tt) + 0.2 * np.sin(2 * np.pi * 4 * f * tt) * np.exp(-tt / 0.05))
        v *= np.exp(-tt / 0.9) * (1 + 0.3 * np.sin(2 * np.pi * 5 * tt))
        parts.append((st * beat, 0.18 * v * env(n, 0.003, release=0.05)))
    x = loop_render(parts, 32 * beat)
    return normalise(x, 0.8)


def music_chip():
    """Mini-game music: bouncy chiptune at 140 bpm, 16 bars (two halves)."""
    bpm = 140
    beat = 60 / bpm
    prog = ["C3", "A2", "F2", "G2"] * 4
    lead_a = ["E5", "G5", "C6", "G5", "A5", "G5", "E5", "D5", "C5", "D5", "E5", "G5", "D5", "C5", "D5", "G4"]
    lead_b = ["C6", "B5", "A5", "G5", "A5", "C6", "A5", "F5", "G5", "E5", "C5", "E5", "D5", "E5", "D5", "B4"]
    parts = []
    for b, root in enumerate(prog):
        t0 = b * 4 * beat
        r = note_hz(root)
        for k in range(8):  # octave-bouncing bass
            f = r * (2 if k % 2 else 1)
            parts.append((t0 + k * beat / 2, 0.22 * pluck(f, beat / 2, "tri", 0.12)))
        for k in range(4):  # kick on beats, hat on offbeats
            kick = osc(sweep(150, 45, 0.12), 0.12) * np.exp(-np.arange(int(0.12 * SR)) / SR / 0.04)
            parts.append((t0 + k * beat, 0.35 * kick))
            h = noise(0.05, 400 + k)
            parts.append((t0 + (k + 0.5) * beat, 0.05 * band(h, 7000, None) * np.exp(-np.arange(len(h)) / SR / 0.01)))
        lead = lead_a if b < 8 else lead_b
        for k in range(4):
            nm = lead[(b % 4) * 4 + k]
            parts.append((t0 + k * beat, 0.13 * pluck(note_hz(nm), beat * 0.9, "square", 0.18)))
            if k % 2 == 1:
                parts.append((t0 + (k + 0.5) * beat, 0.07 * pluck(note_hz(nm) * 2, beat * 0.4, "square", 0.08)))
    x = loop_render(parts, 64 * beat)
    return normalise(band(x, None, 6000), 0.8)


# ------------------------------------------------------------------ writing

def write_wav(path, x):
    data = (np.clip(x, -1, 1) * 32767).astype("<i2")
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(SR)
        w.writeframes(data.tobytes())


def encode(wav, dst):
    ext = os.path.splitext(dst)[1]
    codec = {
        ".mp3": ["-c:a", "libmp3lame", "-b:a", "40k", "-id3v2_version", "0", "-write_xing", "0"],
        ".ogg": ["-c:a", "libvorbis", "-q:a", "1"],
        ".m4a": ["-c:a", "aac", "-b:a", "40k"],
    }[ext]
    cmd = ["ffmpeg", "-hide_banner", "-loglevel", "error", "-y", "-i", wav, "-ac", "1", "-ar", str(SR),
           "-map_metadata", "-1", "-fflags", "+bitexact", "-flags:a", "+bitexact"] + codec + [dst]
    subprocess.run(cmd, check=True)


def effects(tmp):
    say = lambda text, voice, pitch, speed=150: speak(text, voice, pitch, speed, tmp=tmp)  # noqa: E731
    return {
        "Title.mp3": fx_title,
        "Arrival.mp3": fx_doorbell,
        "awesome.mp3": lambda: say("Awesome!", "en-us+m3", 62, 160),
        "Bump.mp3": fx_bump,
        "ZU_girl_change_position.mp3": fx_blip_up,
        "ZU_land_in_basket.mp3": fx_land,
        "ZU_minigame_levelup.mp3": fx_minigame_levelup,
        "coffee.mp3": lambda: fx_pour(1.1, 250, 1800, 81, 14),
        "Cool_male.mp3": lambda: say("Cool!", "en-us+m1", 32, 130),
        "Game_Over.mp3": fx_game_over,
        "Garbage_bin.mp3": fx_clang,
        "kid_bumps.mp3": lambda: with_thud(say("Oops!", "en-us+f4", 95, 170)),
        "lady_bump.mp3": lambda: with_thud(say("Oh, excuse me!", "en-us+f2", 70, 175)),
        "Level_Up.mp3": fx_level_up,
        "Man_Ram.mp3": lambda: with_thud(say("Hey, watch it!", "en-us+m3", 35, 170)),
        "order.mp3": fx_service_bell,
        "Pork_FX.mp3": fx_pop,
        "Soup_FX.mp3": lambda: fx_pour(0.6, 600, 3200, 91, 8),
        "Squeeze.mp3": fx_squeeze,
        "swoosh.mp3": fx_swoosh,
        "Thank_you.mp3": lambda: say("Thank you!", "en-us+f3", 72, 150),
        "thanks_male.mp3": lambda: say("Thanks!", "en-us+m2", 40, 150),
        "touch.mp3": fx_touch,
        "Whip_cream.mp3": fx_whip,
        "woo_hoo.mp3": lambda: say("Woo hoo!", "en-us+f4", 92, 150),
        "Yea.mp3": lambda: say("Yeah!", "en-us+m3", 60, 140),
        "yum.mp3": lambda: say("Yum yum!", "en-us+f2", 80, 140),
        "ZU_splat.m4a": fx_splat,
        "Ingame.ogg": music_cafe,
        "ZU_Background.ogg": music_chip,
    }


def main():
    for tool in ("ffmpeg", "espeak-ng"):
        if not shutil.which(tool):
            sys.exit("%s is needed: apt-get install -y ffmpeg espeak-ng" % tool)
    os.makedirs(OUT, exist_ok=True)
    with tempfile.TemporaryDirectory() as tmp:
        for name, make in effects(tmp).items():
            wav = os.path.join(tmp, "out.wav")
            write_wav(wav, make())
            encode(wav, os.path.join(OUT, name))


if __name__ == "__main__":
    main()
