// A journal of events written by test components, and a component that writes its lifecycle calls
// into one ("name.create", "name.update", ...).
#pragma once

#include "engine/core/Component.h"

#include <string>
#include <vector>

namespace testing_support {

using Journal = std::vector<std::string>;

class Recorder : public engine::Component {
  public:
    Recorder(Journal& journal, std::string name) : journal_(journal), name_(std::move(name)) {}

    const std::string& label() const { return name_; }

  protected:
    void onCreate() override { write("create"); }
    void onEnable() override { write("enable"); }
    void onStart() override { write("start"); }
    void onUpdate() override { write("update"); }
    void onDisable() override { write("disable"); }
    void onPause(bool paused) override { write(paused ? "pause" : "resume"); }
    void onQuit() override { write("quit"); }
    void onDestroy() override { write("destroy"); }

    void write(const std::string& event) { journal_.push_back(name_ + "." + event); }

  private:
    Journal& journal_;
    std::string name_;
};

}  // namespace testing_support
