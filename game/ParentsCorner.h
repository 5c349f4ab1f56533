// The parents' corner on level select, behind the parental gate: the child's progress at a glance
// (the one-line summary, the per-level rows and the minutes-per-day chart, from the runs the device
// holds) and the family's play settings, each applied at once. It also keeps the daily play limit:
// when level select opens with today's minutes at the limit, a friendly "see you tomorrow" screen
// covers it until a grown-up passes the gate. Works with PlayHistory, PlayFigures, PlaySettings,
// ProgressChart, MinutesChart and the platform's ParentalGate.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/toolkit/Label.h"
#include "game/MinutesChart.h"
#include "game/PlayFigures.h"
#include "game/ProgressChart.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

class ParentsCorner : public engine::Component {
  public:
    // ---- scene settings ----
    engine::Ref<engine::SceneObject> panel;       // the corner itself, hidden until opened
    engine::Ref<engine::toolkit::Label> summary;  // the one-line summary
    engine::Ref<ProgressChart> progressChart;
    engine::Ref<MinutesChart> minutesChart;
    engine::Ref<engine::toolkit::Label> soundText;  // each setting's current value
    engine::Ref<engine::toolkit::Label> voiceText;
    engine::Ref<engine::toolkit::Label> clockText;
    engine::Ref<engine::toolkit::Label> leftHandedText;
    engine::Ref<engine::toolkit::Label> limitText;
    engine::Ref<engine::SceneObject> seeYouTomorrow;  // the daily limit's screen
    // Fixed texts and their localization keys, set in the screen's language as they are shown.
    std::vector<std::pair<engine::Ref<engine::toolkit::Label>, std::string>> captions;

    // The grown-ups button: asks the gate, then shows the corner.
    void Open();
    // Shows the corner with the figures of now (no gate: for the gate's own pass and automation).
    void Show();
    // Hides the corner.
    void Close();
    // Each setting button steps its setting to the next value, stores it and shows it.
    void StepSound();
    void StepVoice();
    void StepClock();
    void StepLeftHanded();
    void StepDailyLimit();
    // The "see you tomorrow" screen's grown-ups button: asks the gate, then lets play go on today.
    void DismissLimit();
    // Shows the "see you tomorrow" screen when today's play has reached the limit.
    void CheckDailyLimit();

    // The figures the corner shows now: the runs the device holds and the saved progress.
    static PlayFigures CurrentFigures();
    // True when a daily limit is set, today's minutes have reached it and no grown-up let play go
    // on today.
    static bool LimitReached();
    // Forgets a grown-up's "go on today", for a new run in the same process.
    static void ResetRunState() { dismissedDay_ = -1; }

  protected:
    void onCreate() override;
    void onStart() override;

  private:
    void ShowSettings();
    void ShowCaptions();

    static inline std::int64_t dismissedDay_ = -1;  // the day a grown-up let play go on
};
