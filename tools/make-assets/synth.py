"""Small additive synthesizer for the game's sounds: voices, envelopes, filters, room and output.

Voices are built from sine partials (bells, marimba, soft triangle leads) and from seeded noise
(clicks, whooshes, shakers), so every sound is the same on every run. All voices start and end at
silence through raised-cosine attack and release envelopes, which keeps the clips free of clicks.
"""

import math
import wave

import numpy as np

RATE = 44100
PEAK = 10 ** (-1.0 / 20.0)   # -1 dBFS


def seconds(n):
    """Number of samples in n seconds."""
    return int(round(n * RATE))


def silence(duration):
    """A buffer of silence."""
    return np.zeros(seconds(duration), dtype=np.float64)


def timeline(duration):
    """Sample times of a buffer."""
    return np.arange(seconds(duration), dtype=np.float64) / RATE


def note(name):
    """Frequency of a note name such as "C5", "F#4" or "Bb3" (A4 = 440 Hz)."""
    steps = {"C": -9, "D": -7, "E": -5, "F": -4, "G": -2, "A": 0, "B": 2}
    letter, rest = name[0], name[1:]
    shift = 0
    while rest and rest[0] in "#b":
        shift += 1 if rest[0] == "#" else -1
        rest = rest[1:]
    octave = int(rest)
    return 440.0 * 2 ** ((steps[letter] + shift + (octave - 4) * 12) / 12.0)


def envelope(n, attack, release):
    """Raised-cosine attack and raised-cosine release over n samples."""
    env = np.ones(n)
    a = min(n, max(1, seconds(attack)))
    env[:a] = 0.5 - 0.5 * np.cos(np.linspace(0, math.pi, a))
    r = min(n - a, max(1, seconds(release)))
    env[n - r:] *= 0.5 + 0.5 * np.cos(np.linspace(0, math.pi, r))
    return env


def partials(freq, duration, parts, attack=0.004, release=0.03, glide=0.0, vibrato=0.0):
    """Sum of decaying sine partials: parts is a list of (ratio, amplitude, decay seconds)."""
    t = timeline(duration)
    n = len(t)
    # A glide bends the pitch exponentially by `glide` semitones over the note.
    bend = 2 ** (glide * (1 - np.exp(-t / max(duration * 0.35, 1e-3))) / 12.0)
    vib = 1.0 + vibrato * np.sin(2 * math.pi * 5.5 * t) * np.clip(t / 0.25, 0, 1)
    phase_base = 2 * math.pi * np.cumsum(freq * bend * vib) / RATE
    out = np.zeros(n)
    for ratio, amp, decay in parts:
        if freq * ratio >= RATE * 0.45:
            continue
        out += amp * np.sin(phase_base * ratio) * np.exp(-t / decay)
    return out * envelope(n, attack, release)


def bell(freq, duration=1.2, brightness=1.0):
    """A soft glockenspiel bell."""
    return partials(freq, duration, [(1.0, 1.0, 0.55 * duration), (2.0, 0.25 * brightness, 0.18 * duration),
                                     (2.76, 0.35 * brightness, 0.12 * duration),
                                     (5.40, 0.12 * brightness, 0.05 * duration),
                                     (8.93, 0.05 * brightness, 0.03 * duration)], attack=0.002,
                    release=0.3 * duration)


def marimba(freq, duration=0.6):
    """A warm wooden mallet note."""
    return partials(freq, duration, [(1.0, 1.0, 0.22 * duration), (3.93, 0.22, 0.035), (9.2, 0.05, 0.012)],
                    attack=0.003, release=0.25 * duration)


def soft_lead(freq, duration, attack=0.02, release=0.12, vibrato=0.004):
    """A gentle triangle-like lead with a touch of vibrato."""
    parts = [(k, (1.0 / k ** 2) * (1 if (k // 2) % 2 == 0 else -1), 10.0) for k in (1, 3, 5, 7, 9)]
    return partials(freq, duration, parts, attack=attack, release=release, vibrato=vibrato)


def pluck_bass(freq, duration):
    """A round plucked bass: sine with a little second harmonic, quick decay."""
    # Strong upper harmonics keep the line audible on small phone speakers.
    return partials(freq, duration, [(1.0, 1.0, 0.35), (2.0, 0.55, 0.15), (3.0, 0.22, 0.07), (4.0, 0.08, 0.04)],
                    attack=0.006, release=0.06)


def sweep(f0, f1, duration, attack=0.01, release=0.05, shape=1.0, parts=((1.0, 1.0),)):
    """A sine chirp from f0 to f1 (exponential), used for bloops and pops."""
    t = timeline(duration)
    k = (t / duration) ** shape
    freq = f0 * (f1 / f0) ** k
    phase = 2 * math.pi * np.cumsum(freq) / RATE
    out = np.zeros(len(t))
    for ratio, amp in parts:
        out += amp * np.sin(phase * ratio)
    return out * envelope(len(t), attack, release)


def noise(duration, seed):
    """Seeded white noise."""
    return np.random.RandomState(seed).uniform(-1.0, 1.0, seconds(duration))


def biquad(x, kind, freq, q=0.707):
    """A biquad filter ("lowpass", "highpass" or "bandpass"); freq may be an array per sample."""
    n = len(x)
    freqs = np.broadcast_to(np.asarray(freq, dtype=np.float64), (n,))
    y = np.zeros(n)
    x1 = x2 = y1 = y2 = 0.0
    last = None
    for i in range(n):
        f = freqs[i]
        if f != last:
            w = 2 * math.pi * min(f, RATE * 0.45) / RATE
            cw, sw = math.cos(w), math.sin(w)
            alpha = sw / (2 * q)
            if kind == "lowpass":
                b0, b1, b2 = (1 - cw) / 2, 1 - cw, (1 - cw) / 2
            elif kind == "highpass":
                b0, b1, b2 = (1 + cw) / 2, -(1 + cw), (1 + cw) / 2
            else:
                b0, b1, b2 = alpha, 0.0, -alpha
            a0, a1, a2 = 1 + alpha, -2 * cw, 1 - alpha
            b0, b1, b2, a1, a2 = b0 / a0, b1 / a0, b2 / a0, a1 / a0, a2 / a0
            last = f
        yi = b0 * x[i] + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2
        x2, x1 = x1, x[i]
        y2, y1 = y1, yi
        y[i] = yi
    return y


def shaped_noise(duration, seed, kind, freq, q=0.707, attack=0.002, release=0.02, decay=None):
    """Filtered noise under an envelope (clicks, shakers, whooshes)."""
    x = biquad(noise(duration, seed), kind, freq, q)
    env = envelope(len(x), attack, release)
    if decay is not None:
        env *= np.exp(-np.arange(len(x)) / RATE / decay)
    return x * env


def place(buffer, sound, at, gain=1.0):
    """Mixes sound into buffer starting at `at` seconds (cut at the buffer's end)."""
    start = seconds(at)
    end = min(len(buffer), start + len(sound))
    if end > start:
        buffer[start:end] += sound[:end - start] * gain
    return buffer


def place_wrapped(buffer, sound, at, gain=1.0):
    """Mixes sound into a loop buffer, wrapping its tail round to the start for a seamless loop."""
    start = seconds(at) % len(buffer)
    idx = (start + np.arange(len(sound))) % len(buffer)
    np.add.at(buffer, idx, sound * gain)
    return buffer


def room(x, amount=0.18, length=0.7, seed=1, tone=5000.0, loop=False):
    """Adds a small, soft room: convolution with seeded, decaying, darkened noise."""
    ir = biquad(noise(length, seed), "lowpass", tone) * np.exp(-np.arange(seconds(length)) / RATE / (length / 5))
    ir[:seconds(0.008)] = 0.0
    ir /= np.sqrt(np.sum(ir ** 2)) + 1e-12
    if loop:
        spectrum = np.fft.rfft(x) * np.fft.rfft(ir, len(x))
        wet = np.fft.irfft(spectrum, len(x))
        return x + amount * wet
    n = len(x) + len(ir) - 1
    size = 1 << (n - 1).bit_length()
    wet = np.fft.irfft(np.fft.rfft(x, size) * np.fft.rfft(ir, size), size)[:n]
    out = np.concatenate([x, np.zeros(len(ir) - 1)]) + amount * wet
    return out


def finish(x, max_length=None, tail_db=-50.0, loop=False):
    """Removes DC, trims the silent tail, fades both ends and normalises to -1 dBFS peak."""
    x = np.asarray(x, dtype=np.float64)
    if not loop:
        x = biquad(x, "highpass", 20.0)
        level = np.abs(x) / (np.max(np.abs(x)) + 1e-12)
        above = np.where(level > 10 ** (tail_db / 20.0))[0]
        end = int(above[-1]) + 1 if len(above) else len(x)
        end = min(len(x), end + seconds(0.01))
        if max_length is not None:
            end = min(end, seconds(max_length))
        x = x[:end]
        # The last fifth of every clip fades out smoothly, so a cut tail still ends like a natural decay.
        fade_in, fade_out = seconds(0.002), max(seconds(0.03), len(x) // 5)
        x[:fade_in] *= np.linspace(0.0, 1.0, fade_in)
        x[-fade_out:] *= 0.5 + 0.5 * np.cos(np.linspace(0.0, np.pi, fade_out))
    else:
        x = x - np.mean(x)
    return x * (PEAK / (np.max(np.abs(x)) + 1e-12))


def write_wav(path, x):
    """Writes 16-bit PCM mono at 44.1 kHz."""
    data = np.clip(np.round(x * 32767.0), -32768, 32767).astype("<i2")
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(data.tobytes())
