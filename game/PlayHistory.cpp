// The history file goes through PlatformFiles (atomic writes, moving an unreadable file aside) and
// the record codec; the activity records are read with the toolkit's JSON decoder, as written.
#include "game/PlayHistory.h"

#include "engine/core/Log.h"
#include "engine/json/Json.h"
#include "framework/serialization/VorsaSerialization.h"
#include "platform/core/BixSaveCache.h"
#include "platform/core/PlatformDateTime.h"
#include "platform/core/PlatformFiles.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <utility>

namespace {

using Vorsa::Framework::Managers::BixApp;
using Vorsa::Framework::Managers::BixSaveCache;
using Vorsa::Framework::Managers::PlatformDateTime;
using Vorsa::Framework::Managers::PlatformFiles;
using Vorsa::Framework::Utils::VorsaSerialization;

// Gives a member only when it is a finite number, so a missing member, another type, NaN and
// infinity all end as none. FromRecord relies on this: a NaN would pass through the clamp in Whole
// and has no defined conversion to an integer.
std::optional<double> Number(const engine::json::JsonTable& table, std::string_view key) {
    const engine::json::JsonValue* member = table.find(key);
    if (!member) {
        return std::nullopt;
    }
    const std::optional<double> number = member->asNumber();
    if (!number || !std::isfinite(*number)) {
        return std::nullopt;
    }
    return number;
}

// Truncates toward zero and clamps before the cast, since converting a double outside the int32
// range is undefined: 2.9 gives 2, -0.5 gives 0 and 5e12 gives 1000000000.
std::int32_t Whole(double value) {
    return static_cast<std::int32_t>(std::clamp(std::trunc(value), -1.0e9, 1.0e9));
}

}  // namespace

// The name is worked out from the current player at each call, so a Load and the Save that follows
// it must run under the same player.
std::string PlayHistory::FileName() {
    return "/playHistory_" + PlatformFiles::FileNameId(BixApp::playerData().id) + ".db";
}

std::vector<PlayRun> PlayHistory::Load() {
    const std::string name = FileName();
    if (!PlatformFiles::Exists(name)) {
        return {};
    }
    const std::optional<std::string> text = PlatformFiles::Read(name);
    if (!text) {
        // Save writes to this same name, so the file is moved away before the caller can store a
        // new history over it.
        PlatformFiles::MoveAside(name, "cannot be read");
        return {};
    }
    auto result = VorsaSerialization::FromJson<PlayHistoryData>(*text, VorsaSerialization::Shape::Strict);
    if (result.isError()) {
        engine::Log::warning("The play history cannot be read (" + result.error() + "); it starts empty");
        PlatformFiles::MoveAside(name, result.error());
        return {};
    }
    std::optional<PlayHistoryData> data = std::move(result).record();
    return data ? std::move(data->runs) : std::vector<PlayRun>{};
}

bool PlayHistory::Save(std::vector<PlayRun> runs) {
    // Trimming takes from the front and so relies on the runs being oldest first: with 1003 runs
    // the first 3 go.
    if (runs.size() > kMaxRuns) {
        runs.erase(runs.begin(), runs.end() - static_cast<std::ptrdiff_t>(kMaxRuns));
    }
    PlayHistoryData data;
    data.runs = std::move(runs);
    return PlatformFiles::Write(FileName(), VorsaSerialization::ToJson(data));
}

std::optional<PlayRun> PlayHistory::FromRecord(std::string_view activity) {
    const std::optional<engine::json::JsonValue> value = engine::json::Json::Decode(activity);
    const engine::json::JsonTable* table = value ? value->asTable() : nullptr;
    // An empty optional is unequal to 3.0, so a record without this member is turned down by the
    // same test as one with another value.
    if (!table || Number(*table, "llamado") != 3.0) {
        return std::nullopt;
    }
    PlayRun run;
    run.level = Whole(Number(*table, "nivel").value_or(0.0));
    run.maxLevel = Whole(Number(*table, "nivelMaximo").value_or(0.0));
    run.sums = std::max(Whole(Number(*table, "sumas").value_or(0.0)), 0);
    run.seconds = std::max(static_cast<float>(Number(*table, "tiempo").value_or(0.0)), 0.0f);
    // Out-of-range values are pulled in instead of rejecting the run: 7 becomes 3 and -1 becomes
    // 0.
    run.stars = std::clamp(Whole(Number(*table, "estrellas").value_or(0.0)), 0, 3);
    run.success = Number(*table, "exito").value_or(0.0) == 1.0 ? 1 : 0;
    if (run.level < 1) {
        return std::nullopt;  // the test level, or a record without its level
    }
    return run;
}

// Call this after the line has been appended to gameInfoStrings, because the run's line number is
// taken from the last index. The whole file is then loaded, extended and written again.
void PlayHistory::NoteActivity(std::string_view activity) {
    std::optional<PlayRun> run = FromRecord(activity);
    if (!run) {
        return;
    }
    run->date = PlatformDateTime::Now().ToText();
    // The line was just added to the open session: the same line in the session cache is this run.
    if (BixApp::currentGameSesion && !BixApp::gameInfoStrings.empty()) {
        // Session and line together identify the run, so a later merge in AllRuns finds it already
        // kept and does not add it a second time. With no open session the line stays -1.
        run->session = BixApp::currentGameSesion->date_start;
        run->line = static_cast<std::int32_t>(BixApp::gameInfoStrings.size()) - 1;
    }
    std::vector<PlayRun> runs = Load();
    runs.push_back(std::move(*run));
    Save(std::move(runs));
}

std::vector<PlayRun> PlayHistory::WithSessions(std::vector<PlayRun> runs,
                                               const std::vector<BixApp::GameSessionData>& sessions) {
    bool added = false;
    // The lines already kept, by session and line number.
    std::set<std::pair<std::string, std::int32_t>> kept;
    for (const PlayRun& run : runs) {
        // Runs without a known line cannot be matched, so they stay in the list but take no part
        // in the comparison.
        if (run.line >= 0) {
            kept.emplace(run.session, run.line);
        }
    }
    for (const BixApp::GameSessionData& session : sessions) {
        const std::vector<std::string>& lines = session.game_info;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            std::optional<PlayRun> run = FromRecord(lines[i]);
            if (!run) {
                continue;
            }
            run->session = session.date_start;
            run->line = static_cast<std::int32_t>(i);
            run->date = session.date_start;
            // The insertion fails for a pair already present, so the stored run wins and keeps its
            // own, more exact date. It also stops a session that appears twice from adding its
            // lines twice.
            if (kept.emplace(run->session, run->line).second) {
                runs.push_back(std::move(*run));
                added = true;
            }
        }
    }
    if (added) {
        // Runs taken from one session share its start date; the stable sort leaves them in the
        // order of their lines.
        std::stable_sort(runs.begin(), runs.end(), [](const PlayRun& a, const PlayRun& b) {
            return PlatformDateTime::Parse(a.date) < PlatformDateTime::Parse(b.date);
        });
    }
    return runs;
}

std::vector<PlayRun> PlayHistory::AllRuns() {
    std::vector<PlayRun> history = Load();
    // Must be read before history is moved from below.
    const std::size_t kept = history.size();
    // The cache is read where it lies (it may hold megabytes); the open session's lines are its own.
    std::vector<PlayRun> runs = WithSessions(std::move(history), BixSaveCache::sessionsCache().game_sessions);
    if (BixApp::currentGameSesion) {
        // The open session is wrapped as a list of one so that the same merge applies, and it runs
        // on the result of the first merge, so lines found there are not repeated.
        std::vector<BixApp::GameSessionData> open(1);
        open.front().date_start = BixApp::currentGameSesion->date_start;
        open.front().game_info = BixApp::gameInfoStrings;
        runs = WithSessions(std::move(runs), open);
    }
    // Merging only ever adds runs, so an equal size means nothing is new and the file need not be
    // written.
    if (runs.size() != kept) {
        Save(runs);
    }
    // Save trimmed only its own copy; the same cut here keeps the returned list within the limit
    // too.
    if (runs.size() > kMaxRuns) {
        runs.erase(runs.begin(), runs.end() - static_cast<std::ptrdiff_t>(kMaxRuns));
    }
    return runs;
}
