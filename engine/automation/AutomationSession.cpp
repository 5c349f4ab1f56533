// Parsing of command lines, the built-in commands, and the JSON form of the scene tree.
#include "engine/automation/AutomationSession.h"

#include "engine/core/Engine.h"
#include "engine/json/JsonWriter.h"

#include <boost/json.hpp>

#include <charconv>
#include <cmath>
#include <istream>
#include <ostream>
#include <sstream>

namespace engine {
namespace {

// Cuts a line at runs of whitespace, so "  step  5 " gives "step" and "5", and a blank line gives
// an empty list. There is no quoting: a handler that needs text with spaces has to join words
// again, and then knows only single spaces.
std::vector<std::string> split(std::string_view line) {
    std::vector<std::string> words;
    std::istringstream stream{std::string(line)};
    std::string word;
    while (stream >> word) {
        words.push_back(word);
    }
    return words;
}

// Succeeds only when the whole text is the number: "12x" stops at the x and fails, and so do an
// empty text and one with a leading plus. On failure value may already have been overwritten (with
// 12 here), so callers must not use it then.
template <class Number>
bool parseNumber(const std::string& text, Number& value) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size();
}

constexpr long long kMaxStepFrames = 10'000'000;

// Writes a value with the toolkit's writer, so numbers read as a person writes them ("326", "0.05")
// rather than in exponent form.
void write(json::JsonWriter& writer, const boost::json::value& value) {
    // Arrays and objects recurse. Members come out in the order they were put into the object, so
    // the order in which a handler fills its answer is the order on the line.
    switch (value.kind()) {
        case boost::json::kind::null:
            writer.writeNull();
            break;
        case boost::json::kind::bool_:
            writer.writeBool(value.get_bool());
            break;
        case boost::json::kind::int64:
            writer.writeInteger(value.get_int64());
            break;
        case boost::json::kind::uint64:
            writer.writeInteger(value.get_uint64());
            break;
        case boost::json::kind::double_:
            writer.writeDouble(value.get_double());
            break;
        case boost::json::kind::string:
            writer.writeString(value.get_string());
            break;
        case boost::json::kind::array:
            writer.beginArray();
            for (const boost::json::value& element : value.get_array()) {
                write(writer, element);
            }
            writer.endArray();
            break;
        case boost::json::kind::object:
            writer.beginObject();
            for (const auto& member : value.get_object()) {
                writer.writeKey(member.key());
                write(writer, member.value());
            }
            writer.endObject();
            break;
    }
}

std::string answerText(const boost::json::object& answer) {
    std::string text;
    json::JsonWriter writer(text);
    write(writer, answer);
    return text;
}

}  // namespace

// The handlers capture this, so the session must stay at its address while they can be called, and
// the engine must outlive it.
AutomationSession::AutomationSession(Engine& engine) : engine_(engine) {
    addCommand("step", [this](const auto& arguments) { return step(arguments); });
    addCommand("tree", [this](const auto&) { return tree(); });
    addCommand("key", [this](const auto& arguments) { return key(arguments); });
    addCommand("pause", [this](const auto&) {
        engine_.setPaused(true);
        return ok();
    });
    addCommand("resume", [this](const auto&) {
        engine_.setPaused(false);
        return ok();
    });
    addCommand("invoke", [this](const auto& arguments) { return invoke(arguments); });
    addCommand("quit", [this](const auto&) {
        engine_.quit();
        // Only sets the flag: run still writes this answer and ends when it next tests its loop
        // condition.
        finished_ = true;
        return ok();
    });
}

void AutomationSession::run(std::istream& input, std::ostream& output) {
    std::string line;
    // The flag is tested before reading, so after a quit the session doesn't block waiting for
    // another line.
    while (!finished_ && std::getline(input, line)) {
        const std::string reply = answer(line);
        if (!reply.empty()) {
            // Flushed per answer, because a program driving the session through a pipe may wait
            // for this reply before it sends the next command. Blank lines get no reply.
            output << reply << '\n' << std::flush;
        }
    }
}

std::string AutomationSession::answer(std::string_view line) {
    const std::vector<std::string> words = split(line);
    if (words.empty()) {
        return {};
    }
    auto found = commands_.find(words.front());
    if (found == commands_.end()) {
        return answerText(failure("unknown command '" + words.front() + "'"));
    }
    const std::vector<std::string> arguments(words.begin() + 1, words.end());
    // A copy, so that a handler which replaces its own command through addCommand doesn't destroy
    // the function that is running.
    const Command command = found->second;
    return answerText(command(arguments));
}

void AutomationSession::addCommand(std::string name, Command command) {
    commands_.insert_or_assign(std::move(name), std::move(command));
}

void AutomationSession::addTreeField(TreeField field) {
    treeFields_.push_back(std::move(field));
}

boost::json::object AutomationSession::ok() {
    return boost::json::object{{"ok", true}};
}

boost::json::object AutomationSession::failure(std::string_view message) {
    return boost::json::object{{"ok", false}, {"error", message}};
}

boost::json::object AutomationSession::step(const std::vector<std::string>& arguments) {
    long long frames = 0;
    // The order of the tests matters: the count is checked before arguments[0] is read, and the
    // range only after parsing, which accepts a minus sign.
    if (arguments.empty() || arguments.size() > 2 || !parseNumber(arguments[0], frames) || frames < 0 ||
        frames > kMaxStepFrames) {
        return failure("usage: step N [DT] with 0 <= N <= 10000000");
    }
    float dt = 1.0f / 60.0f;
    // Parsing accepts "nan" and "inf" as numbers. NaN would pass both range comparisons, since
    // each is false for it, so isfinite has to reject it.
    if (arguments.size() == 2 &&
        (!parseNumber(arguments[1], dt) || !std::isfinite(dt) || dt < 0.0f || dt > 3600.0f)) {
        return failure("usage: step N [DT] with DT seconds between 0 and 3600");
    }
    // A quit during the run ends it early, and the frame count in the answer then shows how far it
    // got. With N = 0 nothing runs and the answer just reports the clock.
    for (long long i = 0; i < frames && !engine_.hasQuit(); ++i) {
        engine_.step(dt);
    }
    boost::json::object reply = ok();
    reply["frame"] = engine_.clock().frameCount();
    reply["time"] = engine_.clock().time();
    if (engine_.paused()) {
        reply["paused"] = true;
    }
    return reply;
}

boost::json::object AutomationSession::key(const std::vector<std::string>& arguments) {
    if (arguments.size() != 1) {
        return failure("usage: key NAME");
    }
    const auto key = Keyboard::keyFromName(arguments[0]);
    if (!key) {
        return failure("unknown key '" + arguments[0] + "'");
    }
    // Both calls happen before any frame runs; a later step lets the app see the key.
    engine_.keyboard().press(*key);
    engine_.keyboard().release(*key);
    return ok();
}

// Splits at the first slash: "Menu/Panel/Title" looks for a root "Menu" and asks it for
// "Panel/Title". Root names may repeat, so when one root lacks the child the search goes on with
// the next root of that name.
SceneObject* AutomationSession::objectAt(const std::string& path) const {
    const auto slash = path.find('/');
    const std::string first = path.substr(0, slash);
    for (SceneObject* root : engine_.rootObjects()) {
        if (root->name() != first) {
            continue;
        }
        if (slash == std::string::npos) {
            return root;
        }
        if (SceneObject* found = root->findChild(std::string_view(path).substr(slash + 1))) {
            return found;
        }
    }
    return nullptr;
}

boost::json::object AutomationSession::invoke(const std::vector<std::string>& arguments) {
    if (arguments.size() < 2) {
        return failure("usage: invoke PATH OPERATION [ARG]");
    }
    // Names may hold spaces, so the path is the shortest run of leading words that names an object
    // with a component offering the operation; the words after the operation form its argument.
    std::string path;
    std::string resolved;
    std::string resolvedOperation;
    // For "Main Menu/Play click now", the first round tries object "Main" with operation
    // "Menu/Play", the second object "Main Menu/Play" with operation "click" and argument "now".
    // The last word is never part of the path, as an operation must follow it.
    for (std::size_t count = 1; count < arguments.size(); ++count) {
        path += (count > 1 ? " " : "") + arguments[count - 1];
        SceneObject* object = objectAt(path);
        if (!object) {
            continue;
        }
        // Kept for the error message: a longer path may still match, and if none does, the last
        // object found is the one reported.
        resolved = path;
        const std::string& operation = arguments[count];
        resolvedOperation = operation;
        for (const auto& component : object->components()) {
            if (component->isDestroyed() || !component->hasOperation(operation)) {
                continue;
            }
            // Stays empty when no words follow the operation; otherwise it holds a std::string
            // with the remaining words joined by single spaces.
            std::any argument;
            if (count + 1 < arguments.size()) {
                std::string text = arguments[count + 1];
                for (std::size_t i = count + 2; i < arguments.size(); ++i) {
                    text += " " + arguments[i];
                }
                argument = std::move(text);
            }
            // Returning straight after the call means the component list isn't walked any further
            // once the operation has run, whatever it did to the object.
            component->callOperation(operation, argument);
            return ok();
        }
    }
    if (resolved.empty()) {
        return failure("no object at '" + path + "'");
    }
    return failure("no operation '" + resolvedOperation + "' on '" + resolved + "'");
}

boost::json::object AutomationSession::tree() const {
    boost::json::array objects;
    for (const SceneObject* root : engine_.rootObjects()) {
        describe(*root, objects);
    }
    boost::json::object reply = ok();
    reply["scene"] = engine_.activeSceneName();
    reply["objects"] = std::move(objects);
    return reply;
}

// Appends the object and then its descendants, depth first, to one flat array; the nesting shows
// only in each entry's path. Inactive objects are listed too.
void AutomationSession::describe(const SceneObject& object, boost::json::array& out) const {
    boost::json::object entry;
    entry["path"] = object.path();
    entry["name"] = object.name();
    entry["tag"] = object.tag();
    entry["active"] = object.activeInHierarchy();
    entry["activeSelf"] = object.activeSelf();
    boost::json::array components;
    for (const auto& component : object.components()) {
        if (component->isDestroyed()) {
            continue;
        }
        components.emplace_back(component->typeName());
        // The first component with a display text provides the entry's text; later ones are
        // ignored.
        if (auto text = component->displayText(); text && !entry.contains("text")) {
            entry["text"] = *text;
        }
    }
    entry["components"] = std::move(components);
    // Run after the built-in fields are set, so a contributor can read them and also overwrite
    // them.
    for (const TreeField& field : treeFields_) {
        field(object, entry);
    }
    out.emplace_back(std::move(entry));
    for (const SceneObject* child : object.children()) {
        describe(*child, out);
    }
}

}  // namespace engine
