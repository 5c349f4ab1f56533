// Layout of the corner in logical pixels of the 1280x720 screen; the corner's texts come from the
// localization table when it opens, the fixed captions when it is built.
#include "app/scenes/ParentsCornerScene.h"

#include "app/scenes/SceneParts.h"
#include "engine/core/Engine.h"
#include "game/MinutesChart.h"
#include "game/ParentsCorner.h"
#include "game/ProgressChart.h"

namespace {

// Calls an operation of the corner from a button, for as long as the corner exists.
void OnClick(engine::toolkit::Button& button, ParentsCorner& corner, void (ParentsCorner::*operation)()) {
    // The button and the corner live on separate objects, so either may be destroyed first. The
    // handler therefore captures a reference to look up at each click, not the corner's address.
    button.onClick.subscribe([self = corner.ref<ParentsCorner>(), operation] {
        if (ParentsCorner* live = self.get()) {
            (live->*operation)();
        }
    });
}

// A small shield with a caption for grown-ups, on a touch area much larger than the picture.
// A label whose text the corner sets from a localization key when it is shown.
engine::toolkit::Label& Caption(ParentsCorner& corner, const std::string& name, engine::SceneObject* parent,
                                const std::string& key, engine::Vec3 position, engine::render::Vec2 size,
                                int fontSize) {
    // The label starts empty, and its entry in captions is what ties it to a key. Labels whose
    // text is composed by the corner, such as the summary and the settings, are made with
    // SceneParts::Label and stay out of that list.
    engine::toolkit::Label& label = SceneParts::Label(name, parent, "", position, size, fontSize);
    corner.captions.emplace_back(label.ref<engine::toolkit::Label>(), key);
    return label;
}

// Builds the button without an operation, because its two uses differ: on the level select it
// opens the corner, and on the page for tomorrow it dismisses the limit.
engine::toolkit::Button& GrownUpsButton(ParentsCorner& corner, engine::SceneObject* parent,
                                        engine::Vec3 position) {
    engine::toolkit::Button& area =
        SceneParts::Button("GrownUps", parent, "Fader", position, {130.0f, 120.0f});
    const engine::render::Color clear = SceneParts::kWhite.withAlpha(0.0f);
    // The sprite and all four state colours are made transparent. If one were left out, the touch
    // area would appear as a rectangle in that state.
    area.object().getComponent<engine::toolkit::Sprite>()->setColor(clear);
    area.setNormalColor(clear);
    area.setHoverColor(clear);
    area.setPressedColor(clear);
    area.setDisabledColor(clear);
    SceneParts::Decoration("icon", &area.object(), "ShieldBadge", {0.0f, -14.0f, 0.0f}, {52.0f, 52.0f});
    // The icon ends at y = 12 and the caption starts at 18, and both stay within the area's 60
    // pixels above and below its centre.
    Caption(corner, "caption", &area.object(), "CornerGrownUps", {0.0f, 32.0f, 0.0f}, {130.0f, 28.0f}, 20);
    return area;
}

// Builds one row of the settings and wires it to the step operation. It returns the label, not the
// button, because the corner needs the label to show the current value; the text stays empty until
// then.
engine::toolkit::Label& SettingButton(const std::string& name, engine::SceneObject& settings, float y,
                                      ParentsCorner& corner, void (ParentsCorner::*operation)()) {
    engine::toolkit::Button& button =
        SceneParts::Button(name, &settings, "ButtonPillBlue", {0.0f, y, 0.0f}, {540.0f, 44.0f});
    OnClick(button, corner, operation);
    engine::toolkit::Label& text = SceneParts::Label("text", &button.object(), "", {}, {520.0f, 40.0f}, 24);
    text.setColor(SceneParts::kWhite);
    return text;
}

// Builds the corner's page and stores in the corner the parts it updates. Positions are relative
// to the root at the screen's centre, so negative x is left and negative y is up. The dimmer comes
// first and covers the whole screen behind the panel.
void BuildCorner(ParentsCorner& corner) {
    engine::SceneObject& root = SceneParts::Object("ParentsCorner", nullptr, {640.0f, 360.0f, 0.0f});
    SceneParts::Dimmer("dimmer", &root, {}, {1280.0f, 720.0f});
    auto& panel = SceneParts::Sprite("panel", &root, "Panel", {}, {1230.0f, 700.0f});
    panel.setSliced({64.0f, 60.0f, 64.0f, 72.0f});
    Caption(corner, "title", &root, "CornerTitle", {0.0f, -305.0f, 0.0f}, {800.0f, 50.0f}, 38);
    OnClick(SceneParts::Button("Close", &root, "ButtonExit", {-555.0f, -290.0f, 0.0f}, {76.0f, 76.0f}),
            corner, &ParentsCorner::Close);
    auto& summary = SceneParts::Label("Summary", &root, "", {0.0f, -250.0f, 0.0f}, {1120.0f, 40.0f}, 28);
    corner.summary = summary.ref<engine::toolkit::Label>();

    Caption(corner, "rateCaption", &root, "CornerRateCaption", {-185.0f, -205.0f, 0.0f}, {300.0f, 30.0f}, 20);
    engine::SceneObject& progress = SceneParts::Object("ProgressChart", &root, {-580.0f, -190.0f, 0.0f});
    corner.progressChart = progress.addComponent<ProgressChart>().ref<ProgressChart>();

    Caption(corner, "minutesCaption", &root, "CornerMinutesCaption", {320.0f, -205.0f, 0.0f}, {560.0f, 30.0f},
            20);
    // The chart's origin at x = 40 lines up with the left edge of its caption, which is centred at
    // 320 and 560 wide.
    engine::SceneObject& minutes = SceneParts::Object("MinutesChart", &root, {40.0f, -165.0f, 0.0f});
    corner.minutesChart = minutes.addComponent<MinutesChart>().ref<MinutesChart>();

    Caption(corner, "settingsCaption", &root, "CornerSettings", {320.0f, 50.0f, 0.0f}, {560.0f, 30.0f}, 24);
    // The rows below are placed relative to this object. They are 44 high and 50 apart, leaving
    // gaps of 6; the last one ends at 295 + 22 = 317, within the panel's lower edge at 350.
    engine::SceneObject& settings = SceneParts::Object("Settings", &root, {320.0f, 0.0f, 0.0f});
    corner.soundText = SettingButton("Sound", settings, 95.0f, corner, &ParentsCorner::StepSound)
                           .ref<engine::toolkit::Label>();
    corner.voiceText = SettingButton("Voice", settings, 145.0f, corner, &ParentsCorner::StepVoice)
                           .ref<engine::toolkit::Label>();
    corner.clockText = SettingButton("Clock", settings, 195.0f, corner, &ParentsCorner::StepClock)
                           .ref<engine::toolkit::Label>();
    corner.leftHandedText =
        SettingButton("LeftHanded", settings, 245.0f, corner, &ParentsCorner::StepLeftHanded)
            .ref<engine::toolkit::Label>();
    corner.limitText = SettingButton("DailyLimit", settings, 295.0f, corner, &ParentsCorner::StepDailyLimit)
                           .ref<engine::toolkit::Label>();
    // The field named panel receives the root, not the "panel" sprite, so switching it covers the
    // dimmer, the charts and the settings together.
    corner.panel = root.ref();
}

// Builds the page shown for the daily limit. It is made after the corner's page and so lies over
// it, with its own dimmer across the whole screen.
void BuildSeeYouTomorrow(ParentsCorner& corner) {
    engine::SceneObject& root = SceneParts::Object("SeeYouTomorrow", nullptr, {640.0f, 360.0f, 0.0f});
    auto& cover = SceneParts::Dimmer("dimmer", &root, {}, {1280.0f, 720.0f});
    cover.setColor(SceneParts::kInk.withAlpha(0.85f));
    auto& panel = SceneParts::Sprite("panel", &root, "Panel", {0.0f, -20.0f, 0.0f}, {700.0f, 420.0f});
    panel.setSliced({64.0f, 60.0f, 64.0f, 72.0f});
    SceneParts::Decoration("star", &root, "StarGold", {0.0f, -130.0f, 0.0f}, {130.0f, 130.0f});
    Caption(corner, "title", &root, "SeeYouTomorrow", {0.0f, 0.0f, 0.0f}, {640.0f, 80.0f}, 60);
    auto& line =
        Caption(corner, "line", &root, "SeeYouTomorrowLine", {0.0f, 90.0f, 0.0f}, {600.0f, 90.0f}, 28);
    line.style().wrap = true;
    // At 640 + 560 = 1200 and 360 + 290 = 650, this button takes the same place on the screen as
    // the level select's own button for grown-ups.
    engine::toolkit::Button& grownUps = GrownUpsButton(corner, &root, {560.0f, 290.0f, 0.0f});
    // The button lies to the right of the panel, over the dark dimmer, so its caption is made
    // white to stay readable. The search finds the caption because it is the only label under the
    // button.
    grownUps.object().getComponentInChildren<engine::toolkit::Label>()->setColor(SceneParts::kWhite);
    OnClick(grownUps, corner, &ParentsCorner::DismissLimit);
    corner.seeYouTomorrow = root.ref();
}

}  // namespace

// Puts the corner on an object of its own, outside both pages, so that hiding a page does not
// deactivate the component that controls it. The corner must exist before anything else here,
// since every builder registers labels or handlers with it.
ParentsCorner& ParentsCornerScene::Build() {
    engine::SceneObject& control = *engine::Engine::current().createObject("ParentsCornerControl");
    ParentsCorner& corner = control.addComponent<ParentsCorner>();
    // This button has no parent, so it does not depend on either page being active. It is built
    // first and therefore lies beneath both pages when they are shown.
    OnClick(GrownUpsButton(corner, nullptr, {1200.0f, 650.0f, 0.0f}), corner, &ParentsCorner::Open);
    BuildCorner(corner);
    BuildSeeYouTomorrow(corner);
    return corner;
}
