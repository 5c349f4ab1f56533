// The records of the account, recovery, catalog, recommendation, trophy and version requests as the
// web service and the platform's app read them: members in declaration order, absent parts written
// in their empty form, and absent lists and players told apart from empty ones when read.
#include "framework/serialization/VorsaSerialization.h"
#include "tests/platform/core/PlatformTestFixture.h"

namespace {

using platform_testing::BixApp;
using Vorsa::Framework::Utils::describesMembersInDeclarationOrder;
using Vorsa::Framework::Utils::VorsaSerialization;

// Moving, adding or removing a member without changing the record's description to match should
// fail here. The list is kept by hand: a new record is covered only once it has its own line.
TEST(ServiceRecords, DescribeTheirMembersInDeclarationOrder) {
    EXPECT_TRUE(describesMembersInDeclarationOrder<BixApp::UserLoginData>());
    EXPECT_TRUE(describesMembersInDeclarationOrder<BixApp::UserRegistrationData>());
    EXPECT_TRUE(describesMembersInDeclarationOrder<BixApp::LoggedUserData>());
    EXPECT_TRUE(describesMembersInDeclarationOrder<BixApp::QuestionData>());
    EXPECT_TRUE(describesMembersInDeclarationOrder<BixApp::AnswerData>());
    EXPECT_TRUE(describesMembersInDeclarationOrder<BixApp::RecoverProcessBeginData>());
    EXPECT_TRUE(describesMembersInDeclarationOrder<BixApp::RecoverProcessEndData>());
    EXPECT_TRUE(describesMembersInDeclarationOrder<BixApp::PasswordResetData>());
    EXPECT_TRUE(describesMembersInDeclarationOrder<BixApp::TermsData>());
    EXPECT_TRUE(describesMembersInDeclarationOrder<BixApp::PrivacyData>());
    EXPECT_TRUE(describesMembersInDeclarationOrder<BixApp::SecurityCuestionData>());
    EXPECT_TRUE(describesMembersInDeclarationOrder<BixApp::RecommendationsOnline>());
    EXPECT_TRUE(describesMembersInDeclarationOrder<BixApp::RecommendationsOnlineData>());
    EXPECT_TRUE(describesMembersInDeclarationOrder<BixApp::TrophiesData>());
    EXPECT_TRUE(describesMembersInDeclarationOrder<BixApp::VersionData>());
    EXPECT_TRUE(describesMembersInDeclarationOrder<BixApp::GameVersionUpdateData>());
}

// The comparison is with the exact text, so member order, spacing and spelling all count. Members
// that were never set are written as empty strings and not left out.
TEST(ServiceRecords, TheActiveSessionHasTheFormThePlatformsAppReads) {
    // The two arguments fill only id and username; the other four members of the player stay empty
    // in the output.
    const BixApp::LoggedUserData session(BixApp::PlayerData("42", "Ana"), "2024-05-01 09:03:07");
    EXPECT_EQ(VorsaSerialization::ToJson(session),
              R"({"playerData":{"id":"42","username":"Ana","password":"","avatar":"","edad":"","status":""},)"
              R"("date_lastLogin":"2024-05-01 09:03:07"})");
}

// Default-made records show the empty form of each kind of member: 0 for numbers, empty quotes for
// strings and [] for lists. Writing loses a distinction that reading keeps: a list that is absent
// in the record is written as [], and reading [] gives a list that is present but empty.
TEST(ServiceRecords, EmptyRecordsWriteEveryMemberInOrder) {
    EXPECT_EQ(VorsaSerialization::ToJson(BixApp::RecoverProcessBeginData{}),
              R"({"s":0,"m":"","qs":[],"n1":[],"n2":[],"n3":[],"n4":[],"a1":[],"a2":[],"a3":[],"tq":0})");
    EXPECT_EQ(VorsaSerialization::ToJson(BixApp::VersionData{}),
              R"({"appstore":"","ios_version":"","googleplay":"","android_version":"","windows_store":"",)"
              R"("windows_version":""})");
    EXPECT_EQ(VorsaSerialization::ToJson(BixApp::RecommendationsOnline{}),
              R"({"icon":"","id":"","imagename":"","link_descarga":"","mobile_icon":"","title":""})");
}

// Reading must keep absent and empty apart, because code that uses these records tests the
// optional member before it looks inside.
TEST(ServiceRecords, AMissingPlayerOrListReadsAsNoneAndAnEmptyListAsEmpty) {
    const auto login = VorsaSerialization::FromJson<BixApp::UserLoginData>(R"({"s":201,"m":"ERROR_201"})");
    // record() is asserted before it is dereferenced, since a reply that could not be read would
    // leave nothing to inspect.
    ASSERT_TRUE(login.record());
    EXPECT_FALSE(login.record()->player_data);
    const auto begin =
        VorsaSerialization::FromJson<BixApp::RecoverProcessBeginData>(R"({"s":800,"tq":1,"qs":[]})");
    ASSERT_TRUE(begin.record());
    // Two levels are checked in turn: first that the list is present, then that it has no entries.
    // In the same reply a2 is not mentioned at all, so it has to read as none.
    ASSERT_TRUE(begin.record()->qs);
    EXPECT_TRUE(begin.record()->qs->empty());
    EXPECT_FALSE(begin.record()->a2);
    // The version list follows the same rule. VersionCheckTest feeds start-up both shapes, a reply
    // without the list and one with an empty list, and expects a different log line for each.
    const auto version = VorsaSerialization::FromJson<BixApp::GameVersionUpdateData>(R"({"s":0,"m":"x"})");
    ASSERT_TRUE(version.record());
    EXPECT_FALSE(version.record()->version);
}

}  // namespace
