"""Every sound of the game and of the platform client, synthesized from code.

Each entry of SOUNDS names one WAV file, says when the game plays it, and builds it from the voices
in synth.py. The tunes stay in C major and its pentatonic scale so that sounds that overlap (a star
during a success, a panel over an alert) never clash.
"""

import numpy as np

from synth import (bell, finish, marimba, note, partials, place, place_wrapped, pluck_bass, room,
                   seconds, shaped_noise, silence, soft_lead, sweep, timeline)

SOUNDS = []


def sound(name, use, loop=False):
    """Registers a sound builder under its file name (without .wav)."""
    def register(fn):
        SOUNDS.append((name, use, loop, fn))
        return fn
    return register


def sparkle(duration, seed, start=3000.0, end=9000.0):
    """A soft shimmering hiss that rises in pitch, laid under magical sounds."""
    t = timeline(duration)
    freq = start * (end / start) ** (t / duration)
    x = shaped_noise(duration, seed, "bandpass", freq, q=6.0, attack=0.05, release=duration * 0.6)
    return x


# ---------------------------------------------------------------- play screen

@sound("CountdownBeep", "Each countdown digit 3, 2, 1 (GameManager countdownBeepSound).")
def countdown_beep():
    x = silence(0.6)
    place(x, marimba(note("G5"), 0.5), 0.0, 0.8)
    place(x, bell(note("G6"), 0.45, 0.6), 0.0, 0.25)
    return finish(room(x, 0.15), 0.6)


@sound("CountdownStart", "End of the countdown, when the first puzzle appears (countdownStartSound).")
def countdown_start():
    x = silence(1.2)
    for i, n in enumerate(("C6", "E6", "G6")):
        place(x, bell(note(n), 1.0, 0.8), 0.0, 0.35)
    place(x, marimba(note("C5"), 0.6), 0.0, 0.7)
    place(x, marimba(note("C6"), 0.6), 0.0, 0.4)
    place(x, sparkle(0.7, 11), 0.02, 0.12)
    return finish(room(x, 0.2), 1.0)


@sound("TimeEnding", "Tick of each of the last seconds of the clock (timeEndingSound).")
def time_ending():
    x = silence(0.2)
    # A wooden tick: a short tuned knock with a little filtered click on top.
    place(x, partials(1180.0, 0.15, [(1.0, 1.0, 0.03), (2.3, 0.35, 0.012)], attack=0.001, release=0.02), 0.0)
    place(x, shaped_noise(0.03, 21, "bandpass", 3500.0, q=2.0, attack=0.0005, release=0.02, decay=0.006), 0.0,
          0.35)
    return finish(room(x, 0.08), 0.25)


@sound("TimeEnded", "The level clock reaches zero (timeEndedSound): a friendly two-tone chime down.")
def time_ended():
    x = silence(1.5)
    place(x, bell(note("E5"), 1.1, 0.7), 0.0, 0.7)
    place(x, marimba(note("E4"), 0.6), 0.0, 0.4)
    place(x, bell(note("C5"), 1.2, 0.7), 0.32, 0.8)
    place(x, marimba(note("C4"), 0.7), 0.32, 0.5)
    return finish(room(x, 0.22), 1.25)


@sound("Success", "A puzzle is solved (successSound): a quick happy arpeggio up.")
def success():
    x = silence(0.9)
    for i, n in enumerate(("C5", "E5", "G5", "C6")):
        place(x, marimba(note(n), 0.45), 0.055 * i, 0.75)
        place(x, bell(note(n) * 2, 0.5, 0.5), 0.055 * i, 0.18)
    place(x, bell(note("E6"), 0.7, 0.7), 0.22, 0.25)
    return finish(room(x, 0.16), 0.9)


@sound("Star", "A star is awarded, on the bar, the results panel or a level tile (starSound).")
def star():
    x = silence(1.5)
    scale = ("C6", "D6", "E6", "G6", "A6", "C7", "D7", "E7")
    for i, n in enumerate(scale):
        place(x, bell(note(n), 0.9, 0.7), 0.045 * i, 0.30 + 0.03 * i)
    for n in ("C6", "E6", "G6"):
        place(x, bell(note(n), 1.2, 0.6), 0.38, 0.3)
    place(x, sparkle(1.0, 31, 4000.0, 11000.0), 0.0, 0.2)
    return finish(room(x, 0.25), 1.25)


@sound("LevelOpen", "A level tile opens, and the results' continue button enters (levelOpenSound).")
def level_open():
    x = silence(1.4)
    # A soft upward whoosh, then a rolled major chord.
    t = timeline(0.35)
    whoosh = shaped_noise(0.35, 41, "bandpass", 500.0 * (8.0 ** (t / 0.35)), q=1.5, attack=0.2, release=0.12)
    place(x, whoosh, 0.0, 0.35)
    for i, n in enumerate(("G4", "C5", "E5", "G5", "C6")):
        place(x, marimba(note(n), 0.7), 0.30 + 0.04 * i, 0.55)
        place(x, bell(note(n) * 2, 0.9, 0.5), 0.30 + 0.04 * i, 0.16)
    return finish(room(x, 0.2), 1.15)


@sound("Typewriter", "Typing of the result lines, every second character (typewriter source).")
def typewriter():
    x = silence(0.09)
    place(x, shaped_noise(0.05, 51, "bandpass", 2600.0, q=1.2, attack=0.0005, release=0.02, decay=0.008), 0.0)
    place(x, partials(420.0, 0.06, [(1.0, 0.6, 0.012), (2.7, 0.2, 0.006)], attack=0.0008, release=0.02), 0.0)
    return finish(x, 0.09)


@sound("PlayLoop", "Background music of the play screen while the clock runs (the level sound); loops "
       "seamlessly.", loop=True)
def play_loop():
    bpm = 140.0
    beat = 60.0 / bpm
    bars = 4
    length = bars * 4 * beat
    x = np.zeros(seconds(length))
    chords = [("C3", ("E4", "G4", "C5")), ("A2", ("E4", "A4", "C5")), ("F2", ("F4", "A4", "C5")),
              ("G2", ("D4", "G4", "B4"))]
    for bar, (root, triad) in enumerate(chords):
        t0 = bar * 4 * beat
        for b in range(4):
            # Bass on the beats: root, fifth, root, fifth.
            f = note(root) * (1.5 if b % 2 else 1.0)
            place_wrapped(x, pluck_bass(f, beat * 0.9), t0 + b * beat, 0.30)
            # Soft marimba chords on the off-beats.
            for n in triad:
                place_wrapped(x, marimba(note(n), beat * 0.8), t0 + b * beat + beat / 2, 0.16)
            # Shaker on every eighth, a little louder on the off-beats.
            for half in (0, 1):
                sh = shaped_noise(0.06, 100 + bar * 8 + b * 2 + half, "highpass", 6000.0, attack=0.004,
                                  release=0.04, decay=0.02)
                place_wrapped(x, sh, t0 + b * beat + half * beat / 2, 0.10 if half else 0.06)
    melody = [("E5", 0, 1), ("G5", 1, 1), ("A5", 2, 1.5), ("G5", 3.5, 0.5),
              ("E5", 4, 1), ("C5", 5, 1), ("D5", 6, 2),
              ("C5", 8, 1), ("D5", 9, 1), ("E5", 10, 1.5), ("G5", 11.5, 0.5),
              ("D5", 12, 1.5), ("E5", 13.5, 0.5), ("D5", 14, 1), ("G4", 15, 1)]
    for n, start, dur in melody:
        place_wrapped(x, bell(note(n), dur * beat + 0.4, 0.5), start * beat, 0.30)
        place_wrapped(x, soft_lead(note(n), dur * beat * 0.95, attack=0.015, release=0.08), start * beat, 0.07)
    x = room(x, 0.18, loop=True)
    return finish(x, loop=True)


# ---------------------------------------------------------------- panels and alerts

@sound("PanelShow", "A panel pops in (PanelBase showAudioCLip).")
def panel_show():
    x = silence(0.45)
    place(x, sweep(330.0, 780.0, 0.22, attack=0.01, release=0.08, shape=0.7, parts=((1.0, 1.0), (2.0, 0.15))),
          0.0, 0.6)
    t = timeline(0.25)
    place(x, shaped_noise(0.25, 61, "bandpass", 800.0 * (5.0 ** (t / 0.25)), q=1.2, attack=0.06, release=0.15),
          0.0, 0.25)
    place(x, bell(note("G6"), 0.35, 0.4), 0.14, 0.15)
    return finish(room(x, 0.15), 0.45)


@sound("PanelHide", "A panel shrinks away (PanelBase hideAudioClip).")
def panel_hide():
    x = silence(0.4)
    place(x, sweep(700.0, 300.0, 0.22, attack=0.01, release=0.1, shape=0.8, parts=((1.0, 1.0), (2.0, 0.12))),
          0.0, 0.6)
    t = timeline(0.22)
    place(x, shaped_noise(0.22, 71, "bandpass", 3000.0 * (0.25 ** (t / 0.22)), q=1.2, attack=0.03, release=0.15),
          0.0, 0.22)
    return finish(room(x, 0.12), 0.4)


@sound("AlertProgress", "Alert of kind Progress while a request is under way; loops seamlessly.", loop=True)
def alert_progress():
    beat = 0.25
    x = np.zeros(seconds(8 * beat))
    pattern = ("C5", "G5", "E5", "G5", "D5", "G5", "E5", "A5")
    for i, n in enumerate(pattern):
        place_wrapped(x, marimba(note(n), 0.5), i * beat, 0.5 if i % 2 == 0 else 0.32)
    x = room(x, 0.2, loop=True)
    return finish(x, loop=True)


@sound("AlertSuccess", "Alert of kind Success: a bright two-note chime up.")
def alert_success():
    x = silence(1.0)
    place(x, bell(note("G5"), 0.8, 0.7), 0.0, 0.6)
    place(x, marimba(note("G4"), 0.5), 0.0, 0.4)
    place(x, bell(note("C6"), 0.9, 0.7), 0.12, 0.7)
    place(x, marimba(note("C5"), 0.6), 0.12, 0.4)
    place(x, bell(note("E6"), 0.8, 0.5), 0.12, 0.25)
    return finish(room(x, 0.2), 1.0)


@sound("AlertError", "Alert of kind Error: a gentle low \"uh-oh\", two soft notes down.")
def alert_error():
    x = silence(0.8)
    place(x, marimba(note("A4"), 0.45), 0.0, 0.7)
    place(x, soft_lead(note("A4"), 0.16, attack=0.01, release=0.08, vibrato=0.0), 0.0, 0.25)
    place(x, marimba(note("F4"), 0.6), 0.17, 0.8)
    place(x, partials(note("F4"), 0.4, [(1, 1.0, 10.0), (3, -0.11, 10.0), (5, 0.04, 10.0)], attack=0.01,
                      release=0.25, glide=-0.8), 0.17, 0.28)
    return finish(room(x, 0.16), 0.8)


@sound("AlertInfo", "Alert of kind None (a plain notice or warning): one soft double pling.")
def alert_info():
    x = silence(0.8)
    place(x, bell(note("A5"), 0.6, 0.6), 0.0, 0.6)
    place(x, bell(note("E6"), 0.6, 0.4), 0.0, 0.2)
    place(x, bell(note("A5"), 0.7, 0.6), 0.13, 0.45)
    return finish(room(x, 0.18), 0.8)


# ---------------------------------------------------------------- widgets and splash

@sound("ButtonPress", "A button is pressed (ButtonSound).")
def button_press():
    x = silence(0.14)
    place(x, sweep(950.0, 520.0, 0.07, attack=0.002, release=0.04, shape=0.6, parts=((1.0, 1.0), (2.0, 0.1))),
          0.0, 0.9)
    place(x, shaped_noise(0.015, 81, "bandpass", 2500.0, q=1.0, attack=0.0005, release=0.01, decay=0.004), 0.0,
          0.15)
    return finish(room(x, 0.06), 0.14)


@sound("KeyClick", "A character typed into an input field (InputFieldOnValueChangeSound).")
def key_click():
    x = silence(0.05)
    place(x, shaped_noise(0.03, 91, "bandpass", 3600.0, q=1.5, attack=0.001, release=0.015, decay=0.005), 0.0)
    place(x, partials(1600.0, 0.03, [(1.0, 0.4, 0.006)], attack=0.0005, release=0.01), 0.0)
    return finish(x, 0.05)


@sound("SplashWipe", "Opening sound of the platform splash: its two soft pops land with the wiper's jumps "
       "0.14 s and 0.63 s after it starts.")
def splash_wipe():
    x = silence(1.0)
    for at, n in ((0.14, "C6"), (0.63, "E6")):
        t = timeline(0.16)
        place(x, shaped_noise(0.16, int(at * 100), "bandpass", 1200.0 * (5.0 ** (t / 0.16)), q=1.4, attack=0.11,
                              release=0.04), at - 0.12, 0.3)
        place(x, sweep(note(n) / 2, note(n), 0.08, attack=0.003, release=0.04, shape=0.5), at, 0.35)
        place(x, bell(note(n), 0.5, 0.6), at, 0.35)
    return finish(room(x, 0.2), 1.0)


@sound("SplashReveal", "Second sound of the splash, when the logo is fully uncovered: a shimmering chord.")
def splash_reveal():
    x = silence(1.6)
    for i, n in enumerate(("C5", "G5", "C6", "E6", "G6")):
        place(x, bell(note(n), 1.4, 0.7), 0.03 * i, 0.3)
    place(x, marimba(note("C4"), 0.8), 0.0, 0.5)
    place(x, soft_lead(note("G5"), 1.0, attack=0.2, release=0.6), 0.0, 0.08)
    place(x, sparkle(1.2, 101, 5000.0, 12000.0), 0.0, 0.12)
    return finish(room(x, 0.25), 1.35)


