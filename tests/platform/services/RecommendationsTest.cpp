// The recommendation lists: the online request and its slots, the picture downloads with their
// 10-second limit and safety rules, the links, the fall-back to the sibling apps, and what
// RecommendationsAvailable and ShowRecommendations decide.
#include "platform/services/RecommendationsTest.h"
#include "platform/ui/GameRecommendationsPanel.h"
#include "tests/platform/services/RecommendationsFixture.h"

namespace {

using engine::LogLevel;
using platform_testing::BixApp;
using platform_testing::RecommendationsScene;
using testing_support::FakeWebClient;

// One picture address uses https and the other http, so both accepted schemes are covered. Titles
// and links differ, so a mix-up between slots would show.
constexpr const char* kTwoGames =
    R"({"s":700,"m":"OK","list_recom":[)"
    R"({"icon":"","id":"1","imagename":"https://img.example.com/restas.png","link_descarga":"https://store.example.com/restas","mobile_icon":"","title":"Restas"},)"
    R"({"icon":"","id":"2","imagename":"http://img.example.com/tablas.png","link_descarga":"https://store.example.com/tablas","mobile_icon":"","title":"Tablas"}]})";

class RecommendationsTest : public RecommendationsScene {
  protected:
    // Runs the online request and answers it; the picture downloads are left running.
    void receiveOnline(const std::string& reply, float dt = 0.1f) {
        // Must run before the request is looked up, since the call is what sends it.
        app->GetGameRecommendationsOnline();
        auto requests = recommendationRequests();
        // An ASSERT in a helper leaves only the helper. The calling test is marked as failed but
        // carries on.
        ASSERT_FALSE(requests.empty());
        // Requests from earlier refreshes stay in the list, so the last one is the one to answer.
        FakeWebClient::succeed(*requests.back(), reply);
        // The reply is handled in this frame, which fills the slots and starts the picture
        // downloads.
        world.step(dt);
    }
};

// With two entries for four slots, slots 2 and 3 keep their starting text, while downloadLink
// still has one element per slot, padded with empty strings.
TEST_F(RecommendationsTest, TwoEntriesFillTheFirstTwoOfFourSlotsAndLeaveTheOthers) {
    receiveOnline(kTwoGames);
    EXPECT_EQ(online->game[0].name->text(), "Restas");
    EXPECT_EQ(online->game[1].name->text(), "Tablas");
    EXPECT_EQ(online->game[2].name->text(), "slot Online2");
    EXPECT_EQ(online->game[3].name->text(), "slot Online3");
    EXPECT_EQ(online->downloadLink, (std::vector<std::string>{"https://store.example.com/restas",
                                                              "https://store.example.com/tablas", "", ""}));
    // The pictures are plain downloads from their own addresses, without the token.
    auto picture = runningTo("https://img.example.com/restas.png");
    ASSERT_TRUE(picture);
    EXPECT_TRUE(picture->headers().empty());
    // Carrying nothing of ours, a picture may follow its host's redirects (over http and https).
    EXPECT_EQ(picture->maxRedirects(), engine::WebRequest::kPlainDownloadRedirects);
    EXPECT_TRUE(runningTo("http://img.example.com/tablas.png"));
    EXPECT_TRUE(log.contains("Sending: -----> SO: android GameID: 12"));
    EXPECT_TRUE(log.contains("Request recommendations received: "));
}

// Only the first of the two pictures is answered, which shows that one finished picture is enough
// for the list to be available. The size of 3 by 2 ties the texture to this download.
TEST_F(RecommendationsTest, ADownloadedPictureIsShownOpaqueAndMakesTheListAvailable) {
    receiveOnline(kTwoGames);
    FakeWebClient::succeed(*runningTo("https://img.example.com/restas.png"), png(3, 2));
    world.step(0.1f);
    const auto& image = *online->game[0].image.get();
    ASSERT_TRUE(image.texture());
    EXPECT_EQ(image.texture()->width(), 3);
    EXPECT_EQ(image.color().a, 1.0f);
    EXPECT_TRUE(online->AvailableRecommendationsOnline());
}

// The expected outcome on either side of the limit. When available is false, the download must
// also have been cancelled.
struct PictureTimingCase {
    std::string name;
    int framesOfHalfASecond;  // frames of 0.5 s after the download started, before the picture arrives
    bool available;
};

// GoogleTest prints a parameter through this operator, so a failure shows the case's name instead
// of raw bytes.
std::ostream& operator<<(std::ostream& out, const PictureTimingCase& c) {
    return out << c.name;
}

class PictureTimingTest : public RecommendationsTest,
                          public ::testing::WithParamInterface<PictureTimingCase> {};

// The limit is counted in frame time, not real time, so the test reaches it at once by stepping
// the world.
TEST_P(PictureTimingTest, APictureIsAbandonedOnlyAfterMoreThanTenSecondsOfFrameTime) {
    world.step(0.5f);
    receiveOnline(
        R"({"s":700,"m":"OK","list_recom":[{"imagename":"https://img.example.com/a.png","title":"A"}]})");
    auto picture = runningTo("https://img.example.com/a.png");
    ASSERT_TRUE(picture);
    // Half a second is exact in binary floating point, so 20 frames add up to exactly 10 seconds
    // and the edge is not blurred by rounding.
    for (int i = 0; i < GetParam().framesOfHalfASecond; ++i) {
        world.step(0.5f);
    }
    // An abandoned download has already ended and cannot be answered, so only one that is still
    // open gets its picture.
    if (!picture->isDone()) {
        FakeWebClient::succeed(*picture, png(1, 1));
    }
    // One more frame lets the list take in the late picture before its availability is read.
    world.step(0.5f);
    EXPECT_EQ(online->AvailableRecommendationsOnline(), GetParam().available);
    // Giving up has to cancel the request, not merely ignore it. A picture that arrived in time
    // causes no cancellation.
    EXPECT_EQ(web->cancelCount(), GetParam().available ? 0 : 1);
}

// 20 frames make 10.0 seconds, which is still waited for, and 21 make 10.5, which is too long. The
// lambda turns each case's name into the test's suffix, so names must be unique and free of
// spaces.
INSTANTIATE_TEST_SUITE_P(Edge, PictureTimingTest,
                         ::testing::Values(PictureTimingCase{"StillMissingAtTenSecondsIsWaitedFor", 20, true},
                                           PictureTimingCase{"StillMissingAtTenAndAHalfSecondsIsAbandoned",
                                                             21, false}),
                         [](const auto& param) { return param.param.name; });

// When sent is false the address is turned down before a request exists, and answer is not used.
struct BadPictureCase {
    std::string name;
    std::string address;
    bool sent;           // a download is attempted
    std::string answer;  // its body, for an attempted download
};

std::ostream& operator<<(std::ostream& out, const BadPictureCase& c) {
    return out << c.name;
}

class BadPictureTest : public RecommendationsTest, public ::testing::WithParamInterface<BadPictureCase> {};

TEST_P(BadPictureTest, IsAFailedDownloadThatShowsNothing) {
    const BadPictureCase& c = GetParam();
    // Starts from true, so the false expected at the end must have been written while the reply
    // was handled and cannot be the initial value.
    online->available = true;
    // The address is pasted into the JSON without escaping, so a case must not contain quotes or
    // backslashes.
    receiveOnline(std::string(R"({"s":700,"m":"OK","list_recom":[{"imagename":")") + c.address +
                  R"(","title":"A"}]})");
    auto picture = runningTo(c.address);
    // For a refused address runningTo finds nothing, so a null pointer is the expected result
    // there.
    EXPECT_EQ(picture != nullptr, c.sent);
    if (picture) {
        FakeWebClient::succeed(*picture, c.answer);
    }
    world.step(0.1f);
    EXPECT_FALSE(online->AvailableRecommendationsOnline());
    // The slot's picture is checked only after an attempted download: it must be fully transparent
    // and hold no texture.
    if (c.sent) {
        EXPECT_EQ(online->game[0].image->color().a, 0.0f);
        EXPECT_FALSE(online->game[0].image->texture());
    }
}

// The http and https schemes lead to a download, while file, ftp and an empty address do not. The
// "NotAPicture" case succeeds as a request and fails only when its HTML body is decoded.
INSTANTIATE_TEST_SUITE_P(Pictures, BadPictureTest,
                         ::testing::Values(BadPictureCase{"NotAPicture", "https://img.example.com/a.png",
                                                          true, "<html>404</html>"},
                                           BadPictureCase{"OverTheDecodersSizeLimit",
                                                          "https://img.example.com/huge.png", true, ""},
                                           BadPictureCase{"FileAddress", "file:///etc/passwd", false, ""},
                                           BadPictureCase{"OtherScheme", "ftp://img.example.com/a.png", false,
                                                          ""},
                                           BadPictureCase{"NoAddress", "", false, ""}),
                         [](const auto& param) { return param.param.name; });

// The picture is a well-formed PNG that is one pixel too wide and only one pixel high, so
// exceeding the limit on a single side must be enough to refuse it.
TEST_F(RecommendationsTest, APictureOverTheDecodersSizeLimitIsRefused) {
    receiveOnline(
        R"({"s":700,"m":"OK","list_recom":[{"imagename":"https://img.example.com/a.png","title":"A"}]})");
    FakeWebClient::succeed(*runningTo("https://img.example.com/a.png"),
                           png(engine::render::Texture::kMaxSide + 1, 1));
    world.step(0.1f);
    EXPECT_FALSE(online->AvailableRecommendationsOnline());
    EXPECT_FALSE(online->game[0].image->texture());
}

// The same buttons are reused by each refresh. If a refresh added a click handler without dropping
// the previous one, this press would open the link three times.
TEST_F(RecommendationsTest, AfterAnyNumberOfRefreshesOnePressOpensItsLinkOnce) {
    for (int i = 0; i < 3; ++i) {
        receiveOnline(kTwoGames);
    }
    // Slot 1 holds the second entry, so the expected link is the one for Tablas.
    online->game[1].button->onClick.emit();
    EXPECT_EQ(opened, std::vector<std::string>{"https://store.example.com/tablas"});
}

TEST_F(RecommendationsTest, AnUnreadableReplyLeavesTheSlotsAsTheyWere) {
    receiveOnline(kTwoGames);
    // The first reply gives the slots known contents, so that this broken one has something it
    // could wrongly erase.
    receiveOnline("<html>oops</html>");
    EXPECT_EQ(online->game[0].name->text(), "Restas");
    EXPECT_TRUE(log.contains("Error deserializing data"));
}

// The fall-back happens while the failed request is handled, without a call to
// RecommendationsAvailable. A lone sibling goes to the onlyOne slot.
TEST_F(RecommendationsTest, AFailedRequestLaysOutTheSiblingAppsInstead) {
    // The apps must be in place before the request fails, because the failure is what makes the
    // list read them.
    installApps({"restas"});
    app->GetGameRecommendationsOnline();
    FakeWebClient::fail(*recommendationRequests().back());
    world.step(0.1f);
    EXPECT_TRUE(offline->AvailableRecommendationsOffline());
    EXPECT_TRUE(offline->onlyOne.go->activeSelf());
}

TEST_F(RecommendationsTest, AnOnlineListIsShownWithEverySlotAndTheSingleSlotHidden) {
    receiveOnline(kTwoGames);
    FakeWebClient::succeed(*runningTo("https://img.example.com/restas.png"), png(1, 1));
    world.step(0.1f);
    // Both states are set to the opposite of what is expected, so the checks pass only if
    // RecommendationsAvailable changes them.
    offline->onlyOne.go->setActive(true);
    online->game[3].go->setActive(false);
    const std::size_t requestsBefore = recommendationRequests().size();
    EXPECT_TRUE(BixApp::RecommendationsAvailable());
    // All four slots must be active, including the two for which the reply had no entry.
    for (const auto& slot : online->game) {
        EXPECT_TRUE(slot.go->activeSelf());
    }
    EXPECT_FALSE(offline->onlyOne.go->activeSelf());
    // An available online list is used as it is, without asking the server again.
    EXPECT_EQ(recommendationRequests().size(), requestsBefore);
}

// The siblings must be listed in alphabetical order, because the test sorts the shown names before
// comparing them.
struct OfflineLayoutCase {
    std::string name;
    std::vector<std::string> siblings;
    bool available;
    bool singleSlot;
};

std::ostream& operator<<(std::ostream& out, const OfflineLayoutCase& c) {
    return out << c.name;
}

class SiblingLayoutTest : public RecommendationsTest,
                          public ::testing::WithParamInterface<OfflineLayoutCase> {};

// No online request has been answered here, so the online list is unavailable and the installed
// apps settle the result.
TEST_P(SiblingLayoutTest, WithoutAnOnlineListTheSiblingAppsDecide) {
    const OfflineLayoutCase& c = GetParam();
    installApps(c.siblings);
    // This call comes first because it lays out the offline list, whose state the following lines
    // read.
    EXPECT_EQ(BixApp::RecommendationsAvailable(), c.available);
    EXPECT_EQ(offline->AvailableRecommendationsOffline(), c.available);
    EXPECT_EQ(offline->onlyOne.go->activeSelf(), c.singleSlot);
    std::vector<std::string> shown = shownNames(offline->game);
    // Adding the single slot's name lets one comparison serve both layouts. For "One" the ordinary
    // slots are hidden, so shown goes from empty to just "restas".
    if (c.singleSlot) {
        shown.push_back(offline->onlyOne.name->text());
    }
    std::sort(shown.begin(), shown.end());
    EXPECT_EQ(shown, c.siblings);
    // Without any list a new online request is started, so that one may be ready next time.
    EXPECT_EQ(recommendationRequests().size(), c.available ? 0u : 1u);
}

// No sibling means no list and one new request, one sibling uses the single slot, and three use
// the ordinary slots. Neither of the last two sends a request.
INSTANTIATE_TEST_SUITE_P(Siblings, SiblingLayoutTest,
                         ::testing::Values(OfflineLayoutCase{"None", {}, false, false},
                                           OfflineLayoutCase{"One", {"restas"}, true, true},
                                           OfflineLayoutCase{
                                               "Three", {"mapas", "restas", "tablas"}, true, false}),
                         [](const auto& param) { return param.param.name; });

// Three names have 6 possible orders. If each is equally likely, 40 reads that all agree have a
// chance of one in 6 to the power of 39, so the test practically never fails by luck.
TEST_F(RecommendationsTest, ThreeSiblingsAreShownOnceEachInARandomOrderAtEveryRead) {
    installApps({"mapas", "restas", "tablas"});
    std::set<std::vector<std::string>> orders;
    for (int i = 0; i < 40; ++i) {
        ASSERT_TRUE(BixApp::RecommendationsAvailable());
        std::vector<std::string> shown = shownNames(offline->game);
        // The order is stored before sorting, since the sort that checks for missing or repeated
        // names destroys it.
        orders.insert(shown);
        std::sort(shown.begin(), shown.end());
        ASSERT_EQ(shown, (std::vector<std::string>{"mapas", "restas", "tablas"}));
    }
    EXPECT_GT(orders.size(), 1u);
}

// The panel is shown exactly when a list is available, so shown also decides which texts the
// diagnostic component must display.
struct ShowCase {
    std::string name;
    std::vector<std::string> siblings;
    bool shown;
};

std::ostream& operator<<(std::ostream& out, const ShowCase& c) {
    return out << c.name;
}

class ShowRecommendationsTest : public RecommendationsTest, public ::testing::WithParamInterface<ShowCase> {};

// The fixture builds no panel, so the test makes one and links it to the UI root before calling
// ShowRecommendations.
TEST_P(ShowRecommendationsTest, ThePanelIsShownOnlyWhenAListIsAvailable) {
    engine::SceneObject* panelObject = world.createObject("RecommendationsPanel", &ui->object());
    auto& panel = panelObject->addComponent<Vorsa::Framework::UI::GameRecommendationsPanel>();
    ui->gameRecommendationsPanel = panel.ref<Vorsa::Framework::UI::GameRecommendationsPanel>();
    installApps(GetParam().siblings);
    world.step(0.1f);
    // Confirms that the panel starts hidden; otherwise the "OneSibling" case could pass without
    // the call doing anything.
    ASSERT_FALSE(BixApp::ishowingRecommendations());
    BixApp::ShowRecommendations();
    EXPECT_EQ(BixApp::ishowingRecommendations(), GetParam().shown);
}

// Follows the same path through the diagnostic component, whose two texts report separately
// whether the panel is active and whether a list was found.
TEST_P(ShowRecommendationsTest, TheDiagnosticComponentShowsThePanelAndTellsWhatItFound) {
    engine::SceneObject* panelObject = world.createObject("RecommendationsPanel", &ui->object());
    auto& panel = panelObject->addComponent<Vorsa::Framework::UI::GameRecommendationsPanel>();
    ui->gameRecommendationsPanel = panel.ref<Vorsa::Framework::UI::GameRecommendationsPanel>();
    engine::SceneObject* diagnostic = world.createObject("Diagnostic");
    auto& probe = diagnostic->addComponent<Vorsa::Framework::Managers::RecommendationsTest>();
    probe.estaActivo =
        world.createObject("Active", diagnostic)->addComponent<engine::ui::Text>().ref<engine::ui::Text>();
    probe.hayRecomendaciones =
        world.createObject("Available", diagnostic)->addComponent<engine::ui::Text>().ref<engine::ui::Text>();
    installApps(GetParam().siblings);
    world.step(0.1f);
    EXPECT_EQ(probe.estaActivo->text(), "No esta activo el panel");
    // The operation is looked up by its name as a string, so renaming the method would fail here
    // at run time and not at compile time.
    ASSERT_TRUE(probe.callOperation("ShowRecommendations"));
    // The panel's state text is compared again only after another frame, which gives the component
    // a chance to refresh it.
    world.step(0.1f);
    EXPECT_EQ(probe.hayRecomendaciones->text(),
              GetParam().shown ? "Si hay recomendaciones" : "No hay recomendaciones");
    EXPECT_EQ(probe.estaActivo->text(),
              GetParam().shown ? "Esta Activo el panel" : "No esta activo el panel");
}

INSTANTIATE_TEST_SUITE_P(Lists, ShowRecommendationsTest,
                         ::testing::Values(ShowCase{"NoList", {}, false},
                                           ShowCase{"OneSibling", {"restas"}, true}),
                         [](const auto& param) { return param.param.name; });

// The flag is set by hand, and the refresh has to clear it although no reply ever arrives in this
// test.
TEST_F(RecommendationsTest, ARefreshClearsTheAvailabilityAndAsksAgainAfterTwoSeconds) {
    online->available = true;
    online->UpdateRecommendations();
    world.step(1.0f);
    EXPECT_TRUE(recommendationRequests().empty());
    // This brings the total to exactly 2 seconds. The extra 0.1 takes the clock clearly past the
    // delay, so the test does not depend on which frame sends the request.
    world.step(1.0f);
    world.step(0.1f);
    // Exactly one request: the refresh must not repeat itself within this time.
    EXPECT_EQ(recommendationRequests().size(), 1u);
    EXPECT_FALSE(online->AvailableRecommendationsOnline());
}

}  // namespace
