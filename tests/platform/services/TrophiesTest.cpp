// The trophies request: with trophies the panel is filled and shown and play waits for its hiding;
// without trophies, without a connection or with an unreadable reply play starts at once. Either way
// the access icon is shown during the request and hidden after, and the online recommendations are
// asked for again.
#include "platform/ui/TrophiesPanel.h"
#include "tests/platform/services/RecommendationsFixture.h"

namespace {

using engine::LogLevel;
using platform_testing::BixApp;
using platform_testing::RecommendationsScene;
using testing_support::FakeWebClient;
using Vorsa::Framework::UI::TrophiesPanel;

// When transportError is set, the request fails with that text and the row's status and body are
// not used; otherwise the two are delivered as the reply.
struct TrophiesCase {
    std::string name;
    long status;
    std::string body;
    std::string transportError;
    bool panelShown;
    // A dash means that the reply left the text as the fixture set it.
    std::string amount;  // the panel's text afterwards
    bool wrongStringLine;
};

// Names the row in failure messages.
std::ostream& operator<<(std::ostream& out, const TrophiesCase& c) {
    return out << c.name;
}

class TrophiesTest : public RecommendationsScene, public ::testing::WithParamInterface<TrophiesCase> {
  protected:
    // Adds a trophies panel under the scene's interface and links it there, which is how the app
    // reaches it. One frame is then stepped, so the panel has been through a frame before any test
    // sends a request.
    TrophiesTest() {
        engine::SceneObject* object = world.createObject("TrophiesPanel", &ui->object());
        panel = &object->addComponent<TrophiesPanel>();
        // The dash is a marker that no row's reply contains, so a panel that was filled can be
        // told from one that was not.
        panel->trophiesAmount =
            world.createObject("Amount", object)->addComponent<engine::ui::Text>("-").ref<engine::ui::Text>();
        ui->trophiesPanel = panel->ref<TrophiesPanel>();
        world.step(0.1f);
    }
    // Searches everything sent and compares only the end of the address, so it depends neither on
    // the base URL nor on the position of the request.
    bool trophiesSent() const {
        for (const auto& request : web->sent()) {
            if (request->url().ends_with("/game/trophies")) {
                return true;
            }
        }
        return false;
    }

    TrophiesPanel* panel{nullptr};
};

// Checks both sides of the reply: while the request is open the access icon shows and no
// recommendations have been asked for; one frame after the reply, the icon is hidden and exactly
// one such request has gone out.
TEST_P(TrophiesTest, TheReplyDecidesBetweenThePanelAndAnImmediateStart) {
    const TrophiesCase& c = GetParam();
    // Set beforehand so that the later check means something: a trophies request that fails must
    // not mark the connection as lost.
    BixApp::internetAvailable = true;
    app->getTrophies();
    ASSERT_TRUE(trophiesSent());
    EXPECT_TRUE(ui->accessIcon->activeSelf());
    EXPECT_TRUE(recommendationRequests().empty());
    // Taken before the reply, while the trophies request is still the latest; handling the reply
    // sends a recommendations request, which then takes its place.
    auto request = web->last();
    if (c.transportError.empty()) {
        FakeWebClient::succeed(*request, c.body, c.status);
    } else {
        FakeWebClient::fail(*request, c.transportError);
    }
    world.step(0.1f);

    EXPECT_EQ(panel->object().activeSelf(), c.panelShown);
    EXPECT_EQ(BixApp::isShowingTrophies(), c.panelShown);
    EXPECT_EQ(panel->trophiesAmount->text(), c.amount);
    // The two outcomes exclude each other: play has started exactly when the panel is not shown.
    EXPECT_EQ(BixApp::isInitialized(), !c.panelShown);
    EXPECT_TRUE(BixApp::internetAvailable);
    EXPECT_FALSE(ui->accessIcon->activeSelf());
    EXPECT_EQ(recommendationRequests().size(), 1u);
    EXPECT_EQ(log.count(LogLevel::Warning, "Wrong string coming from the server"), c.wrongStringLine ? 1 : 0);
}

// The status outranks the body: the 500 reply carries three trophies, yet no panel appears. Only
// the unreadable body with status 200 writes the warning about a wrong string.
INSTANTIATE_TEST_SUITE_P(
    Replies, TrophiesTest,
    ::testing::Values(TrophiesCase{"Three", 200, R"({"s":0,"m":"OK","trophies":3})", "", true, "3", false},
                      TrophiesCase{"None", 200, R"({"s":0,"m":"OK","trophies":0})", "", false, "-", false},
                      TrophiesCase{"NoConnection", 0, "", "Could not resolve host", false, "-", false},
                      TrophiesCase{"ErrorStatus", 500, R"({"s":0,"m":"OK","trophies":3})", "", false, "-",
                                   false},
                      TrophiesCase{"Unreadable", 200, "<html>oops</html>", "", false, "-", true}),
    [](const auto& param) { return param.param.name; });

// This test has no row, so it must not call GetParam. Two overlapping requests are not merged: one
// ends with zero trophies, the other with a failed connection, and each asks for the
// recommendations, which gives two.
TEST_F(TrophiesTest, TwoRequestsEndEachWithItsOwnStartAndRefresh) {
    app->getTrophies();
    app->getTrophies();
    // A copy of the list, so the indexes keep pointing to the two trophies requests while the
    // replies cause more to be sent.
    auto sent = web->sent();
    ASSERT_EQ(sent.size(), 2u);
    FakeWebClient::succeed(*sent[0], R"({"s":0,"m":"OK","trophies":0})");
    FakeWebClient::fail(*sent[1]);
    world.step(0.1f);
    EXPECT_TRUE(BixApp::isInitialized());
    EXPECT_EQ(recommendationRequests().size(), 2u);
}

// Opens the panel without any request. The first assertion makes sure that the panel was hidden to
// begin with, so the call itself must have shown it.
TEST_F(TrophiesTest, ShowTrophiesShowsThePanel) {
    ASSERT_FALSE(BixApp::isShowingTrophies());
    BixApp::ShowTrophies();
    EXPECT_TRUE(BixApp::isShowingTrophies());
}

}  // namespace
