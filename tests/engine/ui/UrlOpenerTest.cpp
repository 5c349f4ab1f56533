// Which web addresses are opened, and that refused ones are logged.
#include "engine/ui/UrlOpener.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::ui::UrlOpener;

// Runs a table of addresses through both the check and the opening call, which must agree on each
// row. A handler that records the address and returns true stands in for a browser, so nothing is
// launched and the result of opening depends on the check alone.
TEST(UrlOpener, OpensOnlyHttpAndHttpsAddresses) {
    struct Case {
        const char* url;
        bool allowed;
    };
    const Case cases[] = {
        {"https://example.org/terms?lang=es#top", true},
        {"HTTP://example.org", true},
        {"http://127.0.0.1:8080/", true},
        {"ftp://example.org/file", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"https://", false},
        {"https:///path", false},
        {"https://example.org/a b", false},
        {"https://example.org/\n--help", false},
        {"https://example.org/\"; rm -rf /", false},
        {"example.org", false},
        {"", false},
    };
    std::vector<std::string> opened;
    UrlOpener::setHandler([&opened](const std::string& url) {
        opened.push_back(url);
        return true;
    });
    testing_support::LogCapture log;
    for (const Case& c : cases) {
        EXPECT_EQ(UrlOpener::isAllowed(c.url), c.allowed) << c.url;
        EXPECT_EQ(UrlOpener::open(c.url), c.allowed) << c.url;
    }
    // The handler holds a reference to the local vector, so it is replaced before the test
    // returns.
    UrlOpener::setHandler({});
    EXPECT_EQ(opened, (std::vector<std::string>{"https://example.org/terms?lang=es#top", "HTTP://example.org",
                                                "http://127.0.0.1:8080/"}));
    // Ten of the thirteen rows are refused and each was passed to both calls. Ten lines rather
    // than twenty means that opening logs a refusal and the plain check does not.
    EXPECT_EQ(log.count(engine::LogLevel::Error, "was not opened"), 10);
}

}  // namespace
