// The on-screen debug overlay: a hidden scrolling list that keeps the first maxLines lines written in
// the run, shown and hidden with the Up Arrow key. Each line is an object made from the line template
// (a scene object with an engine UI text control) under the view's content. Callers decide which lines
// are written only in debug mode; the overlay writes every line it is given.
#pragma once

#include "engine/core/SceneObject.h"
#include "framework/utils/VorsaMonoSingleton.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Vorsa::Framework::Managers {

class BixDebug : public Utils::VorsaMonoSingleton<BixDebug> {
  public:
    // Most lines the list holds.
    std::int32_t maxLines{25};
    // Name of the stored template of one line (a scene object with a text control); "" for none.
    std::string deugTextPrefab;
    // The scrolling view, shown or hidden as a whole; none while no view is attached.
    engine::Ref<engine::SceneObject> scrollView;
    // The parent of the line objects inside the view.
    engine::Ref<engine::SceneObject> content;

    // Adds one line to the overlay placed in the scene; without one, nothing is written.
    static void Log(std::string logString);
    // Makes one line object from the template with the text, under no parent; nullptr without a
    // placed overlay or a template.
    static engine::SceneObject* GetNewText(std::string text);

    // Forgets the registered overlay and the quit flag, so that a test or tool can start a new run in
    // the process; the lines belong to the overlay's component and go with it.
    static void ResetRunState();

    // The lines kept, in the order written.
    const std::vector<std::string>& lines() const { return lines_; }
    // Whether the view is shown.
    bool isVisible() const { return visible; }

  protected:
    // Hides the view.
    void onStart() override;
    // Flips the view when the Up Arrow key was released this frame.
    void onUpdate() override;

  private:
    void AddLine(std::string text);
    void ApplyVisibility();

    bool visible{false};
    std::vector<std::string> lines_;
};

}  // namespace Vorsa::Framework::Managers
