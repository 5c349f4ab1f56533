// The captions of the panels' pill buttons: in every language, the buttons of one tier (the main
// buttons, the lower link pills) show their captions at one size, and each caption fits its button
// at that size, on one line or wrapped to two, without a word cut or a line past the pill's edge.
#include "engine/render/RectTransform.h"
#include "engine/render/TextLayout.h"
#include "engine/ui/Text.h"
#include "platform/ui/ButtonScale.h"
#include "platform/ui/ParentalGate.h"
#include "platform/ui/layout/PanelLayout.h"
#include "tests/platform/ui/PanelsFixture.h"

#include <gtest/gtest.h>

#include <sstream>
#include <vector>

namespace {

using panels_testing::PanelsTest;
using panels_testing::VorsaLanguage;
using Vorsa::Framework::UI::PanelLayout;

struct Pill {
    std::string name;
    float height;
    engine::ui::Text* caption;
};

// Every pill button built by the panels' layout, inactive ones included; the gate's keypad shows
// digits, not captions, and keeps its own size.
void CollectPills(engine::SceneObject& object, std::vector<Pill>& found) {
    if (object.getComponent<Vorsa::Framework::UI::ParentalGate>()) {
        return;
    }
    if (object.getComponent<Vorsa::Framework::UI::ButtonScale>()) {
        if (engine::SceneObject* text = object.findChild("Text")) {
            if (auto* caption = text->getComponent<engine::ui::Text>()) {
                found.push_back({object.name(), engine::render::RectTransform::of(object).size().y, caption});
            }
        }
    }
    for (engine::SceneObject* child : object.children()) {
        CollectPills(*child, found);
    }
}

class ButtonCaptionTest : public PanelsTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(ButtonCaptionTest, EachTierSharesOneSizeAndEveryCaptionFitsItsPill) {
    ASSERT_TRUE(VorsaLanguage::SwitchLanguage(GetParam()));
    frames(2);
    std::vector<Pill> pills;
    CollectPills(*root, pills);
    ASSERT_FALSE(pills.empty());
    bool sawMain = false;
    bool sawLink = false;
    for (const Pill& pill : pills) {
        SCOPED_TRACE(pill.name + " \"" + pill.caption->text() + "\"");
        const int tierSize = PanelLayout::captionSize(pill.height);
        sawMain = sawMain || tierSize == PanelLayout::kMainCaptionSize;
        sawLink = sawLink || tierSize == PanelLayout::kLinkCaptionSize;
        EXPECT_EQ(pill.caption->style().size, tierSize);
        const engine::render::Vec2 box = engine::render::RectTransform::of(pill.caption->object()).size();
        EXPECT_LE(pill.caption->preferredHeight(box.x), box.y) << "more lines than the pill holds";
        std::istringstream words(pill.caption->text());
        for (std::string word; words >> word;) {
            EXPECT_LE(engine::render::TextLayout::lineWidth(word, pill.caption->style()), box.x)
                << "\"" << word << "\" is wider than the pill";
        }
    }
    EXPECT_TRUE(sawMain);
    EXPECT_TRUE(sawLink);
}

INSTANTIATE_TEST_SUITE_P(Languages, ButtonCaptionTest, ::testing::Values("ES", "EN", "FR", "PT_BR"),
                         [](const auto& param) { return std::string(param.param); });

}  // namespace
