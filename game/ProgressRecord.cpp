// Encoding and forgiving decoding of the progress record with the toolkit's JSON encoder and decoder.
// The decoder yields every number as a double; the record wants int32 values truncated toward zero.
#include "game/ProgressRecord.h"

#include "engine/core/Log.h"
#include "engine/json/Json.h"

#include <algorithm>
#include <cmath>
#include <optional>

using engine::json::Json;
using engine::json::JsonTable;

namespace {

const std::array<const char*, ProgressRecord::kLevelCount> kStarKeys{"stars0", "stars1", "stars2", "stars3"};

// The member as a number truncated toward zero, or none when it is missing or not a number.
std::optional<double> truncatedMember(const JsonTable& table, const char* key) {
    const auto* member = table.find(key);
    if (!member) {
        return std::nullopt;
    }
    const std::optional<double> number = member->asNumber();
    if (!number || !std::isfinite(*number)) {
        return std::nullopt;
    }
    return std::trunc(*number);
}

// Clamps a truncated value into [low, high]; notes the member in clamped when it had to move.
std::int32_t clampMember(double value, std::int32_t low, std::int32_t high, const char* key,
                         std::string& clamped) {
    const double inRange = std::clamp(value, static_cast<double>(low), static_cast<double>(high));
    const auto result = static_cast<std::int32_t>(inRange);
    if (inRange != value) {
        clamped += std::string(clamped.empty() ? "" : ", ") + key + " to " + std::to_string(result);
    }
    return result;
}

ProgressRecord noProgress(std::string_view why) {
    engine::Log::warning("Saved progress " + std::string(why) + "; starting with no progress");
    return {};
}

}  // namespace

std::string ProgressRecord::Encode() const {
    JsonTable table;
    table.set("maxLevel", maxLevel);
    for (int i = 0; i < kLevelCount; ++i) {
        table.set(kStarKeys[static_cast<std::size_t>(i)], stars[static_cast<std::size_t>(i)]);
    }
    return Json::Encode(table);
}

ProgressRecord ProgressRecord::Decode(std::string_view text, int levelCount) {
    levelCount = std::clamp(levelCount, 1, kLevelCount);
    std::string error;
    const auto value = Json::Decode(text, &error);
    if (!value) {
        return noProgress("is not JSON (" + error + ")");
    }
    const JsonTable* table = value->asTable();
    if (!table) {
        return noProgress("is not a JSON object");
    }
    const std::optional<double> maxLevel = truncatedMember(*table, "maxLevel");
    if (!maxLevel) {
        return noProgress("has no number \"maxLevel\"");
    }
    std::array<double, kLevelCount> stars{};
    for (std::size_t i = 0; i < stars.size(); ++i) {
        const std::optional<double> star = truncatedMember(*table, kStarKeys[i]);
        if (!star) {
            return noProgress(std::string("has no number \"") + kStarKeys[i] + "\"");
        }
        stars[i] = *star;
    }

    ProgressRecord record;
    std::string clamped;
    record.maxLevel = clampMember(*maxLevel, -1, levelCount - 1, "maxLevel", clamped);
    for (std::size_t i = 0; i < stars.size(); ++i) {
        // Levels the game does not have keep no star.
        const std::int32_t high = static_cast<int>(i) < levelCount ? 2 : -1;
        record.stars[i] = clampMember(stars[i], -1, high, kStarKeys[i], clamped);
    }
    if (!clamped.empty()) {
        engine::Log::warning("Saved progress out of range; clamped " + clamped + ": " + std::string(text));
    }
    return record;
}
