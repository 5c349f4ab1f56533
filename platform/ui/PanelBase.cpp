// The panel animations, their sounds and the panel start-up.
#include "platform/ui/PanelBase.h"

#include "engine/core/OperationArgument.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"

namespace Vorsa::Framework::UI {

// Scales a panel's object along two shared curves, one task per animation. Show and Hide each stop
// the running task before starting their own, and the tasks call OnShow and OnHide at their
// turning points. StartUp runs once, from onCreate or from the first Show, whichever comes first.
const ScaleCurve PanelBase::showCurve{
    {0.0f, 0.0f}, {0.25f, 1.25f}, {0.5f, 0.875f}, {0.75f, 1.0625f}, {1.0f, 1.0f}};
const ScaleCurve PanelBase::hideCurve{{0.0f, 1.0f}, {0.25f, 1.25f}, {0.5f, 1.25f}, {1.0f, 0.0f}};

namespace {

engine::Vec3 Uniform(float factor) {
    return engine::Vec3{1.0f, 1.0f, 1.0f} * factor;
}

}  // namespace

PanelBase::PanelBase() {
    defineHandler("Show", [this](const std::any& argument) {
        Show(engine::OperationArgument::asFloat(argument).value_or(0.0f));
    });
    defineOperation("Hide", [this] { Hide(); });
}

void PanelBase::Show(float delay) {
    // A panel shown before its start-up ran (placed inactive) keeps the object it is activating.
    StartUp(true);
    // The object is activated at scale 0, so it stays invisible during the delay instead of
    // standing there at full size.
    object().setLocalScale(Uniform(0.0f));
    object().setActive(true);
    stopTask(animation_);
    animation_ = startTask(ShowTask(kAnimationDuration, delay));
}

void PanelBase::Hide() {
    // Cleared before the check below, so IsShown is false after any call, even on an inactive
    // panel.
    shown_ = false;
    // A hidden panel has nothing to shrink: its hide task would not run, and its sound would come
    // from nowhere on the screen.
    if (!object().activeInHierarchy()) {
        return;
    }
    engine::audio::AudioSource& source = cachedAudioSource();
    source.setClip(hideAudioClip);
    source.play();
    stopTask(animation_);
    animation_ = startTask(HideTask(kAnimationDuration));
}

bool PanelBase::BeginRequest() {
    if (requestRunning_) {
        return false;
    }
    requestRunning_ = true;
    return true;
}

engine::audio::AudioSource& PanelBase::cachedAudioSource() {
    return _cachedAudioSource.of(object());
}

void PanelBase::onCreate() {
    StartUp(false);
}

void PanelBase::StartUp(bool forShow) {
    if (startedUp_) {
        return;
    }
    // Set before anything else, because Show calls StartUp again and activating the object can
    // bring onCreate; a second run would hide the panel being shown.
    startedUp_ = true;
    OnStart();
    if (forShow) {
        return;
    }
    if (startsHidden) {
        object().setActive(false);
    } else {
        Show(0.0f);
    }
}

engine::Task PanelBase::ShowTask(float duration, float delay) {
    co_await engine::waitSeconds(delay);
    engine::audio::AudioSource& source = cachedAudioSource();
    source.setClip(showAudioCLip);
    source.play();
    shown_ = true;
    OnShow();
    float t = 0.0f;
    while (t < duration) {
        // With a duration of 0.5, a frame at t = 0.125 evaluates the curve at 0.25 and gives scale
        // 1.25.
        object().setLocalScale(Uniform(showCurve.Evaluate(t / duration)));
        co_await engine::nextFrame();
        t += engine::Time::deltaTime();
    }
    // The loop ends without evaluating the curve at 1, so the exact final scale is set here.
    object().setLocalScale(Uniform(1.0f));
}

engine::Task PanelBase::HideTask(float duration) {
    float t = 0.0f;
    while (t < duration) {
        object().setLocalScale(Uniform(hideCurve.Evaluate(t / duration)));
        co_await engine::nextFrame();
        t += engine::Time::deltaTime();
    }
    object().setLocalScale(Uniform(0.0f));
    OnHide();
    object().setActive(false);
}

}  // namespace Vorsa::Framework::UI
