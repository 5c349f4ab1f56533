// The review scene: the engine UI controls on the left card (fields, drop-down, toggles, buttons,
// a canvas group, a scroll view holding the event log, a decoded picture), the toolkit widgets on
// the right card (number tiles with state colours, stars and glows, a filled progress bar, a
// localized label, a material swap, a rotated sprite) and a fader at depth 500 that fades the
// scene in. Every event is written to the log and most make their sound.
#include "app/WidgetsScene.h"

#include "engine/audio/Audio.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/render/LogicalScreen.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PictureLibrary.h"
#include "engine/render/RectTransform.h"
#include "engine/storage/Storage.h"
#include "engine/toolkit/Button.h"
#include "engine/toolkit/FilledSprite.h"
#include "engine/toolkit/InputCamera.h"
#include "engine/toolkit/Label.h"
#include "engine/toolkit/Localization.h"
#include "engine/toolkit/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputDispatcher.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/ScrollBar.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UrlOpener.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

namespace app {
namespace {

using engine::Ref;
using engine::SceneObject;
using engine::render::Color;
using engine::render::Rect;
using engine::render::Vec2;
namespace ui = engine::ui;
namespace toolkit = engine::toolkit;

// Builds one scene in code: a background, a card of engine UI controls, a card of toolkit widgets
// and a black fader over both. The left card is built first because it creates the event log,
// which is then handed to the right card, and both cards' handlers write to it. Handlers outlive
// the functions that subscribe them, so they capture Ref handles, tested before use, and shared
// pointers for counters, not references to locals. The toolkit's input camera exists before either
// card, since a toggle on the left card switches it.
const Color kTileOff = Color::fromBytes(0xFF, 0xA5, 0x1F);
const Color kTileOn = Color::fromBytes(0x3E, 0x9B, 0xFF);
constexpr int kLogLines = 40;

void playSound(const char* clip, float volume) {
    engine::audio::Audio::playOneShot(engine::audio::AudioClip::named(clip), volume);
}

// A toolkit widget's object: a rectangle of a size centred at a screen position.
SceneObject& widget(SceneObject* parent, const std::string& name, Vec2 centre, Vec2 size) {
    SceneObject* object = engine::Engine::current().createObject(name, parent);
    // The position is on the screen even when there is a parent: a tile's digit is given the same
    // centre as the tile it hangs under, not an offset from it.
    object->setPosition({centre.x, centre.y, 0.0f});
    engine::render::RectTransform::of(*object).setSize(size);
    return *object;
}

toolkit::Label& label(SceneObject* parent, const std::string& name, Vec2 centre, Vec2 size, std::string text,
                      int fontSize) {
    auto& shown = widget(parent, name, centre, size).addComponent<toolkit::Label>(std::move(text));
    shown.setFontSize(fontSize);
    // A label takes no pointer hits, so a click on a tile's digit or on the language caption is
    // left to the button's sprite beneath it.
    shown.setRaycastTarget(false);
    return shown;
}

toolkit::Sprite& sprite(SceneObject* parent, const std::string& name, Vec2 centre, Vec2 size,
                        std::string picture) {
    // The sprite keeps its default raycast setting; callers that place mere decoration over or
    // under a control turn it off themselves.
    return widget(parent, name, centre, size).addComponent<toolkit::Sprite>(std::move(picture));
}

// Fades a full-screen fader out when the scene starts, then hides it.
class FadeIn : public engine::Component {
  public:
    explicit FadeIn(float seconds) : seconds_(seconds) {}

  protected:
    // The task gets a Ref and a copy of the duration instead of using this, because it runs across
    // frames and the component may be destroyed in between.
    void onStart() override { startTask(run(ref<FadeIn>(), seconds_)); }

  private:
    static engine::Task run(Ref<FadeIn> self, float seconds) {
        float timer = 0.0f;
        // The wait comes before the count, so the first step already uses a new frame's delta. A
        // duration of zero or less skips the loop, and with it the division by seconds, and hides
        // the object at once.
        while (timer < seconds) {
            co_await engine::nextFrame();
            timer += engine::Time::deltaTime();
            // Looked up again after each wait. If the component is gone, the loop just counts to
            // its end and changes nothing.
            if (FadeIn* fade = self.get()) {
                if (auto* fader = fade->object().getComponent<toolkit::Sprite>()) {
                    // The cap keeps alpha from going below zero when the last frame overshoots:
                    // with 0.6 seconds, a timer of 0.3 gives 0.5, and 0.62 gives 0.
                    fader->setAlpha(1.0f - std::min(timer / seconds, 1.0f));
                }
            }
        }
        if (FadeIn* fade = self.get()) {
            // An alpha of 0 alone would leave a full-screen sprite lying above the scene.
            fade->object().setActive(false);
        }
    }

    float seconds_;
};

// The event log: a scroll view whose content gets one line per event.
class EventLog {
  public:
    // Only a handle is stored, so the copies held by the event handlers all write to the same view
    // and do not keep it alive.
    explicit EventLog(ui::ScrollView& view) : view_(view.ref<ui::ScrollView>()) {}

    // Must stay const: the handlers hold their copy of the log in lambdas that are not mutable. A
    // line is dropped silently when the view or its content is gone.
    void write(const std::string& line) const {
        ui::ScrollView* view = view_.get();
        engine::render::RectTransform* content = view ? view->content() : nullptr;
        if (!content) {
            return;
        }
        SceneObject* entry = engine::Engine::current().createObject("Line", &content->object());
        auto& text = entry->addComponent<ui::Text>(line);
        text.setFontSize(20);
        text.setRaycastTarget(false);
        // Trims after adding, so the 41st line removes the first child and 40 remain. The loop
        // relies on destroy taking the child out of children() at once; with a delayed removal the
        // count would not fall.
        while (static_cast<int>(content->object().children().size()) > kLogLines) {
            engine::Engine::current().destroy(content->object().children().front());
        }
        // The refresh comes before the scroll position is set, so that the position applies to the
        // content including the new line.
        view->refresh();
        view->setVerticalNormalizedPosition(0.0f);
    }

  private:
    Ref<ui::ScrollView> view_;
};

// Builds the engine UI card; returns its event log, which the toolkit side writes to as well.
EventLog buildEngineUi(const Ref<toolkit::InputCamera>& camera) {
    SceneObject* dispatcher = engine::Engine::current().createObject("UI Input Dispatcher");
    dispatcher->addComponent<ui::InputDispatcher>();

    // Rectangles here are left, top, width and height, and those of children count from their
    // parent's corner. The card spans 24 to 628 across; the toolkit card, placed by its centre
    // 954, spans 652 to 1256 at the same height.
    ui::Image& card = ui::Controls::panel(nullptr, "Engine UI", {24.0f, 72.0f, 604.0f, 628.0f});
    SceneObject* panel = &card.object();
    ui::Controls::text(panel, "Title", {36.0f, 26.0f, 460.0f, 44.0f}, "Engine UI controls", 32);
    // Made before the controls because their handlers capture copies of the log.
    EventLog log(ui::Controls::scrollView(panel, "Event Log", {36.0f, 520.0f, 532.0f, 86.0f}));

    auto& picture = ui::Controls::place(panel, "Decoded Picture", {500.0f, 12.0f, 72.0f, 72.0f})
                        .addComponent<ui::RawImage>();
    auto texture = std::make_shared<engine::render::Texture>();
    const auto trophy =
        engine::Storage::readAllText(engine::Engine::current().resources().pathOf("pictures/Trophy.png"));
    // The picture is decoded only if the file could be read. Either failure leaves a plain
    // coloured square in its place, and the rest of the scene is built as usual.
    if (trophy && texture->loadImage(*trophy)) {
        picture.setTexture(texture);
    } else {
        picture.setColor(Color::fromBytes(0xD4, 0x00, 0x96));
    }

    // The fields and both buttons are children of this object, so that its one canvas group can
    // lock them together.
    SceneObject& form = ui::Controls::place(panel, "Form", {0.0f, 80.0f, 604.0f, 380.0f});
    auto& group = form.addComponent<ui::CanvasGroup>();
    auto& user = ui::Controls::inputField(&form, "User Name", {36.0f, 0.0f, 532.0f, 64.0f}, "User name");
    auto& password =
        ui::Controls::inputField(&form, "Password", {36.0f, 76.0f, 532.0f, 64.0f}, "Password", true);
    auto& gender = ui::Controls::dropdown(&form, "Gender", {36.0f, 152.0f, 532.0f, 64.0f}, {"Boy", "Girl"},
                                          "Boy or girl?");
    auto& accept =
        ui::Controls::toggle(&form, "Accept", {36.0f, 232.0f, 532.0f, 48.0f}, "I accept the privacy notice");
    auto& login =
        ui::Controls::button(&form, "Log In", {36.0f, 296.0f, 256.0f, 76.0f}, "Log in", "ButtonPillGreen");
    auto& web = ui::Controls::button(&form, "Web Page", {312.0f, 296.0f, 256.0f, 76.0f}, "Web page",
                                     "ButtonPillOrange");

    // Captured by handle and by value, because each of the four change handlers keeps its own copy
    // of this lambda after the function has returned.
    const auto validate = [user = user.ref<ui::InputField>(), password = password.ref<ui::InputField>(),
                           gender = gender.ref<ui::Dropdown>(), accept = accept.ref<ui::Toggle>(),
                           login = login.ref<ui::Button>()] {
        ui::Button* button = login.get();
        const ui::InputField* name = user.get();
        const ui::InputField* secret = password.get();
        const ui::Dropdown* choice = gender.get();
        const ui::Toggle* accepted = accept.get();
        if (button && name && secret && choice && accepted) {
            // All four conditions must hold together. A choice of 0 is the first option and
            // counts; a negative value means nothing has been chosen yet.
            button->setInteractable(!name->text().empty() && !secret->text().empty() &&
                                    choice->value() >= 0 && accepted->isOn());
        }
    };
    // The handlers run only on a change, so without this call the button would not reflect the
    // empty form until the first edit.
    validate();
    user.onValueChanged.subscribe([validate](const std::string&) {
        playSound("KeyClick", 0.6f);
        validate();
    });
    password.onValueChanged.subscribe([validate](const std::string&) {
        playSound("KeyClick", 0.6f);
        validate();
    });
    gender.onValueChanged.subscribe([validate, log](int index) {
        log.write("Drop-down: option " + std::to_string(index));
        validate();
    });
    accept.onValueChanged.subscribe([validate, log](bool on) {
        playSound("KeyClick", 0.6f);
        log.write(std::string("Privacy notice: ") +
                  (on ? "<color=#2e9e44>accepted</color>" : "not accepted"));
        validate();
    });
    login.onClick.subscribe([log, user = user.ref<ui::InputField>()] {
        playSound("ButtonPress", 0.6f);
        const ui::InputField* name = user.get();
        // The name is read at the time of the click, not when the handler was subscribed.
        log.write("Logged in as <color=#d40096>" + (name ? name->text() : std::string()) + "</color>");
    });
    web.onClick.subscribe([log] {
        playSound("ButtonPress", 0.6f);
        const bool opened = ui::UrlOpener::open("https://example.org/");
        log.write(opened ? "Opened https://example.org/" : "The web page could not be opened");
    });

    // Placed on the panel below the form, not inside it: as a child of the form it would be locked
    // by its own canvas group and could not unlock it again.
    auto& lock = ui::Controls::toggle(panel, "Lock Form", {36.0f, 470.0f, 250.0f, 40.0f}, "Lock the form");
    lock.onValueChanged.subscribe([log, group = group.ref<ui::CanvasGroup>()](bool on) {
        if (ui::CanvasGroup* locked = group.get()) {
            locked->setInteractable(!on);
        }
        log.write(on ? "Form locked by its canvas group" : "Form unlocked");
    });
    auto& clicks =
        ui::Controls::toggle(panel, "Toolkit Clicks", {300.0f, 470.0f, 270.0f, 40.0f}, "Toolkit clicks");
    // The box starts ticked to match the input camera, which nothing here has switched off. Only
    // the user's later changes reach the handler.
    clicks.setIsOnWithoutNotify(true);
    clicks.onValueChanged.subscribe([log, camera](bool on) {
        if (toolkit::InputCamera* input = camera.get()) {
            // Affects the toolkit card. This toggle is an engine UI control, so it can still be
            // used to switch the camera back on.
            input->setEnabled(on);
        }
        log.write(on ? "Toolkit input camera on" : "Toolkit input camera off: its clicks are blocked");
    });
    return log;
}

void buildToolkit(SceneObject* root, const EventLog& log) {
    auto& card = sprite(root, "Card", {954.0f, 386.0f}, {604.0f, 628.0f}, "Panel");
    card.setSliced({64.0f, 60.0f, 64.0f, 72.0f});
    label(root, "Title", {954.0f, 122.0f}, {540.0f, 44.0f}, "Widget toolkit", 32);

    // Number tiles: a click turns a tile on or off; its state colours follow at once.
    auto& total = label(root, "Total", {954.0f, 290.0f}, {400.0f, 44.0f}, "Total 0", 36);
    // One total shared by the four tile handlers, kept alive by them. It equals the sum of the
    // digits whose tiles are on, so it stays between 0 and 24.
    auto sum = std::make_shared<int>(0);
    const std::array<int, 4> digits{3, 5, 7, 9};
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // The centres are 774, 894, 1014 and 1134, the same columns as the stars further down.
        const Vec2 at{774.0f + 120.0f * static_cast<float>(i), 200.0f};
        auto& shadow = sprite(root, "Tile Shadow " + std::to_string(i), {at.x, at.y + 7.0f}, {133.0f, 133.0f},
                              "TileShadow");
        shadow.setRaycastTarget(false);
        auto& tile = sprite(root, "Tile " + std::to_string(i), at, {106.0f, 106.0f}, "NumberTile");
        auto& button = tile.object().addComponent<toolkit::Button>();
        button.setNormalColor(kTileOff);
        button.setHoverColor(Color::lerp(kTileOff, Color::white(), 0.25f));
        button.setPressedColor(Color::lerp(kTileOff, Color::black(), 0.2f));
        // Gives the sprite its off colour from the start instead of waiting for the button to
        // apply a state.
        tile.setColor(kTileOff);
        label(&tile.object(), "Digit", at, {106.0f, 106.0f}, std::to_string(digits[i]), 64);
        // Each tile has its own flag. It sits behind a shared pointer because the handler's
        // captures are constant, while the value they point to can change.
        auto on = std::make_shared<bool>(false);
        // The flag is flipped first and the digit is then added or taken away: clicking 3 and 9
        // gives 12, and clicking 3 again gives 9.
        button.onClick.subscribe([log, on, sum, digit = digits[i], button = button.ref<toolkit::Button>(),
                                  total = total.ref<toolkit::Label>()] {
            *on = !*on;
            *sum += *on ? digit : -digit;
            // All three state colours come from the new base, since a stale hover or pressed
            // colour would show the tile's former state. They are applied straight away, as the
            // pointer is still on the tile.
            if (toolkit::Button* tileButton = button.get()) {
                const Color base = *on ? kTileOn : kTileOff;
                tileButton->setNormalColor(base);
                tileButton->setHoverColor(Color::lerp(base, Color::white(), 0.25f));
                tileButton->setPressedColor(Color::lerp(base, Color::black(), 0.2f));
                tileButton->applyStateColorNow();
            }
            if (toolkit::Label* shown = total.get()) {
                shown->setText("Total " + std::to_string(*sum));
            }
            playSound("ButtonPress", 0.6f);
            log.write("Tile " + std::to_string(digit) + (*on ? " on" : " off") + ", total " +
                      std::to_string(*sum));
        });
    }

    // Stars: the empty slot, bronze, silver and gold, the gold one in its glow.
    const std::array<const char*, 4> stars{"StarSlot", "StarBronze", "StarSilver", "StarGold"};
    // Centred on the gold star: the fourth column is 774 + 3 * 120 = 1134. It is created before
    // the stars and takes no pointer hits.
    auto& glow = sprite(root, "Gold Glow", {1134.0f, 370.0f}, {180.0f, 180.0f}, "StarGoldGlow");
    glow.setAlpha(0.8f);
    glow.setRaycastTarget(false);
    for (std::size_t i = 0; i < stars.size(); ++i) {
        sprite(root, stars[i], {774.0f + 120.0f * static_cast<float>(i), 370.0f}, {96.0f, 96.0f}, stars[i]);
    }

    // A lying progress bar, filled by the round button beside it; the marker rides its edge.
    const Vec2 barCentre{930.0f, 470.0f};
    sprite(root, "Bar Frame", barCentre, {427.0f, 59.0f}, "ProgressBarFrameHorizontal");
    auto& fill = widget(root, "Bar Fill", {barCentre.x - 200.0f, barCentre.y}, {400.0f, 32.0f})
                     .addComponent<toolkit::FilledSprite>("ProgressBarFillHorizontal");
    // The object sits at the bar's left end, 930 - 200 = 730, so the pivot must be on the left
    // edge for the fill to cover 730 to 1130. A centred pivot would shift it 200 to the left.
    engine::render::RectTransform::of(fill.object()).setPivot({0.0f, 0.5f});
    fill.setFillAmount(0.4f);
    // The offset of 160 is the starting fill of 0.4 times the width of 400. Change it together
    // with the fill amount above.
    auto& marker =
        sprite(root, "Bar Marker", {barCentre.x - 200.0f + 160.0f, barCentre.y}, {60.0f, 60.0f}, "BarMarker");
    marker.setRaycastTarget(false);
    auto& more = sprite(root, "Fill Button", {1196.0f, barCentre.y}, {72.0f, 72.0f}, "ButtonContinue");
    auto& moreButton = more.object().addComponent<toolkit::Button>();
    moreButton.onClick.subscribe(
        [log, fill = fill.ref<toolkit::FilledSprite>(), marker = marker.object().ref()] {
            toolkit::FilledSprite* bar = fill.get();
            if (!bar) {
                return;
            }
            // Steps from 0.4 through 0.6, 0.8 and 1 back to 0. The test uses 0.99 because repeated
            // float additions of 0.2 may end just short of 1.
            const float amount = bar->fillAmount() >= 0.99f ? 0.0f : bar->fillAmount() + 0.2f;
            bar->setFillAmount(amount);
            if (SceneObject* riding = marker.get()) {
                const engine::Vec3 at = riding->position();
                // Uses the amount the bar now holds, so the marker stays on the fill's edge: 0.6
                // puts it at 970. The 730 and 400 repeat the bar's left end and width and must
                // change with them.
                riding->setPosition({730.0f + 400.0f * bar->fillAmount(), at.y, 0.0f});
            }
            playSound(bar->fillAmount() >= 0.99f ? "Star" : "ButtonPress", 0.7f);
            // Rounding hides the float error of the steps, so a fill slightly under 0.6 is still
            // logged as 60%.
            log.write("Bar filled to " + std::to_string(std::lround(bar->fillAmount() * 100.0f)) + "%");
        });

    // A localized label and a logo whose material is swapped with the language.
    auto& greeting = label(root, "Greeting", {954.0f, 548.0f}, {540.0f, 44.0f},
                           toolkit::Localization::get("WidgetsGreeting"), 30);
    auto& logoObject = widget(root, "Logo", {800.0f, 628.0f}, {246.0f, 82.0f});
    // Both materials are made once here and held by the click handler, which only swaps between
    // them.
    auto spanishLogo = engine::render::Material::make("GameLogo");
    auto englishLogo = engine::render::Material::make("GameLogoEnglish");
    auto& logo = logoObject.addComponent<engine::render::MeshRenderer>(spanishLogo);
    auto& language = sprite(root, "Language", {1080.0f, 628.0f}, {200.0f, 70.0f}, "ButtonPillBlue");
    language.setSliced({56.0f, 40.0f, 56.0f, 48.0f});
    // The caption names the language a click switches to, so it reads "English" while the scene is
    // in Spanish.
    auto& languageLabel =
        label(&language.object(), "Label", {1080.0f, 624.0f}, {180.0f, 60.0f}, "English", 28);
    languageLabel.setColor(Color::white());
    auto& languageButton = language.object().addComponent<toolkit::Button>();
    languageButton.setTweenTarget(&language);
    languageButton.onClick.subscribe(
        [log, greeting = greeting.ref<toolkit::Label>(), caption = languageLabel.ref<toolkit::Label>(),
         logo = logo.ref<engine::render::MeshRenderer>(), spanishLogo, englishLogo] {
            // Decided before the language changes, then reused for the caption and the logo, so
            // the three cannot disagree. A language other than Spanish leads back to Spanish.
            const bool toEnglish = toolkit::Localization::language() == "Spanish";
            toolkit::Localization::setLanguage(toEnglish ? "English" : "Spanish");
            if (toolkit::Label* text = greeting.get()) {
                // The label holds plain text and is not bound to its key, so it must be fetched
                // again, and only after setLanguage.
                text->setText(toolkit::Localization::get("WidgetsGreeting"));
            }
            if (toolkit::Label* text = caption.get()) {
                text->setText(toEnglish ? "Español" : "English");
            }
            if (engine::render::MeshRenderer* renderer = logo.get()) {
                renderer->setMaterial(toEnglish ? englishLogo : spanishLogo);
            }
            playSound("ButtonPress", 0.6f);
            log.write(std::string("Language: ") + toolkit::Localization::language());
        });

    // Turned and scaled: a padlock at an angle.
    auto& padlock = sprite(root, "Padlock", {1204.0f, 548.0f}, {64.0f, 64.0f}, "Lock");
    padlock.object().setLocalRotation(-14.0f);
    padlock.object().setLocalScale({0.9f, 0.9f, 1.0f});
}

}  // namespace

void registerWidgetsScene(engine::Engine& engine) {
    engine.registerScene(kWidgetsScene, [](engine::Engine& world) {
        // Must come first: the greeting is fetched while the toolkit card is built, and the logo
        // and the language caption start in their Spanish state. It also resets a language left
        // over from elsewhere.
        toolkit::Localization::setLanguage("Spanish");
        auto& background = sprite(nullptr, "Background", {640.0f, 360.0f},
                                  {static_cast<float>(engine::render::kLogicalWidth),
                                   static_cast<float>(engine::render::kLogicalHeight)},
                                  "BackgroundPlay");
        // The background fills the screen, so it must not take the clicks meant for the controls.
        background.setRaycastTarget(false);
        label(nullptr, "Heading", {640.0f, 38.0f}, {1000.0f, 56.0f}, "Every control, for review", 40);

        SceneObject* toolkitRoot = world.createObject("Toolkit");
        auto& camera = toolkitRoot->addComponent<toolkit::InputCamera>();

        // The order is fixed by the arguments: the left card needs the camera, and the right card
        // needs the log that the left one returns.
        const EventLog log = buildEngineUi(camera.ref<toolkit::InputCamera>());
        buildToolkit(toolkitRoot, log);
        log.write("Welcome: <color=#3e9bff>every event is written here</color>");

        SceneObject* fader = &widget(nullptr, "Fader", {640.0f, 360.0f},
                                     {static_cast<float>(engine::render::kLogicalWidth),
                                      static_cast<float>(engine::render::kLogicalHeight)});
        auto& shade = fader->addComponent<toolkit::Sprite>("Fader");
        shade.setColor(Color::black());
        // Set above the cards' widgets, which keep their default depth, so that the fade covers
        // them.
        shade.setDepth(500);
        // The colour is black at full strength at first; the component lowers only its alpha, over
        // 0.6 seconds, and then switches the object off.
        fader->addComponent<FadeIn>(0.6f);
    });
}

}  // namespace app
