/*
 * Draws a bar chart of played minutes in a fixed area whose y axis runs downwards, so bars stand
 * on y = kHeight and grow towards 0. Each Show first clears the previous drawing, then builds a
 * new root object and hands it to every line, bar and text as their parent. The bar heights are
 * kept beside the drawing and are replaced with it.
 */
#include "game/MinutesChart.h"

#include "engine/core/Engine.h"
#include "engine/toolkit/Localization.h"
#include "game/ChartParts.h"
#include "game/TextFormat.h"

#include <algorithm>
#include <cmath>

using Vorsa::Framework::Managers::PlatformDateTime;

namespace {

// The day of the month of a day counted from 1970-01-01 (civil calendar).
int DayOfMonth(std::int64_t dayNumber) {
    // The shift makes counted years begin on 1 March, which puts the leap day last. Day 0 gives z
    // = 719468, era 4, dayOfEra 135080, yearOfEra 369, dayOfYear 306, monthPart 10 and so day 1.
    const std::int64_t z = dayNumber + 719468;
    // Rounds down for negative values too: z = -1 gives era -1, where plain division would give 0.
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const std::int64_t dayOfEra = z - era * 146097;
    const std::int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const std::int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const std::int64_t monthPart = (5 * dayOfYear + 2) / 153;
    return static_cast<int>(dayOfYear - (153 * monthPart + 2) / 5 + 1);
}

}  // namespace

void MinutesChart::Clear() {
    for (const engine::Ref<engine::SceneObject>& piece : pieces_) {
        if (engine::SceneObject* object = piece.get()) {
            engine::Engine::current().destroy(object);
        }
    }
    pieces_.clear();
    barHeights_.clear();
}

void MinutesChart::Show(const std::array<float, PlayFigures::kDays>& minutesPerDay,
                        const PlatformDateTime& today) {
    Clear();
    engine::SceneObject& chart = *engine::Engine::current().createObject("bars", &object());
    pieces_.push_back(chart.ref());
    const TextFormat::Culture culture = TextFormat::CultureOf(engine::toolkit::Localization::language());

    const float highest = *std::max_element(minutesPerDay.begin(), minutesPerDay.end());
    // Rounds up to a multiple of 5: 12 minutes gives 15. The minimum of 5 also keeps the division
    // below from being by zero when nothing was played.
    const float top = std::max(5.0f, std::ceil(highest / 5.0f) * 5.0f);
    constexpr float kScaleWidth = 50.0f;
    const float pitch = (kWidth - kScaleWidth) / static_cast<float>(PlayFigures::kDays);
    ChartParts::Line("base", chart, {kScaleWidth, kHeight}, {kWidth, kHeight}, 2.0f, ChartParts::kInk);
    ChartParts::Line("top", chart, {kScaleWidth, 0.0f}, {kWidth, 0.0f}, 1.0f, ChartParts::kGuide);
    ChartParts::Text("scaleTop", chart, TextFormat::Format("{0}", {std::int64_t(top)}, culture),
                     {kScaleWidth / 2.0f - 4.0f, 0.0f}, {kScaleWidth, 24.0f}, 20);
    ChartParts::Text("scaleBase", chart, "0", {kScaleWidth / 2.0f - 4.0f, kHeight}, {kScaleWidth, 24.0f}, 20);

    const std::int64_t todayNumber = PlayFigures::DayNumber(today);
    for (std::size_t i = 0; i < minutesPerDay.size(); ++i) {
        const float x = kScaleWidth + pitch * (static_cast<float>(i) + 0.5f);
        // With top = 15, a day of 7.5 minutes gives a height of 75, centred at y = 112.5.
        const float height = std::clamp(minutesPerDay[i] / top, 0.0f, 1.0f) * kHeight;
        // Stored for empty days too, so entry i is always day i; the 2-pixel minimum below affects
        // only the drawn box.
        barHeights_.push_back(height);
        if (height > 0.0f) {
            ChartParts::Box("bar" + std::to_string(i + 1), chart, {x, kHeight - height / 2.0f},
                            {pitch * 0.7f, std::max(height, 2.0f)}, ChartParts::kBar);
        }
        // The last index is today; with 14 days, index 0 is 13 days back.
        const std::int64_t day = todayNumber - static_cast<std::int64_t>(minutesPerDay.size() - 1 - i);
        ChartParts::Text("day" + std::to_string(i + 1), chart, std::to_string(DayOfMonth(day)),
                         {x, kHeight + 18.0f}, {pitch, 24.0f}, 18);
    }
}
