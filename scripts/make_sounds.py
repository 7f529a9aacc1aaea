#!/usr/bin/python3
"""Makes every sound clip of the game and writes their lengths into assets/audio/sounds.json.

    /usr/bin/python3 scripts/make_sounds.py [--only NAME ...] [--keep-wav DIR]

Everything is synthesised here with numpy; the voice lines are spoken by espeak-ng and then slowed,
pitched and filtered with sox. The clips are OGG Vorbis, mono, 22.05 kHz, written to assets/audio/clips.
The same seed gives the same files. Needs (only to regenerate): python3-numpy, sox, espeak-ng,
vorbis-tools.

Levels: effects peak near -3 dBFS, ambience and the room tone stay quiet, music sits around -20 dB RMS
and the spoken lines below it, so that speech never covers the score.
"""
import argparse
import json
import os
import re
import subprocess
import sys
import tempfile
import wave
import zlib

import numpy as np

SR = 22050
ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
CLIPS = os.path.join(ROOT, "assets", "audio", "clips")
TABLE = os.path.join(ROOT, "assets", "audio", "sounds.json")


# ---------------------------------------------------------------------------------------------
# Building blocks
# ---------------------------------------------------------------------------------------------

def n_of(seconds):
    return max(1, int(round(seconds * SR)))


def t_of(n):
    return np.arange(n) / SR


def noise(rng, seconds):
    return rng.standard_normal(n_of(seconds))


def spectral(x, gain_of_freq, circular=False, pad=0.5):
    """Filters x by a zero-phase frequency response. One-shots are padded so tails do not wrap;
    loops filter circularly so the ends still meet."""
    n = len(x)
    m = n if circular else n + n_of(pad)
    spec = np.fft.rfft(x, m)
    f = np.fft.rfftfreq(m, 1.0 / SR)
    return np.fft.irfft(spec * gain_of_freq(f), m)[:n]


def lowpass(x, fc, order=2, **kw):
    return spectral(x, lambda f: 1.0 / np.sqrt(1.0 + (f / fc) ** (2 * order)), **kw)


def highpass(x, fc, order=2, **kw):
    return spectral(x, lambda f: 1.0 / np.sqrt(1.0 + (fc / np.maximum(f, 1e-3)) ** (2 * order)), **kw)


def bandpass(x, lo, hi, order=2, **kw):
    return highpass(lowpass(x, hi, order, **kw), lo, order, **kw)


def resonances(x, peaks, floor=0.0, **kw):
    """Peaks: (centre Hz, bandwidth Hz, gain). A formant or body filter."""
    def h(f):
        g = np.full_like(f, floor)
        for fc, bw, gain in peaks:
            g += gain / (1.0 + ((f - fc) / (bw / 2.0)) ** 2)
        return g
    return spectral(x, h, **kw)


def env_exp(n, tau, attack=0.002):
    t = t_of(n)
    e = np.exp(-t / tau)
    a = n_of(attack)
    if a > 1:
        e[:a] *= np.linspace(0, 1, a)
    return e


def env_points(n, points):
    """Piecewise-linear envelope through (seconds, level) points."""
    ts = [p[0] for p in points]
    vs = [p[1] for p in points]
    return np.interp(t_of(n), ts, vs)


def phase_of(freq, n):
    f = np.broadcast_to(np.asarray(freq, dtype=float), (n,))
    return 2 * np.pi * np.cumsum(f) / SR


def sine(freq, seconds):
    n = n_of(seconds)
    return np.sin(phase_of(freq, n))


def harmonic(freq, seconds, amps=None, rolloff=1.0, limit=None):
    """A band-limited tone from a fundamental (fixed or a curve): sawtooth-like by default."""
    n = n_of(seconds)
    f = np.broadcast_to(np.asarray(freq, dtype=float), (n,))
    ph = phase_of(f, n)
    top = float(np.max(f))
    count = int((limit or SR * 0.45) / max(top, 1.0))
    out = np.zeros(n)
    for k in range(1, max(1, count) + 1):
        a = amps[k - 1] if amps is not None and k - 1 < len(amps) else (1.0 / k ** rolloff if amps is None else 0.0)
        if a:
            out += a * np.sin(k * ph)
    return out


def mix(*parts):
    """Sums clips of any lengths from their starts."""
    out = np.zeros(max(len(p) for p in parts))
    for p in parts:
        out[:len(p)] += p
    return out


def place(dst, src, at):
    """Adds src into dst at a time (seconds), clipping what does not fit."""
    i = n_of(at) if at > 0 else 0
    if i >= len(dst):
        return dst
    m = min(len(src), len(dst) - i)
    dst[i:i + m] += src[:m]
    return dst


def place_wrapped(dst, src, at):
    """Adds src at a time, wrapping what runs past the end to the start (for loops)."""
    n = len(dst)
    i = n_of(at) % n
    idx = (np.arange(len(src)) + i) % n
    np.add.at(dst, idx, src)
    return dst


def fades(x, fin=0.005, fout=0.04):
    x = x.copy()
    a, b = min(len(x), n_of(fin)), min(len(x), n_of(fout))
    x[:a] *= np.linspace(0, 1, a) ** 2
    x[len(x) - b:] *= np.linspace(1, 0, b) ** 2
    return x


def fit(x, seconds):
    n = n_of(seconds)
    if len(x) >= n:
        return x[:n]
    return np.concatenate([x, np.zeros(n - len(x))])


def reverb(rng, x, t60=0.6, mix=0.25, circular=False, bright=3000):
    """A small room: convolution with a decaying noise tail."""
    m = n_of(min(t60, 3.0))
    ir = rng.standard_normal(m) * np.exp(-6.9 * t_of(m) / t60)
    ir = lowpass(ir, bright)
    ir /= np.sqrt(np.sum(ir ** 2)) + 1e-12
    n = len(x)
    size = n if circular else n + m
    wet = np.fft.irfft(np.fft.rfft(x, size) * np.fft.rfft(ir, size), size)[:n]
    dry_rms = np.sqrt(np.mean(x ** 2)) + 1e-12
    wet *= dry_rms / (np.sqrt(np.mean(wet ** 2)) + 1e-12)
    return (1 - mix) * x + mix * wet


def norm(x, peak):
    p = np.max(np.abs(x))
    return x * (peak / p) if p > 0 else x


def db(v):
    return 20 * np.log10(max(v, 1e-9))


# ---------------------------------------------------------------------------------------------
# Physical-ish sources
# ---------------------------------------------------------------------------------------------

def modal(rng, seconds, modes, jitter=0.02):
    """Struck object: (Hz, decay seconds, amplitude) modes, each a little detuned per take."""
    n = n_of(seconds)
    t = t_of(n)
    out = np.zeros(n)
    for f, tau, a in modes:
        f *= 1 + jitter * rng.uniform(-1, 1)
        out += a * np.sin(2 * np.pi * f * t + rng.uniform(0, 2 * np.pi)) * np.exp(-t / tau)
    return out


def wood_knock(rng, seconds=0.3, pitch=1.0, damp=1.0):
    modes = [(180 * pitch, 0.05 * damp, 1.0), (410 * pitch, 0.035 * damp, 0.6),
             (760 * pitch, 0.02 * damp, 0.4), (1300 * pitch, 0.012 * damp, 0.25)]
    x = modal(rng, seconds, modes)
    click = lowpass(noise(rng, seconds), 2500) * env_exp(n_of(seconds), 0.004)
    return x + 0.5 * click


def metal_hit(rng, seconds=1.0, pitch=1.0, ring=1.0, bright=1.0):
    ratios = [1.0, 2.32, 4.25, 6.63, 9.38, 12.5]
    modes = [(320 * pitch * r, 0.6 * ring / (1 + 0.5 * i), bright ** i / (1 + i * 0.4)) for i, r in enumerate(ratios)]
    modes = [(f, tau, a) for f, tau, a in modes if f < SR * 0.45]
    x = modal(rng, seconds, modes, jitter=0.03)
    click = highpass(noise(rng, seconds), 1500) * env_exp(n_of(seconds), 0.003)
    return x + 0.3 * click


def thud(rng, seconds=0.5, f0=70, tau=0.12):
    n = n_of(seconds)
    f = f0 * (1 + 0.8 * np.exp(-t_of(n) / 0.03))
    body = np.sin(phase_of(f, n)) * env_exp(n, tau)
    dirt = lowpass(noise(rng, seconds), 600) * env_exp(n, tau * 0.5)
    return body + 0.35 * dirt / (np.max(np.abs(dirt)) + 1e-9)


def click(rng, seconds=0.05, bright=4000, tau=0.004):
    x = bandpass(noise(rng, seconds), bright * 0.4, bright) * env_exp(n_of(seconds), tau)
    return x / (np.max(np.abs(x)) + 1e-9)


def creak(rng, seconds, rate=(30, 60), body=((380, 60, 1.0), (900, 120, 0.6), (1700, 200, 0.35)), wobble=0.3):
    """Stick-slip: a train of impulses at a wandering rate through the body's resonances."""
    n = n_of(seconds)
    lo, hi = rate
    t = t_of(n)
    walk = np.cumsum(rng.standard_normal(n)) / np.sqrt(SR) * wobble * 4
    walk = lowpass(walk - walk.mean(), 6)
    curve = lo + (hi - lo) * (0.5 + 0.5 * np.sin(2 * np.pi * t / max(seconds, 0.1) * 0.7 + rng.uniform(0, 6)))
    rate_hz = np.clip(curve * (1 + walk), 5, 400)
    ph = np.cumsum(rate_hz) / SR
    pulses = np.zeros(n)
    pulses[1:][np.diff(np.floor(ph)) > 0] = 1.0
    pulses *= 0.6 + 0.4 * rng.uniform(size=n)
    x = resonances(pulses + 0.02 * rng.standard_normal(n), list(body))
    return x / (np.max(np.abs(x)) + 1e-9)


def scrape(rng, seconds, lo=200, hi=2500, grit=0.5):
    n = n_of(seconds)
    x = bandpass(noise(rng, seconds), lo, hi)
    grains = (rng.uniform(size=n) < 0.004).astype(float) * rng.uniform(0.5, 1, n)
    x = x / (np.max(np.abs(x)) + 1e-9) + grit * bandpass(grains, lo, hi * 1.5) * 6
    return x / (np.max(np.abs(x)) + 1e-9)


def rustle(rng, seconds, lo=800, hi=6000, rate=25.0):
    """Cloth or paper: noise in many small crinkles."""
    n = n_of(seconds)
    x = bandpass(noise(rng, seconds), lo, hi)
    gate = lowpass((rng.uniform(size=n) < rate / SR).astype(float), 40) * 200
    gate = np.clip(gate, 0, 1) ** 0.7 + 0.15
    return x * gate / (np.max(np.abs(x * gate)) + 1e-9)


def hiss(rng, seconds, lo=1500, hi=9000):
    x = bandpass(noise(rng, seconds), lo, hi)
    return x / (np.max(np.abs(x)) + 1e-9)


def engine(rng, seconds, rpm_curve, load=0.6, circular=False):
    """Four-cylinder engine: firing pulses at rpm/30 Hz through an exhaust resonance."""
    n = n_of(seconds)
    fire = np.broadcast_to(np.asarray(rpm_curve, dtype=float), (n,)) / 30.0
    ph = phase_of(fire, n) / (2 * np.pi)
    frac = ph - np.floor(ph)
    pulse = np.exp(-frac * 18) * (1 + 0.15 * rng.standard_normal(n))
    x = resonances(pulse, [(fire.mean() * 2, 40, 1.0), (220, 120, 0.5), (700, 300, 0.25 * load)],
                   floor=0.02, circular=circular)
    rumble = lowpass(rng.standard_normal(n), 300, circular=circular)
    x = x / (np.max(np.abs(x)) + 1e-9) + 0.25 * rumble / (np.max(np.abs(rumble)) + 1e-9)
    return x


def fire_crackle(rng, seconds, roar=0.5, pops=14.0):
    n = n_of(seconds)
    base = lowpass(rng.standard_normal(n), 500, circular=True)
    breathe = 0.7 + 0.3 * lowpass(rng.standard_normal(n), 2, circular=True) * 8
    x = roar * base / (np.max(np.abs(base)) + 1e-9) * np.clip(breathe, 0.2, 1.3)
    out = x.copy()
    for _ in range(int(pops * seconds)):
        at = rng.uniform(0, seconds)
        size = rng.uniform(0.2, 1.0) ** 2
        p = highpass(noise(rng, 0.03), 1200) * env_exp(n_of(0.03), rng.uniform(0.002, 0.008)) * size
        place_wrapped(out, p / (np.max(np.abs(p)) + 1e-9) * size, at)
    return out


def water(rng, seconds, stream=1.0, bubbles=30.0, circular=True):
    n = n_of(seconds)
    x = stream * bandpass(rng.standard_normal(n), 400, 5000, circular=circular)
    x = x / (np.max(np.abs(x)) + 1e-9) * 0.5
    for _ in range(int(bubbles * seconds)):
        d = rng.uniform(0.01, 0.04)
        m = n_of(d)
        f0 = rng.uniform(500, 1800)
        b = np.sin(phase_of(f0 * (1 + 2.5 * t_of(m) / d), m)) * np.hanning(m) * rng.uniform(0.2, 0.7)
        if circular:
            place_wrapped(x, b, rng.uniform(0, seconds))
        else:
            place(x, b, rng.uniform(0, seconds))
    return x


def voice(rng, seconds, f0_curve, vowel, breath=0.15, vibrato=(5.5, 0.01), rough=0.0):
    """A sung or screamed vowel: harmonic source with vibrato and jitter through formants."""
    n = n_of(seconds)
    t = t_of(n)
    f0 = np.broadcast_to(np.asarray(f0_curve, dtype=float), (n,)).copy()
    rate, depth = vibrato
    f0 *= 1 + depth * np.sin(2 * np.pi * rate * t) + 0.004 * lowpass(rng.standard_normal(n), 30) * 30
    if rough:
        f0 *= 1 + rough * lowpass(rng.standard_normal(n), 80) * 10
    src = harmonic(np.clip(f0, 40, 2000), seconds, rolloff=1.0, limit=SR * 0.42)
    src = src / (np.max(np.abs(src)) + 1e-9) + breath * rng.standard_normal(n)
    return resonances(src, vowel)


VOWEL_AH = [(800, 120, 1.0), (1200, 140, 0.6), (2600, 220, 0.3), (3300, 300, 0.15)]
VOWEL_EE = [(330, 80, 0.8), (2500, 180, 0.7), (3200, 260, 0.4)]
VOWEL_OH = [(500, 90, 1.0), (850, 110, 0.5), (2500, 250, 0.12)]
VOWEL_AE = [(950, 140, 1.0), (1750, 180, 0.7), (2900, 260, 0.35), (3900, 320, 0.15)]
HUM_M = [(260, 60, 1.0), (1000, 200, 0.08), (2200, 300, 0.05)]


def scream(rng, seconds, start, peak, end, vowel=VOWEL_AE, rough=0.004, breath=0.2):
    n = n_of(seconds)
    f0 = env_points(n, [(0, start), (0.25 * seconds, peak), (0.8 * seconds, peak * 0.95), (seconds, end)])
    f0 = f0 * (1 + 0.04 * np.sin(2 * np.pi * 2.3 * t_of(n)))  # the voice wavers as it runs out of breath
    x = voice(rng, seconds, f0, vowel, breath=breath, vibrato=(6.5, 0.03), rough=rough)
    # a strained throat: a fast, uneven flutter of the loudness, then overdriven
    growl = 1 + 0.45 * np.sin(phase_of(55 + 15 * lowpass(rng.standard_normal(n), 5) * 20, n))
    x = np.tanh(1.8 * x * growl / (np.max(np.abs(x)) + 1e-9))
    e = env_points(n, [(0, 0), (0.06, 1), (0.7 * seconds, 0.85), (seconds, 0)])
    return x * e


def piano(rng, freq, seconds, vel=1.0):
    n = n_of(seconds)
    t = t_of(n)
    out = np.zeros(n)
    b = 0.0004
    for k in range(1, 10):
        fk = freq * k * np.sqrt(1 + b * k * k)
        if fk > SR * 0.45:
            break
        tau = (2.8 if freq < 300 else 1.8) / (1 + 0.5 * k)
        out += (vel ** (0.5 + 0.2 * k)) / k ** 1.2 * np.sin(2 * np.pi * fk * t + rng.uniform(0, 6)) * np.exp(-t / tau)
    hammer = lowpass(noise(rng, seconds), 1000 + 1200 * vel, order=4) * env_exp(n, 0.008) * 0.12
    return (out + hammer) * env_points(n, [(0, 0), (0.006, 1), (seconds - 0.05, 1), (seconds, 0)])


def bell(rng, freq, seconds, ring=2.5):
    ratios = [(0.5, 1.0), (1.0, 0.8), (1.19, 0.5), (1.5, 0.35), (2.0, 0.3), (2.52, 0.2), (3.01, 0.12)]
    modes = [(freq * r, ring * (1.4 if r < 1.1 else 1.0) / (0.6 + r), a) for r, a in ratios]
    return modal(rng, seconds, [(f, tau, a) for f, tau, a in modes if f < SR * 0.45], jitter=0.002)


def music_box(rng, freq, seconds):
    modes = [(freq, 0.9, 1.0), (freq * 2.0, 0.5, 0.35), (freq * 5.4, 0.12, 0.25), (freq * 8.9, 0.05, 0.12)]
    x = modal(rng, seconds, [(f, tau, a) for f, tau, a in modes if f < SR * 0.45], jitter=0.004)
    return x + 0.2 * click(rng, seconds, 6000, 0.002)


def pad(rng, freqs, seconds, cutoff=900, detune=0.004, circular=True):
    n = n_of(seconds)
    out = np.zeros(n)
    for f in freqs:
        for d in (-detune, 0.0, detune):
            out += harmonic(f * (1 + d), seconds, rolloff=1.2, limit=min(SR * 0.45, cutoff * 4))
    return lowpass(out, cutoff, circular=circular)


def chime(rng, notes, seconds, gap=0.08, tau=0.35, bright=0.4):
    """Short bright notes in a row (pickups, prizes)."""
    n = n_of(seconds)
    out = np.zeros(n)
    for i, f in enumerate(notes):
        m = n_of(seconds - i * gap)
        if m <= 1:
            break
        tone = np.sin(phase_of(f, m)) + bright * np.sin(phase_of(f * 2.01, m)) + 0.15 * np.sin(phase_of(f * 3.0, m))
        place(out, tone * env_exp(m, tau, 0.002), i * gap)
    return out


def square_beep(freq, seconds, duty_soft=2500):
    x = harmonic(freq, seconds, amps=[1, 0, 1 / 3, 0, 1 / 5, 0, 1 / 7, 0, 1 / 9], limit=duty_soft)
    return x


def note(name):
    names = {"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "B": 11}
    m = re.fullmatch(r"([A-G])([#b]?)(-?\d)", name)
    semis = names[m.group(1)] + (1 if m.group(2) == "#" else -1 if m.group(2) == "b" else 0)
    midi = 12 * (int(m.group(3)) + 1) + semis
    return 440.0 * 2 ** ((midi - 69) / 12)


# ---------------------------------------------------------------------------------------------
# Voice lines (espeak-ng through sox)
# ---------------------------------------------------------------------------------------------

def read_wav(path):
    with wave.open(path, "rb") as w:
        assert w.getsampwidth() == 2 and w.getnchannels() == 1
        data = np.frombuffer(w.readframes(w.getnframes()), dtype=np.int16).astype(float) / 32768.0
        assert w.getframerate() == SR, path
    return data


def spoken(text, voice_name, speed, pitch, sox_effects, tmp):
    """Speaks text with espeak-ng and runs it through sox (tempo, pitch, filters), at 22.05 kHz."""
    raw = os.path.join(tmp, "raw.wav")
    out = os.path.join(tmp, "spoken.wav")
    subprocess.run(["espeak-ng", "-v", voice_name, "-s", str(speed), "-p", str(pitch), "-w", raw, text],
                   check=True, stdout=subprocess.DEVNULL)
    subprocess.run(["sox", "-R", "-D", raw, "-r", str(SR), "-c", "1", "-b", "16", out] + sox_effects + ["rate", str(SR)],
                   check=True)
    x = read_wav(out)
    # espeak leaves silence around the words: trim it, keep a breath of room
    loud = np.nonzero(np.abs(x) > 0.02 * np.max(np.abs(x)))[0]
    if len(loud):
        x = x[max(0, loud[0] - n_of(0.03)):loud[-1] + n_of(0.1)]
    return x


# ---------------------------------------------------------------------------------------------
# The sounds. Each maker takes (rng, seconds, ctx) and returns samples; loops must meet end to start.
# ---------------------------------------------------------------------------------------------

SOUNDS = {}


def sound(name, seconds, kind="sfx", loop=False):
    def deco(fn):
        SOUNDS[name] = dict(fn=fn, seconds=seconds, kind=kind, loop=loop)
        return fn
    return deco


def steps_of(rng, seconds, surface, weight=1.0):
    """One footstep: heel then sole, coloured by the floor."""
    n = n_of(seconds)
    out = np.zeros(n)
    if surface == "wood":
        heel = wood_knock(rng, seconds, pitch=0.8 * rng.uniform(0.9, 1.1), damp=0.8) * 0.8
        heel += thud(rng, seconds, 90, 0.04) * 0.6 * weight
        sole = lowpass(noise(rng, 0.08), 2000) * env_exp(n_of(0.08), 0.02) * 0.3
        place(out, heel, 0.0)
        place(out, sole, 0.045)
        # the board answers with a little creak now and then
        if rng.uniform() < 0.5:
            place(out, creak(rng, 0.12, (60, 90)) * np.hanning(n_of(0.12)) * 0.12, 0.06)
    elif surface == "stone":
        heel = click(rng, 0.06, 5000, 0.006) * 0.9
        heel = mix(heel, bandpass(noise(rng, 0.1), 300, 3000) * env_exp(n_of(0.1), 0.012) * 0.7,
                   thud(rng, 0.15, 110, 0.025) * 0.4 * weight)
        sole = bandpass(noise(rng, 0.1), 1500, 7000) * env_exp(n_of(0.1), 0.015) * 0.4
        place(out, heel, 0.0)
        place(out, sole, 0.06)
    else:  # metal rung
        place(out, metal_hit(rng, seconds, pitch=1.6, ring=0.15, bright=0.6) * 0.6, 0.0)
        place(out, thud(rng, seconds, 100, 0.03) * 0.5, 0.0)
    return out


# --- footsteps, body, hiding ---

@sound("player_step", 0.35)
def _(rng, s, c):
    return steps_of(rng, s, "wood")


@sound("player_step_boots", 0.3)
def _(rng, s, c):
    return steps_of(rng, s, "stone", 1.2)


@sound("child_step", 0.3)
def _(rng, s, c):
    return lowpass(steps_of(rng, s, "wood", 0.5), 3500)


@sound("ladder_step", 0.4)
def _(rng, s, c):
    return steps_of(rng, s, "metal")


def crawl(rng, s):
    x = rustle(rng, s, 500, 4000, 40) * env_points(n_of(s), [(0, 0), (0.05, 1), (s * 0.6, 0.7), (s, 0)]) * 0.6
    place(x, thud(rng, 0.2, 80, 0.03) * 0.6, 0.03)
    return x


@sound("crawl_floor", 0.4)
def _(rng, s, c):
    return crawl(rng, s)


@sound("player_crawl", 0.4)
def _(rng, s, c):
    return lowpass(crawl(rng, s), 2500)


@sound("jump_up", 0.4)
def _(rng, s, c):
    x = rustle(rng, s, 400, 3000, 60) * env_points(n_of(s), [(0, 0), (0.04, 1), (s, 0)]) * 0.5
    return place(x, steps_of(rng, 0.3, "wood", 0.6) * 0.7, 0.0)


@sound("jump_land", 0.4)
def _(rng, s, c):
    x = thud(rng, s, 65, 0.09) + 0.6 * steps_of(rng, s, "wood", 1.3)
    return x


@sound("breath", 1.2, kind="voice")
def _(rng, s, c):
    n = n_of(s)
    inhale = resonances(noise(rng, 0.5), [(900, 400, 1.0), (1800, 600, 0.5)], floor=0.05) * env_points(
        n_of(0.5), [(0, 0), (0.3, 1), (0.5, 0)])
    exhale = resonances(noise(rng, 0.6), [(600, 300, 1.0), (1400, 500, 0.4)], floor=0.05) * env_points(
        n_of(0.6), [(0, 0), (0.08, 1), (0.6, 0)])
    out = np.zeros(n)
    place(out, inhale * 0.7, 0.0)
    place(out, exhale, 0.55)
    return lowpass(out, 3500)


@sound("hide", 0.4)
def _(rng, s, c):
    n = n_of(s)
    return rustle(rng, s, 300, 3000, 50) * env_points(n, [(0, 0), (0.06, 1), (s, 0)])


@sound("unhide", 0.4)
def _(rng, s, c):
    n = n_of(s)
    return rustle(rng, s, 400, 3500, 50) * env_points(n, [(0, 0), (s * 0.6, 1), (s, 0)])


@sound("grab", 0.4)
def _(rng, s, c):
    x = rustle(rng, s, 600, 5000, 80) * env_points(n_of(s), [(0, 0), (0.03, 1), (s, 0)]) * 0.7
    return place(x, thud(rng, 0.2, 140, 0.02) * 0.5, 0.02)


@sound("heart", 1.5)
def _(rng, s, c):
    out = np.zeros(n_of(s))
    for beat in (0.0, 0.75):
        place(out, thud(rng, 0.4, 48, 0.08), beat + 0.01)
        place(out, thud(rng, 0.35, 55, 0.06) * 0.7, beat + 0.26)
    return lowpass(out, 260)


def body_fall(rng, s, pitch):
    out = thud(rng, s, 55 * pitch, 0.18) * 1.0
    place(out, thud(rng, s, 75 * pitch, 0.08) * 0.5, 0.16)
    place(out, rustle(rng, 0.5, 300, 2500, 50) * env_exp(n_of(0.5), 0.15) * 0.3, 0.0)
    return lowpass(out, 2000)


def variants(maker, seconds, takes, kind="sfx"):
    """Registers takes of one maker: (name, its own argument)."""
    for name, arg in takes:
        sound(name, seconds, kind)(lambda rng, s, c, arg=arg: maker(rng, s, arg))


variants(body_fall, 1.0, [("fallbody1", 1.0), ("fallBody2", 0.9), ("fallbody3", 1.1)])


# --- interface ---

@sound("button", 0.2, kind="ui")
def _(rng, s, c):
    x = click(rng, s, 3500, 0.003) * 0.6
    tone = np.sin(phase_of(note("E6"), n_of(s))) * env_exp(n_of(s), 0.03)
    return lowpass(x + 0.5 * tone, 5000)


@sound("code_button_press", 0.2, kind="ui")
def _(rng, s, c):
    x = square_beep(1000, s) * env_points(n_of(s), [(0, 0), (0.004, 1), (0.09, 1), (0.12, 0)])
    return x * 0.6 + 0.3 * click(rng, s, 3000, 0.002)


@sound("ascensor_button", 0.4, kind="ui")
def _(rng, s, c):
    x = click(rng, s, 3000, 0.003) * 0.7
    return place(x, chime(rng, [note("A5")], s - 0.03, tau=0.12, bright=0.2) * 0.6, 0.03)


@sound("GarageDoorButton", 0.3)
def _(rng, s, c):
    x = click(rng, s, 2500, 0.004)
    return place(x, metal_hit(rng, 0.25, 2.5, 0.05) * 0.4, 0.0) + thud(rng, s, 120, 0.02) * 0.5


@sound("coin_pickup", 0.4, kind="ui")
def _(rng, s, c):
    return chime(rng, [note("B5"), note("E6")], s, gap=0.07, tau=0.1)


@sound("buy_item", 0.8, kind="ui")
def _(rng, s, c):
    x = chime(rng, [note("E5"), note("G#5"), note("B5")], s, gap=0.09, tau=0.2)
    for i in range(3):
        place(x, metal_hit(rng, 0.3, 6 + rng.uniform(), 0.1) * 0.25, 0.28 + i * 0.05)
    return x


@sound("coin_spread", 1.0, kind="ui")
def _(rng, s, c):
    x = np.zeros(n_of(s))
    for i in range(14):
        at = 0.6 * (i / 14) ** 0.7 + rng.uniform(0, 0.04)
        place(x, metal_hit(rng, 0.35, 7 + 2 * rng.uniform(), 0.12, 0.7) * rng.uniform(0.3, 0.8), at)
    return x


@sound("insert_coin", 0.6)
def _(rng, s, c):
    x = np.zeros(n_of(s))
    for i, at in enumerate((0.0, 0.09, 0.16, 0.21)):
        place(x, metal_hit(rng, 0.25, 6.5 - i * 0.6, 0.08) * (0.9 - 0.15 * i), at)
    return place(x, thud(rng, 0.3, 120, 0.04) * 0.6, 0.32)


# --- doors, locks, drawers, windows ---

def door_creak(rng, s, start=0.0, length=None, pitch=1.0, rate=(90, 240)):
    length = length or s - start
    body = ((380 * pitch, 60, 1.0), (900 * pitch, 120, 0.6), (1700 * pitch, 200, 0.35))
    x = creak(rng, length, rate, body) * env_points(n_of(length), [(0, 0), (0.15, 1), (length * 0.7, 0.8), (length, 0)])
    out = np.zeros(n_of(s))
    return place(out, x, start)


@sound("door_old", 2.0)
def _(rng, s, c):
    x = door_creak(rng, s, 0.0, 1.4, 0.9) * 0.7
    place(x, wood_knock(rng, 0.6, 0.6, 2.0) * 0.8 + thud(rng, 0.6, 70, 0.12) * 0.8, 1.35)
    return reverb(rng, x, 0.8, 0.2)


@sound("woodPlankDoorOpen", 2.0)
def _(rng, s, c):
    x = door_creak(rng, s, 0.05, 1.8, 0.75, (50, 140)) * 0.8
    place(x, wood_knock(rng, 0.4, 0.7) * 0.5, 0.0)
    return reverb(rng, x, 1.2, 0.25)


@sound("flick_door", 0.8)
def _(rng, s, c):
    x = np.zeros(n_of(s))
    for i, at in enumerate((0.0, 0.16, 0.3, 0.46)):
        place(x, mix(wood_knock(rng, 0.25, 0.9, 0.7) * 0.7, metal_hit(rng, 0.2, 3.0, 0.05) * 0.35), at + rng.uniform(0, 0.02))
    return x


@sound("tryexitdoor", 0.8)
def _(rng, s, c):
    x = np.zeros(n_of(s))
    for at in (0.0, 0.12, 0.27, 0.4):
        place(x, metal_hit(rng, 0.3, 2.2 + rng.uniform(0, 0.3), 0.12, 0.8) * 0.6, at)
    return x


@sound("LockerLocked", 0.6)
def _(rng, s, c):
    x = np.zeros(n_of(s))
    for at in (0.0, 0.1, 0.22):
        place(x, mix(metal_hit(rng, 0.35, 1.3, 0.2, 0.5) * 0.6, click(rng, 0.05, 4000) * 0.3), at)
    return x


@sound("PadlockOpen", 0.8)
def _(rng, s, c):
    x = np.zeros(n_of(s))
    place(x, click(rng, 0.05, 5000) * 0.5, 0.0)
    place(x, click(rng, 0.05, 4000) * 0.5, 0.12)
    return place(x, metal_hit(rng, 0.6, 2.0, 0.3, 0.7) * 0.8, 0.25)


@sound("SafeBoxUseKey", 1.0)
def _(rng, s, c):
    x = scrape(rng, 0.3, 2000, 7000, 0.8) * env_points(n_of(0.3), [(0, 0), (0.05, 0.4), (0.3, 0)])
    out = place(np.zeros(n_of(s)), x, 0.0)
    for at in (0.4, 0.55, 0.7):
        place(out, mix(click(rng, 0.06, 3500, 0.006) * 0.7, metal_hit(rng, 0.2, 3.5, 0.05) * 0.3), at)
    return out


@sound("greek_padlock", 0.3)
def _(rng, s, c):
    return click(rng, s, 4500, 0.004) * 0.6 + metal_hit(rng, s, 4.0, 0.06, 0.6) * 0.4


@sound("fall_padlock", 0.5)
def _(rng, s, c):
    return metal_hit(rng, s, 2.6, 0.18, 0.8)


@sound("open_drawer_01", 0.6)
def _(rng, s, c):
    x = scrape(rng, 0.45, 300, 2500, 0.3) * env_points(n_of(0.45), [(0, 0), (0.05, 0.7), (0.4, 0.5), (0.45, 0)])
    out = place(np.zeros(n_of(s)), x, 0.0)
    return place(out, wood_knock(rng, 0.15, 1.2) * 0.6, 0.42)


@sound("close_drawer_01", 0.6)
def _(rng, s, c):
    x = scrape(rng, 0.35, 300, 2500, 0.3) * env_points(n_of(0.35), [(0, 0), (0.05, 0.6), (0.35, 0.4)])
    out = place(np.zeros(n_of(s)), x, 0.0)
    return place(out, wood_knock(rng, 0.25, 0.9, 1.5) + thud(rng, 0.25, 110, 0.03) * 0.5, 0.33)


@sound("window_open", 1.0)
def _(rng, s, c):
    x = door_creak(rng, s, 0.0, 0.8, 1.3, (120, 300)) * 0.6
    return place(x, glass_rattle(rng, 0.3) * 0.3, 0.05)


@sound("window_close", 1.0)
def _(rng, s, c):
    x = door_creak(rng, s, 0.0, 0.5, 1.3, (120, 300)) * 0.5
    place(x, wood_knock(rng, 0.5, 1.0, 1.5) + thud(rng, 0.5, 100, 0.05) * 0.6, 0.45)
    return place(x, glass_rattle(rng, 0.4) * 0.4, 0.47)


def glass_rattle(rng, s):
    x = np.zeros(n_of(s))
    for i in range(6):
        place(x, metal_hit(rng, 0.15, 7 + 2 * rng.uniform(), 0.03, 0.9) * rng.uniform(0.3, 1), i * s / 7)
    return highpass(x, 1500)


@sound("wood_trapdoor", 0.8)
def _(rng, s, c):
    return wood_knock(rng, s, 0.55, 2.0) + thud(rng, s, 65, 0.12) * 0.9


@sound("fall_wood", 0.6)
def _(rng, s, c):
    x = wood_knock(rng, s, 0.9, 1.2)
    place(x, wood_knock(rng, 0.3, 1.1, 0.8) * 0.4, 0.17)
    return place(x, wood_knock(rng, 0.2, 1.2, 0.6) * 0.2, 0.29)


@sound("caer_objeto_03", 0.8)
def _(rng, s, c):
    x = wood_knock(rng, s, 1.3, 1.0)
    for i, at in enumerate((0.22, 0.37, 0.47, 0.53)):
        place(x, wood_knock(rng, 0.2, 1.35, 0.7) * 0.5 / (i + 1), at)
    return x


@sound("openstrongbox", 1.5)
def _(rng, s, c):
    x = door_creak(rng, s, 0.15, 1.2, 1.1, (70, 180)) * 0.6
    return place(x, mix(click(rng, 0.06, 3000, 0.006) * 0.7, metal_hit(rng, 0.2, 2.5, 0.05) * 0.4), 0.0)


def car_door(rng, s, closing):
    out = np.zeros(n_of(s))
    if closing:
        place(out, thud(rng, s, 60, 0.12) * 1.0 + metal_hit(rng, s, 0.7, 0.1, 0.4) * 0.4, 0.02)
        place(out, click(rng, 0.05, 3000) * 0.4, 0.06)
    else:
        place(out, click(rng, 0.06, 2500, 0.006) * 0.8, 0.0)
        place(out, thud(rng, 0.4, 90, 0.05) * 0.5, 0.05)
        place(out, rustle(rng, 0.4, 800, 4000, 30) * env_exp(n_of(0.4), 0.1) * 0.15, 0.1)
    return lowpass(out, 4000)


variants(car_door, 0.8, [("taxi_door_open", False), ("taxi_door_open_cinematic", False),
                         ("taxi_door_close", True), ("taxi_door_close_cinematic", True)])


@sound("mausoleum_door", 3.0)
def _(rng, s, c):
    grind = scrape(rng, 2.4, 80, 1200, 0.9) * env_points(n_of(2.4), [(0, 0), (0.3, 1), (2.1, 0.9), (2.4, 0)])
    x = place(np.zeros(n_of(s)), grind * 0.7 + lowpass(noise(rng, 2.4), 120) * 0.3, 0.0)
    place(x, thud(rng, 0.6, 45, 0.2) * 0.9, 2.35)
    return reverb(rng, x, 1.5, 0.3)


@sound("bunker_door_open", 3.0)
def _(rng, s, c):
    x = np.zeros(n_of(s))
    place(x, metal_hit(rng, 0.8, 0.6, 0.5, 0.5) * 0.8, 0.0)
    slide = scrape(rng, 2.0, 60, 900, 0.6) * env_points(n_of(2.0), [(0, 0), (0.3, 1), (1.7, 1), (2.0, 0)])
    place(x, slide * 0.6 + engine(rng, 2.0, 900, 0.3) * 0.2 * np.hanning(n_of(2.0)), 0.3)
    place(x, metal_hit(rng, 0.7, 0.5, 0.6, 0.4) * 0.9 + thud(rng, 0.7, 50, 0.15), 2.25)
    return reverb(rng, x, 1.4, 0.3)


@sound("garage_door", 4.0)
def _(rng, s, c):
    n = n_of(s)
    x = np.zeros(n)
    at = 0.0
    while at < 3.6:
        place(x, metal_hit(rng, 0.12, 1.8 + rng.uniform(0, 0.4), 0.04, 0.7) * rng.uniform(0.2, 0.5), at)
        at += rng.uniform(0.05, 0.09)
    x += engine(rng, s, 1500, 0.2) * 0.15 * env_points(n, [(0, 0), (0.2, 1), (3.5, 1), (3.8, 0)])
    return place(x, thud(rng, 0.4, 60, 0.1) * 0.6, 3.6)


@sound("elevator_door_open", 1.5)
def _(rng, s, c):
    slide = scrape(rng, 1.1, 150, 2000, 0.4) * env_points(n_of(1.1), [(0, 0), (0.1, 1), (1.0, 0.8), (1.1, 0)])
    x = place(np.zeros(n_of(s)), slide * 0.6, 0.05)
    place(x, click(rng, 0.06, 2000) * 0.5, 0.0)
    return place(x, metal_hit(rng, 0.4, 0.9, 0.2, 0.5) * 0.7, 1.1)


@sound("open_gate", 1.5)
def _(rng, s, c):
    x = door_creak(rng, s, 0.0, 1.4, 1.6, (150, 400)) * 0.6
    return place(x, metal_hit(rng, 0.5, 1.2, 0.3) * 0.4, 0.0)


@sound("close_gate", 1.5)
def _(rng, s, c):
    x = door_creak(rng, s, 0.0, 0.9, 1.6, (150, 400)) * 0.5
    return place(x, metal_hit(rng, 0.6, 0.9, 0.6, 0.8) * 0.9, 0.85)


@sound("sewer_grate_open_1", 1.0)
def _(rng, s, c):
    x = scrape(rng, 0.7, 300, 4000, 0.9) * env_points(n_of(0.7), [(0, 0), (0.1, 0.7), (0.7, 0)])
    out = place(np.zeros(n_of(s)), x * 0.6, 0.0)
    return place(out, metal_hit(rng, 0.4, 0.8, 0.4, 0.6) * 0.7, 0.02)


@sound("sewer_grate_close_1", 1.0)
def _(rng, s, c):
    x = metal_hit(rng, s, 0.75, 0.5, 0.7) + thud(rng, s, 70, 0.07) * 0.6
    return place(x, metal_hit(rng, 0.5, 0.8, 0.3, 0.6) * 0.3, 0.12)


@sound("fall_metal_trapdoor", 1.2)
def _(rng, s, c):
    x = metal_hit(rng, s, 0.55, 0.7, 0.6) + thud(rng, s, 55, 0.12)
    return place(x, metal_hit(rng, 0.6, 0.6, 0.3, 0.5) * 0.35, 0.2)


@sound("fall_metal_trapdoor_touch", 1.2)
def _(rng, s, c):
    x = metal_hit(rng, s, 0.65, 0.6, 0.5) * 0.8 + thud(rng, s, 60, 0.1) * 0.8
    return place(x, wood_knock(rng, 0.3, 0.7) * 0.4, 0.05)


# --- machines ---

@sound("gears", 2.0)
def _(rng, s, c):
    x = np.zeros(n_of(s))
    at = 0.0
    while at < s - 0.2:
        place(x, metal_hit(rng, 0.08, 3.0 + rng.uniform(0, 0.3), 0.02, 0.6) * 0.5, at)
        at += 0.09 + 0.01 * rng.uniform()
    return x + scrape(rng, s, 100, 800, 0.2) * 0.25 * env_points(n_of(s), [(0, 0), (0.2, 1), (s - 0.2, 1), (s, 0)])


@sound("gears_working", 3.0)
def _(rng, s, c):
    n = n_of(s)
    x = np.zeros(n)
    at = 0.0
    while at < s:
        place(x, metal_hit(rng, 0.06, 3.5, 0.015, 0.5) * 0.3, at)
        at += 0.06
    whir = harmonic(110, s, rolloff=1.5) * 0.2 + bandpass(noise(rng, s), 200, 1200) * 0.1
    return (x + whir) * env_points(n, [(0, 0), (0.4, 1), (s - 0.3, 1), (s, 0)])


@sound("generator_on", 2.0)
def _(rng, s, c):
    n = n_of(s)
    rpm = env_points(n, [(0, 300), (0.5, 500), (0.7, 900), (1.2, 1800), (s, 1800)])
    x = engine(rng, s, rpm, 0.5) * env_points(n, [(0, 0.3), (0.6, 0.5), (1.0, 1), (s, 1)])
    return x + harmonic(100, s, rolloff=1.3) * 0.15 * env_points(n, [(0, 0), (1.0, 0), (1.4, 1), (s, 1)])


@sound("lever_movement_7s", 7.0)
def _(rng, s, c):
    n = n_of(s)
    hum = engine(rng, s, 1200, 0.3) * 0.4 + harmonic(75, s, rolloff=1.4) * 0.2
    cable = np.zeros(n)
    at = 0.1
    while at < s:
        place(cable, metal_hit(rng, 0.1, 2.5, 0.03, 0.5) * rng.uniform(0.1, 0.3), at)
        at += rng.uniform(0.15, 0.4)
    return (hum + cable) * env_points(n, [(0, 0), (0.5, 1), (s - 0.5, 1), (s, 0)])


@sound("lever_end_movement", 1.0)
def _(rng, s, c):
    x = metal_hit(rng, s, 0.6, 0.4, 0.5) * 0.8 + thud(rng, s, 55, 0.14)
    return place(x, click(rng, 0.05, 2500) * 0.4, 0.25)


@sound("open_device", 1.5)
def _(rng, s, c):
    n = n_of(s)
    f = env_points(n, [(0, 120), (1.2, 260), (s, 260)])
    whir = harmonic(f, s, rolloff=1.3) * env_points(n, [(0, 0), (0.2, 0.4), (1.1, 0.4), (1.3, 0)])
    return place(whir, mix(click(rng, 0.06, 3000) * 0.7, metal_hit(rng, 0.3, 1.8, 0.1) * 0.5), 1.2)


@sound("spin_device_stop", 1.5)
def _(rng, s, c):
    n = n_of(s)
    f = env_points(n, [(0, 200), (1.1, 40), (s, 40)])
    spin = harmonic(f, s, rolloff=1.5) * (0.7 + 0.3 * np.sin(phase_of(f / 8, n))) * env_points(
        n, [(0, 0.5), (1.1, 0.2), (1.2, 0)])
    return place(spin, mix(metal_hit(rng, 0.4, 1.2, 0.2) * 0.8, thud(rng, 0.3, 80, 0.05) * 0.6), 1.1)


@sound("pedestal", 3.0)
def _(rng, s, c):
    n = n_of(s)
    x = scrape(rng, s, 60, 700, 0.8) * env_points(n, [(0, 0), (0.3, 1), (2.5, 1), (2.8, 0)]) * 0.7
    x += lowpass(noise(rng, s), 90) * 4 * env_points(n, [(0, 0), (0.5, 1), (2.6, 1), (2.9, 0)])
    return place(x, thud(rng, 0.4, 50, 0.1) * 0.6, 2.6)


@sound("dragbigwood", 2.5)
def _(rng, s, c):
    n = n_of(s)
    x = creak(rng, s, (12, 35), ((160, 40, 1.0), (420, 90, 0.5), (950, 200, 0.25)), 0.5)
    x = x * 0.6 + scrape(rng, s, 100, 1500, 0.6) * 0.4
    return x * env_points(n, [(0, 0), (0.2, 1), (s - 0.3, 1), (s, 0)])


@sound("hit_machine", 0.5)
def _(rng, s, c):
    return metal_hit(rng, s, 0.45, 0.15, 0.4) * 0.7 + thud(rng, s, 80, 0.06)


@sound("hit_nun", 0.5)
def _(rng, s, c):
    # a wad of gum striking: a soft wet slap
    n = n_of(s)
    slap = lowpass(noise(rng, s), 2500) * env_exp(n, 0.025, 0.001)
    return slap / (np.max(np.abs(slap)) + 1e-9) * 0.8 + thud(rng, s, 150, 0.03) * 0.5


@sound("jump_scare", 1.5)
def _(rng, s, c):
    n = n_of(s)
    hit = thud(rng, s, 42, 0.4) + lowpass(noise(rng, s), 3000) * env_exp(n, 0.08, 0.001) * 0.8
    screech = pad(rng, [note("F#5"), note("G5"), note("C6")], s, 6000, 0.01, circular=False)
    screech = screech / (np.max(np.abs(screech)) + 1e-9) * env_points(n, [(0, 0), (0.01, 1), (0.6, 0.6), (s, 0)])
    return np.tanh(1.5 * (hit + 0.8 * screech))


@sound("hit_tube", 0.8)
def _(rng, s, c):
    return metal_hit(rng, s, 1.4, 0.9, 0.8)


@sound("remove_nail", 0.8)
def _(rng, s, c):
    x = creak(rng, 0.55, (200, 350), ((2200, 300, 1.0), (3400, 400, 0.5)), 0.2) * env_points(
        n_of(0.55), [(0, 0), (0.1, 0.6), (0.5, 0.8), (0.55, 0)])
    out = place(np.zeros(n_of(s)), x * 0.5, 0.0)
    return place(out, mix(metal_hit(rng, 0.25, 4.0, 0.1) * 0.6, wood_knock(rng, 0.2, 1.3) * 0.4), 0.55)


@sound("rope", 0.8)
def _(rng, s, c):
    x = rustle(rng, 0.15, 1500, 7000, 200) * 0.6
    out = place(np.zeros(n_of(s)), x, 0.0)
    n = n_of(0.5)
    twang = np.sin(phase_of(env_points(n, [(0, 180), (0.5, 120)]), n)) * env_exp(n, 0.12)
    return place(out, mix(twang * 0.6, wood_knock(rng, 0.3, 0.8) * 0.3), 0.12)


@sound("set_recipe", 0.8)
def _(rng, s, c):
    return rustle(rng, s, 1500, 8000, 40) * env_points(n_of(s), [(0, 0), (0.08, 1), (0.5, 0.6), (s, 0)]) * 0.6


@sound("take_letter", 1.0)
def _(rng, s, c):
    x = rustle(rng, 0.6, 1500, 8000, 40) * env_points(n_of(0.6), [(0, 0), (0.05, 1), (0.6, 0)]) * 0.5
    out = place(np.zeros(n_of(s)), x, 0.0)
    return place(out, chime(rng, [note("D6"), note("A6")], 0.8, gap=0.12, tau=0.3) * 0.25, 0.15)


@sound("tiza", 2.0)
def _(rng, s, c):
    n = n_of(s)
    out = np.zeros(n)
    for at, d in ((0.05, 0.35), (0.5, 0.3), (0.9, 0.45), (1.45, 0.4)):
        stroke = creak(rng, d, (500, 900), ((2800, 500, 1.0), (4200, 600, 0.5), (6000, 900, 0.3)), 0.4)
        stroke = stroke * 0.5 + hiss(rng, d, 2000, 8000) * 0.4
        place(out, stroke * env_points(n_of(d), [(0, 0), (0.02, 1), (d - 0.03, 0.8), (d, 0)]), at)
        place(out, click(rng, 0.04, 4000) * 0.4, at)
    return out


@sound("clockhand", 0.3)
def _(rng, s, c):
    x = np.zeros(n_of(s))
    place(x, click(rng, 0.05, 5000, 0.003) * 0.8, 0.0)
    return place(x, click(rng, 0.05, 4000, 0.003) * 0.5, 0.09)


@sound("clock_alarm", 3.0)
def _(rng, s, c):
    x = np.zeros(n_of(s))
    at = 0.0
    while at < s - 0.2:
        place(x, bell(rng, 1800, 0.3, 0.3) * 0.5, at)
        at += 0.045
    return x * env_points(n_of(s), [(0, 0), (0.02, 1), (s - 0.15, 1), (s, 0)])


@sound("Alarm_Fail", 1.5)
def _(rng, s, c):
    n = n_of(s)
    x = square_beep(220, s) * 0.6 + square_beep(233, s) * 0.4
    gate = env_points(n, [(0, 0), (0.01, 1), (0.55, 1), (0.6, 0), (0.75, 0), (0.76, 1), (1.35, 1), (1.4, 0)])
    return x * gate


@sound("Alarm_Garage", 1.5)
def _(rng, s, c):
    x = np.zeros(n_of(s))
    at = 0.0
    while at < s:
        place(x, bell(rng, 1100, 0.4, 0.4) * 0.5, at)
        at += 1 / 22.0
    return x


@sound("cut_alarm", 0.8)
def _(rng, s, c):
    n = n_of(s)
    x = np.zeros(n)
    place(x, mix(metal_hit(rng, 0.2, 5.0, 0.05) * 0.7, click(rng, 0.05, 5000) * 0.6), 0.0)
    f = env_points(n_of(0.6), [(0, 1100), (0.6, 300)])
    dying = harmonic(f, 0.6, rolloff=1.2, limit=4000) * env_points(n_of(0.6), [(0, 0.4), (0.6, 0)])
    return place(x, dying, 0.08)


@sound("phone_tone", 2.0)
def _(rng, s, c):
    n = n_of(s)
    x = sine(350, s) + sine(440, s)
    return bandpass(x, 300, 3400) * env_points(n, [(0, 0), (0.02, 1), (s - 0.05, 1), (s, 0)]) * 0.5


@sound("phone_used", 0.8)
def _(rng, s, c):
    x = thud(rng, s, 120, 0.05) * 0.8 + wood_knock(rng, s, 1.4, 0.6) * 0.4
    return place(x, click(rng, 0.05, 3000) * 0.5, 0.15)


@sound("car_horn", 1.2)
def _(rng, s, c):
    n = n_of(s)
    x = harmonic(415, s, rolloff=1.0, limit=5000) + harmonic(520, s, rolloff=1.0, limit=5000)
    x = resonances(x, [(500, 200, 1.0), (1500, 500, 0.6), (3000, 800, 0.3)], floor=0.05)
    return x * env_points(n, [(0, 0), (0.02, 1), (0.35, 1), (0.4, 0), (0.5, 0), (0.52, 1), (1.1, 1), (s, 0)])


def car_pass(rng, s, rpm_points, gain_points, cutoff_points):
    n = n_of(s)
    rpm = env_points(n, rpm_points)
    x = engine(rng, s, rpm, 0.7)
    x += bandpass(noise(rng, s), 200, 2000) * 0.3  # tyres on the road
    x *= env_points(n, gain_points)
    # darker when far: blend a low-passed copy by the distance curve
    far = lowpass(x, 400)
    near = env_points(n, cutoff_points)
    return far * (1 - near) + x * near


# Cars going away, four seconds each: (engine speed, loudness, nearness) curves.
variants(lambda rng, s, curves: car_pass(rng, s, *curves), 4.0, [
    ("car_leave", ([(0, 800), (1.0, 2400), (1.6, 1900), (4, 2600)],
                   [(0, 0.6), (0.8, 1), (3.7, 0.08), (4, 0)], [(0, 1), (4, 0)])),
    ("taxi_driveoff_1", ([(0, 750), (0.6, 2200), (1.8, 2600), (4, 2400)],
                         [(0, 0.5), (0.6, 1), (3.7, 0.1), (4, 0)], [(0, 1), (4, 0.1)])),
    ("taxi_driveoff_2", ([(0, 900), (0.9, 2500), (1.4, 2000), (4, 2300)],
                         [(0, 0.6), (1.0, 1), (3.7, 0.05), (4, 0)], [(0, 1), (4, 0)])),
])


@sound("taxi_driveby_1", 4.0)
def _(rng, s, c):
    n = n_of(s)
    x = car_pass(rng, s, [(0, 2300), (s, 2200)], [(0, 0), (1.0, 0.3), (2.0, 1), (3.0, 0.3), (s, 0)],
                 [(0, 0), (2.0, 1), (s, 0)])
    # the pitch falls as it goes by: read the clip at a rate that drops around the pass
    rate = env_points(n, [(0, 1.06), (1.7, 1.05), (2.3, 0.95), (s, 0.94)])
    pos = np.cumsum(rate)
    pos = pos * (n - 1) / pos[-1]
    return np.interp(pos, np.arange(n), x)


@sound("taxi_pullup_1", 4.0)
def _(rng, s, c):
    x = car_pass(rng, s, [(0, 2200), (2.0, 1200), (3.0, 800), (s, 750)],
                 [(0, 0), (1.2, 0.7), (2.5, 1), (s, 0.6)], [(0, 0), (2.5, 1), (s, 1)])
    squeal = creak(rng, 0.5, (700, 800), ((2600, 300, 1.0), (3800, 400, 0.4)), 0.1)
    return place(x, squeal * np.hanning(n_of(0.5)) * 0.15, 2.7)


@sound("taxi_idle_1", 4.0)
def _(rng, s, c):
    return engine(rng, s, 780 + 20 * np.sin(2 * np.pi * 0.7 * t_of(n_of(s))), 0.4)


@sound("explosion", 3.0)
def _(rng, s, c):
    n = n_of(s)
    boom = thud(rng, s, 38, 0.7) * 1.0
    blast = lowpass(noise(rng, s), 900) * env_exp(n, 0.45, 0.005)
    debris = np.zeros(n)
    for _ in range(25):
        place(debris, wood_knock(rng, 0.2, rng.uniform(0.8, 2.0)) * rng.uniform(0.02, 0.12), rng.uniform(0.3, 2.2))
    x = boom + 1.2 * blast / (np.max(np.abs(blast)) + 1e-9) + debris
    return reverb(rng, x, 2.0, 0.3, bright=1500)


@sound("fit_fueltank", 1.0)
def _(rng, s, c):
    x = metal_hit(rng, s, 1.0, 0.3, 0.6) * 0.6 + click(rng, s, 3000) * 0.4
    h = hiss(rng, 0.5, 2000, 8000) * env_points(n_of(0.5), [(0, 0), (0.03, 1), (0.5, 0)]) * 0.35
    return place(x, h, 0.35)


@sound("start_extinguisher", 0.6)
def _(rng, s, c):
    x = click(rng, s, 2500, 0.005) * 0.6
    return place(x, hiss(rng, 0.5) * env_points(n_of(0.5), [(0, 0), (0.2, 0.8), (0.5, 0.8)]) * 0.7, 0.08)


@sound("stop_extinguisher", 0.6)
def _(rng, s, c):
    x = hiss(rng, 0.4) * env_points(n_of(0.4), [(0, 0.8), (0.35, 0)]) * 0.7
    x = place(np.zeros(n_of(s)), x, 0.0)
    return place(x, click(rng, 0.06, 2500, 0.005) * 0.6, 0.35)


@sound("use_extinguisher", 1.0)
def _(rng, s, c):
    n = n_of(s)
    x = hiss(rng, s, 1000, 9000) * (0.85 + 0.15 * np.sin(2 * np.pi * 7 * t_of(n)))
    return x * env_points(n, [(0, 0), (0.05, 0.8), (s - 0.1, 0.8), (s, 0)])


@sound("player_jump_trampoline", 0.6)
def _(rng, s, c):
    n = n_of(s)
    boing = np.sin(phase_of(env_points(n, [(0, 240), (s, 110)]) * (1 + 0.05 * np.sin(2 * np.pi * 18 * t_of(n))), n))
    return boing * env_exp(n, 0.18) * 0.7 + thud(rng, s, 90, 0.05) * 0.6


@sound("trampoline_break", 1.0)
def _(rng, s, c):
    n = n_of(s)
    snap = metal_hit(rng, s, 3.0, 0.3, 0.9) * 0.7
    rip = rustle(rng, 0.4, 800, 6000, 300) * env_exp(n_of(0.4), 0.12) * 0.5
    sproing = np.sin(phase_of(env_points(n, [(0, 500), (s, 150)]), n)) * env_exp(n, 0.25) * 0.4
    return place(snap + sproing, rip, 0.02)


@sound("target_popup", 0.5)
def _(rng, s, c):
    n = n_of(s)
    spring = np.sin(phase_of(env_points(n, [(0, 300), (s, 500)]), n)) * env_exp(n, 0.08) * 0.5
    return place(spring, wood_knock(rng, 0.3, 1.4) * 0.7, 0.08)


@sound("shovel", 1.0)
def _(rng, s, c):
    x = metal_hit(rng, 0.3, 1.6, 0.08, 0.5) * 0.3
    dirt = rustle(rng, 0.6, 150, 3000, 200) * env_points(n_of(0.6), [(0, 0), (0.05, 1), (0.6, 0)])
    out = place(np.zeros(n_of(s)), x, 0.0)
    place(out, dirt * 0.7, 0.02)
    return place(out, thud(rng, 0.3, 70, 0.05) * 0.5, 0.5)


@sound("sewer_water_1", 1.2)
def _(rng, s, c):
    n = n_of(s)
    splash = lowpass(noise(rng, s), 3000) * env_exp(n, 0.18, 0.01)
    splash = splash / (np.max(np.abs(splash)) + 1e-9)
    return splash * 0.7 + water(rng, s, 0.2, 40, circular=False) * env_exp(n, 0.4) * 0.6


@sound("open_faucet", 0.6)
def _(rng, s, c):
    squeak = creak(rng, 0.3, (250, 320), ((1800, 200, 1.0), (2700, 300, 0.4)), 0.2) * np.hanning(n_of(0.3)) * 0.4
    out = place(np.zeros(n_of(s)), squeak, 0.0)
    return place(out, water(rng, 0.35, 1.0, 40, circular=False) * env_points(n_of(0.35), [(0, 0), (0.2, 0.7), (0.35, 0.7)]), 0.25)


@sound("close_faucet", 0.6)
def _(rng, s, c):
    w = water(rng, 0.3, 1.0, 40, circular=False) * env_points(n_of(0.3), [(0, 0.7), (0.3, 0)])
    out = place(np.zeros(n_of(s)), w, 0.0)
    squeak = creak(rng, 0.3, (250, 320), ((1800, 200, 1.0), (2700, 300, 0.4)), 0.2) * np.hanning(n_of(0.3)) * 0.4
    return place(out, squeak, 0.25)


@sound("place_challace", 1.0)
def _(rng, s, c):
    return metal_hit(rng, s, 2.2, 1.2, 0.8) * 0.8 + thud(rng, s, 140, 0.03) * 0.4


@sound("place_stone", 1.0)
def _(rng, s, c):
    g = scrape(rng, 0.4, 150, 2000, 0.8) * env_points(n_of(0.4), [(0, 0), (0.05, 0.7), (0.4, 0)])
    out = place(np.zeros(n_of(s)), g * 0.5, 0.0)
    return place(out, mix(thud(rng, 0.6, 80, 0.06), click(rng, 0.05, 2500) * 0.5), 0.35)


def broom(rng, s, pitch):
    n = n_of(s)
    swish = bandpass(noise(rng, 0.15), 400, 3000) * np.hanning(n_of(0.15)) * 0.4
    out = place(np.zeros(n), swish, 0.0)
    return place(out, mix(wood_knock(rng, 0.35, pitch * 1.1, 0.8), thud(rng, 0.3, 100, 0.04) * 0.5), 0.12)


variants(broom, 0.5, [("broom_hit1", 1.0), ("broom_hit3", 0.85)])


@sound("child_brush", 0.6)
def _(rng, s, c):
    n = n_of(s)
    out = np.zeros(n)
    for at in (0.0, 0.2, 0.38):
        st = bandpass(noise(rng, 0.18), 2000, 9000) * np.hanning(n_of(0.18))
        place(out, st * 0.6, at)
    return out


@sound("child_iron", 0.8)
def _(rng, s, c):
    x = thud(rng, s, 110, 0.05) * 0.7
    steam = hiss(rng, 0.6, 2500, 9000) * env_points(n_of(0.6), [(0, 0), (0.05, 0.5), (0.6, 0)])
    return place(x, steam, 0.1)


@sound("dirt_cloth", 1.0)
def _(rng, s, c):
    return rustle(rng, s, 300, 4000, 40) * env_points(n_of(s), [(0, 0), (0.1, 1), (0.8, 0.6), (s, 0)]) * 0.7


@sound("crunch_chicken", 0.8)
def _(rng, s, c):
    n = n_of(s)
    x = thud(rng, s, 60, 0.08) * 0.7
    crunch = np.zeros(n)
    for _ in range(40):
        place(crunch, click(rng, 0.03, rng.uniform(2000, 6000), 0.003) * rng.uniform(0.1, 0.5), rng.uniform(0, 0.35))
    return x + crunch


@sound("chicken_noise", 1.0)
def _(rng, s, c):
    out = np.zeros(n_of(s))
    for at, d, f in ((0.0, 0.1, 520), (0.2, 0.1, 500), (0.42, 0.28, 640)):
        n = n_of(d)
        f0 = env_points(n, [(0, f * 0.8), (d * 0.3, f * 1.2), (d, f)])
        cl = voice(rng, d, f0, [(1000, 200, 1.0), (2200, 400, 0.6), (3400, 500, 0.3)], breath=0.3, vibrato=(20, 0.03))
        place(out, cl * env_points(n, [(0, 0), (0.01, 1), (d, 0)]), at)
    return out


@sound("rat_noise", 0.8)
def _(rng, s, c):
    out = np.zeros(n_of(s))
    for at in (0.0, 0.15, 0.45):
        d = rng.uniform(0.06, 0.12)
        n = n_of(d)
        f = env_points(n, [(0, 3200), (d * 0.5, 4200), (d, 3000)]) * rng.uniform(0.9, 1.1)
        place(out, np.sin(phase_of(f, n)) * np.hanning(n) * 0.6, at)
    return out


@sound("nun_snoring", 4.0, loop=True)
def _(rng, s, c):
    n = n_of(s)
    out = np.zeros(n)
    # breathing in with a rattle, out with a soft whistle of air: one breath every two seconds
    for k in range(2):
        at = k * s / 2
        d = 1.0
        m = n_of(d)
        rattle = noise(rng, d) * (0.5 + 0.5 * np.sign(np.sin(phase_of(28, m))))
        inh = resonances(rattle, [(180, 80, 1.0), (450, 150, 0.5)], floor=0.02) * env_points(
            m, [(0, 0), (0.5, 1), (0.9, 0.8), (1.0, 0)])
        exh = resonances(noise(rng, 0.8), [(400, 300, 1.0)], floor=0.03) * env_points(
            n_of(0.8), [(0, 0), (0.1, 0.35), (0.8, 0)])
        place_wrapped(out, inh, at)
        place_wrapped(out, exh, at + 1.05)
    return lowpass(out, 1500, circular=True)


# --- magic, the television, the mask ---

@sound("grial_sound", 6.0, loop=True)
def _(rng, s, c):
    n = n_of(s)
    t = t_of(n)
    out = np.zeros(n)
    for i, f in enumerate((note("D5"), note("A5"), note("F6"))):
        beat = 1 + 0.5 * np.sin(2 * np.pi * (i + 1) / s * t + i)
        out += np.sin(2 * np.pi * f * t) * beat * 0.4 + np.sin(2 * np.pi * (f + 1 / s * (i + 1)) * t) * 0.3
    shimmer = highpass(rng.standard_normal(n), 5000, circular=True) * 0.04
    return out + shimmer


@sound("mask_charge_start", 3.0)
def _(rng, s, c):
    n = n_of(s)
    f = env_points(n, [(0, 80), (s, 320)])
    x = harmonic(f, s, rolloff=1.4) * 0.5 + harmonic(f * 1.5, s, rolloff=1.6) * 0.3
    x = x * (0.8 + 0.2 * np.sin(phase_of(env_points(n, [(0, 3), (s, 12)]), n)))
    return lowpass(x, 2000) * env_points(n, [(0, 0), (0.5, 0.4), (s - 0.2, 1), (s, 0)])


@sound("mask_charge_end", 1.5)
def _(rng, s, c):
    x = chime(rng, [note("D5"), note("A5"), note("D6")], s, gap=0.1, tau=0.6, bright=0.3)
    return x + thud(rng, s, 60, 0.2) * 0.4


@sound("use_mask_power", 1.5)
def _(rng, s, c):
    n = n_of(s)
    whoosh = bandpass(noise(rng, s), 300, 3000) * env_points(n, [(0, 0), (0.3, 1), (s, 0)])
    whoosh = whoosh / (np.max(np.abs(whoosh)) + 1e-9)
    boom = thud(rng, s, 45, 0.3)
    sweep = np.sin(phase_of(env_points(n, [(0, 200), (s, 900)]), n)) * env_points(n, [(0, 0), (0.2, 0.3), (s, 0)])
    return whoosh * 0.6 + place(np.zeros(n), boom, 0.2) * 0.8 + sweep


@sound("mask_place_anim", 3.0)
def _(rng, s, c):
    n = n_of(s)
    x = pad(rng, [note("D3"), note("A3"), note("F4")], s, 1500, circular=False) * env_points(
        n, [(0, 0), (1.5, 1), (s - 0.5, 0.8), (s, 0)]) * 0.2
    place(x, thud(rng, 1.0, 50, 0.3) * 0.8, 0.0)
    return place(x, chime(rng, [note("A5"), note("D6"), note("F6")], 1.5, 0.15, 0.6) * 0.4, 1.3)


@sound("tv_static", 3.0, loop=True)
def _(rng, s, c):
    n = n_of(s)
    x = highpass(rng.standard_normal(n), 800, circular=True)
    x = x / np.max(np.abs(x)) * 0.6 + 0.08 * np.sin(2 * np.pi * 60 * t_of(n)) + 0.05 * np.sin(2 * np.pi * 120 * t_of(n))
    return x


@sound("tv_popup", 1.0)
def _(rng, s, c):
    n = n_of(s)
    x = thud(rng, s, 70, 0.06) * 0.8
    st = highpass(noise(rng, s), 800) * env_points(n, [(0, 0), (0.05, 1), (0.4, 0.5), (s, 0)])
    whine = np.sin(phase_of(8000, n)) * env_points(n, [(0, 0), (0.1, 0.05), (s, 0.03)])
    return x + 0.4 * st / (np.max(np.abs(st)) + 1e-9) + whine


@sound("spin_device_loop", 2.0, loop=True)
def _(rng, s, c):
    n = n_of(s)
    t = t_of(n)
    whir = harmonic(np.full(n, 200.0), s, rolloff=1.5) * (0.7 + 0.3 * np.sin(2 * np.pi * 4 / s * t))
    return whir * 0.7 + bandpass(rng.standard_normal(n), 300, 2000, circular=True) * 0.1


@sound("loop_labyrinth", 4.0, loop=True)
def _(rng, s, c):
    n = n_of(s)
    out = engine(rng, s, 1200, 0.3, circular=True) * 0.4
    for k in range(8):
        place_wrapped(out, metal_hit(rng, 0.3, 1.5, 0.1, 0.5) * 0.35, k * s / 8)
    return out


@sound("minigame_motor", 3.0, loop=True)
def _(rng, s, c):
    n = n_of(s)
    t = t_of(n)
    f = 140.0
    whine = harmonic(np.full(n, f), s, rolloff=1.2) * 0.4
    out = whine + engine(rng, s, 1800, 0.2, circular=True) * 0.2
    for k in range(int(s * 8)):
        place_wrapped(out, click(rng, 0.03, 3000) * 0.2, k / 8)
    return out * (0.9 + 0.1 * np.sin(2 * np.pi * 3 / s * t))


@sound("car_motor", 4.0, loop=True)
def _(rng, s, c):
    return engine(rng, s, 810, 0.5, circular=True)  # 27 firings a second: a whole number per loop


@sound("faucet_loop", 4.0, loop=True)
def _(rng, s, c):
    return water(rng, s, 1.0, 25)


@sound("start_fire", 4.0, loop=True)
def _(rng, s, c):
    return fire_crackle(rng, s, 0.5, 16)


@sound("start_fire_torch", 4.0, loop=True)
def _(rng, s, c):
    return fire_crackle(rng, s, 0.9, 8)


# --- games of the fair ---

@sound("minigame_start", 1.5, kind="ui")
def _(rng, s, c):
    out = np.zeros(n_of(s))
    for i, f in enumerate((note("C5"), note("E5"), note("G5"))):
        d = 0.25 if i < 2 else 0.8
        place(out, square_beep(f, d, 3000) * env_points(n_of(d), [(0, 0), (0.01, 1), (d - 0.05, 0.6), (d, 0)]), i * 0.22)
    return out * 0.6


@sound("minigame_win_points", 0.8, kind="ui")
def _(rng, s, c):
    return chime(rng, [note("C6"), note("E6"), note("G6")], s, gap=0.07, tau=0.2)


@sound("minigame_lose_points", 0.8, kind="ui")
def _(rng, s, c):
    n = n_of(s)
    f = env_points(n, [(0, 330), (0.35, 310), (0.36, 250), (s, 220)])
    return square_beep(f, s, 2500) * env_points(n, [(0, 0), (0.01, 1), (0.33, 1), (0.36, 0.3), (0.38, 1), (s, 0)]) * 0.6


@sound("minigame_win_reward", 2.0, kind="ui")
def _(rng, s, c):
    notes = [note(x) for x in ("C5", "E5", "G5", "C6", "E6", "G6")]
    x = chime(rng, notes, s, gap=0.1, tau=0.5)
    return x + place(np.zeros(n_of(s)), bell(rng, note("C5"), 1.4, 1.2) * 0.3, 0.6)


@sound("puzle_complete", 1.5, kind="ui")
def _(rng, s, c):
    x = chime(rng, [note("A4"), note("E5"), note("A5")], s, gap=0.12, tau=0.5, bright=0.3)
    return x + bell(rng, note("A4"), s, 1.2) * 0.15


@sound("day_sound", 2.5)
def _(rng, s, c):
    return reverb(rng, bell(rng, note("G2") * 2, s, 3.0), 2.0, 0.35)


@sound("end_labyrinth", 2.0)
def _(rng, s, c):
    n = n_of(s)
    x = metal_hit(rng, s, 0.6, 0.5, 0.5) * 0.7 + thud(rng, s, 55, 0.15) * 0.6
    f = env_points(n, [(0, 300), (1.6, 60), (s, 60)])
    return x + harmonic(f, s, rolloff=1.5) * env_points(n, [(0, 0), (0.1, 0.3), (1.6, 0)]) * 0.6


@sound("start_labyrinth", 1.5)
def _(rng, s, c):
    n = n_of(s)
    x = click(rng, s, 3000) * 0.6 + thud(rng, s, 80, 0.08) * 0.6
    f = env_points(n, [(0, 60), (1.2, 220), (s, 220)])
    return x + harmonic(f, s, rolloff=1.5) * env_points(n, [(0, 0), (0.3, 0.4), (s, 0)]) * 0.6


# --- voices ---

# Screams in a room: (pitch at the start, at the top, at the end; vowel; roughness; breath; room).
variants(lambda rng, s, v: reverb(rng, scream(rng, s, *v[:6]), *v[6]), 2.0, [
    ("nun_scream", (420, 760, 520, VOWEL_AE, 0.006, 0.2, (1.0, 0.3))),
    ("driver_nun_scream", (300, 600, 380, VOWEL_AH, 0.008, 0.2, (1.0, 0.3))),
    ("kid_scream", (700, 1150, 850, VOWEL_AH, 0.005, 0.15, (0.8, 0.25))),
    ("special_scream", (800, 1300, 700, VOWEL_EE, 0.004, 0.15, (0.8, 0.25))),
], kind="scream")


@sound("scream", 2.0, kind="scream")
def _(rng, s, c):
    x = scream(rng, s, 500, 880, 600, VOWEL_AH, 0.01, 0.3)
    return reverb(rng, np.tanh(2.5 * x / (np.max(np.abs(x)) + 1e-9)), 0.9, 0.25)


@sound("nun_scream_burn", 2.5, kind="scream")
def _(rng, s, c):
    x = scream(rng, s, 450, 820, 300, VOWEL_AE, 0.015, 0.35)
    x = np.tanh(2.0 * x / (np.max(np.abs(x)) + 1e-9))
    return x + fire_crackle(rng, s, 0.3, 20)[:n_of(s)] * 0.3


@sound("nun_resurect", 2.0, kind="scream")
def _(rng, s, c):
    n = n_of(s)
    f0 = env_points(n, [(0, 70), (1.2, 110), (s, 140)])
    x = voice(rng, s, f0, VOWEL_OH, breath=0.5, vibrato=(4, 0.03), rough=0.02)
    gasp = resonances(noise(rng, 0.5), [(1200, 600, 1.0)], floor=0.05) * env_points(n_of(0.5), [(0, 0), (0.1, 1), (0.5, 0)])
    out = place(np.zeros(n), gasp * 0.5, 0.0)
    return out + x * env_points(n, [(0, 0), (0.4, 0.3), (1.6, 1), (s, 0)])


@sound("blue_cough", 1.2, kind="voice")
def _(rng, s, c):
    out = np.zeros(n_of(s))
    for at, g in ((0.0, 1.0), (0.35, 0.8), (0.62, 0.6)):
        d = 0.22
        m = n_of(d)
        burst = resonances(noise(rng, d), [(700, 300, 1.0), (1600, 500, 0.5), (3000, 800, 0.2)], floor=0.03)
        pitched = voice(rng, d, env_points(m, [(0, 380), (d, 300)]), VOWEL_AH, breath=0.6)
        cough = burst / (np.max(np.abs(burst)) + 1e-9) + 0.3 * pitched / (np.max(np.abs(pitched)) + 1e-9)
        place(out, cough * env_points(m, [(0, 0), (0.008, 1), (0.06, 0.6), (d, 0)]) * g, at)
    return out


# Spoken lines, as long as their words take: (text, espeak-ng voice, words a minute, pitch, sox effects).
# The blue child speaks high and close; the nun is slowed, pitched down, muffled and far in the room.
CHILD = ["lowpass", "4500", "reverb", "20", "50", "40"]
SPOKEN = {
    "blue_speak": ("Hello? Please, help me.", "en+f4", 145, 85, CHILD),
    "blue_surprise": ("Oh! You came back!", "en+f4", 150, 90, CHILD),
    "whisper": ("Where are you, child?", "en+whisperf", 110, 30,
                ["tempo", "0.8", "pitch", "-300", "lowpass", "2800", "reverb", "40", "50", "70"]),
    "susurrar": ("I can hear you, little one.", "en+whisperf", 130, 25,
                 ["tempo", "0.8", "pitch", "-350", "lowpass", "2500", "reverb", "40", "50", "70"]),
    "pray": ("Forgive us. Keep us from the dark.", "en+f2", 120, 20,
             ["tempo", "0.85", "pitch", "-400", "lowpass", "2200", "reverb", "50", "50", "80"]),
}
for _name, _line in SPOKEN.items():
    sound(_name, None, kind="voice")(lambda rng, s, c, line=_line: spoken(*line, c["tmp"]))


@sound("radio_taxi", 6.0, kind="voice")
def _(rng, s, c):
    line = spoken("Car twelve, come in. Your fare is waiting by the school gate. Over.", "en", 150, 40,
                  ["highpass", "400", "lowpass", "3000", "overdrive", "8"], c["tmp"])
    n = n_of(s)
    out = highpass(noise(rng, s), 600) * 0.05
    place(out, highpass(noise(rng, 0.12), 500) * np.hanning(n_of(0.12)) * 0.4, 0.0)
    place(out, line / (np.max(np.abs(line)) + 1e-9) * 0.8, 0.3)
    return bandpass(out, 350, 3200) * env_points(n, [(0, 1), (s - 0.2, 1), (s, 0)])


@sound("tarareo", 4.0, kind="voice")
def _(rng, s, c):
    # a slow lullaby in A minor, hummed with the mouth closed
    tune = [("A3", 0.6), ("C4", 0.4), ("E4", 0.8), ("D4", 0.4), ("C4", 0.4), ("B3", 0.6), ("A3", 0.8)]
    n = n_of(s)
    pts = []
    at = 0.0
    for name, d in tune:
        pts += [(at, note(name)), (at + d - 0.08, note(name))]
        at += d
    f0 = env_points(n, pts)
    x = voice(rng, s, f0, HUM_M, breath=0.05, vibrato=(5.0, 0.012))
    return reverb(rng, lowpass(x, 1500), 1.2, 0.3) * env_points(n, [(0, 0), (0.15, 1), (at - 0.2, 1), (at, 0)])


@sound("radio", 20.0)
def _(rng, s, c):
    # an old tune through a worn speaker, with crackle and a tuning whistle at first
    n = n_of(s)
    waltz = ["E4", "G4", "B4", "A4", "G4", "E4", "F#4", "A4", "C5", "B4", "A4", "F#4",
             "G4", "B4", "D5", "C5", "B4", "G4", "E4", "F#4", "G4", "A4", "B4", "E4"]
    bass = ["E3", "D3", "G3", "C3", "B2", "E3"]
    beat = 0.38
    music = np.zeros(n)
    k = 0
    at = 0.8
    while at < s - 0.5:
        place(music, piano(rng, note(waltz[k % len(waltz)]), 0.9, 0.6), at)
        if k % 3 == 0:
            place(music, piano(rng, note(bass[(k // 3) % len(bass)]), 1.2, 0.5) * 0.6, at)
        k += 1
        at += beat
    music = bandpass(music, 300, 3000)
    crackle = np.zeros(n)
    for _ in range(int(s * 12)):
        place(crackle, click(rng, 0.01, 4000, 0.001) * rng.uniform(0.05, 0.3), rng.uniform(0, s))
    hissing = highpass(noise(rng, s), 2000) * 0.04
    whistle = np.sin(phase_of(env_points(n, [(0, 2500), (0.8, 900), (1.0, 900)]), n)) * env_points(
        n, [(0, 0), (0.05, 0.3), (0.7, 0.2), (0.9, 0)])
    return music / (np.max(np.abs(music)) + 1e-9) * 0.7 + crackle + hissing + whistle


# --- ambience (loops) ---

def wind(rng, s, lo=150, hi=900, gust=3):
    n = n_of(s)
    t = t_of(n)
    x = np.zeros(n)
    for i, (a, b) in enumerate(((lo, lo * 2), (lo * 2, hi), (hi, hi * 2))):
        band = bandpass(rng.standard_normal(n), a, b, circular=True)
        band /= np.max(np.abs(band)) + 1e-9
        swell = 0.55 + 0.45 * np.sin(2 * np.pi * (gust + i) / s * t + rng.uniform(0, 6))
        x += band * swell / (i + 1)
    return x


def rain(rng, s, density=300):
    n = n_of(s)
    x = bandpass(rng.standard_normal(n), 1500, 8000, circular=True) * 0.15
    for _ in range(int(density * s)):
        d = n_of(0.006)
        drop = rng.standard_normal(d) * np.exp(-np.arange(d) / (d / 4))
        place_wrapped(x, highpass(drop, 2000) * rng.uniform(0.02, 0.15), rng.uniform(0, s))
    return x


@sound("ambient_school_interior", 24.0, kind="ambient", loop=True)
def _(rng, s, c):
    n = n_of(s)
    tone = lowpass(rng.standard_normal(n), 180, circular=True)
    tone = tone / np.max(np.abs(tone)) * 0.5 + 0.08 * np.sin(2 * np.pi * 50 * t_of(n))
    for at, d in ((3.0, 1.2), (11.5, 0.8), (18.0, 1.5)):
        cr = creak(rng, d, (30, 80), ((240, 50, 1.0), (620, 100, 0.5), (1300, 200, 0.2)), 0.5)
        cr = lowpass(cr * np.hanning(n_of(d)), 1500) * 0.35
        place_wrapped(tone, cr, at)
    place_wrapped(tone, lowpass(wood_knock(rng, 0.5, 0.6), 1000) * 0.2, 7.5)
    return reverb(rng, tone, 1.2, 0.3, circular=True)


@sound("ambient_school_exterior", 24.0, kind="ambient", loop=True)
def _(rng, s, c):
    return wind(rng, s, 120, 700, 3) * 0.8 + rain(rng, s, 250)


@sound("ambient_cemetery", 24.0, kind="ambient", loop=True)
def _(rng, s, c):
    n = n_of(s)
    x = wind(rng, s, 90, 500, 2)
    drone = lowpass(harmonic(np.full(n, note("D2")), s, rolloff=1.5), 300, circular=True) * 0.15
    # a far-off bird of the night, twice in a loop
    for at in (5.0, 16.0):
        for k in range(2):
            d = 0.35
            m = n_of(d)
            hoot = np.sin(phase_of(env_points(m, [(0, 420), (0.1, 450), (d, 400)]), m)) * np.hanning(m) * 0.12
            place_wrapped(x, hoot, at + k * 0.5)
    return x + drone


# --- music ---

@sound("gameplay_stinger", 6.0, kind="music")
def _(rng, s, c):
    n = n_of(s)
    cluster = pad(rng, [note("D3"), note("Eb3"), note("A3"), note("Bb4")], s, 1600, 0.006, circular=False)
    cluster *= env_points(n, [(0, 0), (0.05, 1), (1.5, 0.6), (s, 0)])
    boom = thud(rng, s, 40, 0.8)
    out = cluster / (np.max(np.abs(cluster)) + 1e-9) * 0.6 + boom * 0.7
    return reverb(rng, out, 2.5, 0.35)


@sound("tension", 4.0, kind="music")
def _(rng, s, c):
    n = n_of(s)
    x = pad(rng, [note("C3"), note("C#3"), note("G3"), note("Ab4")], s, 2000, 0.008, circular=False)
    x *= env_points(n, [(0, 0), (s - 0.6, 1), (s, 0)])
    trem = 0.7 + 0.3 * np.sin(phase_of(env_points(n, [(0, 4), (s, 11)]), n))
    return reverb(rng, x * trem, 1.5, 0.3)


def piano_part(rng, out, notes, beat, vel=0.7, length=3.0, wrap=True):
    for at_beats, name, v in notes:
        p = piano(rng, note(name), length, vel * v)
        (place_wrapped if wrap else place)(out, p, at_beats * beat)


@sound("music_mainmenu_01", 48.0, kind="music", loop=True)
def _(rng, s, c):
    n = n_of(s)
    t = t_of(n)
    drone = pad(rng, [note("D2"), note("A2")], s, 500) * (0.75 + 0.25 * np.sin(2 * np.pi * 2 / s * t))
    drone = drone / np.max(np.abs(drone)) * 0.35
    melody = np.zeros(n)
    beat = 1.0  # 60 a minute, 48 beats a loop
    seq = [(0, "D4", 1), (2, "F4", 0.8), (4, "E4", 0.8), (6, "A3", 0.7),
           (8, "D4", 1), (10, "F4", 0.8), (12, "G4", 0.9), (14, "E4", 0.7),
           (16, "F4", 1), (18, "E4", 0.8), (20, "D4", 0.8), (22, "C#4", 0.9),
           (24, "D4", 1), (27, "A4", 0.7), (30, "G4", 0.7), (32, "F4", 0.8),
           (34, "E4", 0.8), (36, "Bb3", 0.8), (38, "A3", 0.9), (40, "D4", 0.8),
           (42, "C#4", 0.7), (44, "D4", 0.6)]
    piano_part(rng, melody, seq, beat, 0.7, 4.0)
    bass = [(0, "D2", 1), (8, "Bb1", 1), (16, "G1", 1), (24, "A1", 1), (32, "D2", 1), (40, "A1", 1)]
    piano_part(rng, melody, bass, beat, 0.6, 6.0)
    x = drone + melody / (np.max(np.abs(melody)) + 1e-9) * 0.6
    return reverb(rng, x, 2.5, 0.35, circular=True)


@sound("music_game_01", 48.0, kind="music", loop=True)
def _(rng, s, c):
    n = n_of(s)
    t = t_of(n)
    drone = pad(rng, [note("C2"), note("G2"), note("Db3")], s, 400, 0.006) * (0.7 + 0.3 * np.sin(2 * np.pi * 3 / s * t))
    drone = drone / np.max(np.abs(drone)) * 0.4
    notes = np.zeros(n)
    seq = [(0, "C3", 1), (5, "Eb3", 0.7), (9, "G2", 0.8), (14, "Ab2", 0.9), (20, "C3", 0.8),
           (26, "B2", 0.9), (31, "Eb3", 0.6), (36, "D3", 0.7), (40, "Db3", 0.8), (44, "C3", 0.6)]
    piano_part(rng, notes, seq, 1.0, 0.6, 5.0)
    x = drone + notes / (np.max(np.abs(notes)) + 1e-9) * 0.5
    return reverb(rng, x, 3.0, 0.4, circular=True)


@sound("02 Introspective Theme Short", 40.0, kind="music")
def _(rng, s, c):
    n = n_of(s)
    beat = 0.8
    drone = pad(rng, [note("A2"), note("E3")], s, 600, circular=False)
    drone = drone / np.max(np.abs(drone)) * 0.25 * env_points(n, [(0, 0), (3, 1), (s - 4, 1), (s, 0)])
    mel = np.zeros(n)
    tune = ["A4", "C5", "B4", "E4", "A4", "G4", "F4", "E4", "D4", "F4", "E4", "C4", "B3", "D4", "C4", "A3"]
    chords = [["A2", "E3", "C4"], ["F2", "C3", "A3"], ["D2", "A2", "F3"], ["E2", "B2", "G#3"]]
    for i, name in enumerate(tune * 2):
        if (i + 2) * 2 * beat > s - 3:
            break
        place(mel, piano(rng, note(name), 3.5, 0.6 + 0.2 * (i % 4 == 0)), (1 + i * 2) * beat)
    for k in range(int((s - 4) / (8 * beat))):
        for name in chords[k % len(chords)]:
            place(mel, piano(rng, note(name), 6.0, 0.45) * 0.5, (1 + k * 8) * beat)
    x = drone + mel / (np.max(np.abs(mel)) + 1e-9) * 0.6
    return reverb(rng, x, 2.5, 0.35) * env_points(n, [(0, 1), (s - 2.5, 1), (s, 0)])


@sound("doll_music_countdown", 9.6, kind="music", loop=True)
def _(rng, s, c):
    # a wind-up toy melody, slightly out of tune, ticking underneath
    n = n_of(s)
    beat = 0.3
    tune = ["E5", "G5", "B5", "A5", "G5", "E5", "F#5", "D#5", "E5", "B4", "C5", "B4",
            "E5", "G5", "B5", "C6", "B5", "A5", "G5", "F#5", "E5", "D#5", "E5", "B4",
            "C5", "E5", "A5", "G5", "F#5", "D#5", "E5", "B4"]
    out = np.zeros(n)
    for i, name in enumerate(tune):
        place_wrapped(out, music_box(rng, note(name) * (1 + 0.006 * rng.uniform(-1, 1)), 1.2), i * beat)
    for i in range(int(s / beat)):
        place_wrapped(out, click(rng, 0.02, 5000, 0.002) * 0.08, i * beat + beat / 2)
    return reverb(rng, out, 1.0, 0.25, circular=True)


def chase(rng, s, intensity):
    n = n_of(s)
    beat = 60 / 132.0
    out = np.zeros(n)
    steps = int(round(s / (beat / 2)))
    ostinato = ["D2", "D2", "D3", "D2", "Eb2", "D2", "D3", "A1"]
    for k in range(steps):
        f = note(ostinato[k % len(ostinato)])
        d = beat * 0.45
        m = n_of(d)
        hit = harmonic(f, d, rolloff=1.1, limit=2500) * env_exp(m, 0.09) * env_points(m, [(0, 0), (0.004, 1), (d - 0.02, 1), (d, 0)])
        place_wrapped(out, hit * (1.0 if k % 2 == 0 else 0.7), k * beat / 2)
    out = lowpass(out, 900 + 900 * intensity, circular=True)
    strings = pad(rng, [note("D4"), note("Eb4"), note("A4")], s, 2500, 0.007)
    trem = 0.6 + 0.4 * np.sin(2 * np.pi * 8 / (beat) * t_of(n) / 4)
    x = out / (np.max(np.abs(out)) + 1e-9) * 0.7 + strings / (np.max(np.abs(strings)) + 1e-9) * 0.25 * intensity * trem
    for k in range(int(s / (beat * 4))):
        place_wrapped(x, thud(rng, 0.6, 45, 0.2) * (0.9 * intensity + 0.3), k * beat * 4)
    return reverb(rng, x, 1.2, 0.25, circular=True)


@sound("persecution_high", 60 / 132.0 * 32, kind="music", loop=True)
def _(rng, s, c):
    return chase(rng, s, 1.0)


@sound("persecution_low", 60 / 132.0 * 32, kind="music", loop=True)
def _(rng, s, c):
    return chase(rng, s, 0.4)


# ---------------------------------------------------------------------------------------------
# Levels, checks, encoding, the table
# ---------------------------------------------------------------------------------------------

# (peak, most RMS allowed) by kind, in dBFS. Music is mastered louder than the spoken lines.
LEVELS = {
    "sfx": (-3.0, -15.0), "ui": (-6.0, -16.0), "scream": (-3.0, -14.0), "voice": (-10.0, -24.0),
    "ambient": (-14.0, -22.0), "music": (-4.0, -12.0),
}
QUALITY = {"music": "1", "ambient": "0"}
# Where the weight of each kind's spectrum (its centroid, Hz) may lie: a scream that came out as a
# rumble, or music as hiss, is a fault of its maker.
BANDS = {"sfx": (30, 8000), "ui": (400, 5000), "scream": (400, 4000), "voice": (200, 3000),
         "ambient": (50, 4000), "music": (60, 2000)}


def finish(x, info):
    seconds = info["seconds"]
    x = np.asarray(x, dtype=float)
    if info["kind"] == "voice":
        seconds = len(x) / SR  # a spoken line keeps all its words; the table takes its length
    x = fit(x, seconds)
    x = x - np.mean(x)
    if not info["loop"]:
        x = fades(x, 0.004, min(0.08, seconds * 0.15))
    peak, most_rms = LEVELS[info["kind"]]
    x = norm(x, 10 ** (peak / 20))
    rms = np.sqrt(np.mean(x ** 2))
    if db(rms) > most_rms:
        # too dense for its peak: soften the whole clip
        x *= 10 ** ((most_rms - db(rms)) / 20)
    return x


def check(name, x, info):
    """Numbers a listener would notice: silence, clipping, clicks at the edges, a seam in a loop,
    energy where there should be none."""
    faults = []
    peak = np.max(np.abs(x))
    rms = np.sqrt(np.mean(x ** 2))
    if peak >= 0.99:
        faults.append("clips (peak %.3f)" % peak)
    if db(rms) < -50:
        faults.append("nearly silent (%.1f dB RMS)" % db(rms))
    if not info["loop"] and (abs(x[0]) > 0.01 or abs(x[-1]) > 0.01):
        faults.append("hard edge")
    if info["loop"]:
        jump = abs(x[0] - x[-1])
        # no larger than the steepest step inside the clip (a sawtooth's own edge is not a seam)
        if jump > np.max(np.abs(np.diff(x))) * 1.1 + 1e-3:
            faults.append("loop seam jumps %.3f" % jump)
    spec = np.abs(np.fft.rfft(x)) ** 2
    f = np.fft.rfftfreq(len(x), 1 / SR)
    centroid = float(np.sum(f * spec) / (np.sum(spec) + 1e-12))
    dc = float(spec[0] / (np.sum(spec) + 1e-12))
    if dc > 0.01:
        faults.append("DC offset")
    lo, hi = BANDS[info["kind"]]
    if not lo <= centroid <= hi:
        faults.append("spectrum out of place (centroid %.0f Hz, wanted %d-%d)" % (centroid, lo, hi))
    return faults, dict(peak=db(peak), rms=db(rms), centroid=centroid)


def write_wav(path, x):
    data = np.clip(np.round(x * 32767), -32768, 32767).astype("<i2")
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(SR)
        w.writeframes(data.tobytes())


def clip_files():
    """The file each clip is played from: the table's "clip" where it names one, else "<name>.ogg"."""
    with open(TABLE) as f:
        table = json.load(f)
    files = {g["name"]: g["clip"] for g in table["groups"] if "clip" in g}
    files.update({s["name"]: s["clip"] for p in table["playlists"] for s in p["songs"] if "clip" in s})
    return files


def clip_path(name):
    return os.path.join(CLIPS, clip_files().get(name, name + ".ogg"))


def encode(name, x, info, tmp):
    wav = os.path.join(tmp, "clip.wav")
    write_wav(wav, x)
    out = clip_path(name)
    serial = zlib.crc32(name.encode()) & 0x7FFFFFFF
    subprocess.run(["oggenc", "-Q", "-q", QUALITY.get(info["kind"], "0"), "-s", str(serial),
                    "--discard-comments", "-o", out, wav], check=True)
    return out


def sox_check(path):
    """sox's own view of the encoded file: length, peak and RMS after decoding."""
    seconds = float(subprocess.run(["soxi", "-D", path], check=True, capture_output=True, text=True).stdout)
    stat = subprocess.run(["sox", path, "-n", "stat"], check=True, capture_output=True, text=True).stderr
    values = {}
    for line in stat.splitlines():
        if ":" in line:
            k, v = line.split(":", 1)
            try:
                values[k.strip()] = float(v.split()[0])
            except (ValueError, IndexError):
                pass
    return seconds, values


def update_table(lengths):
    """Writes each clip's length into the table, one entry a line as before; other fields stay."""
    with open(TABLE) as f:
        lines = f.read().split("\n")
    section = None
    seen = set()
    for i, line in enumerate(lines):
        m = re.match(r'\s*"(\w+)": \[', line)
        if m:
            section = m.group(1)
        if section not in ("groups", "playlists"):
            continue
        body = line.strip()
        if not body.startswith('{"name"'):
            continue
        comma = body.endswith(",")
        entry = json.loads(body.rstrip(","))
        if section == "groups" and entry["name"] in lengths:
            entry["duration"] = lengths[entry["name"]]
            seen.add(entry["name"])
        elif section == "playlists":
            for song in entry["songs"]:
                if song["name"] in lengths:
                    song["duration"] = lengths[song["name"]]
                    seen.add(song["name"])
        indent = line[:len(line) - len(line.lstrip())]
        lines[i] = indent + json.dumps(entry, ensure_ascii=False) + ("," if comma else "")
    with open(TABLE, "w") as f:
        f.write("\n".join(lines))
    return seen


def table_names():
    with open(TABLE) as f:
        table = json.load(f)
    names = [g["name"] for g in table["groups"] if "variations" not in g]
    names += [s["name"] for p in table["playlists"] for s in p["songs"]]
    return names


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    ap.add_argument("--only", nargs="*", help="make only these clips")
    ap.add_argument("--keep-wav", help="also keep the uncompressed clips in this folder")
    args = ap.parse_args()

    wanted = table_names()
    missing = [n for n in wanted if n not in SOUNDS]
    extra = [n for n in SOUNDS if n not in wanted]
    if missing or extra:
        sys.exit("the table and the makers differ: missing %s, extra %s" % (missing, extra))
    names = args.only or wanted
    os.makedirs(CLIPS, exist_ok=True)
    lengths = {}
    problems = []
    levels = {}
    with tempfile.TemporaryDirectory() as tmp:
        for name in names:
            info = SOUNDS[name]
            rng = np.random.default_rng(zlib.crc32(name.encode()))
            x = finish(info["fn"](rng, info["seconds"], {"tmp": tmp}), info)
            faults, stats = check(name, x, info)
            if args.keep_wav:
                os.makedirs(args.keep_wav, exist_ok=True)
                write_wav(os.path.join(args.keep_wav, name + ".wav"), x)
            path = encode(name, x, info, tmp)
            seconds, st = sox_check(path)
            if st.get("Maximum amplitude", 0) >= 0.999 or st.get("Minimum amplitude", 0) <= -0.999:
                faults.append("clips after encoding")
            if st.get("RMS     amplitude", st.get("RMS amplitude", 1)) < 0.003:
                faults.append("nearly silent after encoding")
            lengths[name] = int(seconds) if round(seconds, 3) == int(seconds) else round(seconds, 3)
            levels.setdefault(info["kind"], []).append(stats["rms"])
            print("%-30s %6.2f s  peak %6.1f dB  rms %6.1f dB  centroid %5.0f Hz  %s"
                  % (name, seconds, stats["peak"], stats["rms"], stats["centroid"], " ".join(faults)))
            if faults:
                problems.append((name, faults))
    if "voice" in levels and "music" in levels and max(levels["voice"]) >= np.mean(levels["music"]):
        problems.append(("levels", ["a spoken line is as loud as the music"]))
    seen = update_table(lengths)
    total = sum(os.path.getsize(clip_path(n)) for n in wanted if os.path.exists(clip_path(n)))
    print("%d clips, %d written into the table, %.2f MB in all" % (len(lengths), len(seen), total / 1e6))
    if problems:
        for name, faults in problems:
            print("FAULT %s: %s" % (name, ", ".join(faults)), file=sys.stderr)
        sys.exit(1)


if __name__ == "__main__":
    main()
