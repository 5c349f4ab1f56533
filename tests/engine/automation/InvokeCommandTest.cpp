// The automation command "invoke PATH OPERATION [ARG]": it calls a named operation of a component
// on the object at PATH (inactive objects and names with spaces included) with the rest of the line
// as its text argument, and answers clear errors for a missing object or operation.
#include "engine/automation/AutomationSession.h"
#include "engine/core/Engine.h"
#include "engine/core/OperationArgument.h"
#include "tests/support/TempDirectory.h"

#include <gtest/gtest.h>
#include <boost/json.hpp>

#include <vector>

namespace {

// Writes every call of its operations, with the argument as text ("-" for none).
class Operated : public engine::Component {
  public:
    std::vector<std::string> calls;

    Operated() {
        // The argument arrives as std::any, and asText turns it into optional text. A call without
        // usable text is therefore recorded as "Show -", which keeps it apart from a call with
        // real text.
        defineHandler("Show", [this](const std::any& argument) {
            calls.push_back("Show " + engine::OperationArgument::asText(argument).value_or("-"));
        });
        // Registered without a parameter, so text after the operation name has nowhere to go:
        // "Hide now" is recorded as plain "Hide".
        defineOperation("Hide", [this] { calls.push_back("Hide"); });
    }
};

class InvokeCommandTest : public ::testing::Test {
  protected:
    // Both names contain a space, so a line cannot be split at its first space: "UI Root/Log in
    // Hide" has to resolve to this panel and the operation "Hide". The panel is switched off last,
    // so every case here runs against an inactive object.
    InvokeCommandTest() {
        engine::SceneObject* root = world.createObject("UI Root");
        engine::SceneObject* panel = world.createObject("Log in", root);
        operated = &panel->addComponent<Operated>();
        panel->setActive(false);
    }
    boost::json::object ask(std::string_view line) {
        return boost::json::parse(session.answer(line)).as_object();
    }

    testing_support::TempDirectory data;
    // Declared after data, whose path it takes, and before session, which is built on it. Members
    // are destroyed in reverse order, so the session goes before the engine.
    engine::Engine world{engine::EngineConfig{data.path(), {}, 1}};
    engine::AutomationSession session{world};
    Operated* operated{nullptr};
};

struct InvokeCase {
    const char* name;
    const char* line;
    std::vector<std::string> calls;
};

class InvokeCallTest : public InvokeCommandTest, public ::testing::WithParamInterface<InvokeCase> {};

// No frame is stepped between the answer and the check, so the operation has to run inside
// answer() itself.
TEST_P(InvokeCallTest, CallsTheOperationAtOnce) {
    EXPECT_EQ(session.answer(GetParam().line), R"({"ok":true})");
    EXPECT_EQ(operated->calls, GetParam().calls);
}

// The argument is compared after word splitting: the double spaces in "Error  LOGIN_PANEL  KEY"
// come out as single ones.
INSTANTIATE_TEST_SUITE_P(
    Lines, InvokeCallTest,
    ::testing::Values(InvokeCase{"WithoutArgument", "invoke UI Root/Log in Hide", {"Hide"}},
                      InvokeCase{"WithANumber", "invoke UI Root/Log in Show 0.5", {"Show 0.5"}},
                      InvokeCase{"WithWords",
                                 "invoke UI Root/Log in Show Error  LOGIN_PANEL  KEY",
                                 {"Show Error LOGIN_PANEL KEY"}},
                      InvokeCase{
                          "OperationWithoutArgumentIgnoresOne", "invoke UI Root/Log in Hide now", {"Hide"}}),
    [](const auto& param) { return std::string(param.param.name); });

struct ErrorCase {
    const char* name;
    const char* line;
    const char* error;
};

class InvokeErrorTest : public InvokeCommandTest, public ::testing::WithParamInterface<ErrorCase> {};

TEST_P(InvokeErrorTest, AnswersAClearErrorAndCallsNothing) {
    const auto reply = ask(GetParam().line);
    EXPECT_EQ(reply.at("ok"), false);
    EXPECT_EQ(reply.at("error").as_string(), GetParam().error);
    EXPECT_TRUE(operated->calls.empty());
    // A failed command must leave the session usable, so a valid one follows.
    EXPECT_EQ(ask("step 1").at("ok"), true);
}

// "invoke UI" has a single word after the command, which cannot be both path and operation, hence
// the usage text. In "UI Root/Sign up Show" the last word is taken as the operation and the error
// quotes the rest as the path.
INSTANTIATE_TEST_SUITE_P(
    Lines, InvokeErrorTest,
    ::testing::Values(
        ErrorCase{"NoArguments", "invoke", "usage: invoke PATH OPERATION [ARG]"},
        ErrorCase{"NoOperation", "invoke UI", "usage: invoke PATH OPERATION [ARG]"},
        ErrorCase{"UnknownObject", "invoke UI Root/Sign up Show", "no object at 'UI Root/Sign up'"},
        ErrorCase{"UnknownOperation", "invoke UI Root/Log in Fly", "no operation 'Fly' on 'UI Root/Log in'"},
        ErrorCase{"ObjectWithoutOperations", "invoke UI Root Show", "no operation 'Show' on 'UI Root'"}),
    [](const auto& param) { return std::string(param.param.name); });

}  // namespace
