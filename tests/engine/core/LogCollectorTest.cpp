// Lines logged under a collector are kept for its owner instead of written, only on the thread that
// made it, and written in order when handed back.
#include "engine/core/Log.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <thread>

namespace {

using engine::Log;
using engine::LogLevel;

TEST(LogCollector, KeepsTheLinesOfItsThreadUntilTheyAreWrittenBackInOrder) {
    testing_support::LogCapture log;
    std::vector<engine::LogLine> kept;
    {
        Log::Collector collector;
        Log::error("first");
        {
            Log::Collector inner;  // the newest collector keeps the lines
            Log::info("inner");
            EXPECT_EQ(inner.take().size(), 1u);
        }
        Log::warning("second");
        std::thread other([] { Log::info("from another thread"); });
        other.join();
        kept = collector.take();
        EXPECT_TRUE(collector.take().empty());
    }
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].text, "from another thread");

    ASSERT_EQ(kept.size(), 2u);
    Log::write(kept);
    Log::info("after");
    ASSERT_EQ(log.lines().size(), 4u);
    EXPECT_EQ(log.lines()[1].level, LogLevel::Error);
    EXPECT_EQ(log.lines()[1].text, "first");
    EXPECT_EQ(log.lines()[2].level, LogLevel::Warning);
    EXPECT_EQ(log.lines()[2].text, "second");
    EXPECT_EQ(log.lines()[3].text, "after");
}

}  // namespace
