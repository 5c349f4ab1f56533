// BIX_RECORD: the members it declares are the members it describes, in order, value-initialised,
// and a record without constructors stays an aggregate, so that callers can build it with braces.
#include "framework/serialization/VorsaSerialization.h"
#include "platform/core/BixRecord.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

namespace {

using Vorsa::Framework::Utils::VorsaSerialization;

struct Inner {
    BIX_RECORD(Inner, (std::string, id))
};

struct Sample {
    BIX_RECORD(Sample, (std::int32_t, s), (std::string, m), (std::optional<std::vector<Inner>>, list),
               (bool, flag), (double, ratio))
};

static_assert(std::is_aggregate_v<Sample>);

TEST(BixRecordTest, TheMembersAreDeclaredValueInitialisedAndDescribedInOrder) {
    const Sample empty;
    EXPECT_EQ(empty.s, 0);
    EXPECT_FALSE(empty.flag);
    EXPECT_FALSE(empty.list);
    EXPECT_EQ(VorsaSerialization::ToJson(empty), R"({"s":0,"m":"","list":[],"flag":false,"ratio":0})");

    const Sample built{7, "OK", std::vector<Inner>{{"a"}, {"b"}}, true, 0.5};
    const std::string text = VorsaSerialization::ToJson(built);
    EXPECT_EQ(text, R"({"s":7,"m":"OK","list":[{"id":"a"},{"id":"b"}],"flag":true,"ratio":0.5})");
    const auto read = VorsaSerialization::FromJson<Sample>(text, VorsaSerialization::Shape::Strict);
    ASSERT_TRUE(read.record());
    EXPECT_EQ(VorsaSerialization::ToJson(*read.record()), text);
}

}  // namespace
