// The alert panel: exactly one picture group per kind, its sounds (looping only for progress), the
// lock on every other panel's controls while it is up, two alerts in a row, and the per-frame rules
// that hide the screens' widgets under it.
#include "engine/ui/CanvasGroup.h"
#include "platform/ui/layout/PanelLayout.h"
#include "tests/platform/ui/PanelsFixture.h"

namespace {

using panels_testing::EAlertType;
using panels_testing::PanelsTest;
using Vorsa::Framework::UI::AlertPanel;

class AlertPanelTest : public PanelsTest {
  protected:
    AlertPanel& alert() { return *ui->alertPanel.get(); }
    // Entry i tells whether the picture group of the kind with value i is active, so {false, true,
    // false, false} means Progress alone. Comparing the whole list also catches a second group
    // left on by mistake.
    std::vector<bool> groupsShown() {
        std::vector<bool> shownGroups;
        for (const auto& group : alert().groups) {
            shownGroups.push_back(group->activeSelf());
        }
        return shownGroups;
    }
};

struct KindCase {
    const char* name;
    EAlertType kind;
    // Expected state of each group, in the order of the panel's own list.
    std::vector<bool> groups;
    const char* clip;
    bool loop;
};

class AlertKindTest : public AlertPanelTest, public ::testing::WithParamInterface<KindCase> {};

TEST_P(AlertKindTest, ShowsOnlyItsGroupAndPlaysItsSound) {
    const KindCase& c = GetParam();
    alert().Show("Hola", c.kind, 0.0f);
    EXPECT_EQ(groupsShown(), c.groups);
    // The kind's numeric value is also the index of its label, which is why later tests read
    // labels[1] for Progress and labels[3] for Error.
    EXPECT_EQ(alert().labels[static_cast<std::size_t>(c.kind)]->text(), "Hola");
    // Show() sets the picture and text at once, but the sound starts with the next frame, so
    // nothing may have been played yet.
    EXPECT_TRUE(newSounds().empty());
    frames(1);
    const auto played = newSounds();
    ASSERT_FALSE(played.empty());
    EXPECT_EQ(played.back().clip, c.clip);
    EXPECT_EQ(played.back().loop, c.loop);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, AlertKindTest,
    ::testing::Values(
        KindCase{"None", EAlertType::None, {true, false, false, false}, "AlertInfo", false},
        KindCase{"Progress", EAlertType::Progress, {false, true, false, false}, "AlertProgress", true},
        KindCase{"Success", EAlertType::Success, {false, false, true, false}, "AlertSuccess", false},
        KindCase{"Error", EAlertType::Error, {false, false, false, true}, "AlertError", false}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(AlertPanelTest, SetMessageOnAHiddenPanelOnlyPreparesIt) {
    // The last argument turns the sound off. On a hidden panel the call records the kind, yet it
    // must not bring the object up.
    alert().SetMessage("Listo", EAlertType::Success, false);
    frames(2);
    EXPECT_FALSE(shown(alert().object()));
    EXPECT_TRUE(newSounds().empty());
    EXPECT_EQ(alert().CurrentAlertType(), EAlertType::Success);
}

TEST_F(AlertPanelTest, AResultWithoutSoundKeepsTheProgressLoopGoing) {
    alert().Show("...", EAlertType::Progress, 0.0f);
    frames(2);
    // The result is dropped on purpose: it clears the sounds of the progress alert, so the next
    // read holds only what SetMessage() caused.
    newSounds();
    alert().SetMessage("Error", EAlertType::Error, false);
    frames(1);
    // An empty list means neither a stop nor a new clip was recorded, so the loop goes on although
    // the picture has changed to the error one.
    EXPECT_TRUE(newSounds().empty());
    EXPECT_EQ(groupsShown(), (std::vector<bool>{false, false, false, true}));
}

TEST_F(AlertPanelTest, AResultWithSoundReplacesTheProgressLoopAtOnce) {
    alert().Show("...", EAlertType::Progress, 0.0f);
    frames(2);
    newSounds();
    alert().SetMessage("Bien", EAlertType::Success, true);
    // Read without running a frame: on a panel that is up, SetMessage() swaps the sound within the
    // call, unlike Show(), which leaves it to the next frame.
    const auto played = newSounds();
    // The order matters: the loop is stopped first and the result clip follows. The size is
    // asserted because both entries are indexed below.
    ASSERT_EQ(played.size(), 2u);
    EXPECT_EQ(played[0].action, "stop");
    EXPECT_EQ(played[0].clip, "AlertProgress");
    EXPECT_EQ(played[1].clip, "AlertSuccess");
    EXPECT_FALSE(played[1].loop);
}

TEST_F(AlertPanelTest, LocksEveryOtherPanelWhileUpAndUnlocksWhenGone) {
    ui->loginPanel->Show(0.0f);
    seconds(1.0f);
    auto* login = ui->loginPanel->loginButton.get();
    alert().Show("...", EAlertType::Progress, 0.0f);
    frames(1);
    EXPECT_FALSE(ui->loginPanel->object().getComponent<engine::ui::CanvasGroup>()->interactable());
    // The deletion panel was not opened in this test, so this checks that the lock reaches panels
    // that are not showing as well.
    EXPECT_FALSE(ui->deleteUserPanel->object().getComponent<engine::ui::CanvasGroup>()->interactable());
    alert().Hide();
    // Leaves time for the alert to shrink away, as the panels are unlocked when it has gone.
    seconds(0.6f);
    EXPECT_TRUE(ui->loginPanel->object().getComponent<engine::ui::CanvasGroup>()->interactable());
    EXPECT_TRUE(ui->deleteUserPanel->object().getComponent<engine::ui::CanvasGroup>()->interactable());
    EXPECT_TRUE(login->object().activeInHierarchy());
}

TEST_F(AlertPanelTest, ASecondAlertReplaysTheShowFromNothing) {
    alert().Show("Uno", EAlertType::Error, 0.0f);
    seconds(1.0f);
    EXPECT_EQ(alert().object().localScale().x, 1.0f);
    // Both alerts use the same clip, so the first one's sound has to be cleared or it could pass
    // for the second's.
    newSounds();
    alert().Show("Dos", EAlertType::Error, 0.0f);
    // Checked before a frame runs: the second Show() must drop the scale from 1 to 0 itself, and
    // the frames after it grow the alert again.
    EXPECT_EQ(alert().object().localScale().x, 0.0f);
    frames(1);
    EXPECT_EQ(newSounds().back().clip, "AlertError");
    seconds(1.0f);
    EXPECT_EQ(alert().object().localScale().x, 1.0f);
    EXPECT_EQ(alert().labels[3]->text(), "Dos");
}

// A notice about typing leaves the form bright (no dimming veil, which would make it look locked);
// a locking message after it dims the screen again.
TEST_F(AlertPanelTest, ANoticeShowsWithoutTheVeilAndALockingMessageBringsItBack) {
    engine::SceneObject* veil = alert().veil.get();
    ASSERT_NE(veil, nullptr);
    alert().ShowNotice("Solo letras", EAlertType::Error);
    seconds(0.6f);
    EXPECT_TRUE(shown(alert().object()));
    EXPECT_FALSE(veil->activeInHierarchy());
    // There is no Hide() in between, so the veil has to return even when the locking message
    // replaces a notice that is still up.
    alert().Show("...", EAlertType::Progress, 0.0f);
    seconds(0.6f);
    EXPECT_TRUE(veil->activeInHierarchy());
}

// The OK button: on every result message, not on progress; a touch puts the alert away at once and
// unlocks the panels; the hide that was timed for that message does not cut the next one short.
struct OkCase {
    const char* name;
    EAlertType kind;
    bool offered;
};

class AlertOkTest : public AlertPanelTest, public ::testing::WithParamInterface<OkCase> {};

TEST_P(AlertOkTest, IsOfferedOnResultsOnly) {
    alert().Show("Hola", GetParam().kind, 0.0f);
    seconds(0.6f);
    // The whole hierarchy is checked, so a button that is switched on under an inactive parent
    // does not count as offered.
    EXPECT_EQ(alert().okButton->object().activeInHierarchy(), GetParam().offered);
}

INSTANTIATE_TEST_SUITE_P(Kinds, AlertOkTest,
                         ::testing::Values(OkCase{"None", EAlertType::None, true},
                                           OkCase{"Progress", EAlertType::Progress, false},
                                           OkCase{"Success", EAlertType::Success, true},
                                           OkCase{"Error", EAlertType::Error, true}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(AlertPanelTest, OkClosesAtOnceAndTheTimedHideSparesTheNextMessage) {
    ui->loginPanel->Show(0.0f);
    seconds(1.0f);
    alert().Show("Uno", EAlertType::Error, 0.0f);
    // Times a hide by method name for 2 s after the first message. The touch comes at 0.6 s and
    // the second message at 1.2 s, so a hide left pending would strike 0.8 s into that message.
    alert().invoke("Hide", 2.0f);
    seconds(0.6f);
    click(alert().okButton->object());
    seconds(0.6f);
    EXPECT_FALSE(shown(alert().object()));
    EXPECT_TRUE(ui->loginPanel->object().getComponent<engine::ui::CanvasGroup>()->interactable());
    // A retry at once: its progress message must stay until its own answer, past the first's 2 s.
    alert().Show("Dos", EAlertType::Progress, 0.0f);
    // Ends 3.2 s after the first message, well past its 2 s hide, while the second one has no hide
    // of its own.
    seconds(2.0f);
    EXPECT_TRUE(alert().IsShown());
    EXPECT_EQ(alert().labels[1]->text(), "Dos");
}

// Two alerts in a row with their delayed hides, and one shown while the other shrinks: whatever
// the timing, once the alerts are gone nothing stays locked.
struct RowCase {
    const char* name;
    // The first hide is due at 2 s, so 1 falls before it, 2 on it, 2.25 during the shrink and 3
    // after the alert has gone.
    float secondAfter;  // seconds between the first alert and the second
};

class AlertsInARowTest : public AlertPanelTest, public ::testing::WithParamInterface<RowCase> {};

TEST_P(AlertsInARowTest, NeverLeaveAControlLocked) {
    ui->loginPanel->Show(0.0f);
    seconds(1.0f);
    alert().Show("Uno", EAlertType::Error, 0.0f);
    alert().invoke("Hide", 2.0f);
    seconds(GetParam().secondAfter);
    alert().Show("Dos", EAlertType::Error, 0.0f);
    alert().invoke("Hide", 2.0f);
    // Covers the second alert's 2 s hide and its shrink in every row, so what is checked next is
    // the state at rest.
    seconds(6.0f);
    EXPECT_FALSE(shown(alert().object()));
    EXPECT_TRUE(ui->loginPanel->object().getComponent<engine::ui::CanvasGroup>()->interactable());
    // Asks the field itself as well as the panel's group, so a lock left on the single control is
    // also found.
    EXPECT_TRUE(ui->loginPanel->userNameField->isInteractable());
}

INSTANTIATE_TEST_SUITE_P(Timings, AlertsInARowTest,
                         ::testing::Values(RowCase{"WhileTheFirstIsUp", 1.0f},
                                           RowCase{"AsTheFirstStartsToHide", 2.0f},
                                           RowCase{"WhileTheFirstShrinks", 2.25f},
                                           RowCase{"AfterTheFirstHasGone", 3.0f}),
                         [](const auto& param) { return std::string(param.param.name); });

struct MessageCase {
    const char* name;
    std::string message;
    // Whether the font has to go below 30, the size a message keeps when it fits.
    bool shrinks;
};

class AlertMessageTest : public AlertPanelTest, public ::testing::WithParamInterface<MessageCase> {};

TEST_P(AlertMessageTest, ALongMessageShrinksToStayInsideTheCard) {
    alert().Show(GetParam().message, EAlertType::Error, 0.0f);
    seconds(1.0f);
    engine::ui::Text& label = *alert().labels[3].get();
    const float height = label.object().getComponent<engine::render::RectTransform>()->size().y;
    EXPECT_EQ(label.fontSize() < 30, GetParam().shrinks);
    // At 18 or less the text is not required to fit. The thousand letters have no space to wrap
    // at, so shrinking alone may not be enough for such a message.
    if (label.fontSize() > 18) {
        EXPECT_LE(label.preferredHeight(), height);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Messages, AlertMessageTest,
    ::testing::Values(
        MessageCase{"Short", "Revisa tu contraseña.", false},
        MessageCase{"FiveLines",
                    "Algo salió mal al conectarnos con el servidor de juegos. Pide ayuda a un adulto, revisa "
                    "la conexión a internet e inténtalo otra vez en unos minutos, por favor.",
                    true},
        MessageCase{"AnUnknownKeyOfAThousandLetters", "!" + std::string(1000, 'K') + "!", true}),
    [](const auto& param) { return std::string(param.param.name); });

// ---- the per-frame hiding rules ----

class AlertRulesTest : public AlertPanelTest {
  protected:
    // The search starts at a given panel because names such as userNameField occur in several of
    // them. The result is dereferenced unchecked, so the name must exist there.
    engine::SceneObject& named(engine::SceneObject& under, const std::string& name) {
        return *Vorsa::Framework::UI::PanelLayout::findNamed(under, name);
    }
};

TEST_F(AlertRulesTest, TheLogInWidgetsHideWhileAnAlertIsUpAndComeBack) {
    ui->loginPanel->Show(0.0f);
    seconds(1.0f);
    engine::SceneObject& loginObject = ui->loginPanel->object();
    const std::vector<std::string> widgets{"userNameField", "passwordField", "forgotPasswordLogin",
                                           "loginButton"};
    alert().Show("...", EAlertType::Progress, 0.0f);
    // Gives the per-frame rule time to see the alert; the widgets are then switched off one by one
    // while the panel's object stays as it is.
    frames(2);
    for (const std::string& name : widgets) {
        EXPECT_FALSE(named(loginObject, name).activeSelf()) << name;
    }
    alert().Hide();
    seconds(1.0f);
    for (const std::string& name : widgets) {
        EXPECT_TRUE(named(loginObject, name).activeSelf()) << name;
    }
}

TEST_F(AlertRulesTest, TheRecoveryWidgetsShowOnlyWithNeitherRecoveryStepInFront) {
    auto& reset = *ui->resetPasswordPanel.get();
    reset.Show(0.0f);
    seconds(1.0f);
    engine::SceneObject& title = named(reset.object(), "titlePR");
    EXPECT_TRUE(title.activeSelf());
    // Each recovery step is tried alone, with a return to the plain panel between them, so that
    // either one is shown to be enough to hide the title.
    reset.method1Panel->Show(0.0f);
    frames(2);
    EXPECT_FALSE(title.activeSelf());
    reset.method1Panel->Hide();
    seconds(1.0f);
    EXPECT_TRUE(title.activeSelf());
    reset.newPasswordPanel->Show(0.0f);
    frames(2);
    EXPECT_FALSE(title.activeSelf());
}

TEST_F(AlertRulesTest, TheAlertHidesTheRecoveryWidgetsEvenWithoutTheFrameRule) {
    auto& reset = *ui->resetPasswordPanel.get();
    reset.Show(0.0f);
    seconds(1.0f);
    alert().Show("...", EAlertType::Progress, 0.0f);
    world.step(0.0f);  // the show hook runs in the task stage, after this frame's rules
    // Only one frame of no length has run, so the alert's own show must have hidden these. Further
    // frames would let the frame rule do it and the test would prove nothing.
    for (const char* name : {"titlePR", "closePR", "userNameField", "findUserButton"}) {
        EXPECT_FALSE(named(reset.object(), name).activeSelf()) << name;
    }
}

TEST_F(AlertRulesTest, TheRegistrationFormHidesWhileAnAlertIsUp) {
    ui->registerPanel->Show(0.0f);
    seconds(1.0f);
    // Here one object holds the whole form, so a single switch covers all its fields.
    engine::SceneObject& form = named(ui->registerPanel->object(), "registerCanvas");
    alert().Show("...", EAlertType::Error, 0.0f);
    // It goes once the popping alert has grown in front of it.
    seconds(0.25f);
    EXPECT_FALSE(form.activeSelf());
    alert().Hide();
    seconds(1.0f);
    EXPECT_TRUE(form.activeSelf());
}

TEST_F(AlertRulesTest, TheDeletionWidgetsHideWhileAnAlertIsUp) {
    ui->deleteUserPanel->Show(0.0f);
    seconds(1.0f);
    alert().Show("...", EAlertType::Progress, 0.0f);
    frames(2);
    for (const char* name : {"titleDU", "closeButton", "userNameField", "passwordField", "deleteButton"}) {
        EXPECT_FALSE(named(ui->deleteUserPanel->object(), name).activeSelf()) << name;
    }
    alert().Hide();
    // Lets the alert shrink away completely before the widgets are expected back.
    seconds(1.0f);
    for (const char* name : {"titleDU", "closeButton", "userNameField", "passwordField", "deleteButton"}) {
        EXPECT_TRUE(named(ui->deleteUserPanel->object(), name).activeSelf()) << name;
    }
}

}  // namespace
