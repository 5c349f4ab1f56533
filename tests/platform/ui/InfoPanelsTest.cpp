// The terms and privacy panel (the document of the device's language, empty records, the tabs, a
// 200 KB document laid out once and drawn a screenful at a time while it scrolls), the trophies
// panel (its count, and starting the platform when it hides), the version panel (its icon and its
// link) and the recommendations panel (its slots and the refresh after closing).
#include "engine/render/DrawList.h"
#include "engine/render/Renderer.h"
#include "platform/services/GameRecommendationsReceived.h"
#include "platform/services/PluginWrapper.h"
#include "platform/ui/DocumentText.h"
#include "platform/ui/layout/PanelLayout.h"
#include "tests/platform/ui/FormPanelsScene.h"
#include "tests/platform/ui/GateAnswer.h"

#include <gtest/gtest.h>

namespace {

using forms_testing::BixApp;
using forms_testing::EAlertType;
using forms_testing::FormPanelsScene;
using Vorsa::Framework::UI::DocumentText;
using Vorsa::Framework::UI::TermsAndPrivacyPanel;

// The plain key holds the Spanish text, while the _en and _fr keys hold the other two. There is no
// key for Portuguese or German, which is what the cases that fall back to English rely on.
const std::string kTerms =
    R"({"s":400,"m":"","terms":"Términos","terms_en":"Terms","terms_fr":"Conditions"})";
const std::string kPrivacy =
    R"({"s":400,"m":"","privacy":"Privacidad","privacy_en":"Privacy","privacy_fr":"Confidentialité"})";

// ---- documents in the device's language ----

struct DocumentCase {
    // Becomes the suffix of the generated test name, so it has to be unique within the suite and
    // made of ASCII letters and digits.
    std::string name;
    std::string deviceLanguage;
    std::string terms;
    std::string privacy;
};

// GoogleTest finds this operator through the type's namespace and prints the case's name in
// failure messages; without it a failing case would be printed as raw bytes.
std::ostream& operator<<(std::ostream& out, const DocumentCase& c) {
    return out << c.name;
}

// The scene is already a fixture, so the parameter comes in through WithParamInterface instead of
// TestWithParam. The base is constructed with GetParam() before WithParamInterface itself is
// constructed; that works because GetParam() is static and GoogleTest sets the value before it
// creates the fixture.
class DocumentLanguageTest : public FormPanelsScene, public ::testing::WithParamInterface<DocumentCase> {
  protected:
    DocumentLanguageTest() : FormPanelsScene(GetParam().deviceLanguage) {}
};

// Each reply carries the text in three languages at once, so the choice between them is made on
// the device. The ASSERTs stop the case if a reply could not be given, since comparing the texts
// would then say nothing about the language.
TEST_P(DocumentLanguageTest, ShowsTheDocumentsOfTheDeviceLanguage) {
    ASSERT_TRUE(answer("/catalog/terms", kTerms));
    ASSERT_TRUE(answer("/catalog/privacy", kPrivacy));
    const TermsAndPrivacyPanel& panel = *ui->privacyPolicyPanel.get();
    EXPECT_EQ(panel.termsText->text(), GetParam().terms);
    EXPECT_EQ(panel.privacyText->text(), GetParam().privacy);
}

// Portuguese and German expect the text of the _en key, not the plain key: a language without a
// key of its own reads English, although the plain key is filled too.
INSTANTIATE_TEST_SUITE_P(Languages, DocumentLanguageTest,
                         ::testing::Values(DocumentCase{"Spanish", "Spanish", "Términos", "Privacidad"},
                                           DocumentCase{"French", "French", "Conditions", "Confidentialité"},
                                           DocumentCase{"English", "English", "Terms", "Privacy"},
                                           DocumentCase{"PortugueseReadsEnglish", "Portuguese", "Terms",
                                                        "Privacy"},
                                           DocumentCase{"GermanReadsEnglish", "German", "Terms", "Privacy"}),
                         [](const auto& param) { return param.param.name; });

class TermsPanelTest : public FormPanelsScene {
  protected:
    TermsAndPrivacyPanel& panel() { return *ui->privacyPolicyPanel.get(); }
    // The view is reached as the parent of its scrollbar, so the scrollbar has to stay a direct
    // child of the view it scrolls. The tab tests read which tab is up from the active flag of
    // these two views.
    engine::SceneObject* termsView() { return panel().termsVerticalScrollbar->object().parent(); }
    engine::SceneObject* privacyView() { return panel().privacyVerticalScrollbar->object().parent(); }
    // Goes through the registration form instead of calling the panel directly, so the hand-over
    // between the two is tested as well. The 1.2 seconds leave room for a half-second hide
    // followed by a half-second show.
    void showFromTheForm() {
        ui->registerPanel->ShowPrivacyPolicy();
        run(1.2f);
    }
};

// Both requests have to fail, because either one could raise an alert. The empty texts and the
// missing alert together say that a failed document is passed over silently.
TEST_F(TermsPanelTest, WithoutConnectionOrCacheBothTextsStayEmptyWithoutAMessage) {
    ASSERT_TRUE(failConnection("/catalog/terms"));
    ASSERT_TRUE(failConnection("/catalog/privacy"));
    EXPECT_EQ(panel().termsText->text(), "");
    EXPECT_EQ(panel().privacyText->text(), "");
    EXPECT_FALSE(alertUp());
}

TEST_F(TermsPanelTest, TheFormOpensTheTermsFirstAndTheTabsSwitchViews) {
    showFromTheForm();
    EXPECT_TRUE(panel().panelTP->activeSelf());
    EXPECT_TRUE(termsView()->activeSelf());
    EXPECT_FALSE(privacyView()->activeSelf());
    panel().ShowPanelNotice();
    EXPECT_FALSE(termsView()->activeSelf());
    EXPECT_TRUE(privacyView()->activeSelf());
    panel().Close();
    run(1.2f);
    EXPECT_FALSE(panel().object().activeSelf());
    // A panel that has finished hiding stays at scale zero, so a positive scale here shows that
    // closing the documents does not leave the form hidden.
    EXPECT_GT(ui->registerPanel->object().localScale().x, 0.0f);
}

TEST_F(TermsPanelTest, TheFormsReadPrivacyButtonOpensThePrivacyTab) {
    ui->registerPanel->Show(0.0f);
    run(0.6f);
    // Looks the button up by its object name in the form's tree, so renaming that object in the
    // layout breaks this test.
    auto* read =
        Vorsa::Framework::UI::PanelLayout::findNamed(ui->registerPanel->object(), "readPrivacyButton");
    ASSERT_NE(read, nullptr);
    // Emitting onClick runs the button's listeners directly, without pointer input. This checks
    // what the button is wired to, not whether it can be reached on the screen.
    read->getComponent<engine::ui::Button>()->onClick.emit();
    run(1.2f);
    EXPECT_TRUE(panel().panelTP->activeSelf());
    EXPECT_TRUE(privacyView()->activeSelf());
    EXPECT_FALSE(termsView()->activeSelf());
}

TEST_F(TermsPanelTest, TheFullDocumentsOpenTheirWebAddresses) {
    panel().ShowTermsConditions();
    EXPECT_TRUE(opened.empty()) << "a web page opens only after the parental gate";
    // AnswerGate returns false when no question is waiting, so this ASSERT also proves that the
    // call above raised the gate. Each of the two addresses needs its own answer; passing the gate
    // once does not open the second.
    ASSERT_TRUE(panels_testing::AnswerGate(*ui));
    panel().ShowNoticePrivacy();
    ASSERT_TRUE(panels_testing::AnswerGate(*ui));
    // The expected addresses are read from the panel's own labels and compared in the order of the
    // calls, so the test holds when an address changes but fails if the two are swapped.
    EXPECT_EQ(opened,
              (std::vector<std::string>{panel().termsConditions->text(), panel().noticePrivacy->text()}));
    EXPECT_TRUE(opened.front().starts_with("https://"));
}

// The first two requests are answered before the panel is shown, so that a request found running
// at the end has to come from showing it again. The scrollbar is moved to 0.2 for the same reason:
// 1.0 is the top, and a bar that already stood there would prove nothing.
TEST_F(TermsPanelTest, ShowingAgainAsksForBothDocumentsAndScrollsToTheTop) {
    answer("/catalog/terms", kTerms);
    answer("/catalog/privacy", kPrivacy);
    panel().termsVerticalScrollbar->setValue(0.2f);
    showFromTheForm();
    EXPECT_EQ(panel().termsVerticalScrollbar->value(), 1.0f);
    EXPECT_NE(runningTo("/catalog/terms"), nullptr);
    EXPECT_NE(runningTo("/catalog/privacy"), nullptr);
}

// A terms document of about 200 KB: many paragraphs of ordinary sentences.
std::string longDocument() {
    const std::string sentence =
        "Los datos del jugador se guardan en el dispositivo y se envían al servicio. ";
    std::string text;
    // The size is tested before each paragraph, so the text ends on a whole one, slightly over the
    // limit. A sentence takes 77 bytes in UTF-8 and a paragraph 6 * 77 + 1 = 463, so the loop
    // stops after 443 paragraphs, at 205109 bytes.
    while (text.size() < std::size_t{200} * 1024) {
        for (int i = 0; i < 6; ++i) {
            text += sentence;
        }
        text += "\n";
    }
    return text;
}

// The text is pasted into the JSON as it is, so the caller must have escaped it already. The other
// two languages stay empty, so a long layout can come from the English key alone.
std::string termsReply(const std::string& english) {
    return R"({"s":400,"m":"","terms":"","terms_en":")" + english + R"(","terms_fr":""})";
}

// The recorded frame is thrown away. Recording is needed because the text counts its lines while
// it is drawn, so the count has to be read after record() and describes that one frame.
int drawnLines(engine::Engine& world, const DocumentText& text) {
    engine::render::DrawList frame;
    engine::render::Renderer(world).record(frame);
    return text.DrawnLineCount();
}

TEST_F(TermsPanelTest, ALongDocumentIsLaidOutOnceAndDrawnOneScreenfulAtATime) {
    showFromTheForm();
    std::string document = longDocument();
    std::string escaped;
    // JSON does not allow a raw line break inside a string, so each one becomes a backslash and an
    // n; parsing turns it back into a paragraph break.
    for (char c : document) {
        escaped += c == '\n' ? std::string("\\n") : std::string(1, c);
    }
    ASSERT_TRUE(answer("/catalog/terms", termsReply(escaped)));
    auto& text = static_cast<DocumentText&>(*panel().termsText.get());
    run(0.1f);
    // Taken once the reply has been laid out, as the base for the later comparisons. The test
    // looks at how much the count grows, not at how many layouts it took to get here.
    const int layouts = text.LayoutCount();
    // The document has 443 paragraphs, so more than 2000 lines can be reached only if the
    // paragraphs were wrapped to the width of the view, at over four lines each on average.
    EXPECT_GT(text.LineCount(), 2000);
    const int atTop = drawnLines(world, text);
    EXPECT_GT(atTop, 0);
    EXPECT_LT(atTop, 30);
    // Walks from near the top down to the very end, where 0.0 is the bottom. At each stop some
    // lines must be drawn, but fewer than 30 of the more than 2000, so neither a blank view nor a
    // full draw passes.
    for (float position : {0.75f, 0.5f, 0.0f}) {
        panel().termsVerticalScrollbar->setValue(position);
        run(0.05f);
        const int drawn = drawnLines(world, text);
        EXPECT_GT(drawn, 0) << position;
        EXPECT_LT(drawn, 30) << position;
    }
    // Equality, not an upper bound: three scroll positions and their frames must not have caused a
    // single new layout.
    EXPECT_EQ(text.LayoutCount(), layouts);
    // The handle's size stands for the visible share of the document, here under a hundredth,
    // which confirms that the view really is much smaller than the text.
    ASSERT_TRUE(panel().termsVerticalScrollbar->size() < 0.01f);
    // A new text is laid out once more, and only once.
    text.setText("Short terms.");
    run(0.1f);
    EXPECT_EQ(text.LayoutCount(), layouts + 1);
    EXPECT_EQ(text.LineCount(), 1);
}

// The text is set directly, without a reply. The shown part must stay under 200 bytes of about
// 205000, and its first 40 bytes are compared with the document, which leaves open how the cut end
// looks.
TEST_F(TermsPanelTest, TheAutomationTreeShowsOnlyTheBeginningOfALongDocument) {
    auto& text = static_cast<DocumentText&>(*panel().termsText.get());
    text.setText(longDocument());
    const std::optional<std::string> shown = text.displayText();
    ASSERT_TRUE(shown);
    EXPECT_LT(shown->size(), 200u);
    EXPECT_TRUE(longDocument().starts_with(shown->substr(0, 40)));
}

// ---- trophies ----

class TrophiesPanelTest : public FormPanelsScene {
  protected:
    Vorsa::Framework::UI::TrophiesPanel& panel() { return *ui->trophiesPanel.get(); }
};

// Hands the record straight to the panel, with no request involved. Label and getter are both
// checked because they have to agree on the same count.
TEST_F(TrophiesPanelTest, ShowsTheCountOfTheRecord) {
    BixApp::TrophiesData record;
    record.trophies = 12;
    panel().readTrophies(record);
    EXPECT_EQ(panel().trophiesAmount->text(), "12");
    EXPECT_EQ(panel().TrophiesToShow(), 12);
}

struct StartCase {
    std::string name;
    bool internetAvailable;
};

std::ostream& operator<<(std::ostream& out, const StartCase& c) {
    return out << c.name;
}

class TrophiesHideTest : public TrophiesPanelTest, public ::testing::WithParamInterface<StartCase> {};

// Hiding takes half a second, so the platform must still be down 0.3 seconds after Close and up at
// 0.7. Starting it earlier would put it behind a panel that is still shrinking.
TEST_P(TrophiesHideTest, ClosingStartsThePlatformWithTheConnectionFoundEarlier) {
    BixApp::internetAvailable = GetParam().internetAvailable;
    panel().Show(0.0f);
    run(0.6f);
    ASSERT_FALSE(BixApp::isInitialized());
    panel().Close();
    EXPECT_FALSE(panel().panelTrophies->activeSelf());
    run(0.3f);
    EXPECT_FALSE(BixApp::isInitialized());
    run(0.4f);
    EXPECT_TRUE(BixApp::isInitialized());
    // Starting the platform must leave the flag as it was found. The Online case fails if closing
    // this panel forces an offline start, and the Offline case fails if it assumes a connection.
    EXPECT_EQ(BixApp::internetAvailable, GetParam().internetAvailable);
    EXPECT_FALSE(panel().object().activeSelf());
}

INSTANTIATE_TEST_SUITE_P(Connections, TrophiesHideTest,
                         ::testing::Values(StartCase{"Online", true}, StartCase{"Offline", false}),
                         [](const auto& param) { return param.param.name; });

// The whole set of fields is compared, so an extra or missing field fails as much as a wrong
// value.
TEST_F(TrophiesPanelTest, UploadingAsksTheServiceForTheCurrentPlayersTrophies) {
    panel().UploadTrohpies();
    EXPECT_EQ(fieldsSentTo("/game/trophies"),
              (engine::WebForm::Fields{{"game_id", "12"}, {"player_id", "0"}}));
}

// ---- version ----

class VersionPanelTest : public FormPanelsScene {
  protected:
    Vorsa::Framework::UI::VersionUpdatePanel& panel() { return *ui->versionUpdatePanel.get(); }
};

// Despite its name, getLink takes the address in and keeps it for openStore. The address must
// survive showing the panel and waiting at the gate before it is opened.
TEST_F(VersionPanelTest, TheStoreButtonOpensTheLinkGivenByTheVersionCheck) {
    panel().getLink("https://store.example/sumas");
    panel().Show(0.0f);
    run(0.6f);
    panel().openStore();
    EXPECT_TRUE(opened.empty()) << "the store opens only after the parental gate";
    ASSERT_TRUE(panels_testing::AnswerGate(*ui));
    EXPECT_EQ(opened, (std::vector<std::string>{"https://store.example/sumas"}));
}

TEST_F(VersionPanelTest, TheStoreButtonShowsTheGamesIcon) {
    // Set after the scene has been built, so the panel cannot have taken the icon during
    // construction; it has to pick it up when it shows.
    app->icon = "StarGold";
    panel().Show(0.0f);
    run(0.6f);
    EXPECT_TRUE(panel().panelUpdate->activeSelf());
    EXPECT_EQ(panel().button->object().getComponent<engine::ui::Image>()->sprite(), "StarGold");
}

// The gate still asks its question for such an address, and the ASSERT requires that. The refusal
// shows only afterwards, when the right answer leaves the list of opened pages empty.
TEST_F(VersionPanelTest, AnAddressThatIsNotAWebPageOpensNothing) {
    panel().getLink("file:///etc/passwd");
    panel().openStore();
    ASSERT_TRUE(panels_testing::AnswerGate(*ui));
    EXPECT_TRUE(opened.empty());
}

}  // namespace

// ---- recommendations ----

namespace recommendations {

using Vorsa::Framework::Managers::GameRecommendationsReceived;

// Two parts of the UI root work together here: online() holds the slots with their titles and
// buttons, and panel() is the window that shows and hides them.
class RecommendationsPanelTest : public FormPanelsScene {
  protected:
    GameRecommendationsReceived& online() { return *ui->gameRecommendationsReceived.get(); }
    Vorsa::Framework::UI::GameRecommendationsPanel& panel() { return *ui->gameRecommendationsPanel.get(); }
};

TEST_F(RecommendationsPanelTest, EachOnlineSlotShowsItsTitleAndOnePressOpensOnlyItsLink) {
    // There must be three slots before the test indexes them. The list below fills two, so it also
    // covers a list shorter than the row of slots.
    ASSERT_EQ(online().game.size(), 3u);
    BixApp::RecommendationsOnlineData list;
    // The entries are filled by position, so reordering the members of RecommendationsOnline would
    // silently move titles and links into the wrong fields.
    list.list_recom = std::vector<BixApp::RecommendationsOnline>{
        {"", "1", "https://pictures.example/restas.png", "https://store.example/restas", "", "Restas"},
        {"", "2", "https://pictures.example/formas.png", "https://store.example/formas", "", "Formas"}};
    online().GetRecommendations(list);
    online().ActiveObjects();
    panel().Show(0.0f);
    run(0.6f);
    EXPECT_EQ(online().game[0].name->text(), "Restas");
    EXPECT_EQ(online().game[1].name->text(), "Formas");
    EXPECT_TRUE(panel().panelRecomendations->activeSelf());
    // Presses the second slot, not the first, so a button wired to the wrong index would open the
    // address of Restas and fail the comparison below.
    online().game[1].button->onClick.emit();
    EXPECT_TRUE(opened.empty()) << "a store page opens only after the parental gate";
    ASSERT_TRUE(panels_testing::AnswerGate(*ui));
    EXPECT_EQ(opened, (std::vector<std::string>{"https://store.example/formas"}));
}

TEST_F(RecommendationsPanelTest, StartingASiblingAppAsksTheParentalGateFirst) {
    // The wrapper is looked up on the same object as the received recommendations, so moving
    // either component to another object breaks this lookup.
    auto* siblings = online().object().getComponent<Vorsa::Framework::Managers::PluginWrapper>();
    ASSERT_NE(siblings, nullptr);
    ASSERT_FALSE(siblings->downloadLink.empty());
    siblings->ShowApps(0);
    EXPECT_TRUE(ui->parentalGate->IsAsking()) << "another app starts only after the parental gate";
    // Closing the gate instead of answering it ends the test with the question unpassed.
    ui->parentalGate->Close();
}

TEST_F(RecommendationsPanelTest, ClosingHidesThePanelAndAsksForANewListTwoSecondsLater) {
    panel().Show(0.0f);
    run(0.6f);
    // Counted after the panel is up, so requests made while starting or showing do not pass for
    // the refresh.
    const std::size_t before = web->sent().size();
    panel().Close();
    EXPECT_FALSE(panel().panelRecomendations->activeSelf());
    run(1.5f);
    EXPECT_EQ(runningTo("/game/recomendations"), nullptr);
    // 1.5 + 0.7 = 2.2 seconds after Close, just past the two-second wait; the check before it, at
    // 1.5 seconds, rules out an early request.
    run(0.7f);
    EXPECT_NE(runningTo("/game/recomendations"), nullptr);
    EXPECT_GT(web->sent().size(), before);
    EXPECT_FALSE(panel().object().activeSelf());
}

}  // namespace recommendations
