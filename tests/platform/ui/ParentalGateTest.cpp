// The parental gate: a right answer on the keypad runs the guarded action once, a wrong answer, the
// close button or Escape put it away without running it, the entry keeps at most two digits, a
// second request replaces the first, it stands in front of the panel that asked for it, and a
// request without a gate logs and runs nothing.
#include "engine/render/RectTransform.h"
#include "platform/ui/layout/PanelLayout.h"
#include "platform/ui/layout/ParentalGateLayout.h"
#include "tests/platform/ui/PanelsFixture.h"

#include <gtest/gtest.h>

namespace {

using panels_testing::PanelsTest;
using Vorsa::Framework::UI::ParentalGate;
using Vorsa::Framework::UI::ParentalGateLayout;

class ParentalGateTest : public PanelsTest {
  protected:
    ParentalGate& gate() { return *ui->parentalGate.get(); }
    // Asks through the root's gate and lets it pop in; every pass is counted.
    void ask() {
        ParentalGate::Guard([this] { ++passes; });
        seconds(0.6f);
    }
    engine::SceneObject& control(const std::string& name) {
        return *Vorsa::Framework::UI::PanelLayout::findNamed(gate().object(), name);
    }
    // Taps the keypad buttons of a number's digits.
    void tapNumber(int number) {
        for (char digit : std::to_string(number)) {
            click(control(ParentalGateLayout::KeyName(digit - '0')));
        }
    }
    int rightAnswer() { return gate().FirstFactor() * gate().SecondFactor(); }
    bool gateUp() { return shown(gate().object()) && gate().IsShown(); }

    int passes{0};
};

TEST_F(ParentalGateTest, ARightAnswerOnTheKeypadRunsTheActionOnceAndPutsTheGateAway) {
    ui->loginPanel->Show(0.0f);
    seconds(0.6f);
    ask();
    ASSERT_TRUE(gateUp());
    const std::string question = gate().questionText->text();
    EXPECT_EQ(question,
              std::to_string(gate().FirstFactor()) + " × " + std::to_string(gate().SecondFactor()) + " =");
    EXPECT_EQ(gate().answerText->text(), "?");

    tapNumber(rightAnswer());
    EXPECT_EQ(gate().answerText->text(), std::to_string(rightAnswer()));
    EXPECT_EQ(passes, 0);
    click(control("keyOk"));
    EXPECT_EQ(passes, 1);
    seconds(0.6f);
    EXPECT_FALSE(shown(gate().object()));
    EXPECT_TRUE(shown(ui->loginPanel->object()));
    // Pressing OK again on a gate that was put away runs nothing more.
    gate().Submit();
    EXPECT_EQ(passes, 1);
}

enum class Refusal { WrongAnswer, CloseButton, Escape };

class ParentalGateRefusalTest : public ParentalGateTest, public ::testing::WithParamInterface<Refusal> {};

TEST_P(ParentalGateRefusalTest, PutsTheGateAwayQuietlyWithoutTheAction) {
    ask();
    switch (GetParam()) {
        case Refusal::WrongAnswer:
            tapNumber(rightAnswer() == 10 ? 11 : 10);
            click(control("keyOk"));
            break;
        case Refusal::CloseButton:
            click(control("closeButton"));
            break;
        case Refusal::Escape:
            key(engine::Key::Escape);
            break;
    }
    seconds(0.6f);
    EXPECT_EQ(passes, 0);
    EXPECT_FALSE(shown(gate().object()));
    EXPECT_FALSE(gate().IsAsking());
    // No error alert or message follows a refusal: the child is simply back where they were.
    EXPECT_FALSE(shown(ui->alertPanel->object()));
}

INSTANTIATE_TEST_SUITE_P(Refusals, ParentalGateRefusalTest,
                         ::testing::Values(Refusal::WrongAnswer, Refusal::CloseButton, Refusal::Escape),
                         [](const auto& param) {
                             switch (param.param) {
                                 case Refusal::WrongAnswer:
                                     return std::string("WrongAnswer");
                                 case Refusal::CloseButton:
                                     return std::string("CloseButton");
                                 case Refusal::Escape:
                                     break;
                             }
                             return std::string("Escape");
                         });

// Asked again while it is still shrinking away from a wrong answer, the gate comes back and takes the
// right answer to the new question, whenever during the shrink the new request comes.
class ParentalGateAskedWhileShrinkingTest : public ParentalGateTest,
                                            public ::testing::WithParamInterface<float> {};

TEST_P(ParentalGateAskedWhileShrinkingTest, ComesBackAndTakesTheRightAnswer) {
    ask();
    tapNumber(rightAnswer() == 10 ? 11 : 10);
    click(control("keyOk"));
    seconds(GetParam());
    ask();
    seconds(0.6f);
    ASSERT_TRUE(gate().IsAsking());
    ASSERT_TRUE(gateUp()) << "a gate that asks must be on the screen to be answered";
    EXPECT_EQ(gate().object().localScale().x, 1.0f);
    tapNumber(rightAnswer());
    click(control("keyOk"));
    EXPECT_EQ(passes, 1);
}

INSTANTIATE_TEST_SUITE_P(SecondsIntoTheShrink, ParentalGateAskedWhileShrinkingTest,
                         ::testing::Values(0.0f, 0.1f, 0.25f, 0.45f), [](const auto& param) {
                             return std::to_string(static_cast<int>(param.param * 100));
                         });

TEST_F(ParentalGateTest, TheEntryKeepsTwoDigitsErasesTheLastAndIgnoresAnEmptyOk) {
    ask();
    click(control("keyOk"));
    EXPECT_TRUE(gateUp()) << "OK with nothing typed must not count as a wrong answer";
    for (int digit : {1, 2, 3}) {
        click(control(ParentalGateLayout::KeyName(digit)));
    }
    EXPECT_EQ(gate().Typed(), "12");
    click(control("keyErase"));
    EXPECT_EQ(gate().answerText->text(), "1");
    click(control("keyErase"));
    click(control("keyErase"));
    EXPECT_EQ(gate().answerText->text(), "?");
    tapNumber(rightAnswer());
    click(control("keyOk"));
    EXPECT_EQ(passes, 1);
}

TEST_F(ParentalGateTest, QuestionsStayInTheGrownUpRange) {
    for (int i = 0; i < 200; ++i) {
        gate().Ask([] {});
        EXPECT_GE(gate().FirstFactor(), ParentalGate::kMinFactor);
        EXPECT_LE(gate().FirstFactor(), ParentalGate::kMaxFactor);
        EXPECT_GE(gate().SecondFactor(), ParentalGate::kMinFactor);
        EXPECT_LE(gate().SecondFactor(), ParentalGate::kMaxFactor);
    }
}

TEST_F(ParentalGateTest, ASecondRequestReplacesTheFirstAction) {
    int firstRuns = 0;
    ParentalGate::Guard([&firstRuns] { ++firstRuns; });
    frames(2);
    ask();
    tapNumber(rightAnswer());
    click(control("keyOk"));
    EXPECT_EQ(firstRuns, 0);
    EXPECT_EQ(passes, 1);
}

TEST_F(ParentalGateTest, AnActionMayAskTheGateAgain) {
    int outer = 0;
    ParentalGate::Guard([this, &outer] {
        ++outer;
        ParentalGate::Guard([this] { ++passes; });
    });
    seconds(0.6f);
    tapNumber(rightAnswer());
    click(control("keyOk"));
    EXPECT_EQ(outer, 1);
    // It pops back in from where it was shrinking away from the first answer.
    seconds(1.2f);
    ASSERT_TRUE(gateUp());
    tapNumber(rightAnswer());
    click(control("keyOk"));
    EXPECT_EQ(outer, 1);
    EXPECT_EQ(passes, 1);
}

TEST_F(ParentalGateTest, StandsInFrontOfEveryPanelForTouchesAndKeys) {
    ui->deleteUserPanel->Show(0.0f);
    seconds(0.6f);
    ask();
    const engine::SceneObject& deletion = ui->deleteUserPanel->object();
    const auto* deleteClose = Vorsa::Framework::UI::PanelLayout::findNamed(
        const_cast<engine::SceneObject&>(deletion), "closeButton");
    ASSERT_NE(deleteClose, nullptr);
    // A touch where the deletion panel's close button lies lands on the gate's veil instead.
    click(*deleteClose);
    seconds(0.6f);
    EXPECT_TRUE(shown(deletion));
    EXPECT_TRUE(gateUp());
    key(engine::Key::Escape);
    seconds(0.6f);
    EXPECT_FALSE(shown(gate().object()));
    EXPECT_TRUE(shown(deletion));
}

TEST_F(ParentalGateTest, WithoutAGateARequestLogsAndRunsNothing) {
    world.destroy(&gate().object());
    frames(1);
    log.clear();
    ParentalGate::Guard([this] { ++passes; });
    frames(2);
    EXPECT_EQ(passes, 0);
    EXPECT_EQ(log.count(engine::LogLevel::Warning, "ParentalGate"), 1);
}

struct GateTextCase {
    const char* language;
    const char* title;
    const char* question;
};

class ParentalGateLanguageTest : public ParentalGateTest,
                                 public ::testing::WithParamInterface<GateTextCase> {};

TEST_P(ParentalGateLanguageTest, SpeaksTheScreensLanguage) {
    panels_testing::VorsaLanguage::SwitchLanguage(GetParam().language);
    ask();
    const auto text = [this](const std::string& name) {
        return control(name).getComponent<engine::ui::Text>()->text();
    };
    EXPECT_EQ(text("title"), GetParam().title);
    EXPECT_EQ(text("askLabel"), GetParam().question);
}

INSTANTIATE_TEST_SUITE_P(
    Languages, ParentalGateLanguageTest,
    ::testing::Values(GateTextCase{"ES", "Para adultos", "Solo adultos: ¿cuánto es?"},
                      GateTextCase{"EN", "For grown-ups", "Grown-ups only: how much is it?"},
                      GateTextCase{"FR", "Pour les adultes", "Adultes seulement : combien ça fait ?"},
                      GateTextCase{"PT_BR", "Para adultos", "Só adultos: quanto é?"}),
    [](const auto& param) { return std::string(param.param.language); });

}  // namespace
