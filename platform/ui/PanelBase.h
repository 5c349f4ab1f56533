// The base of every platform panel: panels start hidden, pop in with a springy scale (0 through an
// overshoot to 1 in half a second) and swell and shrink away, each with its own sound, and offer
// the hooks OnStart, OnShow and OnHide to the concrete panels. Show, Hide and any Close of a
// concrete panel are also named operations, for delayed calls by name and the automation session.
// Works with ScaleCurve (the two shared curves) and the panel's sound source.
#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Task.h"
#include "engine/ui/Button.h"
#include "platform/ui/CachedAudioSource.h"
#include "platform/ui/ScaleCurve.h"

#include <memory>

namespace Vorsa::Framework::UI {

class PanelBase : public engine::Component {
  public:
    // Seconds of the show and of the hide animation.
    static constexpr float kAnimationDuration = 0.5f;

    // Scene setting: hides the panel at start-up when true, shows it at once when false.
    bool startsHidden{true};
    // Scene setting: played when the show animation begins (none: silence).
    std::shared_ptr<const engine::audio::AudioClip> showAudioCLip;
    // Scene setting: played when Hide is called (none: silence).
    std::shared_ptr<const engine::audio::AudioClip> hideAudioClip;
    // Scene setting: the button that Return presses while the panel is in front (none: Return
    // does nothing on this panel).
    engine::Ref<engine::ui::Button> mainButton;
    // Scene setting: the close (or cancel) button that Escape presses while the panel is in front
    // and the button is shown and usable (none, or hidden: Escape does nothing on this panel).
    engine::Ref<engine::ui::Button> escapeButton;

    // Starts growing the panel from nothing after delay seconds (a later frame even for 0).
    void Show(float delay);
    // Plays the hide sound and starts shrinking the panel away; its object is deactivated at the end.
    // On a panel that is already hidden it does nothing.
    void Hide();
    // True from the moment the panel begins to grow until Hide is called.
    bool IsShown() const { return shown_; }
    // True when the keyboard habits of the panels (PanelKeyboard) act on this panel while it is
    // in front; a panel that only tells something over another lets the keys reach the one below.
    virtual bool TakesKeys() const { return true; }

    // The shared show curve: 0 → 0, 0.25 → 1.25, 0.5 → 0.875, 0.75 → 1.0625, 1 → 1.
    static const ScaleCurve& ShowCurve() { return showCurve; }
    // The shared hide curve: 0 → 1, 0.25 → 1.25, 0.5 → 1.25, 1 → 0.
    static const ScaleCurve& HideCurve() { return hideCurve; }

  protected:
    PanelBase();

    // ---- requests started by the panel's buttons ----
    // Takes the panel's request lock before its button starts a request: false while the panel's
    // earlier request has not been answered, and the caller then sends nothing. So a second tap,
    // in the same frame or before the alert has locked the panels, sends nothing.
    bool BeginRequest();
    // Gives the lock back once the request's answer has been handled.
    void EndRequest() { requestRunning_ = false; }

    // The panel's sound source: the one on its object, added on first use when there is none.
    engine::audio::AudioSource& cachedAudioSource();

    // Called once at the panel's start-up, before it is hidden or shown.
    // NOLINTNEXTLINE(bugprone-virtual-near-miss) a hook of its own, called once by the panel's StartUp.
    virtual void OnStart() {}
    // Called when the panel begins to grow, after the show delay.
    virtual void OnShow() {}
    // Called when the panel has shrunk to nothing, just before its object is deactivated.
    virtual void OnHide() {}

    // Runs the panel's start-up when it first becomes active.
    void onCreate() override;

  private:
    // Runs OnStart once, then hides or shows the panel (forShow: Show is about to show it).
    void StartUp(bool forShow);
    engine::Task ShowTask(float duration, float delay);
    engine::Task HideTask(float duration);

    static const ScaleCurve showCurve;
    static const ScaleCurve hideCurve;

    CachedAudioSource _cachedAudioSource;
    // The running show or hide animation: a later Show or Hide ends it, so the last call decides
    // whether the panel ends up shown (a show during a hide would otherwise be undone by it).
    engine::TaskHandle animation_;
    bool startedUp_{false};
    bool requestRunning_{false};
    bool shown_{false};
};

}  // namespace Vorsa::Framework::UI
