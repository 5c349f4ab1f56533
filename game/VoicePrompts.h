// Spoken prompts for children who cannot read yet: the goal of each new puzzle, a short praise for
// a solved one, the result of a level and, on the cover, the name of a touched language. The clips
// are "Voice" + language + prompt ("VoiceEs7", "VoiceEnGreat"; tools/make-assets/voices.py reads
// them). They play through the game's sound system after the sound that marks the same moment, and
// one after another: a prompt never covers one of the game's own sounds nor another prompt. The
// preference "sumas.voiceOn" (1 on, 0 off; on when absent) silences them all.
#pragma once

#include <string>
#include <string_view>
#include <vector>

class VoicePrompts {
  public:
    static constexpr std::string_view kVoiceOnKey = "sumas.voiceOn";

    // False only when the preference turns the voice off.
    static bool Enabled();
    // The language part of the clip names for a toolkit language ("English", "SpanishAndroid"...):
    // "En", "Fr", "Pt", or "Es" for Spanish and any language without a voice of its own.
    static std::string LanguageCode(std::string_view language);

    // Says the prompts of the current language in order, the first once `after` seconds of game
    // time have passed (the length of the game's sound of that moment) and once any prompt still
    // being said has ended. Prompts without a clip file are left out.
    static void Say(const std::vector<std::string>& prompts, float after);
    // The goal of a new puzzle; nothing for 0 (no puzzle).
    static void SayGoal(int goal, float after);
    // Praise for a solved puzzle.
    static void SayPraise(float after);
    // The result of a level: the number of sums, then the star (-1 none, 0 bronze ... 2 gold).
    static void SayResult(int sums, int star, float after);
    // A language's own name in that language ("Es" says "Español"), whatever the current language.
    static void SayLanguage(std::string_view code);

    // Stops every prompt being said or waiting to be said, so that a sound of the game that matters
    // more (the last seconds of the clock) is heard alone.
    static void Hush();

    // The prompts a result is said with, as clip prompt names ("6", "Sums", "Star0"); a negative
    // count says the star alone.
    static std::vector<std::string> ResultPrompts(int sums, int star);

  private:
    static void SayIn(const std::string& code, const std::vector<std::string>& prompts, float after);
};
