// Layout of the parental gate.
#include "platform/ui/layout/ParentalGateLayout.h"

#include "engine/render/RectTransform.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Image.h"
#include "platform/ui/layout/PanelLayout.h"

namespace Vorsa::Framework::UI {
namespace {

using engine::render::Rect;
namespace ui = engine::ui;

// Builds the parental gate under a canvas and returns its component, with the question and answer
// on the left and the keypad on the right. The constants and KeyArea give each key its place, Key
// makes the button, and Build adds the labels and wires the presses. Digit keys call the gate
// through a reference tested at each press, while erase, OK and close are bound by handler name
// after the gate has its container and labels.
constexpr float kGap = 14.0f;
// The keypad's left edge and top, measured from the card's top-left corner.
constexpr float kPadLeft =
    ParentalGateLayout::kCard.x - 40.0f - 3.0f * ParentalGateLayout::kKey.x - 2.0f * kGap;
constexpr float kPadTop = 100.0f;

// Rows and columns count from 0. Digit 7 sits in row 2, column 0, at x 428 and y 100 + 2 * 110 =
// 320. The last key, row 3, column 2, ends at x 840 and y 526, inside the 880 by 560 card.
Rect KeyArea(int row, int column) {
    const engine::render::Vec2 key = ParentalGateLayout::kKey;
    return {kPadLeft + static_cast<float>(column) * (key.x + kGap),
            kPadTop + static_cast<float>(row) * (key.y + kGap), key.x, key.y};
}

// A keypad button: navy caption on a blue pill (readable at any size), pressing it scales and sounds.
ui::Button& Key(engine::SceneObject& box, const std::string& name, const Rect& area,
                const std::string& caption, const std::string& sprite = "ButtonPillBlue") {
    // The button starts with an empty caption key, and the caption is then written straight into
    // its "Text" child, so digits need no entry in a sheet.
    ui::Button& key = PanelLayout::button(box, name, area, "", "", sprite);
    if (engine::SceneObject* text = key.object().findChild("Text")) {
        auto* label = text->getComponent<ui::Text>();
        label->setText(caption);
        label->setColor(PanelLayout::kInk);
        // A digit, not a caption of a tier: as large as the key allows.
        label->setFontSize(static_cast<int>(area.h * 0.42f));
    }
    return key;
}

}  // namespace

std::string ParentalGateLayout::KeyName(int digit) {
    return "key" + std::to_string(digit);
}

ParentalGate& ParentalGateLayout::Build(engine::SceneObject& canvas) {
    const std::string sheet = PanelLayout::kLoginSheet;
    engine::SceneObject& object = PanelLayout::panelObject(canvas, "ParentalGate", kCard);
    ParentalGate& gate = object.addComponent<ParentalGate>();
    engine::SceneObject& box = PanelLayout::container(object, "panelGate", "GATE_TITLE", sheet);

    const float left = 40.0f;
    // Leaves 32 units before the keypad: 428 - 40 - 32 = 356 wide.
    const float column = kPadLeft - left - 32.0f;
    ui::Text& ask =
        PanelLayout::label(box, "askLabel", {left, 96.0f, column, 96.0f}, "GATE_QUESTION", sheet, 30);
    ask.style().wrap = true;
    ui::Text& question = PanelLayout::label(box, "questionLabel", {left, 196.0f, column, 104.0f}, "", "", 72);
    ui::Controls::image(&box, "answerBox", {left + 40.0f, 320.0f, column - 80.0f, 112.0f}, "InputField")
        .setSliced({28.0f, 28.0f, 28.0f, 28.0f});
    // Shares the answer box's rectangle, so the two must be moved together.
    ui::Text& answer =
        PanelLayout::label(box, "answerLabel", {left + 40.0f, 320.0f, column - 80.0f, 112.0f}, "", "", 64);

    for (int digit = 1; digit <= 9; ++digit) {
        ui::Button& key =
            Key(box, KeyName(digit), KeyArea((digit - 1) / 3, (digit - 1) % 3), std::to_string(digit));
        // The digit is captured by value because the press comes long after the loop has ended.
        key.onClick.subscribe([target = gate.ref<ParentalGate>(), digit] {
            if (ParentalGate* g = target.get()) {
                g->PressDigit(digit);
            }
        });
    }
    ui::Button& zero = Key(box, KeyName(0), KeyArea(3, 1), "0");
    zero.onClick.subscribe([target = gate.ref<ParentalGate>()] {
        if (ParentalGate* g = target.get()) {
            g->PressDigit(0);
        }
    });
    ui::Button& erase = Key(box, "keyErase", KeyArea(3, 0), "", "ButtonPillOrange");
    ui::Controls::image(&erase.object(), "icon", {kKey.x / 2.0f - 28.0f, kKey.y / 2.0f - 32.0f, 56.0f, 56.0f},
                        "ArrowBack")
        .setRaycastTarget(false);
    ui::Button& ok = Key(box, "keyOk", KeyArea(3, 2), "OK", "ButtonPillGreen");
    ui::Button& close = PanelLayout::closeButton(box, "closeButton", kCard);

    gate.panelGate = box.ref();
    gate.questionText = question.ref<ui::Text>();
    gate.answerText = answer.ref<ui::Text>();
    PanelLayout::bindClick(erase, gate, "Erase");
    PanelLayout::bindClick(ok, gate, "Submit");
    PanelLayout::bindClick(close, gate, "Close");
    PanelLayout::finish(gate, &ok, &close);
    return gate;
}

}  // namespace Vorsa::Framework::UI
