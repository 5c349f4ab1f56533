"""The spoken prompts of the play screen and the cover, in every language the game speaks.

Each clip is read by Debian's espeak-ng in a child-friendly setting (a bright female variant, a
raised pitch, an unhurried rate), then sox trims the silence around it, makes it mono 11 kHz
16-bit PCM and peak-normalises it to -1 dBFS like the synthesized sounds. Clip names are
"Voice" + language + prompt: "VoiceEs7" is the Spanish "siete", "VoiceEnGreat" the English praise.
The game puts longer sentences together from these pieces ("VoiceEn6", "VoiceEnSums",
"VoiceEnStar0": "six sums, bronze star!").
"""

import os
import shutil
import subprocess
import tempfile

# The most sums a results sentence says as a number (a 60 s level rarely gives more than 25); the
# goals of the puzzles (3 to 17) lie within. Above it the results say only the star.
MAX_NUMBER = 30

RATE = 11025
PITCH = 72       # espeak-ng's 0-99 scale; 50 is its own voice
SPEED = 150      # words per minute; espeak-ng's default is 175
AMPLITUDE = 120  # before normalising; keeps the synthesis clear of clipping

# espeak-ng voice and the texts of each language, keyed by the prompt part of the clip name.
LANGUAGES = {
    "Es": ("es", {
        "Great": "¡Muy bien!",
        "Sums": "sumas",
        "OneSum": "una suma",
        "Star0": "¡Estrella de bronce!",
        "Star1": "¡Estrella de plata!",
        "Star2": "¡Estrella de oro!",
        "Language": "Español",
    }),
    "En": ("en-us", {
        "Great": "Great!",
        "Sums": "sums",
        "OneSum": "one sum",
        "Star0": "Bronze star!",
        "Star1": "Silver star!",
        "Star2": "Gold star!",
        "Language": "English",
    }),
    "Fr": ("fr", {
        "Great": "Bravo !",
        "Sums": "additions",
        "OneSum": "une addition",
        "Star0": "Étoile de bronze !",
        "Star1": "Étoile d'argent !",
        "Star2": "Étoile d'or !",
        "Language": "Français",
    }),
    "Pt": ("pt-br", {
        "Great": "Muito bem!",
        "Sums": "somas",
        "OneSum": "uma soma",
        "Star0": "Estrela de bronze!",
        "Star1": "Estrela de prata!",
        "Star2": "Estrela de ouro!",
        "Language": "Português",
    }),
}

VARIANT = "+f4"

USES = {
    "Number": "a number: the goal when a puzzle appears, the solved sums on the results panel",
    "Great": "praise after the success sound of a solved puzzle",
    "Sums": "\"sums\" after the number of the results (\"OneSum\" for exactly one)",
    "OneSum": "\"one sum\" on the results panel",
    "Star": "the bronze, silver or gold star of the results, after the star sound",
    "Language": "the language's own name, when its button on the cover is touched",
}


def prompts():
    """Every (clip name, espeak-ng voice, text, kind) to generate."""
    out = []
    for lang, (voice, texts) in LANGUAGES.items():
        for n in range(MAX_NUMBER + 1):
            out.append(("Voice%s%d" % (lang, n), voice, str(n), "Number"))
        for key, text in texts.items():
            out.append(("Voice%s%s" % (lang, key), voice, text, "Star" if key.startswith("Star") else key))
    return out


def tools_present():
    return shutil.which("espeak-ng") is not None and shutil.which("sox") is not None


def speak(path, voice, text):
    """Writes one clip: espeak-ng reads the text, sox trims, resamples and normalises it."""
    with tempfile.TemporaryDirectory() as tmp:
        raw = os.path.join(tmp, "raw.wav")
        subprocess.run(["espeak-ng", "-v", voice + VARIANT, "-p", str(PITCH), "-s", str(SPEED),
                        "-a", str(AMPLITUDE), "-w", raw, text], check=True)
        # silence/reverse/silence/reverse cuts the quiet lead-in and tail (each fade is
        # applied while its end is the start); -D keeps it undithered so
        # the same text always gives the same bytes. Short fades keep the cut ends from clicking.
        subprocess.run(["sox", "-D", raw, "-r", str(RATE), "-c", "1", "-b", "16", path,
                        "silence", "1", "0.01", "0.5%", "reverse", "silence", "1", "0.01", "0.5%", "fade", "t", "0.03",
                        "reverse", "fade", "t", "0.01", "norm", "-1"], check=True)
