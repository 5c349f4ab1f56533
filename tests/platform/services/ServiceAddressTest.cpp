// The web service's requests go over https, or plain http only to this machine: any other address,
// and any the reader cannot take apart, is refused before anything is sent, with one log line, so
// that the token and passwords never leave in clear.
#include "platform/core/BixComunications.h"
#include "tests/platform/core/PlatformTestFixture.h"

namespace {

using engine::LogLevel;
using platform_testing::PlatformTest;
using Vorsa::Framework::Managers::BixComunications;

// The origin is stored in the development server setting exactly as written, so spaces, capitals
// and malformed parts reach the address check unchanged.
struct AddressCase {
    std::string name;
    std::string origin;
    bool refused;
};

// Lets a failure report show the row's name instead of the struct's bytes.
std::ostream& operator<<(std::ostream& out, const AddressCase& c) {
    return out << c.name;
}

class ServiceAddressTest : public PlatformTest, public ::testing::WithParamInterface<AddressCase> {};

// The outcome is checked straight after POST, with no frame stepped. A refusal therefore has to
// come back as a request that has already failed, not as a null pointer or an error that arrives
// later, so callers can handle it like any other failed request.
TEST_P(ServiceAddressTest, OnlyHttpsOrPlainHttpToLoopbackHostsIsSent) {
    // The setting changes after the fixture has been built, so POST must work from the address as
    // it stands at the time of the call.
    world.settings().set("platform.developmentServer", GetParam().origin);
    auto request = BixComunications::POST("/user/session", {{"us", "ana"}, {"ps", "secreto"}});
    if (GetParam().refused) {
        EXPECT_TRUE(web->sent().empty());
        EXPECT_TRUE(request->failed());
        EXPECT_EQ(request->error(), BixComunications::kAddressRefusedError);
        EXPECT_EQ(request->text(), "");
        EXPECT_EQ(log.count(LogLevel::Warning, "Refused a request to"), 1);
        // Counting every line, and not only the warnings, makes sure that the refusal is reported
        // once and that nothing else is logged beside it.
        EXPECT_EQ(log.lines().size(), 1u);
        // The password sent in the ps field is a distinctive word, so a log line that quoted the
        // form would be caught here.
        EXPECT_FALSE(log.contains("secreto"));
    } else {
        EXPECT_EQ(web->sent().size(), 1u);
        // An accepted request stays open because the recording client gives no reply in this test.
        EXPECT_FALSE(request->isDone());
        EXPECT_EQ(log.count(LogLevel::Warning, "Refused"), 0);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Origins, ServiceAddressTest,
    ::testing::Values(AddressCase{"Https", "https://api.example.com", false},
                      AddressCase{"LoopbackAddress", "http://127.0.0.1:8080", false},
                      AddressCase{"OtherLoopbackAddress", "http://127.255.3.4", false},
                      AddressCase{"Localhost", "http://localhost:9000", false},
                      AddressCase{"LocalhostInCapitals", "HTTP://LocalHost", false},
                      AddressCase{"Ipv6Loopback", "http://[::1]:8080", false},
                      AddressCase{"RemoteHost", "http://api.example.com", true},
                      AddressCase{"RemoteHostInCapitals", "HTTP://API.Example.com", true},
                      AddressCase{"LoopbackLookalikeName", "http://127.0.0.1.example.com", true},
                      AddressCase{"LocalhostAsUserName", "http://localhost@example.com", true},
                      AddressCase{"LocalhostSubdomain", "http://localhost.example.com", true},
                      AddressCase{"AddressOutsideLoopback", "http://128.0.0.1", true},
                      AddressCase{"PrivateNetworkAddress", "http://192.168.1.10:8080", true},
                      AddressCase{"HttpsInCapitals", "HTTPS://api.example.com:8443", false},
                      // Addresses that a lenient reader would take for some host, in plain text.
                      AddressCase{"NoScheme", "127.0.0.1:8080", true},
                      AddressCase{"NoSchemeRemote", "api.example.com", true},
                      AddressCase{"OneSlash", "http:/api.example.com", true},
                      AddressCase{"OneSlashLoopbackLookalike", "http:/127.0.0.1", true},
                      AddressCase{"BackslashAfterLoopback", "http://127.0.0.1\\@example.com", true},
                      AddressCase{"LoopbackAsUserName", "http://127.0.0.1:80@example.com", true},
                      AddressCase{"LoopbackPortLookalike", "http://localhost:80.example.com", true},
                      AddressCase{"EncodedHost", "http://%6cocalhost", true},
                      AddressCase{"SpaceInHost", "http://localhost example.com", true},
                      AddressCase{"EmptyHost", "http://:8080", true},
                      AddressCase{"PortOutOfRange", "http://127.0.0.1:65536", true},
                      AddressCase{"Ipv4MappedLoopback", "http://[::ffff:127.0.0.1]", true},
                      AddressCase{"UnclosedIpv6", "http://[::1", true},
                      AddressCase{"OtherScheme", "ftp://127.0.0.1", true},
                      AddressCase{"LeadingSpace", " https://api.example.com", true},
                      AddressCase{"Empty", "", true}),
    [](const auto& param) { return param.param.name; });

}  // namespace
