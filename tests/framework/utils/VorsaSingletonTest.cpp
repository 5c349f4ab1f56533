// The plain singleton and the callback types.
#include "framework/delegates/SimpleDelegate.h"
#include "framework/utils/VorsaSingleton.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Carries a value so the test can tell a kept object (7) from a newly made one (0).
class Catalog : public Vorsa::Framework::Utils::VorsaSingleton<Catalog> {
  public:
    int value{0};
};

TEST(VorsaSingleton, InstanceIsMadeOnceAndDestroyForgetsItForHoldersToKeep) {
    auto first = Catalog::Instance();
    first->value = 7;
    EXPECT_EQ(Catalog::Instance(), first);
    first->Destroy();
    // Destroy empties the static pointer, while first still shares ownership and keeps the object
    // alive.
    EXPECT_EQ(Catalog::instance, nullptr);
    EXPECT_EQ(first->value, 7);  // the holder still has it
    auto second = Catalog::Instance();
    // The old object is still held by first, so its address cannot be reused and the comparison is
    // reliable.
    EXPECT_NE(second, first);
    EXPECT_EQ(second->value, 0);
}

TEST(SimpleDelegate, AbsentCallbackIsEmptyAndPresentOnesReceiveTheirItems) {
    using Vorsa::Framework::Delegates::SimpleDelegate;
    SimpleDelegate<> absent;
    EXPECT_FALSE(absent);
    std::string seen;
    SimpleDelegate<std::string> one = [&seen](std::string item) { seen = std::move(item); };
    SimpleDelegate<std::string, int> two = [&seen](const std::string& itemT, int itemU) {
        seen += itemT + std::to_string(itemU);
    };
    // Order matters: one replaces the text, then two appends "+" and "1024" to it.
    one("saved");
    two("+", 1024);
    EXPECT_EQ(seen, "saved+1024");
}

}  // namespace
