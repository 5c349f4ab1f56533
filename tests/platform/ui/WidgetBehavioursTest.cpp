// The controls' feel: a button grows while pressed and shrinks back from wherever it got to, and
// sounds when pressed, but neither for a control that cannot be used; a field clicks on every change.
#include "engine/ui/Controls.h"
#include "platform/ui/ButtonScale.h"
#include "platform/ui/ButtonSound.h"
#include "platform/ui/InputFieldOnValueChangeSound.h"
#include "tests/platform/ui/PanelsFixture.h"

namespace {

using panels_testing::PanelsTest;
using Vorsa::Framework::UI::ButtonScale;
using Vorsa::Framework::UI::ButtonSound;

class WidgetBehavioursTest : public PanelsTest {
  protected:
    WidgetBehavioursTest() {
        button = &engine::ui::Controls::button(nullptr, "Button", {500.0f, 300.0f, 280.0f, 96.0f}, "OK");
        engine::render::RectTransform::of(button->object()).setPivot({0.5f, 0.5f});
        button->object().addComponent<ButtonScale>();
        auto& sound = button->object().addComponent<ButtonSound>();
        sound.audioClip = engine::audio::AudioClip::named("ButtonPress");
        sound.volume = 0.6f;
        frames(1);
        newSounds();
    }
    engine::render::Vec2 centre() {
        return button->object().getComponent<engine::render::RectTransform>()->screenRect().center();
    }
    float scale() { return button->object().localScale().x; }

    engine::ui::Button* button{nullptr};
};

TEST_F(WidgetBehavioursTest, APressGrowsTheButtonInAnEighthOfASecondAndSoundsIt) {
    presentation.input().press(centre());
    frames(1, 0.0625f);  // the press arrives and the growth starts from 1
    frames(1, 0.0625f);
    EXPECT_FLOAT_EQ(scale(), 1.0625f);
    frames(1, 0.0625f);
    EXPECT_EQ(scale(), 1.125f);
    const auto played = newSounds();
    ASSERT_EQ(played.size(), 1u);
    EXPECT_EQ(played[0].clip, "ButtonPress");
    EXPECT_FLOAT_EQ(played[0].volume, 0.6f);
}

TEST_F(WidgetBehavioursTest, AQuickReleaseShrinksBackFromWhereTheGrowthGot) {
    presentation.input().press(centre());
    frames(2, 0.05f);
    presentation.input().release(centre());
    frames(1, 0.05f);  // the release arrives and the shrink starts from here
    const float from = scale();
    EXPECT_GT(from, 1.0f);
    EXPECT_LT(from, 1.125f);
    frames(1, 0.05f);
    EXPECT_LT(scale(), from);
    frames(4, 0.05f);
    EXPECT_EQ(scale(), 1.0f);
}

TEST_F(WidgetBehavioursTest, AControlThatCannotBeUsedNeitherScalesNorSounds) {
    button->setInteractable(false);
    presentation.input().press(centre());
    frames(4, 0.0625f);
    presentation.input().release(centre());
    frames(4, 0.0625f);
    EXPECT_EQ(scale(), 1.0f);
    EXPECT_TRUE(newSounds().empty());
}

TEST_F(WidgetBehavioursTest, TheSoundWaitsItsDelay) {
    button->object().getComponent<ButtonSound>()->delay = 0.25f;
    presentation.input().press(centre());
    frames(1, 0.125f);
    EXPECT_TRUE(newSounds().empty());
    frames(2, 0.125f);
    EXPECT_EQ(newSounds().size(), 1u);
}

TEST_F(WidgetBehavioursTest, EveryTypedCharacterClicksFromTheStart) {
    ui->loginPanel->Show(0.0f);
    seconds(1.0f);
    newSounds();
    typeInto(*ui->loginPanel->userNameField.get(), "Ana");
    std::vector<std::string> clicks;
    for (const auto& entry : newSounds()) {
        if (entry.clip == "KeyClick") {
            clicks.push_back(entry.action);
        }
    }
    // Each click stops the one before and starts again.
    EXPECT_EQ(clicks, (std::vector<std::string>{"play", "stop", "play", "stop", "play"}));
}

}  // namespace
