// Laying out long texts with word wrap in the default font: 200 KB of short words in a 1000 px box
// (a terms-of-use text), and one 20,000-character word that must be cut between characters. The
// lines' widths are measured when first needed (drawing): a case measures them too, and a case
// lays out with a font whose pairs of letters have not been met yet.
#include "engine/render/FontLibrary.h"
#include "engine/render/TextLayout.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

namespace {

// Words of 1 to 10 letters, from a fixed generator, until the text has the given size.
std::string wordsOfSize(std::size_t bytes) {
    std::string text;
    text.reserve(bytes + 16);
    std::uint32_t state = 12345u;
    while (text.size() < bytes) {
        state = state * 1664525u + 1013904223u;
        const std::uint32_t length = 1u + (state >> 16) % 10u;
        for (std::uint32_t i = 0; i < length; ++i) {
            state = state * 1664525u + 1013904223u;
            text.push_back(static_cast<char>('a' + (state >> 16) % 26u));
        }
        text.push_back(' ');
    }
    return text;
}

std::string oneWord(std::size_t characters) {
    std::string word;
    for (std::size_t i = 0; i < characters; ++i) {
        word.push_back(static_cast<char>('a' + i % 26));
    }
    return word;
}

void layOut(benchmark::State& state, const std::string& text) {
    const engine::render::TextStyle style;  // the default font at 32 px, wrapping
    for (auto _ : state) {
        const engine::render::TextLayout layout(text, style, 1000.0f, 1.0f);
        benchmark::DoNotOptimize(layout.lineCount());
    }
    const engine::render::TextLayout layout(text, style, 1000.0f, 1.0f);
    state.counters["lines"] = static_cast<double>(layout.lineCount());
}

void WrapOf200KBOfWordsIn1000px(benchmark::State& state) {
    layOut(state, wordsOfSize(std::size_t{200} * 1024));
}
BENCHMARK(WrapOf200KBOfWordsIn1000px)->Unit(benchmark::kMillisecond);

void WrapOfOne20000CharacterWordIn1000px(benchmark::State& state) {
    layOut(state, oneWord(20000));
}
BENCHMARK(WrapOfOne20000CharacterWordIn1000px)->Unit(benchmark::kMillisecond);

void WrapAndLineWidthsOf200KBOfWordsIn1000px(benchmark::State& state) {
    const std::string text = wordsOfSize(std::size_t{200} * 1024);
    const engine::render::TextStyle style;
    for (auto _ : state) {
        const engine::render::TextLayout layout(text, style, 1000.0f, 1.0f);
        benchmark::DoNotOptimize(layout.size());
    }
}
BENCHMARK(WrapAndLineWidthsOf200KBOfWordsIn1000px)->Unit(benchmark::kMillisecond);

void WrapOf200KBOfWordsWithAFreshFontIn1000px(benchmark::State& state) {
    const std::string text = wordsOfSize(std::size_t{200} * 1024);
    const engine::render::TextStyle style;
    for (auto _ : state) {
        state.PauseTiming();
        engine::render::FontLibrary::clear();
        engine::render::FontLibrary::get(style.font, style.size);
        state.ResumeTiming();
        const engine::render::TextLayout layout(text, style, 1000.0f, 1.0f);
        benchmark::DoNotOptimize(layout.lineCount());
    }
}
BENCHMARK(WrapOf200KBOfWordsWithAFreshFontIn1000px)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
