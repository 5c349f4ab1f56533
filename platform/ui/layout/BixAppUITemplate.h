// The stored template "BixAppUI": the platform client's UI root with every panel, the splash, the
// background dimmer and the access icon, laid out on the 1280x720 screen. A start-up scene places
// it once and keeps it across loads. Each panel comes from its own layout builder; this file puts
// them together and wires what crosses panels (the root's fields, the alert's hiding rules), finding
// those objects by the names the builders give them.
#pragma once

namespace engine {
class Engine;
class SceneObject;
}  // namespace engine

namespace Vorsa::Framework::UI {

class BixAppUITemplate {
  public:
    // The template's name in the resource loader.
    static constexpr const char* kName = "BixAppUI";
    // Drawing depths: the panels above the game's scene fades, the parental gate above every panel
    // (it may be asked for over any of them), the splash and the access icon above the panels
    // (drop-down lists open above everything).
    static constexpr int kPanelDepth = 600;
    static constexpr int kGateDepth = 800;
    static constexpr int kSplashDepth = 900;
    static constexpr int kAccessIconDepth = 950;

    // Registers the template with the engine.
    static void Register(engine::Engine& engine);
    // Builds the template's objects under its root.
    static void Build(engine::SceneObject& root);
};

}  // namespace Vorsa::Framework::UI
