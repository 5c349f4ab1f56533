// Each record is a toolkit hash table encoded by the toolkit's JSON encoder: integers are written
// without a fraction, float seconds in their shortest text.
#include "game/ActivityRecord.h"

#include "engine/json/Json.h"

#include <cmath>

using engine::json::Json;
using engine::json::JsonTable;

std::string ActivityRecord::GameStarted(std::string_view language, bool sawCredits) {
    return Json::Encode(JsonTable{
        {"llamado", 1},
        {"idioma", language},
        {"creditos", sawCredits ? 1 : 0},
    });
}

std::string ActivityRecord::LevelChosen(std::int32_t currentLevelIndex) {
    return Json::Encode(JsonTable{
        {"llamado", 2},
        {"nivel", currentLevelIndex + 1},
    });
}

// An absent action compares unequal and so counts as no success; star 0 does count, as only -1
// means none.
bool ActivityRecord::Succeeded(const LevelEnd& end) {
    return end.action == "Finished" && end.highestStar != -1;
}

// GameManager::DoPlay calls this before RecordResult raises the highest level, so a first pass is
// counted here: index 4 passed over a highest of 3 sends nivelMaximo 5, a failed try 4.
std::string ActivityRecord::LevelEnded(const LevelEnd& end) {
    const bool success = Succeeded(end);
    // The highest level passed counting this one, from 1.
    const std::int32_t highestLevel = success && end.highestSuccessfulLevel < end.currentLevelIndex
                                          ? end.currentLevelIndex
                                          : end.highestSuccessfulLevel;
    // A level without sums gives 0 instead of a division by zero.
    const float timePerSum = end.numSums >= 1 ? end.timePlayed / static_cast<float>(end.numSums) : 0.0f;
    return Json::Encode(JsonTable{
        {"llamado", 3},
        {"nivel", end.currentLevelIndex + 1},
        {"nivelMaximo", highestLevel + 1},
        {"acciones", end.mouseClicks},
        {"sumas", end.numSums},
        {"tiempo", end.timePlayed},
        {"tiempoSuma", timePerSum},
        {"exito", success ? 1 : 0},
        {"tiempoTotal", RoundHalfToEven(end.secondsSinceStart)},
        {"estrellas", end.highestStar + 1},
    });
}

float ActivityRecord::RoundHalfToEven(float value) {
    // Infinity minus its own floor is NaN, which would slip past both comparisons below into the
    // tie rule.
    if (!std::isfinite(value)) {
        return value;
    }
    const float below = std::floor(value);
    const float fraction = value - below;
    if (fraction > 0.5f) {
        return below + 1.0f;
    }
    if (fraction < 0.5f) {
        return below;
    }
    // Only an exact half gets here. For -2.5, below is -3 and fmod gives -1, so the result is -2,
    // the even neighbour.
    return std::fmod(below, 2.0f) == 0.0f ? below : below + 1.0f;
}
