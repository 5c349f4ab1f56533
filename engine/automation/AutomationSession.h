// The automation session: drives a headless engine from text commands, one per line, and answers
// each with one JSON line. Tests and QA use it to play the whole app as a user would.
//
// Commands (arguments separated by spaces):
//   step N [DT]   run N frames of DT seconds (default 1/60) -> {"ok":true,"frame":F,"time":T}
//   tree          the active scene's name and every scene object -> {"ok":true,"scene":S,"objects":[...]}
//   key NAME      press and release a key in the next frame (UpArrow, Escape, Return, ...)
//   invoke PATH OPERATION [ARG]
//                 call a named operation (Component::defineOperation) of the first component of the
//                 object at PATH (inactive objects too) that has one, at once, with ARG as text
//                 -> {"ok":true}, or an error naming the missing object or operation
//   pause         pause the app (as when it goes to the background)
//   resume        resume the app
//   quit          quit the app; the session ends
// A bad command is answered {"ok":false,"error":"..."} and the session goes on. Other layers add
// commands with addCommand and fields to each object of the tree with addTreeField.
#pragma once

#include <boost/json/object.hpp>

#include <functional>
#include <iosfwd>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Engine;
class SceneObject;

class AutomationSession {
  public:
    // A command's handler: receives the words after the command name, returns the answer object
    // (use ok() and failure() to build it).
    using Command = std::function<boost::json::object(const std::vector<std::string>& arguments)>;
    // Adds fields describing one object to its entry in the tree.
    using TreeField = std::function<void(const SceneObject& object, boost::json::object& entry)>;

    explicit AutomationSession(Engine& engine);

    // Reads commands until the input ends or a quit command, writing one answer line per command.
    void run(std::istream& input, std::ostream& output);
    // Answers one command line; an empty text when the line is blank.
    std::string answer(std::string_view line);
    // True once a quit command was answered.
    bool finished() const { return finished_; }

    // Adds or replaces a command.
    void addCommand(std::string name, Command command);
    // Adds a contributor of fields to every object entry of the tree.
    void addTreeField(TreeField field);

    // An answer {"ok":true} to extend.
    static boost::json::object ok();
    // An answer {"ok":false,"error":message}.
    static boost::json::object failure(std::string_view message);

  private:
    boost::json::object step(const std::vector<std::string>& arguments);
    boost::json::object tree() const;
    boost::json::object key(const std::vector<std::string>& arguments);
    boost::json::object invoke(const std::vector<std::string>& arguments);
    // The object at a path of names from a root, inactive ones included, or nullptr.
    SceneObject* objectAt(const std::string& path) const;
    void describe(const SceneObject& object, boost::json::array& out) const;

    Engine& engine_;
    std::map<std::string, Command, std::less<>> commands_;
    std::vector<TreeField> treeFields_;
    bool finished_{false};
};

}  // namespace engine
