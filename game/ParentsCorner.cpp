// The corner's operations; the figures are worked out afresh at each opening, and the settings are
// read from and written to the preferences at each press, so nothing here can go stale.
#include "game/ParentsCorner.h"

#include "engine/core/Log.h"
#include "engine/toolkit/Localization.h"
#include "game/GameManager.h"
#include "game/PlayHistory.h"
#include "game/PlaySettings.h"
#include "game/TextFormat.h"
#include "platform/core/PlatformDateTime.h"
#include "platform/ui/ParentalGate.h"

using engine::toolkit::Localization;
using Vorsa::Framework::Managers::PlatformDateTime;

namespace {

// A label that is not set or is gone is skipped, so callers need no check of their own.
void SetText(const engine::Ref<engine::toolkit::Label>& label, const std::string& text) {
    if (engine::toolkit::Label* shown = label.get()) {
        shown->setText(text);
    }
}

const char* ClockKey(PlaySettings::Clock clock) {
    switch (clock) {
        case PlaySettings::Clock::Doubled:
            return "SettingClockDoubled";
        case PlaySettings::Clock::Practice:
            return "SettingClockPractice";
        case PlaySettings::Clock::Normal:
            // Normal leaves the switch and shares the final return with any value outside the
            // enum, so the function always yields a key.
            break;
    }
    return "SettingClockNormal";
}

}  // namespace

void ParentsCorner::onCreate() {
    defineOperation("Open", [this] { Open(); });
    defineOperation("Show", [this] { Show(); });
    defineOperation("Close", [this] { Close(); });
    defineOperation("StepSound", [this] { StepSound(); });
    defineOperation("StepVoice", [this] { StepVoice(); });
    defineOperation("StepClock", [this] { StepClock(); });
    defineOperation("StepLeftHanded", [this] { StepLeftHanded(); });
    defineOperation("StepDailyLimit", [this] { StepDailyLimit(); });
    defineOperation("DismissLimit", [this] { DismissLimit(); });
    // Both are hidden here, before the daily check in onStart: that check does nothing while the
    // panel is active, and it may turn the second screen on.
    if (engine::SceneObject* corner = panel.get()) {
        corner->setActive(false);
    }
    if (engine::SceneObject* screen = seeYouTomorrow.get()) {
        screen->setActive(false);
    }
}

void ParentsCorner::onStart() {
    ShowCaptions();
    CheckDailyLimit();
}

PlayFigures ParentsCorner::CurrentFigures() {
    // Without a game manager the figures are computed from a default record, while the play
    // history still counts.
    ProgressRecord progress;
    if (GameManager* manager = GameManager::instance()) {
        progress = manager->Progress();
    }
    return PlayFigures::Compute(PlayHistory::AllRuns(), progress, PlatformDateTime::Now());
}

bool ParentsCorner::LimitReached() {
    const PlaySettings settings = PlaySettings::Load();
    // Zero or less means no limit, so the history is not read at all.
    if (settings.dailyLimitMinutes <= 0) {
        return false;
    }
    const PlatformDateTime today = PlatformDateTime::Now();
    // The dismissal is kept as a day number: it holds for the rest of that day and lapses by
    // itself when the number changes.
    if (dismissedDay_ == PlayFigures::DayNumber(today)) {
        return false;
    }
    // Reaching the limit exactly is enough: with a limit of 30, 29.9 minutes gives false and 30
    // gives true.
    return PlayFigures::MinutesOn(PlayHistory::AllRuns(), today) >=
           static_cast<float>(settings.dailyLimitMinutes);
}

void ParentsCorner::Open() {
    // The gate's callback holds a reference, so if the corner is gone by the time it runs, nothing
    // opens.
    engine::Ref<ParentsCorner> self = ref<ParentsCorner>();
    Vorsa::Framework::UI::ParentalGate::Guard([self] {
        if (ParentsCorner* corner = self.get()) {
            corner->Show();
        }
    });
}

void ParentsCorner::Show() {
    const PlayFigures figures = CurrentFigures();
    // Repeated at each opening because the language may have changed since onStart.
    ShowCaptions();
    SetText(summary, figures.Summary());
    if (engine::SceneObject* corner = panel.get()) {
        // The panel is turned on before the charts are drawn into it; from here until Close,
        // CheckDailyLimit leaves the limit screen as it is.
        corner->setActive(true);
    }
    if (ProgressChart* chart = progressChart.get()) {
        chart->Show(figures);
    }
    if (MinutesChart* chart = minutesChart.get()) {
        chart->Show(figures.minutesPerDay, PlatformDateTime::Now());
    }
    ShowSettings();
}

void ParentsCorner::Close() {
    // The panel has to be hidden first, because CheckDailyLimit returns early while it is active.
    if (engine::SceneObject* corner = panel.get()) {
        corner->setActive(false);
    }
    // A limit set just now applies at once.
    CheckDailyLimit();
}

void ParentsCorner::ShowCaptions() {
    for (const auto& [label, key] : captions) {
        SetText(label, Localization::get(key));
    }
}

void ParentsCorner::ShowSettings() {
    const PlaySettings settings = PlaySettings::Load();
    const TextFormat::Culture culture = TextFormat::CultureOf(Localization::language());
    SetText(soundText, Localization::get(settings.soundOn ? "SettingSoundOn" : "SettingSoundOff"));
    SetText(voiceText, Localization::get(settings.voiceOn ? "SettingVoiceOn" : "SettingVoiceOff"));
    SetText(clockText, Localization::get(ClockKey(settings.clock)));
    SetText(leftHandedText,
            Localization::get(settings.leftHanded ? "SettingLeftHandedOn" : "SettingLeftHandedOff"));
    // A limit of 0 has its own text; any other value is put into the translated pattern, written
    // in the current language's number style.
    SetText(limitText, settings.dailyLimitMinutes == 0
                           ? Localization::get("SettingLimitOff")
                           : TextFormat::Format(Localization::get("SettingLimit"),
                                                {std::int64_t{settings.dailyLimitMinutes}}, culture));
}

// Like the other Step methods, loads the whole record, changes one field and saves it, so the
// other settings keep their latest stored values. ShowSettings then loads again and shows what was
// really stored.
void ParentsCorner::StepSound() {
    PlaySettings settings = PlaySettings::Load();
    settings.soundOn = !settings.soundOn;
    settings.Save();
    ShowSettings();
}

void ParentsCorner::StepVoice() {
    PlaySettings settings = PlaySettings::Load();
    settings.voiceOn = !settings.voiceOn;
    settings.Save();
    ShowSettings();
}

void ParentsCorner::StepClock() {
    PlaySettings settings = PlaySettings::Load();
    // The order of the choices belongs to PlaySettings, as it does for the daily limit; a new
    // clock value also needs a case in ClockKey.
    settings.clock = PlaySettings::NextClock(settings.clock);
    settings.Save();
    ShowSettings();
}

void ParentsCorner::StepLeftHanded() {
    PlaySettings settings = PlaySettings::Load();
    settings.leftHanded = !settings.leftHanded;
    settings.Save();
    ShowSettings();
}

void ParentsCorner::StepDailyLimit() {
    PlaySettings settings = PlaySettings::Load();
    settings.dailyLimitMinutes = PlaySettings::NextDailyLimit(settings.dailyLimitMinutes);
    settings.Save();
    ShowSettings();
}

// Runs at onStart and at each Close, and can hide the screen as well as show it: after 20 minutes
// of play, raising the limit from 15 to 30 makes LimitReached false, so closing the panel takes
// the screen away.
void ParentsCorner::CheckDailyLimit() {
    engine::SceneObject* screen = seeYouTomorrow.get();
    const engine::SceneObject* corner = panel.get();
    if (!screen || (corner && corner->activeSelf())) {
        return;
    }
    screen->setActive(LimitReached());
}

void ParentsCorner::DismissLimit() {
    engine::Ref<ParentsCorner> self = ref<ParentsCorner>();
    Vorsa::Framework::UI::ParentalGate::Guard([self] {
        // Set inside the gate's callback, so merely asking dismisses nothing. The day is shared by
        // all instances and is recorded before the corner is looked up, so the dismissal counts
        // even if this corner is gone. LimitReached then returns false for the rest of the day,
        // and later checks keep the screen hidden.
        dismissedDay_ = PlayFigures::DayNumber(PlatformDateTime::Now());
        if (ParentsCorner* corner = self.get()) {
            if (engine::SceneObject* screen = corner->seeYouTomorrow.get()) {
                screen->setActive(false);
            }
        }
    });
}
