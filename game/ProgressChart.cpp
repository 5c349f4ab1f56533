/*
 * Builds a column of level rows from play figures, each with a star picture, two captions and a
 * line chart of rates. Show removes the rows of the call before, works out one scale from the
 * rates of all levels, and only then draws, because ShowLevel divides each rate by that shared
 * scale. Every row is a child of this component's object and the parent of its own star, texts and
 * lines. The list of pieces therefore holds the rows alone.
 */
#include "game/ProgressChart.h"

#include "engine/core/Engine.h"
#include "engine/render/RectTransform.h"
#include "engine/toolkit/Localization.h"
#include "engine/toolkit/Sprite.h"
#include "game/ChartParts.h"
#include "game/TextFormat.h"

#include <algorithm>
#include <cmath>

using engine::render::Vec2;

namespace {

// Indexed by a level's best star, 0 to 2. ShowLevel caps larger values at 2 and shows StarEmpty
// for a negative one, so the index stays inside the array.
constexpr const char* kStarPictures[] = {"StarBronze", "StarSilver", "StarGold"};
// The chart spans x 250 to 540, right of the captions centred at 150 and inside the 560 of kWidth.
constexpr float kChartLeft = 250.0f;
constexpr float kChartWidth = 290.0f;
constexpr float kChartHeight = 64.0f;

}  // namespace

void ProgressChart::Clear() {
    for (const engine::Ref<engine::SceneObject>& piece : pieces_) {
        // A row that no longer exists gives null here and is skipped.
        if (engine::SceneObject* object = piece.get()) {
            engine::Engine::current().destroy(object);
        }
    }
    pieces_.clear();
}

void ProgressChart::Show(const PlayFigures& figures) {
    Clear();
    // Starting from zero covers figures without any runs: the scale's top is then its minimum of
    // 5, so ShowLevel never divides by zero. A best rate of 12 gives a top of 15.
    float highest = 0.0f;
    for (const PlayFigures::Level& level : figures.levels) {
        for (const float rate : level.sumsPerMinute) {
            highest = std::max(highest, rate);
        }
    }
    // A round top a little above the best rate, so the lines never touch the edge.
    scaleTop_ = std::max(5.0f, std::ceil(highest / 5.0f) * 5.0f);
    // Rows are stacked by index at a fixed height, so the third one starts at 2 * 100 = 200.
    for (std::size_t i = 0; i < figures.levels.size(); ++i) {
        ShowLevel(i, figures.levels[i], static_cast<float>(i) * kRowHeight);
    }
}

void ProgressChart::ShowLevel(std::size_t index, const PlayFigures::Level& level, float top) {
    using engine::toolkit::Localization;
    const TextFormat::Culture culture = TextFormat::CultureOf(Localization::language());
    engine::SceneObject& row =
        *engine::Engine::current().createObject("Level" + std::to_string(index + 1), &object());
    row.setLocalPosition({0.0f, top, 0.0f});
    pieces_.push_back(row.ref());

    engine::SceneObject& star = *engine::Engine::current().createObject("star", &row);
    star.setLocalPosition({32.0f, kRowHeight / 2.0f, 0.0f});
    engine::render::RectTransform::of(star).setSize({56.0f, 56.0f});
    star.addComponent<engine::toolkit::Sprite>(
            level.bestStar >= 0 ? kStarPictures[std::min(level.bestStar, 2)] : "StarEmpty")
        .setRaycastTarget(false);

    ChartParts::Text("name", row,
                     TextFormat::Format(Localization::get("CornerLevel"), {std::int64_t(index + 1)}, culture),
                     {150.0f, kRowHeight / 2.0f - 16.0f}, {150.0f, 34.0f}, 28, true);
    ChartParts::Text("runs", row,
                     level.runs == 1 ? Localization::get("CornerRunsOne")
                                     : TextFormat::Format(Localization::get("CornerRuns"),
                                                          {std::int64_t{level.runs}}, culture),
                     {150.0f, kRowHeight / 2.0f + 18.0f}, {150.0f, 30.0f}, 22, true);

    // The chart's frame: a base line and a faint top line at the scale's top.
    const float base = (kRowHeight + kChartHeight) / 2.0f;
    // The base lies at (100 + 64) / 2 = 82 and the roof at 18, which centres the chart in the row.
    // Higher rates have smaller y values.
    const float roof = base - kChartHeight;
    ChartParts::Line("base", row, {kChartLeft, base}, {kChartLeft + kChartWidth, base}, 2.0f,
                     ChartParts::kInk);
    ChartParts::Line("top", row, {kChartLeft, roof}, {kChartLeft + kChartWidth, roof}, 1.0f,
                     ChartParts::kGuide);
    const std::vector<float>& rates = level.sumsPerMinute;
    // The early return also protects the end of this method, where back() needs at least one rate
    // and one point.
    if (rates.empty()) {
        ChartParts::Text("none", row, "-", {kChartLeft + kChartWidth / 2.0f, base - kChartHeight / 2.0f},
                         {60.0f, 30.0f}, 24);
        return;
    }
    // The width is divided by the fixed number of runs a chart holds, not by the rates present, so
    // runs are equally spaced in every row and a short history fills only the left part. More
    // rates than kChartRuns would run past the right edge.
    const float step = kChartWidth / static_cast<float>(PlayFigures::kChartRuns);
    std::vector<Vec2> points;
    for (std::size_t i = 0; i < rates.size(); ++i) {
        // With a top of 15, a rate of 12 has the share 0.8 and lies at y = 82 - 0.8 * 64 = 30.8.
        // The half step in x puts each point in the middle of its slot.
        const float share = std::clamp(rates[i] / scaleTop_, 0.0f, 1.0f);
        points.push_back({kChartLeft + step * (static_cast<float>(i) + 0.5f), base - share * kChartHeight});
    }
    // Each segment joins a point to the one before it, so a single run draws no line and shows
    // only its box.
    for (std::size_t i = 1; i < points.size(); ++i) {
        ChartParts::Line("segment" + std::to_string(i), row, points[i - 1], points[i], 4.0f,
                         ChartParts::kLine);
    }
    for (std::size_t i = 0; i < points.size(); ++i) {
        ChartParts::Box("point" + std::to_string(i + 1), row, points[i], {10.0f, 10.0f}, ChartParts::kLine);
    }
    // The latest rate, written beside its point.
    ChartParts::Text(
        "latest", row, TextFormat::Format("{0:F1}", {rates.back()}, culture),
        {points.back().x + 30.0f > kChartLeft + kChartWidth ? points.back().x : points.back().x + 30.0f,
         points.back().y - 16.0f},
        {60.0f, 24.0f}, 18);
}
